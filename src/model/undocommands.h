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

// Adds new items: undo takes them out (kept by the step), redo puts them back.
class TAddItemsCommand : public QUndoCommand {
public:
    // Add makes the items and returns them; only those whose parent is not among them are
    // taken out and put back (with their subtrees).
    TAddItemsCommand(TDocument* ADocument, const QString& Text,
                     std::function<std::vector<TTask*>()> Add);
    ~TAddItemsCommand() override;
    void undo() override;
    void redo() override;
    const std::vector<TTask*>& GetAdded() const { return Added; }

private:
    struct TPlace {
        TTask* Task;
        TTask* Parent;
        int Index;
    };
    TDocument* Document;
    TTasks* Tasks;
    std::function<std::vector<TTask*>()> Add;
    std::vector<TTask*> Added;
    std::vector<TPlace> Roots;
    // The parents of the roots that were closed before the items came (a new sub-item opens
    // its parent in the outline): undo closes them again.
    std::vector<TTask*> ClosedParents;
    bool Done = false;
    bool Taken = false; // the roots are out of the list and owned here
};

// Deletes items with their whole subtrees (Delete: one item; Clean: every done one). The
// items are taken out of the tree and the list, not destroyed, so that undo puts them back in
// their places with everything they held; they are destroyed with the step once it can no
// longer be undone.
class TDeleteItemsCommand : public QUndoCommand {
public:
    // Roots are in outline order and none lies in another's subtree. NextActive becomes the
    // active item after the deletion.
    TDeleteItemsCommand(TDocument* ADocument, const QString& Text, std::vector<TTask*> ARoots,
                        TTask* ANextActive);
    ~TDeleteItemsCommand() override;
    void undo() override;
    void redo() override;

private:
    struct TPlace {
        TTask* Task;
        TTask* Parent;
        int Index;
    };
    TDocument* Document;
    TTasks* Tasks;
    std::vector<TPlace> Roots;
    TTask* NextActive;
    bool Taken = false; // the subtrees are out of the list and owned here
};
