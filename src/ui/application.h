#pragma once

#include <QApplication>

// The application object. Exceptions that escape an event handler are reported in the
// core's error box ("General application error | <what>") and the program runs on.
class TOrvApplication : public QApplication {
    Q_OBJECT
public:
    TOrvApplication(int& argc, char** argv);
    bool notify(QObject* Receiver, QEvent* Event) override;
};
