#pragma once

#include "views/outline.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TDocument;
class TTask;
struct TTaskPlace;

// What the user does to items by the outline, the lists and quick add, as undoable steps on
// the document's undo stack: the done boxes, moves and drops, filing quick-add lines. The
// questions come first (the confirmation asks them), then the step is pushed.
class TItemActions {
public:
    explicit TItemActions(TDocument* ADocument);

    // Asks whether to mark the SubItems sub-items of an item done too; by default through the
    // dialog service.
    void SetConfirmSubItems(std::function<bool(int SubItems)> Confirm) {
        ConfirmSubItems = std::move(Confirm);
    }

    // The outline's done box: a routine moves on to its next date, any other item is marked
    // done or not done (asking first about its sub-items). Areas have no box.
    void ClickDoneBox(TTask* Task);
    // The done box of the open lists: a routine moves on, anything else is marked done.
    void MarkDone(TTask* Task);
    // The done box of the Done list: the item is marked not done and Active again.
    void MarkNotDone(TTask* Task);

    // Moves; false (no step) when refused or when the item is in place already.
    bool MoveAsLastChild(TTask* Task, TTask* NewParent);
    bool MoveBefore(TTask* Task, TTask* Sibling);
    bool MoveAfter(TTask* Task, TTask* Sibling);
    bool MoveUp(TTask* Task);
    bool MoveDown(TTask* Task);
    // A drop on Target by its place; false when nothing moved.
    bool Drop(TTask* Task, TTask* Target, TDropPlace Place);

    // The Inbox follows the Quick add setting as one step: made when Quick add is on and there
    // is none, taken away when it is off and the Inbox is empty. Steps keep the history whole,
    // where a change outside it would end it. False when the Inbox is as it should be.
    bool FollowQuickAdd();

    // Files the lines into the Inbox as one step; the items made (none without an Inbox or
    // without lines).
    std::vector<TTask*> FileQuickAdd(const QStringList& Lines);

    // A new item as the last sub-item of Parent, as one step named Text ("New item", "New
    // subitem"); the item, or none when Parent is not an item of the document.
    TTask* NewItem(TTask* Parent, const QString& Text);

    // Whether the item may be deleted: anything but the root item and the Inbox.
    bool CanDelete(const TTask* Task) const;
    // The question Delete asks: the item's name in quotes and, when it has sub-items, how
    // many it takes with it at every depth.
    static QString DeleteQuestion(const TTask& Task);
    // The item that is active after Task is deleted: the one after its whole subtree in
    // outline order, else the one just before it.
    TTask* ItemAfterDeleting(const TTask* Task) const;
    // Deletes the item with its subtree as one step, after the user said yes to the
    // question; the item after it becomes active. False when nothing was deleted.
    bool Delete(TTask* Task);
    // The done items Clean deletes, each with its subtree, in outline order.
    std::vector<TTask*> CleanRoots() const;
    static QString CleanQuestion(int DoneCount);
    // Deletes every done item with its subtree as one step, after the user said yes; the
    // root item becomes active. False when nothing was deleted.
    bool Clean();

private:
    bool Move(TTask* Task, const TTaskPlace& Place, bool ExpandParent, const QString& Text);
    // Whether marking the item done should mark its sub-items too (asks when it has some).
    bool AskSubItems(const TTask& Task);

    TDocument* Document;
    std::function<bool(int)> ConfirmSubItems;
};
