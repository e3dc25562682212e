#pragma once

#include <QString>

// The item's enumerations. Their fixed string forms are at once the data file's values and
// the language engine's keys.
enum TTaskType : unsigned char { ttArea, ttGoal, ttProject, ttTask, ttIdea };
enum TStatusType : unsigned char { stUnclear, stActive, stDelegated, stSuspended, stFinished };
enum TAccomplishType : unsigned char { atOnce, atRoutinely, atDueDate, atCalendar };
enum TPeriodType : unsigned char { gtDay, gtWeek, gtMonth, gtYear };
enum TDurationType : unsigned char { dtMinutes, dtHours };

QString TaskTypeToStr(TTaskType Value);
QString StatusTypeToStr(TStatusType Value);
QString AccomplishTypeToStr(TAccomplishType Value);
QString PeriodTypeToStr(TPeriodType Value);
QString DurationTypeToStr(TDurationType Value);

// Exact, case-sensitive recognition of the fixed strings; false for anything else.
bool StrToTaskType(QStringView Text, TTaskType* Value);
bool StrToStatusType(QStringView Text, TStatusType* Value);
