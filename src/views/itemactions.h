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

    // Files the lines into the Inbox as one step; the items made (none without an Inbox or
    // without lines).
    std::vector<TTask*> FileQuickAdd(const QStringList& Lines);

private:
    bool Move(TTask* Task, const TTaskPlace& Place, bool ExpandParent, const QString& Text);
    // Whether marking the item done should mark its sub-items too (asks when it has some).
    bool AskSubItems(const TTask& Task);

    TDocument* Document;
    std::function<bool(int)> ConfirmSubItems;
};
