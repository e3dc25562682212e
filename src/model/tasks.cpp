#include "model/tasks.h"

#include "core/appstatus.h"
#include "core/core.h"
#include "core/errors.h"
#include "model/task.h"
#include "storage/config.h"

#include <algorithm>

namespace {

QString errorText(const std::exception& E) {
    if (const auto* orv = dynamic_cast<const EOrvError*>(&E))
        return orv->Message();
    return QString::fromLocal8Bit(E.what());
}

} // namespace

TTasks::TTasks() = default;

TTasks::~TTasks() {
    // The views and the core may already be gone: free the items without touching rows.
    for (TTask* t : Items)
        delete t;
}

TTask* TTasks::AddTask(TTask* Parent) {
    return Append(Parent, nullptr);
}

TTask* TTasks::AddLoadedTask(TTask* Parent, const TGUID& ID) {
    return Append(Parent, &ID);
}

TTask* TTasks::Append(TTask* Parent, const TGUID* LoadedID) {
    auto* task = new TTask(this);
    try {
        task->Create(Parent, LoadedID);
    } catch (...) {
        task->DetachFromParent();
        delete task;
        throw;
    }
    Items.push_back(task);
    task->Seq = NextSeq++;
    ByID.insert(task->ID, task);
    return task;
}

bool TTasks::Contains(const TTask* Task) const {
    return Task && Task->Owner == this && Task->Seq != 0;
}

TTask* TTasks::FirstByID(const TGUID& TaskID) const {
    TTask* first = nullptr;
    for (auto it = ByID.constFind(TaskID); it != ByID.cend() && it.key() == TaskID; ++it) {
        if (!first || it.value()->Seq < first->Seq)
            first = it.value();
    }
    return first;
}

TTask* TTasks::GetTask(const TGUID& TaskID) const {
    return FirstByID(TaskID);
}

TTask* TTasks::GetTask(QStringView TaskID) const {
    if (TaskID == u"root")
        return nullptr;
    bool ok = false;
    const TGUID id = TryStringToGUID(TaskID, &ok);
    return ok ? FirstByID(id) : nullptr;
}

TTask* TTasks::GetTask(const TOutlineNode* Node) const {
    if (!Node) {
        for (TTask* t : Items) {
            if (t->LacksARow())
                return t;
        }
        return nullptr;
    }
    return ByRow.value(Node, nullptr);
}

TTask* TTasks::GetTask(const TListRow* Row) const {
    if (!Row)
        return GetTask(static_cast<const TOutlineNode*>(nullptr));
    return ByRow.value(Row, nullptr);
}

TTask* TTasks::GetTask(const TPlannerItem* PlannerItem) const {
    if (!PlannerItem) {
        for (TTask* t : Items) {
            if (!t->PlannerItem)
                return t;
        }
        return nullptr;
    }
    return ByPlannerItem.value(PlannerItem, nullptr);
}

TTask* TTasks::GetInbox() const {
    return GetTask(InboxIDStr);
}

void TTasks::IDChanged(const TGUID& Old, TTask* Task) {
    ByID.remove(Old, Task);
    ByID.insert(Task->ID, Task);
}

void TTasks::RowChanged(const void* Old, const void* New, TTask* Task) {
    if (Old == New)
        return;
    if (Old) {
        auto it = ByRow.find(Old);
        if (it != ByRow.end() && it.value() == Task)
            ByRow.erase(it);
    }
    if (New)
        ByRow.insert(New, Task);
}

void TTasks::PlannerChanged(const TPlannerItem* Old, const TPlannerItem* New, TTask* Task) {
    if (Old == New)
        return;
    if (Old) {
        auto it = ByPlannerItem.find(Old);
        if (it != ByPlannerItem.end() && it.value() == Task)
            ByPlannerItem.erase(it);
    }
    if (New)
        ByPlannerItem.insert(New, Task);
}

int TTasks::ChildsCount(const TTask* Parent, bool FullDepth) const {
    if (!Parent) {
        // Items without parent; with full depth, each with its subtree.
        int count = 0;
        for (const TTask* t : Items) {
            if (!t->ParentTask)
                count += 1 + (FullDepth ? ChildsCount(t, true) : 0);
        }
        return count;
    }
    if (!FullDepth)
        return int(Parent->ChildSet.size());
    int count = 0;
    std::vector<const TTask*> pending{Parent};
    while (!pending.empty()) {
        const TTask* t = pending.back();
        pending.pop_back();
        count += int(t->ChildSet.size());
        pending.insert(pending.end(), t->ChildSet.begin(), t->ChildSet.end());
    }
    return count;
}

std::vector<TTask*> TTasks::GetChilds(const TTask* Parent) const {
    if (!Parent) {
        std::vector<TTask*> top;
        for (TTask* t : Items) {
            if (!t->ParentTask)
                top.push_back(t);
        }
        return top;
    }
    std::vector<TTask*> childs = Parent->ChildSet;
    std::sort(childs.begin(), childs.end(),
              [](const TTask* A, const TTask* B) { return A->Seq < B->Seq; });
    return childs;
}

int TTasks::GetCountItems(TTaskType ItemType) const {
    return int(std::count_if(Items.begin(), Items.end(),
                             [ItemType](const TTask* t) { return t->TaskType == ItemType; }));
}

int TTasks::GetDoneTasksCount() const {
    return int(
        std::count_if(Items.begin(), Items.end(), [](const TTask* t) { return t->Checked; }));
}

void TTasks::DeleteTask(TTask* Task) {
    if (Contains(Task))
        DeleteSubtrees({Task});
}

void TTasks::CleanDoneTasks() {
    std::vector<TTask*> done;
    for (TTask* t : Items) {
        if (t->Checked)
            done.push_back(t);
    }
    if (!done.empty())
        DeleteSubtrees(done);
}

void TTasks::Unindex(TTask* Task) {
    ByID.remove(Task->ID, Task);
    const void* rows[] = {Task->OutlineNode, Task->ToDoNode, Task->ProjectsNode, Task->GoalsNode,
                          Task->IdeasNode,   Task->DoneNode, Task->TagsNode};
    for (const void* row : rows)
        RowChanged(row, nullptr, Task);
    PlannerChanged(Task->PlannerItem, nullptr, Task);
}

void TTasks::DeleteSubtrees(const std::vector<TTask*>& Roots) {
    // Collect every root with its descendants, each once, parents before children.
    std::vector<TTask*> doomed;
    for (TTask* root : Roots) {
        if (root->Doomed)
            continue;
        std::vector<TTask*> pending{root};
        while (!pending.empty()) {
            TTask* t = pending.back();
            pending.pop_back();
            if (t->Doomed)
                continue;
            t->Doomed = true;
            doomed.push_back(t);
            pending.insert(pending.end(), t->ChildSet.begin(), t->ChildSet.end());
        }
    }
    // Rows first, while every item is still whole: removing a node removes its subtree's
    // nodes and clears their items' references.
    for (TTask* t : doomed)
        t->DeleteNodes();
    for (TTask* t : doomed) {
        if (t->ParentTask && !t->ParentTask->Doomed)
            t->DetachFromParent();
        Unindex(t);
    }
    std::erase_if(Items, [](const TTask* t) { return t->Doomed; });
    for (TTask* t : doomed)
        delete t;
}

void TTasks::RefreshNodes() {
    TAppStatusProvider* status = Core ? Core->GetStatusProvider() : nullptr;
    if (status)
        status->UpdateStatus(Core->LngStr(QStringLiteral("Updating views")));
    if (Core)
        Core->BeginUpdateViews();
    try {
        for (size_t i = 0; i < Items.size(); ++i)
            Items[i]->RefreshNodes();
    } catch (const std::exception& e) {
        if (Core)
            Core->ErrorMessage(QStringLiteral("Error updating tasks nodes"), errorText(e));
    } catch (...) {
        if (Core)
            Core->ErrorMessage(QStringLiteral("Error updating tasks nodes"),
                               QStringLiteral("unknown error"));
    }
    if (Core)
        Core->EndUpdateViews();
    if (status)
        status->UpdateStatus(QString());
}

void TTasks::AdjustInbox() {
    try {
        TConfig* config = Core ? Core->GetConfig() : nullptr;
        const bool useQuickAdd = config && config->UseQuickAdd;
        TTask* inbox = GetInbox();
        if (useQuickAdd && !inbox) {
            inbox = AddTask(nullptr);
            inbox->SetID(InboxIDStr);
            inbox->SetTaskType(ttArea);
            inbox->SetName(QStringLiteral("Inbox"));
            AddOutlineNode(inbox);
        }
        if (useQuickAdd || (inbox && ChildsCount(inbox, true) > 0)) {
            if (config)
                config->UseQuickAdd = true;
            TTask* root = GetRootTask();
            inbox->SetParent(root);
            PlaceInboxNode(inbox, root);
            inbox->RefreshNodes();
        } else if (inbox) {
            DeleteTask(inbox);
        }
    } catch (const std::exception& e) {
        if (Core)
            Core->ErrorMessage(QStringLiteral("Error during adjusting inbox"), errorText(e));
    } catch (...) {
        if (Core)
            Core->ErrorMessage(QStringLiteral("Error during adjusting inbox"),
                               QStringLiteral("unknown error"));
    }
}

void TTasks::Clear() {
    // The views go first, in bulk, so that no row outlives its item.
    if (Core)
        Core->ClearViews();
    for (TTask* t : Items)
        t->DeleteNodes();
    ByID.clear();
    ByRow.clear();
    ByPlannerItem.clear();
    std::vector<TTask*> items;
    items.swap(Items);
    for (TTask* t : items)
        delete t;
}
