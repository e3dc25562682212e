#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QtGlobal>

// A local wall-clock moment as a day count since 1899-12-30, the fraction being the time of
// day. Negative values follow the classic encoding: the whole part counts the days back from
// 1899-12-30 and the fraction, taken without its sign, is still the time of day (-1.25 is
// 29 December 1899, 06:00). Conversions to and from QDate/QTime are exact to the millisecond.
class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double Value) : fValue(Value) {}

    constexpr double Value() const { return fValue; }

    // From a day number (days since 1899-12-30) and a time of day in [0, 1).
    static TDateTime Encode(qint64 DaySerial, double TimeFraction);
    static TDateTime FromDate(const QDate& Date, const QTime& Time = QTime(0, 0));
    // The wall-clock date and time of Moment in local time.
    static TDateTime FromDateTime(const QDateTime& Moment);

    // The current local date and time, and the current date at 00:00 (TClock).
    static TDateTime Now();
    static TDateTime Today();

    // The day number: the whole part, with the fraction dropped.
    qint64 DaySerial() const;
    // The time of day in [0, 1), without sign.
    double TimeFraction() const;
    // The date and the time of day, rounded to the millisecond (23:59:59.9996 is the next
    // day's 00:00). Values too large for a calendar date give an invalid date.
    QDate Date() const;
    QTime Time() const;
    // The local QDateTime of the wall-clock value. A time that the clock skips when summer
    // time begins is moved forward by the skipped hour, as Qt does.
    QDateTime ToDateTime() const;

    // The date at 00:00.
    TDateTime DateOnly() const { return Encode(DaySerial(), 0); }
    bool IsMidnight() const;
    // Calendar arithmetic that keeps the time of day exactly. AddMonths moves to the last
    // day of the target month when the day does not exist there.
    TDateTime AddDays(qint64 Days) const;
    TDateTime AddMonths(int Months) const;

    // A number that grows with time also below zero (day number plus time of day); the
    // comparisons use it.
    double Linear() const { return double(DaySerial()) + TimeFraction(); }

    // The user's short date, a blank and the long time; the time is left out when the time
    // of day is 00:00:00 to the second.
    QString ToString() const;
    // The short date only.
    QString DateToString() const;
    // Reads the form written by ToString (also the date alone). False for anything else.
    static bool TryParse(const QString& Text, TDateTime* Result);

    friend bool operator==(TDateTime A, TDateTime B) { return A.Linear() == B.Linear(); }
    friend bool operator!=(TDateTime A, TDateTime B) { return !(A == B); }
    friend bool operator<(TDateTime A, TDateTime B) { return A.Linear() < B.Linear(); }
    friend bool operator>(TDateTime A, TDateTime B) { return B < A; }
    friend bool operator<=(TDateTime A, TDateTime B) { return !(B < A); }
    friend bool operator>=(TDateTime A, TDateTime B) { return !(A < B); }

private:
    double fValue = 0;
};

// The whole days between two moments: the absolute difference with the fraction dropped.
qint64 DaysBetween(TDateTime A, TDateTime B);
