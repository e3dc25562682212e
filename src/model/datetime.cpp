#include "model/datetime.h"

#include "platform/clock.h"
#include "platform/regionalsettings.h"

#include <QRegularExpression>
#include <cmath>

namespace {

constexpr qint64 MsPerDay = 86400000;
// Beyond this many days from 1899-12-30 (about 270,000 years) a value is no calendar date.
constexpr double MaxDays = 1e8;

QDate epoch() {
    return QDate(1899, 12, 30);
}

bool inRange(double Value) {
    return std::isfinite(Value) && std::fabs(Value) < MaxDays;
}

// Milliseconds of the time of day, 0 to MsPerDay inclusive (MsPerDay: carry to next day).
qint64 dayMs(double Fraction) {
    return qint64(std::llround(Fraction * double(MsPerDay)));
}

} // namespace

TDateTime TDateTime::Encode(qint64 DaySerial, double TimeFraction) {
    return TDateTime(DaySerial >= 0 ? double(DaySerial) + TimeFraction
                                    : double(DaySerial) - TimeFraction);
}

TDateTime TDateTime::FromDate(const QDate& Date, const QTime& Time) {
    if (!Date.isValid())
        return TDateTime();
    const int ms = Time.isValid() ? Time.msecsSinceStartOfDay() : 0;
    return Encode(epoch().daysTo(Date), double(ms) / double(MsPerDay));
}

TDateTime TDateTime::FromDateTime(const QDateTime& Moment) {
    const QDateTime local = Moment.toLocalTime();
    return FromDate(local.date(), local.time());
}

TDateTime TDateTime::Now() {
    return FromDateTime(TClock::Now());
}

TDateTime TDateTime::Today() {
    return FromDate(TClock::Today());
}

qint64 TDateTime::DaySerial() const {
    if (!inRange(fValue))
        return std::isnan(fValue) ? 0 : (fValue < 0 ? -qint64(MaxDays) : qint64(MaxDays));
    return qint64(std::trunc(fValue));
}

double TDateTime::TimeFraction() const {
    if (!inRange(fValue))
        return 0;
    return std::fabs(fValue - std::trunc(fValue));
}

QDate TDateTime::Date() const {
    if (!inRange(fValue))
        return QDate();
    const QDate d = epoch().addDays(DaySerial());
    return dayMs(TimeFraction()) >= MsPerDay ? d.addDays(1) : d;
}

QTime TDateTime::Time() const {
    if (!inRange(fValue))
        return QTime();
    const qint64 ms = dayMs(TimeFraction());
    return QTime::fromMSecsSinceStartOfDay(int(ms >= MsPerDay ? 0 : ms));
}

QDateTime TDateTime::ToDateTime() const {
    const QDate d = Date();
    if (!d.isValid())
        return QDateTime();
    const QTime t = Time();
    QDateTime local(d, t, Qt::LocalTime);
    if (!local.isValid()) {
        // The wall-clock time falls into the hour skipped when summer time begins: count
        // the time of day from the start of the day, which lands after the jump.
        local = d.startOfDay(Qt::LocalTime).addMSecs(t.msecsSinceStartOfDay());
    }
    return local;
}

bool TDateTime::IsMidnight() const {
    const QTime t = Time();
    return t.isValid() && t.hour() == 0 && t.minute() == 0 && t.second() == 0;
}

TDateTime TDateTime::AddDays(qint64 Days) const {
    return Encode(DaySerial() + Days, TimeFraction());
}

TDateTime TDateTime::AddMonths(int Months) const {
    const QDate start = epoch().addDays(DaySerial());
    // QDate::addMonths clamps a missing day to the target month's last day.
    return Encode(epoch().daysTo(start.addMonths(Months)), TimeFraction());
}

QString TDateTime::DateToString() const {
    return TRegionalSettings::DateToStr(Date());
}

QString TDateTime::ToString() const {
    const QString date = DateToString();
    if (date.isEmpty() || IsMidnight())
        return date;
    return date + QLatin1Char(' ') + TRegionalSettings::TimeToStr(Time());
}

bool TDateTime::TryParse(const QString& Text, TDateTime* Result) {
    // The regional form first (fast), then the common forms of other regional settings, so
    // that a file moved between machines keeps its dates. Date and time are read apart, so a
    // wall-clock time inside a summer-time gap still reads back as written.
    QDate d;
    QTime t;
    if (!TRegionalSettings::ParseDateTime(Text, &d, &t))
        return false;
    if (Result)
        *Result = FromDate(d, t);
    return true;
}

qint64 DaysBetween(TDateTime A, TDateTime B) {
    return qint64(std::trunc(std::fabs(A.Linear() - B.Linear())));
}
