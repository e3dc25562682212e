#pragma once

#include "model/task.h"

#include <QUndoCommand>
#include <functional>
#include <vector>

class TDocument;
class TTasks;

// The undoable steps. Each keeps what it needs to put the data back exactly: a snapshot of
// the fields and places of the items it touches, or the items it made. The first redo runs
// the edit itself (model/itemedits.h); later undos and redos restore snapshots and announce
// every item whose rows may change, so the views follow as they did for the edit. A step
// never asks anything: the user interface asks before it pushes one.

// Changes fields and places of known items.
class TEditItemsCommand : public QUndoCommand {
public:
    // Touched: every item the edit may change (fields or place). Focus: the item made active
    // after an undo or redo. Edit returns false when it changed nothing; the step then stays
    // on the stack without effect (push it only when the edit will act).
    TEditItemsCommand(TDocument* ADocument, const QString& Text, std::vector<TTask*> Touched,
                      TTask* Focus, std::function<void()> Edit);
    void undo() override;
    void redo() override;

private:
    struct TSnapshot {
        TTask* Task;
        TTaskFields Fields;
        TTask* Parent;
        int Index;
    };
    static std::vector<TSnapshot> Capture(const std::vector<TTask*>& Items);
    void Restore(const std::vector<TSnapshot>& Target);

    TDocument* Document;
    TTasks* Tasks;
    std::vector<TTask*> Touched;
    TTask* Focus;
    std::function<void()> Edit;
    std::vector<TSnapshot> Before;
    std::vector<TSnapshot> After;
    bool Done = false; // the edit has run once
};

// Subtrees a step takes out of the list and puts back in their places. Taking goes last
// first, so that the recorded places of the others stay right; the items are destroyed with
// the owner when they are out at that time.
class TTakenSubtrees {
public:
    explicit TTakenSubtrees(TTasks* ATasks) : Tasks(ATasks) {}
    ~TTakenSubtrees();
    TTakenSubtrees(const TTakenSubtrees&) = delete;
    TTakenSubtrees& operator=(const TTakenSubtrees&) = delete;

    // Remembers Root's place as it stands now.
    void Record(TTask* Root);
    bool IsEmpty() const { return Places.empty(); }
    TTask* First() const { return Places.empty() ? nullptr : Places.front().Task; }
    TTask* FirstParent() const { return Places.empty() ? nullptr : Places.front().Parent; }
    // Takes every subtree out; the items around the old places are announced.
    void TakeAll();
    // Puts every subtree back; its items and those around it are announced.
    void PutAllBack();

private:
    struct TPlace {
        TTask* Task;
        TTask* Parent;
        int Index;
    };
    TTasks* Tasks;
    std::vector<TPlace> Places;
    bool Taken = false;
};

// Adds new items: undo takes them out (kept by the step), redo puts them back.
class TAddItemsCommand : public QUndoCommand {
public:
    // Add makes the items and returns them; only those whose parent is not among them are
    // taken out and put back (with their subtrees).
    TAddItemsCommand(TDocument* ADocument, const QString& Text,
                     std::function<std::vector<TTask*>()> Add);
    void undo() override;
    void redo() override;
    const std::vector<TTask*>& GetAdded() const { return Added; }

private:
    TDocument* Document;
    TTasks* Tasks;
    std::function<std::vector<TTask*>()> Add;
    std::vector<TTask*> Added;
    TTakenSubtrees Roots;
    // The parents of the roots that were closed before the items came (a new sub-item opens
    // its parent in the outline): undo closes them again.
    std::vector<TTask*> ClosedParents;
    bool Done = false;
};

// Deletes items with their whole subtrees (Delete: one item; Clean: every done one). The
// items are taken out of the tree and the list, not destroyed, so that undo puts them back in
// their places with everything they held; they are destroyed with the step once it can no
// longer be undone.
class TDeleteItemsCommand : public QUndoCommand {
public:
    // Roots are in outline order and none lies in another's subtree. NextActive becomes the
    // active item after the deletion.
    TDeleteItemsCommand(TDocument* ADocument, const QString& Text,
                        const std::vector<TTask*>& ARoots, TTask* ANextActive);
    void undo() override;
    void redo() override;

private:
    TDocument* Document;
    TTakenSubtrees Roots;
    TTask* NextActive;
};

// The stored fields of an item as bits, to tell which fields an edit changed.
enum TTaskField : unsigned {
    tfContext = 1u << 0,
    tfName = 1u << 1,
    tfNote = 1u << 2,
    tfTags = 1u << 3,
    tfImportance = 1u << 4,
    tfEffort = 1u << 5,
    tfRepeatValue = 1u << 6,
    tfLeadValue = 1u << 7,
    tfCalendarColor = 1u << 8,
    tfDurationValue = 1u << 9,
    tfAccomplishType = 1u << 10,
    tfTaskType = 1u << 11,
    tfRepeatType = 1u << 12,
    tfLeadType = 1u << 13,
    tfStatusType = 1u << 14,
    tfNextDate = 1u << 15,
    tfDurationType = 1u << 16,
    tfChecked = 1u << 17,
    tfDependOnPrevious = 1u << 18,
    tfOther = 1u << 19, // parent, creation time, expanded state
};
// The fields that differ between A and B; the last-modified time is not counted.
unsigned ChangedTaskFields(const TTaskFields& A, const TTaskFields& B);

// An edit of one item's fields made in the details editor. The first redo runs the edit (the
// item's setters); later undos and redos restore the fields before or after it and announce
// the item. Consecutive edits of the same single field of the same item within one typing
// session merge into one step, so a burst of typing is undone at once.
class TEditTaskCommand : public QUndoCommand {
public:
    // Session: steps merge only within one session (the editor starts a new one when the
    // user turns to another item or the history moves).
    TEditTaskCommand(TDocument* ADocument, const QString& Text, TTask* ATask, int ASession,
                     std::function<void()> Edit);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* Other) override;
    // The fields the step changes (after its first redo).
    unsigned GetChangedFields() const { return ChangedFields; }
    TTask* GetTask() const { return Task; }

private:
    void Restore(const TTaskFields& Fields);

    TDocument* Document;
    TTask* Task;
    int Session;
    std::function<void()> Edit;
    TTaskFields Before;
    TTaskFields After;
    unsigned ChangedFields = 0;
    bool Done = false;
};
