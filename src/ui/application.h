#pragma once

#include <QApplication>

// The application object. Exceptions that escape an event handler are reported in the
// error box ("General application error | <what>", TCore::HandleException) and the program
// runs on.
class TOrvApplication : public QApplication {
    Q_OBJECT
public:
    TOrvApplication(int& argc, char** argv);
    bool notify(QObject* Receiver, QEvent* Event) override;
};
