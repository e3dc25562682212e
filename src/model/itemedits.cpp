/*
 * Applies the user's outline edits to the task model: placement checks, moves, done marks and
 * quick-add filing. The Place functions only compute a TTaskPlace, after CanPlaceTask and a test
 * for a move that changes nothing. MoveTaskTo checks that place again before TTasks::MoveTask acts
 * on it. The editing functions then call RefreshNodes on the rows a change can reach, including
 * the item after a changed subtree when it depends on the item before it.
 */
#include "model/itemedits.h"

#include "model/quickaddlines.h"
#include "model/task.h"
#include "model/tasks.h"

namespace {

// A full refresh of the item when it waits for the item before it.
void refreshIfDependent(TTask* Task) {
    // Only dependent items need this, because their state follows the item before them, and a move
    // or a mark changes that item. A null Task is ignored, so callers may pass the end of a list.
    if (Task && Task->GetDependOnPrevious())
        Task->RefreshNodes();
}

} // namespace

bool CanPlaceTask(const TTasks& Tasks, const TTask* Task, const TTask* NewParent,
                  const TTask* Before) {
    if (!Task || !NewParent)
        return false; // nothing leaves the tree under the root
    if (Task == Tasks.GetRootTask() || Task->IsInbox())
        return false;
    // Refuses a new parent inside Task's own subtree, which would make the subtree its own
    // ancestor.
    if (TTasks::IsInSubtree(NewParent, Task))
        return false;
    if (Before && (Before->GetParent() != NewParent || Before->IsInbox()))
        return false; // the Inbox stays the root's first sub-item
    return true;
}

bool PlaceAsLastChild(const TTasks& Tasks, const TTask* Task, TTask* NewParent, TTaskPlace* Place) {
    if (!CanPlaceTask(Tasks, Task, NewParent, nullptr))
        return false;
    if (Task->GetParent() == NewParent && Tasks.NextSibling(Task) == nullptr)
        return false; // already the last sub-item
    *Place = {NewParent, nullptr};
    return true;
}

bool PlaceBefore(const TTasks& Tasks, const TTask* Task, TTask* Sibling, TTaskPlace* Place) {
    if (!Sibling || !Sibling->GetParent() || Sibling == Task)
        return false;
    if (!CanPlaceTask(Tasks, Task, Sibling->GetParent(), Sibling))
        return false;
    if (Tasks.NextSibling(Task) == Sibling)
        return false; // already there
    *Place = {Sibling->GetParent(), Sibling};
    return true;
}

bool PlaceAfter(const TTasks& Tasks, const TTask* Task, TTask* Sibling, TTaskPlace* Place) {
    if (!Sibling || !Sibling->GetParent() || Sibling == Task)
        return false;
    // After Sibling means in front of Sibling's next sibling, and none means at the end. Example:
    // with siblings A, B and C, placing A after B gives Before C.
    TTask* next = Tasks.NextSibling(Sibling);
    if (next == Task)
        return false; // already there
    if (!CanPlaceTask(Tasks, Task, Sibling->GetParent(), next))
        return false;
    *Place = {Sibling->GetParent(), next};
    return true;
}

bool PlaceUp(const TTasks& Tasks, const TTask* Task, TTaskPlace* Place) {
    // The first sub-item has no previous sibling, so PlaceBefore gets null and refuses. The same
    // holds for the last sub-item moving down.
    return Task && PlaceBefore(Tasks, Task, Tasks.PreviousSibling(Task), Place);
}

bool PlaceDown(const TTasks& Tasks, const TTask* Task, TTaskPlace* Place) {
    return Task && PlaceAfter(Tasks, Task, Tasks.NextSibling(Task), Place);
}

bool MoveTaskTo(TTasks& Tasks, TTask* Task, const TTaskPlace& Place, bool ExpandParent) {
    if (!CanPlaceTask(Tasks, Task, Place.Parent, Place.Before))
        return false;
    // The old parent, index and following item are read before the move, because afterwards they
    // describe the new place.
    TTask* oldParent = Task->GetParent();
    const int oldIndex = Task->GetIndex();
    TTask* oldNext = Tasks.NextAfterSubtree(Task);
    if (!Tasks.MoveTask(Task, Place.Parent, Place.Before))
        return false;
    // MoveTask can report success with the item back at its old parent and index. That counts as
    // no move, so nothing is expanded or refreshed.
    if (Task->GetParent() == oldParent && Task->GetIndex() == oldIndex)
        return false; // already in place
    if (ExpandParent)
        Place.Parent->SetExpanded(true);
    // The item's parent, and with it its score, changed; both parents' sub-item counts
    // changed; the items after the old and the new place wait for other items now.
    Task->RefreshNodes();
    if (oldParent && oldParent != Place.Parent)
        oldParent->RefreshNodes();
    Place.Parent->RefreshNodes();
    // The item that followed the old subtree now follows whatever stood before Task, and the item
    // now after the subtree follows Task instead.
    refreshIfDependent(oldNext);
    refreshIfDependent(Tasks.NextAfterSubtree(Task));
    return true;
}

bool DoneBoxAsksAboutSubItems(const TTask& Task) {
    return Task.GetAccomplishType() != atRoutinely && !Task.GetChecked() &&
           !Task.GetChildren().empty();
}

void ToggleDoneBox(TTasks& Tasks, TTask* Task, bool WithChilds) {
    if (!Task || Task->GetTaskType() == ttArea)
        return; // areas have no box
    // A routine never becomes done by its box: only its next date moves and its descendants are
    // untouched, hence the early return below.
    const bool routine = Task->GetAccomplishType() == atRoutinely;
    if (routine)
        Task->AdvanceNextDate(); // stays not done
    else
        Task->SetCheckedAndAdjustStatus(!Task->GetChecked(), WithChilds);
    Task->RefreshNodes();
    if (routine)
        return;
    // The marks of the item and perhaps of its whole subtree changed: the items waiting for
    // one of them are refreshed once all are marked.
    std::vector<TTask*> pending(Task->GetChildren().rbegin(), Task->GetChildren().rend());
    // Depth-first walk with an explicit stack. Children are pushed in reverse, so the first child
    // is popped first and the visit keeps outline order. Example: A with children B and C, where B
    // has D, visits B, D, C.
    while (!pending.empty()) {
        TTask* t = pending.back();
        pending.pop_back();
        refreshIfDependent(t);
        pending.insert(pending.end(), t->GetChildren().rbegin(), t->GetChildren().rend());
    }
    refreshIfDependent(Tasks.NextAfterSubtree(Task));
}

void MarkTaskDone(TTasks& Tasks, TTask* Task, bool WithChilds) {
    if (!Task)
        return;
    if (Task->GetAccomplishType() == atRoutinely)
        Task->AdvanceNextDate();
    else
        Task->SetCheckedAndAdjustStatus(true, WithChilds);
    RefreshAround(Tasks, Task);
}

void MarkTaskNotDone(TTasks& Tasks, TTask* Task) {
    if (!Task)
        return;
    Task->SetCheckedAndAdjustStatus(false);
    RefreshAround(Tasks, Task);
}

std::vector<TTask*> FileQuickAddLines(TTasks& Tasks, const QStringList& Lines) {
    std::vector<TTask*> filed;
    TTask* inbox = Tasks.GetInbox();
    if (!inbox)
        return filed;
    TTask* parent = nullptr;
    // parent holds the latest top-level item, so each sub-line becomes a task under it, and a
    // sub-line before any top-level line becomes an Inbox idea. Example: lines Buy, " milk", Call
    // give project Buy with task milk, then idea Call.
    for (const TQuickAddLine& line : ParseQuickAddLines(Lines)) {
        TTask* item = nullptr;
        if (parent && line.SubLine) {
            item = Tasks.AddTask(parent);
            item->SetTaskType(ttTask);
        } else {
            item = Tasks.AddTask(inbox);
            item->SetTaskType(line.ProjectLine ? ttProject : ttIdea);
        }
        item->SetName(line.Name);
        item->SetStatusType(stUnclear);
        item->RefreshNodes();
        if (!line.SubLine)
            parent = item;
        filed.push_back(item);
    }
    return filed;
}

void RefreshAround(TTasks& Tasks, TTask* Task) {
    if (!Task)
        return;
    Task->RefreshNodes();
    if (TTask* parent = Task->GetParent())
        parent->RefreshNodes();
    refreshIfDependent(Tasks.NextAfterSubtree(Task));
}
