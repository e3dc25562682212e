/*
 * Finds the next outline item whose name, or also its note, holds a text, and trims a search text
 * before it is used.
 */
#include "views/findtask.h"

#include "model/task.h"
#include "model/tasks.h"

QString TrimSearchText(const QString& Text) {
    qsizetype first = 0;
    qsizetype last = Text.size();
    // Every character up to and including space is trimmed: for "\t ab \n", first stops at 2 and
    // last at 4, which gives "ab".
    while (first < last && Text[first] <= QLatin1Char(' '))
        ++first;
    while (last > first && Text[last - 1] <= QLatin1Char(' '))
        --last;
    return Text.mid(first, last - first);
}

TTask* FindTaskInOutline(const TTasks& Tasks, const TTask* After, const QString& Text,
                         bool InNotes) {
    if (Text.isEmpty())
        return nullptr;
    // Case folding covers every alphabet: "část" finds "ČÁST".
    const auto holds = [&Text](const QString& Where) {
        return Where.contains(Text, Qt::CaseInsensitive);
    };
    // After is tested before started turns true, so After itself is never returned and the search
    // begins with the row after it.
    bool started = After == nullptr;
    for (const auto& [task, depth] : Tasks.OutlineOrder()) {
        if (started && (holds(task->GetName()) || (InNotes && holds(task->GetNote()))))
            return task;
        if (task == After)
            started = true;
    }
    return nullptr;
}
