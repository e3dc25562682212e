#pragma once

#include <QString>
#include <exception>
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

// The text of any exception for the user: the program's own message, or what() otherwise.
inline QString ErrorText(const std::exception& E) {
    if (const auto* orv = dynamic_cast<const EOrvError*>(&E))
        return orv->Message();
    return QString::fromLocal8Bit(E.what());
}

// What an operation of the lower layers hands back to the user interface, which alone shows
// boxes. Ok tells whether the operation did what was asked. Message and Details, when
// Message is not empty, are for the user's error box ("Message | Details"): the reason of a
// failure, or a part that failed in an operation that still succeeded (a load whose backup
// could not be made).
struct [[nodiscard]] TResult {
    bool Ok = true;
    QString Message;
    QString Details;

    bool HasMessage() const { return !Message.isEmpty(); }
    explicit operator bool() const { return Ok; }

    static TResult Success() { return TResult(); }
    static TResult Failure(const QString& Message, const QString& Details) {
        return TResult{false, Message, Details};
    }
};
