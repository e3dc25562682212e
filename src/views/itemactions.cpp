/*
 * Turns user commands on items into commands on the document's undo stack. Each action checks its
 * input and asks any confirmation through the dialog service, all before anything is pushed. It
 * then pushes one add, delete or edit command whose callback makes the change. QUndoStack::push
 * runs the command's redo at once, which is why results such as new items are read from the
 * command right after the push. Edit commands are handed the items the change touches.
 */
#include "views/itemactions.h"

#include "i18n/languagesengine.h"
#include "model/document.h"
#include "model/itemedits.h"
#include "model/task.h"
#include "model/tasks.h"
#include "model/undocommands.h"
#include "platform/dialogservice.h"

#include <QUndoStack>

namespace {

QString lng(const char* Key) {
    return LngStr(QString::fromLatin1(Key));
}

} // namespace

TItemActions::TItemActions(TDocument* ADocument) : Document(ADocument) {
    // The default confirmation is built from translated parts, for example "Mark all 5 subitems as
    // done?", and is asked as a yes/no question.
    ConfirmSubItems = [](int SubItems) {
        const QString question = lng("Mark all") + QLatin1Char(' ') + QString::number(SubItems) +
                                 QLatin1Char(' ') + lng("subitems as done") + QLatin1Char('?');
        return TDialogService::Instance().AskYesNo(lng("Confirmation"), question);
    };
}

bool TItemActions::AskSubItems(const TTask& Task) {
    // The order matters: the dialog is shown only when DoneBoxAsksAboutSubItems says so. An empty
    // confirmer counts as no.
    return DoneBoxAsksAboutSubItems(Task) && ConfirmSubItems &&
           ConfirmSubItems(Task.ChildsCount(true));
}

TTask* TItemActions::NewItem(TTask* Parent, const QString& Text) {
    TTasks* tasks = Document->GetTasks();
    // A null parent, or a parent outside this document's tasks, pushes nothing onto the undo
    // stack.
    if (!Parent || !tasks->Contains(Parent))
        return nullptr;
    // The item is made inside the callback, not here; the item is read back from the command after
    // the push.
    auto* command = new TAddItemsCommand(Document, Text, [tasks, Parent] {
        TTask* item = tasks->AddTask(Parent);
        RefreshAround(*tasks, item);
        return std::vector<TTask*>{item};
    });
    Document->GetUndoStack()->push(command);
    // An empty added list gives none rather than taking the front of an empty vector.
    return command->GetAdded().empty() ? nullptr : command->GetAdded().front();
}

bool TItemActions::CanDelete(const TTask* Task) const {
    const TTasks* tasks = Document->GetTasks();
    // The Contains check also refuses items that are not in this document's tasks.
    return Task && tasks->Contains(Task) && Task != tasks->GetRootTask() &&
           Task != tasks->GetInbox();
}

QString TItemActions::DeleteQuestion(const TTask& Task) {
    QString question = lng("Really delete selected item") + QStringLiteral(" \"") + Task.GetName() +
                       QLatin1Char('"');
    // The sub-item clause is added only when the item has children, so a leaf's question is just
    // its name in quotes.
    if (!Task.GetChildren().empty())
        question += QLatin1Char(' ') + lng("IncludingAllSubitems1") + QLatin1Char(' ') +
                    QString::number(Task.ChildsCount(true)) + QLatin1Char(' ') +
                    lng("IncludingAllSubitems2");
    return question + QLatin1Char('?');
}

TTask* TItemActions::ItemAfterDeleting(const TTask* Task) const {
    const TTasks* tasks = Document->GetTasks();
    // The first choice is the row after the whole subtree, so the new active item cannot be one
    // that goes away with it.
    if (TTask* next = tasks->NextAfterSubtree(Task))
        return next;
    // The row just before: the previous sibling's last row, or else the parent.
    if (TTask* previous = tasks->PreviousSibling(Task))
        return tasks->LastDeepestDescendant(previous);
    // If there is nothing after the subtree and no previous sibling, the parent becomes active.
    return Task->GetParent();
}

bool TItemActions::Delete(TTask* Task) {
    if (!CanDelete(Task))
        return false;
    // If the user declines, nothing is pushed and false is returned.
    if (!TDialogService::Instance().AskYesNo(lng("Confirmation"), DeleteQuestion(*Task)))
        return false;
    // The next active item is worked out before the push, while Task and its neighbours are still
    // in the tree.
    Document->GetUndoStack()->push(new TDeleteItemsCommand(Document, QStringLiteral("Delete"),
                                                           {Task}, ItemAfterDeleting(Task)));
    return true;
}

std::vector<TTask*> TItemActions::CleanRoots() const {
    // In outline order; a done item takes its sub-items with it. The root and the Inbox are
    // never deleted, done or not.
    const TTasks* tasks = Document->GetTasks();
    std::vector<TTask*> roots;
    // The walk is seeded with the children of nullptr in reverse, so popping from the back takes
    // them in their own order.
    std::vector<TTask*> pending(tasks->GetChildren(nullptr).rbegin(),
                                tasks->GetChildren(nullptr).rend());
    while (!pending.empty()) {
        TTask* t = pending.back();
        pending.pop_back();
        // A deletable done item is taken whole and its subtree is not searched, so no descendant
        // is listed twice. A done root or Inbox is walked into instead.
        if (t->GetChecked() && CanDelete(t)) {
            roots.push_back(t);
            continue;
        }
        const std::vector<TTask*>& children = t->GetChildren();
        // The children are pushed in reverse so that the first child comes out next, before later
        // siblings, which gives a depth-first outline order.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return roots;
}

QString TItemActions::CleanQuestion(int DoneCount) {
    return lng("Really clean? This will delete all") + QLatin1Char(' ') +
           QString::number(DoneCount) + QLatin1Char(' ') + lng("items marked as done") +
           QLatin1Char('.');
}

bool TItemActions::Clean() {
    const std::vector<TTask*> roots = CleanRoots();
    if (roots.empty())
        return false;
    // The number shown comes from GetDoneTasksCount, not from the number of roots.
    const QString question = CleanQuestion(Document->GetTasks()->GetDoneTasksCount());
    if (!TDialogService::Instance().AskYesNo(lng("Confirmation"), question))
        return false;
    // The root item is passed as the item to make active; CanDelete keeps it out of roots, so it
    // always survives.
    Document->GetUndoStack()->push(new TDeleteItemsCommand(Document, QStringLiteral("Clean"), roots,
                                                           Document->GetTasks()->GetRootTask()));
    return true;
}

void TItemActions::ClickDoneBox(TTask* Task) {
    // A null item or an area does nothing, because areas have no done box.
    if (!Task || Task->GetTaskType() == ttArea)
        return;
    // The sub-item question is asked before the command is built, so no dialog appears while the
    // step runs.
    const bool withChilds = AskSubItems(*Task);
    // A routine's box marks this time done: its date moves on.
    const bool done = !Task->GetChecked() || Task->GetAccomplishType() == atRoutinely;
    TTasks* tasks = Document->GetTasks();
    // With sub-items included, the whole subtree is handed over as touched items; the change
    // itself is ToggleDoneBox in the callback.
    Document->GetUndoStack()->push(new TEditItemsCommand(
        Document, done ? QStringLiteral("Mark as done") : QStringLiteral("Mark as not done"),
        withChilds ? TTasks::Subtree(Task) : std::vector<TTask*>{Task}, Task,
        [tasks, Task, withChilds] { ToggleDoneBox(*tasks, Task, withChilds); }));
}

void TItemActions::MarkDone(TTask* Task) {
    if (!Task)
        return;
    const bool withChilds = AskSubItems(*Task);
    TTasks* tasks = Document->GetTasks();
    // The step is always named "Mark as done"; sub-items are asked about just as in ClickDoneBox.
    Document->GetUndoStack()->push(new TEditItemsCommand(
        Document, QStringLiteral("Mark as done"),
        withChilds ? TTasks::Subtree(Task) : std::vector<TTask*>{Task}, Task,
        [tasks, Task, withChilds] { MarkTaskDone(*tasks, Task, withChilds); }));
}

void TItemActions::MarkNotDone(TTask* Task) {
    if (!Task)
        return;
    TTasks* tasks = Document->GetTasks();
    // Only the item itself is touched, and no question about sub-items is asked here.
    Document->GetUndoStack()->push(
        new TEditItemsCommand(Document, QStringLiteral("Mark as not done"), {Task}, Task,
                              [tasks, Task] { MarkTaskNotDone(*tasks, Task); }));
}

bool TItemActions::Move(TTask* Task, const TTaskPlace& Place, bool ExpandParent,
                        const QString& Text) {
    TTasks* tasks = Document->GetTasks();
    // Task must not be null, because its parent is read here. The touched items are the item, its
    // new parent and, when it differs, its old parent, whose children change.
    std::vector<TTask*> touched{Task, Place.Parent};
    if (Task->GetParent() && Task->GetParent() != Place.Parent)
        touched.push_back(Task->GetParent());
    Document->GetUndoStack()->push(new TEditItemsCommand(
        Document, Text, std::move(touched), Task,
        [tasks, Task, Place, ExpandParent] { MoveTaskTo(*tasks, Task, Place, ExpandParent); }));
    // The result is always true; refusals are filtered out by the Place helpers before Move is
    // reached.
    return true;
}

bool TItemActions::MoveAsLastChild(TTask* Task, TTask* NewParent) {
    // Only this move asks to expand the target parent; moves next to a sibling pass false.
    TTaskPlace place;
    // A false from the place helper (refused, or already in place) skips the push, so no empty
    // step is recorded.
    return PlaceAsLastChild(*Document->GetTasks(), Task, NewParent, &place) &&
           Move(Task, place, true, QStringLiteral("Move item"));
}

bool TItemActions::MoveBefore(TTask* Task, TTask* Sibling) {
    TTaskPlace place;
    return PlaceBefore(*Document->GetTasks(), Task, Sibling, &place) &&
           Move(Task, place, false, QStringLiteral("Move item"));
}

bool TItemActions::MoveAfter(TTask* Task, TTask* Sibling) {
    TTaskPlace place;
    return PlaceAfter(*Document->GetTasks(), Task, Sibling, &place) &&
           Move(Task, place, false, QStringLiteral("Move item"));
}

bool TItemActions::MoveUp(TTask* Task) {
    TTaskPlace place;
    return PlaceUp(*Document->GetTasks(), Task, &place) &&
           Move(Task, place, false, QStringLiteral("Move up"));
}

bool TItemActions::MoveDown(TTask* Task) {
    TTaskPlace place;
    return PlaceDown(*Document->GetTasks(), Task, &place) &&
           Move(Task, place, false, QStringLiteral("Move down"));
}

bool TItemActions::Drop(TTask* Task, TTask* Target, TDropPlace Place) {
    // A drop without an item or a target is refused before any place is worked out.
    if (!Task || !Target)
        return false;
    switch (Place) {
    case TDropPlace::OnNode:
        return MoveAsLastChild(Task, Target);
    case TDropPlace::AboveNode:
        return MoveBefore(Task, Target);
    case TDropPlace::BelowNode:
        return MoveAfter(Task, Target);
    }
    // This is reached only for a TDropPlace value outside the three cases.
    return false;
}

std::vector<TTask*> TItemActions::FileQuickAdd(const QStringList& Lines) {
    TTasks* tasks = Document->GetTasks();
    // With no Inbox there is nowhere to file, and with no lines the step would be empty; in both
    // cases nothing is pushed and no items are returned.
    if (!tasks->GetInbox() || Lines.isEmpty())
        return {};
    // Lines is captured by value, so the callback keeps its own list.
    auto* command = new TAddItemsCommand(Document, QStringLiteral("Quick add"), [tasks, Lines] {
        return FileQuickAddLines(*tasks, Lines);
    });
    Document->GetUndoStack()->push(command);
    return command->GetAdded();
}

bool TItemActions::FollowQuickAdd() {
    TTasks* tasks = Document->GetTasks();
    TTask* inbox = tasks->GetInbox();
    const QString text = QStringLiteral("Use Quick add");
    // Quick add is on but there is no Inbox: one step creates it through AdjustInbox, and whatever
    // AdjustInbox returns is passed to the document's ReportError.
    if (tasks->GetUseQuickAdd() && !inbox) {
        // The document pointer is copied so that the callback does not capture this object.
        TDocument* document = Document;
        Document->GetUndoStack()->push(new TAddItemsCommand(Document, text, [document, tasks] {
            document->ReportError(tasks->AdjustInbox());
            TTask* made = tasks->GetInbox();
            // If AdjustInbox made no Inbox, the step records no added items.
            return made ? std::vector<TTask*>{made} : std::vector<TTask*>{};
        }));
        return true;
    }
    // Quick add is off: the Inbox is removed only while it has no sub-items, so filed items are
    // never deleted. A non-empty Inbox stays, and false is returned.
    if (!tasks->GetUseQuickAdd() && inbox && tasks->ChildsCount(inbox, true) == 0) {
        Document->GetUndoStack()->push(
            new TDeleteItemsCommand(Document, text, {inbox}, ItemAfterDeleting(inbox)));
        return true;
    }
    return false;
}
