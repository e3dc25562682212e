#include "views/findtask.h"

#include "model/task.h"
#include "model/tasks.h"

#include <vector>

QString TrimSearchText(const QString& Text) {
    qsizetype first = 0;
    qsizetype last = Text.size();
    while (first < last && Text[first] <= QLatin1Char(' '))
        ++first;
    while (last > first && Text[last - 1] <= QLatin1Char(' '))
        --last;
    return Text.mid(first, last - first);
}

TTask* FindTaskInOutline(const TTasks& Tasks, const TTask* After, const QString& Text,
                         bool InNotes) {
    TTask* root = Tasks.GetRootTask();
    if (Text.isEmpty() || !root)
        return nullptr;
    // Case folding covers every alphabet: "část" finds "ČÁST".
    const auto holds = [&Text](const QString& Where) {
        return Where.contains(Text, Qt::CaseInsensitive);
    };
    bool started = After == nullptr;
    std::vector<TTask*> pending{root};
    while (!pending.empty()) {
        TTask* task = pending.back();
        pending.pop_back();
        if (started && (holds(task->GetName()) || (InNotes && holds(task->GetNote()))))
            return task;
        if (task == After)
            started = true;
        const std::vector<TTask*>& children = task->GetChildren();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}
