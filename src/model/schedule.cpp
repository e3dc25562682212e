/*
 * Pure date and ranking helpers: repetition dates, lead-time windows, and the to-do score with its
 * sort-key text.
 */
#include "model/schedule.h"

#include <algorithm>
#include <climits>
#include <cmath>

TDateTime AdvanceDate(TDateTime Date, TPeriodType Period, int Count) {
    switch (Period) {
    case gtDay:
        return Date.AddDays(Count);
    case gtWeek:
        return Date.AddDays(7 * qint64(Count));
    case gtMonth:
        return Date.AddMonths(Count);
    case gtYear:
        // Years are twelve months each; the month count is computed in 64 bits and clamped to int.
        return Date.AddMonths(int(std::clamp<qint64>(12 * qint64(Count), INT_MIN, INT_MAX)));
    }
    return Date;
}

int LeadingDays(TPeriodType Period, int Value) {
    qint64 factor = 1;
    switch (Period) {
    case gtDay:
        factor = 1;
        break;
    case gtWeek:
        factor = 7;
        break;
    case gtMonth:
        factor = 30;
        break;
    case gtYear:
        factor = 365;
        break;
    }
    return int(std::clamp<qint64>(factor * Value, INT_MIN, INT_MAX));
}

bool IsInDateWindow(TAccomplishType Accomplish, TDateTime NextDate, int LeadingDays,
                    TDateTime Today) {
    switch (Accomplish) {
    case atOnce:
        return true;
    case atRoutinely:
    case atDueDate:
        if (Today >= NextDate)
            return true;
        // Example: a due date 6 days ahead with 3 lead days is in the window; 7 days ahead is not.
        return DaysBetween(Today, NextDate) <= 2 * qint64(LeadingDays);
    case atCalendar:
        return Today >= NextDate;
    }
    return true;
}

double RoundHalfEven(double Value) {
    const double lower = std::floor(Value);
    const double diff = Value - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1;
    // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

int ToDoScore(double Priority) {
    // Example: priority 12.3456 rounds to 12346, so the score is 987654. A NaN fails the first
    // test below and yields INT_MIN.
    const double score = 1000000.0 - RoundHalfEven(Priority * 1000.0);
    // Importances outside 0..100 are not refused; keep the score inside int.
    if (!(score > double(INT_MIN)))
        return INT_MIN;
    if (score > double(INT_MAX))
        return INT_MAX;
    return int(score);
}

QString ToDoScoreStr(int Score) {
    QString text = QString::number(Score);
    // Two characters are added at a time, so "1234" becomes "991234" but "123" becomes "9999123".
    while (text.size() < 6)
        text.prepend(QStringLiteral("99"));
    return text;
}

TDuration DurationFromMinutes(int Minutes) {
    // 90 minutes gives 1.5 hours; 45 stays 45 minutes.
    if (Minutes % 30 == 0)
        return {double(Minutes) / 60.0, dtHours};
    return {double(Minutes), dtMinutes};
}
