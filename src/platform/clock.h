#pragma once

#include <QDateTime>

// The program's notion of "now". Normally the system clock; tests and the command line
// (--now) fix it to a chosen local moment.
class TClock {
public:
    static QDateTime Now();
    static QDate Today() { return Now().date(); }
    static void SetFixed(const QDateTime& Moment);
    static void Reset();
    static bool IsFixed();
};
