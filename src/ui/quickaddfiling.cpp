#include "ui/quickaddfiling.h"

#include "core/core.h"
#include "model/quickaddlines.h"
#include "model/task.h"
#include "model/tasks.h"
#include "storage/datafile.h"
#include "views/outline.h"

int FileQuickAddLines(const QStringList& Lines) {
    TTasks* tasks = Core->GetTasks();
    TTask* inbox = tasks->GetInbox();
    if (!inbox)
        return 0;
    int filed = 0;
    TTask* parent = nullptr;
    for (const TQuickAddLine& line : ParseQuickAddLines(Lines)) {
        Core->GetDataFile()->SetChanged(true);
        TTask* item = nullptr;
        if (parent && line.SubLine) {
            item = tasks->AddTask(parent);
            item->SetTaskType(ttTask);
        } else {
            item = tasks->AddTask(inbox);
            item->SetTaskType(line.ProjectLine ? ttProject : ttIdea);
        }
        item->SetName(line.Name);
        item->SetStatusType(stUnclear);
        Core->GetOutline()->AddTask(item);
        item->RefreshNodes();
        if (!line.SubLine)
            parent = item;
        ++filed;
    }
    return filed;
}
