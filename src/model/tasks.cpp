/*
 * Keeps the outline's items in structures that must agree: Items in order of addition with Seq
 * ascending, ByID mapping each identity to its items, and the tree as TopLevel plus each item's
 * Children, where an item's Slot equals its index among its siblings. Every change to a sibling
 * list renumbers the Slots after it. The Document, when present, hears of items before they leave
 * and after they arrive. Deletion frees items, while TakeSubtree and PutSubtreeBack unlist and
 * relist a subtree without freeing it.
 */
#include "model/tasks.h"

#include "i18n/languagesengine.h"
#include "model/document.h"
#include "model/task.h"
#include "platform/appstatus.h"

#include <algorithm>

TTasks::TTasks(TDocument* ADocument) : Document(ADocument) {}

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

// The item joins Items, gets its Seq and becomes findable only after Create succeeds. If Create
// throws, the item is detached and freed, and the error passes on.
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
    // Seq comes from a counter that only grows until Clear, so Items stays sorted by Seq, which
    // FirstByID and PutSubtreeBack rely on.
    task->Seq = NextSeq++;
    task->Listed = true;
    ByID.insert(task->ID, task);
    if (Document)
        Document->NotifyTaskAdded(task);
    return task;
}

std::vector<TTask*>& TTasks::SiblingsOf(const TTask* Task) {
    return Task->ParentTask ? Task->ParentTask->Children : TopLevel;
}

const std::vector<TTask*>& TTasks::GetChildren(const TTask* Parent) const {
    return Parent ? Parent->Children : TopLevel;
}

// Keeps Slot equal to the vector index from From onward: after index 2 of five items is erased,
// the former 3 and 4 become 2 and 3.
void TTasks::Renumber(std::vector<TTask*>& Siblings, size_t From) {
    for (size_t i = From; i < Siblings.size(); ++i)
        Siblings[i]->Slot = i;
}

// The entry is erased only if Slot really points at this item, so an item that is not linked is
// left alone. ParentTask is cleared either way, while ParentID is kept.
void TTasks::Unlink(TTask* Task) {
    std::vector<TTask*>& siblings = SiblingsOf(Task);
    const size_t slot = Task->Slot;
    if (slot < siblings.size() && siblings[slot] == Task) {
        siblings.erase(siblings.begin() + qsizetype(slot));
        Renumber(siblings, slot);
    }
    Task->ParentTask = nullptr;
}

// ParentTask is set first because SiblingsOf chooses the vector by it; an Index past the end
// appends.
void TTasks::Link(TTask* Task, TTask* Parent, size_t Index) {
    Task->ParentTask = Parent;
    std::vector<TTask*>& siblings = SiblingsOf(Task);
    Index = std::min(Index, siblings.size());
    siblings.insert(siblings.begin() + qsizetype(Index), Task);
    Renumber(siblings, Index);
}

TTask* TTasks::PreviousSibling(const TTask* Task) const {
    const std::vector<TTask*>& siblings = GetChildren(Task->ParentTask);
    return Task->Slot > 0 && Task->Slot < siblings.size() ? siblings[Task->Slot - 1] : nullptr;
}

TTask* TTasks::NextSibling(const TTask* Task) const {
    const std::vector<TTask*>& siblings = GetChildren(Task->ParentTask);
    return Task->Slot + 1 < siblings.size() ? siblings[Task->Slot + 1] : nullptr;
}

TTask* TTasks::LastDeepestDescendant(TTask* Task) const {
    while (Task && !Task->Children.empty())
        Task = Task->Children.back();
    return Task;
}

// Finds the item after Task's whole subtree in outline order: Task's next sibling, or else that of
// the nearest ancestor that has one. It is null when Task and all its ancestors are last.
TTask* TTasks::NextAfterSubtree(const TTask* Task) const {
    for (const TTask* t = Task; t; t = t->ParentTask) {
        if (TTask* next = NextSibling(t))
            return next;
    }
    return nullptr;
}

bool TTasks::IsInSubtree(const TTask* Task, const TTask* Ancestor) {
    for (const TTask* t = Task; t; t = t->ParentTask) {
        if (t == Ancestor)
            return true;
    }
    return false;
}

// Fails for a null item, for a NewParent inside Task's subtree (Task itself included) and for a
// Before that is not a child of NewParent. A null Before means the end.
bool TTasks::MoveTask(TTask* Task, TTask* NewParent, TTask* Before) {
    if (!Task || (NewParent && IsInSubtree(NewParent, Task)))
        return false;
    if (Before && Before->ParentTask != NewParent)
        return false;
    if (Before == Task)
        return true;
    const std::vector<TTask*>& target = GetChildren(NewParent);
    // Within one sibling list, inserting before the item itself or before its next sibling changes
    // nothing: with Task at slot 2, a Before at slot 3 gives end 3.
    if (Task->ParentTask == NewParent) {
        const size_t end = Before ? Before->Slot : target.size();
        if (end == Task->Slot || end == Task->Slot + 1)
            return true; // already in place
    }
    Unlink(Task);
    // Before's Slot is read after Unlink, so it already reflects the removal: with Task at 1 and
    // Before at 4, Before becomes 3, and Task is inserted at 3, just ahead of it.
    Link(Task, NewParent, Before ? Before->Slot : GetChildren(NewParent).size());
    // A move to the top level leaves the stored ParentID unchanged.
    if (NewParent)
        Task->ParentID = NewParent->ID;
    if (Document)
        Document->NotifyTaskMoved(Task);
    return true;
}

bool TTasks::Contains(const TTask* Task) const {
    return Task && Task->Owner == this && Task->Listed;
}

// Several items may share an identity, and the one added earliest (smallest Seq) wins.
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

TTask* TTasks::GetRootTask() const {
    return TopLevel.empty() ? nullptr : TopLevel.front();
}

TTask* TTasks::GetInbox() const {
    return GetTask(InboxIDStr);
}

// Only this item's entry under the old identity is removed, so other items sharing it stay
// findable.
void TTasks::IDChanged(const TGUID& Old, TTask* Task) {
    ByID.remove(Old, Task);
    ByID.insert(Task->ID, Task);
}

// Parent itself is never counted: a parent with two children, one of which has three, gives 2
// without FullDepth and 5 with it. With no parent, each top-level item counts once, and FullDepth
// adds its descendants.
int TTasks::ChildsCount(const TTask* Parent, bool FullDepth) const {
    if (!Parent) {
        // Items without parent; with full depth, each with its subtree.
        int count = 0;
        for (const TTask* t : TopLevel)
            count += 1 + (FullDepth ? ChildsCount(t, true) : 0);
        return count;
    }
    if (!FullDepth)
        return int(Parent->Children.size());
    int count = 0;
    std::vector<const TTask*> pending{Parent};
    while (!pending.empty()) {
        const TTask* t = pending.back();
        pending.pop_back();
        count += int(t->Children.size());
        pending.insert(pending.end(), t->Children.begin(), t->Children.end());
    }
    return count;
}

std::vector<TTask*> TTasks::GetChilds(const TTask* Parent) const {
    std::vector<TTask*> childs = GetChildren(Parent);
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

// The items are collected first because DeleteSubtrees changes Items. Each checked item goes with
// its whole subtree, unchecked descendants included.
void TTasks::CleanDoneTasks() {
    std::vector<TTask*> done;
    for (TTask* t : Items) {
        if (t->Checked)
            done.push_back(t);
    }
    if (!done.empty())
        DeleteSubtrees(done);
}

// The Doomed mark admits each item once, even when one root lies in another's subtree or appears
// twice. An item is pushed only after its parent is taken, so parents precede children.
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
            pending.insert(pending.end(), t->Children.begin(), t->Children.end());
        }
    }
    // The views let go first, while every item is still whole (parents before children).
    if (Document)
        Document->ForgetHistory();
    if (Document)
        for (TTask* t : doomed)
            Document->NotifyTaskAboutToBeRemoved(t);
    // Each surviving parent (or the top level) loses its doomed sub-items in one pass.
    const auto isDoomed = [](const TTask* t) { return t->Doomed; };
    // Items under a doomed parent are skipped, since that parent is freed with them. In a
    // surviving list, the first doomed item erases all of them and renumbers from 0, so the any_of
    // test finds nothing left for the later ones.
    for (TTask* t : doomed) {
        TTask* parent = t->ParentTask;
        if (parent && parent->Doomed)
            continue;
        std::vector<TTask*>& siblings = SiblingsOf(t);
        if (!siblings.empty() && std::any_of(siblings.begin(), siblings.end(), isDoomed)) {
            std::erase_if(siblings, isDoomed);
            Renumber(siblings, 0);
        }
    }
    for (TTask* t : doomed)
        ByID.remove(t->ID, t);
    std::erase_if(Items, isDoomed);
    for (TTask* t : doomed)
        delete t;
}

// Returns the root, then its descendants in outline order; children are pushed in reverse so the
// first comes next. A root A with children B and C, where B has D, gives A, B, D, C.
std::vector<TTask*> TTasks::Subtree(TTask* Root) {
    std::vector<TTask*> all;
    std::vector<TTask*> pending{Root};
    while (!pending.empty()) {
        TTask* t = pending.back();
        pending.pop_back();
        all.push_back(t);
        pending.insert(pending.end(), t->GetChildren().rbegin(), t->GetChildren().rend());
    }
    return all;
}

// Makes the same walk over every top-level item and pairs each item with its depth, 0 at the top
// level.
std::vector<std::pair<TTask*, int>> TTasks::OutlineOrder() const {
    std::vector<std::pair<TTask*, int>> all;
    all.reserve(Items.size());
    std::vector<std::pair<TTask*, int>> pending;
    for (auto it = TopLevel.rbegin(); it != TopLevel.rend(); ++it)
        pending.emplace_back(*it, 0);
    while (!pending.empty()) {
        const auto [task, depth] = pending.back();
        pending.pop_back();
        all.emplace_back(task, depth);
        const std::vector<TTask*>& children = task->GetChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(*it, depth + 1);
    }
    return all;
}

// Only the root is unlinked, so the descendants keep their Children and Slots for PutSubtreeBack.
// No item is freed, and each keeps its Seq.
void TTasks::TakeSubtree(TTask* Task) {
    if (!Contains(Task))
        return;
    const std::vector<TTask*> subtree = Subtree(Task);
    if (Document)
        for (TTask* t : subtree)
            Document->NotifyTaskAboutToBeRemoved(t);
    Unlink(Task);
    for (TTask* t : subtree) {
        t->Listed = false;
        // Doomed marks the subtree only for the erase from Items and is cleared afterwards, so a
        // later DeleteSubtrees does not skip these items.
        t->Doomed = true;
        ByID.remove(t->ID, t);
    }
    std::erase_if(Items, [](const TTask* t) { return t->Doomed; });
    for (TTask* t : subtree)
        t->Doomed = false;
}

// Only a taken item of this list is put back. A negative Index becomes 0, and one past the end
// appends.
void TTasks::PutSubtreeBack(TTask* Task, TTask* Parent, int Index) {
    if (!Task || Task->Listed || Task->Owner != this)
        return;
    const std::vector<TTask*> subtree = Subtree(Task);
    Link(Task, Parent, size_t(std::max(0, Index)));
    if (Parent)
        Task->ParentID = Parent->ID;
    // Back into the order of addition: the items keep their places in it.
    std::vector<TTask*> back = subtree;
    // Items is sorted by Seq, so merging the sorted subtree into it puts each item back in its old
    // place in the order of addition.
    std::sort(back.begin(), back.end(),
              [](const TTask* A, const TTask* B) { return A->Seq < B->Seq; });
    std::vector<TTask*> merged;
    merged.reserve(Items.size() + back.size());
    std::merge(Items.begin(), Items.end(), back.begin(), back.end(), std::back_inserter(merged),
               [](const TTask* A, const TTask* B) { return A->Seq < B->Seq; });
    Items.swap(merged);
    for (TTask* t : subtree) {
        t->Listed = true;
        ByID.insert(t->ID, t);
    }
    if (Document)
        for (TTask* t : subtree)
            Document->NotifyTaskAdded(t);
}

void TTasks::DestroyTakenSubtree(TTask* Task) {
    if (!Task || Task->Listed)
        return;
    for (TTask* t : Subtree(Task))
        delete t;
}

// Every failure is caught, so EndUpdate always follows BeginUpdate and the status text is cleared.
// The error comes back as a failed result.
TResult TTasks::RefreshNodes() {
    OrvStatus(LngStr(QStringLiteral("Updating views")));
    if (Document)
        Document->BeginUpdate();
    TResult result;
    try {
        if (Document)
            Document->NotifyAllTasksChanged();
    } catch (const std::exception& e) {
        result = TResult::Failure(QStringLiteral("Error updating tasks nodes"), ErrorText(e));
    } catch (...) {
        result = TResult::Failure(QStringLiteral("Error updating tasks nodes"),
                                  QStringLiteral("unknown error"));
    }
    if (Document)
        Document->EndUpdate();
    OrvStatus(QString());
    return result;
}

void TTasks::TurnOnQuickAdd() {
    UseQuickAdd = true;
    if (Document)
        Document->NotifyQuickAddTurnedOn();
}

// With quick add on, a missing Inbox is created as a top-level area with the fixed Inbox identity.
// An Inbox that holds any item turns quick add on, and an empty Inbox with quick add off is
// deleted.
TResult TTasks::AdjustInbox() {
    try {
        TTask* inbox = GetInbox();
        if (UseQuickAdd && !inbox) {
            inbox = AddTask(nullptr);
            inbox->SetID(InboxIDStr);
            inbox->SetTaskType(ttArea);
            inbox->SetName(QStringLiteral("Inbox"));
        }
        if (UseQuickAdd || (inbox && ChildsCount(inbox, true) > 0)) {
            TurnOnQuickAdd();
            // The Inbox is the root's first sub-item.
            TTask* root = GetRootTask();
            // Nothing moves when the Inbox is the root itself or already the root's first
            // sub-item. Otherwise it goes before the current first sub-item, or to the end when
            // the root has none.
            if (root && root != inbox && !(inbox->ParentTask == root && inbox->Slot == 0))
                MoveTask(inbox, root, root->Children.empty() ? nullptr : root->Children.front());
            inbox->RefreshNodes();
        } else if (inbox) {
            DeleteTask(inbox);
        }
    } catch (const std::exception& e) {
        return TResult::Failure(QStringLiteral("Error during adjusting inbox"), ErrorText(e));
    } catch (...) {
        return TResult::Failure(QStringLiteral("Error during adjusting inbox"),
                                QStringLiteral("unknown error"));
    }
    return TResult::Success();
}

void TTasks::Clear() {
    // The views go first, in bulk, so that no row outlives its item.
    if (Document)
        Document->NotifyAboutToClear();
    ByID.clear();
    TopLevel.clear();
    std::vector<TTask*> items;
    items.swap(Items);
    for (TTask* t : items)
        delete t;
    // No item of the old list is left (the undo steps that kept some are gone too): the
    // numbers start again, so the views' indexes by number stay small.
    NextSeq = 1;
}
