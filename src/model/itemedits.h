#pragma once

#include <QStringList>
#include <vector>

class TTask;
class TTasks;

// The edits the user makes to the outline, on the model alone: each changes the items and
// announces every item whose rows may change (the item, its parents, the items waiting for
// the item before them). They ask nothing; the user interface asks first and records them
// as undoable steps (model/undocommands.h).

// Whether Task may move in front of Before among NewParent's sub-items (at the end when Before
// is none). Never the root or the Inbox, never into the item's own subtree or out of the
// root's tree, never in front of the Inbox.
bool CanPlaceTask(const TTasks& Tasks, const TTask* Task, const TTask* NewParent,
                  const TTask* Before);

// Where a move puts the item: its new parent and the sub-item it goes in front of (none: at
// the end). False when the move is refused or would leave the item where it is.
struct TTaskPlace {
    TTask* Parent = nullptr;
    TTask* Before = nullptr;
};
bool PlaceAsLastChild(const TTasks& Tasks, const TTask* Task, TTask* NewParent, TTaskPlace* Place);
bool PlaceBefore(const TTasks& Tasks, const TTask* Task, TTask* Sibling, TTaskPlace* Place);
bool PlaceAfter(const TTasks& Tasks, const TTask* Task, TTask* Sibling, TTaskPlace* Place);
// Move up: in front of the previous sibling; move down: after the next one.
bool PlaceUp(const TTasks& Tasks, const TTask* Task, TTaskPlace* Place);
bool PlaceDown(const TTasks& Tasks, const TTask* Task, TTaskPlace* Place);

// Moves the item with its subtree to Place (checked with CanPlaceTask); a move as the last
// sub-item shows the new parent's sub-items (expands it). True when it moved.
bool MoveTaskTo(TTasks& Tasks, TTask* Task, const TTaskPlace& Place, bool ExpandParent);

// Whether marking the item done by its box would ask about its sub-items: it is no routine,
// is not done yet and has sub-items.
bool DoneBoxAsksAboutSubItems(const TTask& Task);
// The done box of the outline: a routine moves on to its next date; any other item is marked
// done or not done (with its whole subtree when WithChilds).
void ToggleDoneBox(TTasks& Tasks, TTask* Task, bool WithChilds);
// The done box of the open lists: a routine moves on; any other item is marked done.
void MarkTaskDone(TTasks& Tasks, TTask* Task, bool WithChilds);
// The done box of the Done list: the item is marked not done and Active again.
void MarkTaskNotDone(TTasks& Tasks, TTask* Task);

// Files typed lines into the Inbox by the quick-add grammar: top-level lines become Inbox
// ideas (projects when sub-lines follow), sub-lines become tasks of their project; every new
// item has the status Unclear. Returns the items made, in order; none without an Inbox.
std::vector<TTask*> FileQuickAddLines(TTasks& Tasks, const QStringList& Lines);

// Announces Task, its parent and the item after its subtree when that one waits for the
// item before it: what a change of the item's mark or place can change in other rows.
void RefreshAround(TTasks& Tasks, TTask* Task);
