/*
 * Converts each item enumeration to its fixed string and, for task and status types, back again,
 * using one array per enumeration whose positions follow the enumerator order. The task and status
 * tables serve both directions through accessor functions. Each table is a function-local static
 * built on first use.
 */
#include "model/taskenums.h"

#include <array>

namespace {

// Position i must hold the string of enumerator i: ttArea is 0, so "Area" comes first.
const std::array<QString, 5>& taskTypes() {
    static const std::array<QString, 5> s{QStringLiteral("Area"), QStringLiteral("Goal"),
                                          QStringLiteral("Project"), QStringLiteral("Task"),
                                          QStringLiteral("Idea")};
    return s;
}

const std::array<QString, 5>& statusTypes() {
    static const std::array<QString, 5> s{QStringLiteral("Unclear"), QStringLiteral("Active"),
                                          QStringLiteral("Delegated"), QStringLiteral("Suspended"),
                                          QStringLiteral("Finished")};
    return s;
}

// A value outside the table gives an empty string instead of reading past it; a TDurationType of
// 2, for example, gives an empty string.
template <typename T, size_t N> QString at(const std::array<QString, N>& Strings, T Value) {
    return size_t(Value) < N ? Strings[size_t(Value)] : QString();
}

// A linear, exact and case-sensitive comparison: "task" does not match "Task". Value is written
// only on a match, so after false the caller's variable is unchanged.
template <typename T, size_t N>
bool find(const std::array<QString, N>& Strings, QStringView Text, T* Value) {
    for (size_t i = 0; i < N; ++i) {
        if (Strings[i] == Text) {
            *Value = T(i);
            return true;
        }
    }
    return false;
}

} // namespace

QString TaskTypeToStr(TTaskType Value) {
    return at(taskTypes(), Value);
}

QString StatusTypeToStr(TStatusType Value) {
    return at(statusTypes(), Value);
}

QString AccomplishTypeToStr(TAccomplishType Value) {
    static const std::array<QString, 4> s{QStringLiteral("Once"), QStringLiteral("Routinely"),
                                          QStringLiteral("By due date"),
                                          QStringLiteral("By calendar")};
    return at(s, Value);
}

QString PeriodTypeToStr(TPeriodType Value) {
    static const std::array<QString, 4> s{QStringLiteral("days"), QStringLiteral("weeks"),
                                          QStringLiteral("months"), QStringLiteral("years")};
    return at(s, Value);
}

QString DurationTypeToStr(TDurationType Value) {
    static const std::array<QString, 2> s{QStringLiteral("minutes"), QStringLiteral("hours")};
    return at(s, Value);
}

bool StrToTaskType(QStringView Text, TTaskType* Value) {
    return find(taskTypes(), Text, Value);
}

bool StrToStatusType(QStringView Text, TStatusType* Value) {
    return find(statusTypes(), Text, Value);
}
