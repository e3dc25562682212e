#pragma once

#include "model/datetime.h"
#include "model/taskenums.h"

#include <QString>

// The scheduling and ranking rules shared by all views, as plain functions of values.

// The date one repetition period after Date; the time of day is kept. Months and years
// that lack the day move to the month's last day.
TDateTime AdvanceDate(TDateTime Date, TPeriodType Period, int Count);

// Lead time in days: Value times 1, 7, 30 or 365.
int LeadingDays(TPeriodType Period, int Value);

// Whether a dated item is actionable on Today. Once items always are; routine and due-date
// items from twice their lead time before their date on; appointments from their moment
// on, compared with today at 00:00.
bool IsInDateWindow(TAccomplishType Accomplish, TDateTime NextDate, int LeadingDays,
                    TDateTime Today);

// Rounds to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double Value);

// 1000000 minus the rounded priority times 1000 (lower ranks higher).
int ToDoScore(double Priority);

// The score as the lists' sort key: "99" is put in front until it has six characters.
QString ToDoScoreStr(int Score);

// The appointment length for a number of minutes: hours when a whole multiple of 30.
struct TDuration {
    double Value;
    TDurationType Type;
};
TDuration DurationFromMinutes(int Minutes);
