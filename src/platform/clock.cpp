#include "platform/clock.h"

namespace {

QDateTime& fixedMoment() {
    static QDateTime moment;
    return moment;
}

// Asking the system for the local time is costly (time zone rules); loading a large file
// asks for "now" for every item. A reading is reused for a few milliseconds.
struct TCachedNow {
    qint64 Taken = -1000;
    QDateTime Value;
};

} // namespace

QDateTime TClock::Now() {
    const QDateTime& fixed = fixedMoment();
    if (fixed.isValid())
        return fixed;
    static TCachedNow cache;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (ms < cache.Taken || ms - cache.Taken > 20) {
        cache.Value = QDateTime::currentDateTime();
        cache.Taken = ms;
    }
    return cache.Value;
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
