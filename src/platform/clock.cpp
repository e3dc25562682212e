#include "platform/clock.h"

namespace {
QDateTime& fixedMoment() {
    static QDateTime moment;
    return moment;
}
} // namespace

QDateTime TClock::Now() {
    const QDateTime& fixed = fixedMoment();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

void TClock::SetFixed(const QDateTime& Moment) {
    fixedMoment() = Moment.toLocalTime();
}

void TClock::Reset() {
    fixedMoment() = QDateTime();
}

bool TClock::IsFixed() {
    return fixedMoment().isValid();
}
