#pragma once

#include <QString>
#include <stdexcept>

// The program's own failure: a message meant for the user's error box.
class EOrvError : public std::runtime_error {
public:
    explicit EOrvError(const QString& Message)
        : std::runtime_error(Message.toStdString()), Text(Message) {}
    const QString& Message() const { return Text; }

private:
    QString Text;
};
