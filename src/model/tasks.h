#pragma once

#include "model/guid.h"
#include "model/taskenums.h"
#include "platform/errors.h"

#include <QHash>
#include <QMultiHash>
#include <QString>
#include <utility>
#include <vector>

class TTask;
class TDocument;

// The one list of all items of the open data file, in the order they were added. It owns
// them, finds them by identity through a hash index, counts them, holds the tree and the
// order of sub-items, and keeps the root and the Inbox in place. Every change is announced
// through the document it belongs to.
class TTasks {
public:
    explicit TTasks(TDocument* ADocument = nullptr);
    ~TTasks();
    TTasks(const TTasks&) = delete;
    TTasks& operator=(const TTasks&) = delete;

    TDocument* GetDocument() const { return Document; }

    // Creates an item as the last sub-item of Parent (none: the last top-level item) and
    // appends it to the list.
    TTask* AddTask(TTask* Parent);
    // Creates an item being read from a file: it has the ID, and its texts and dates follow
    // from the file (see TTask::Create).
    TTask* AddLoadedTask(TTask* Parent, const TGUID& ID);

    // The first item in list order with this ID, or none.
    TTask* GetTask(const TGUID& TaskID) const;
    // None for "root" and for a text that is not a GUID; otherwise as by GUID.
    TTask* GetTask(QStringView TaskID) const;
    // The first top-level item.
    TTask* GetRootTask() const;
    TTask* GetInbox() const;

    // The tree. Top-level items in their order (the root first).
    const std::vector<TTask*>& GetTopLevel() const { return TopLevel; }
    // The sub-items of Parent in their order (none: the top-level items).
    const std::vector<TTask*>& GetChildren(const TTask* Parent) const;
    TTask* PreviousSibling(const TTask* Task) const;
    TTask* NextSibling(const TTask* Task) const;
    // The last sub-item's last sub-item and so on; the item itself when it has none.
    TTask* LastDeepestDescendant(TTask* Task) const;
    // The item that follows Task's whole subtree in top-to-bottom order; none at the end.
    TTask* NextAfterSubtree(const TTask* Task) const;
    // The item and its whole subtree, parents first, in outline order.
    static std::vector<TTask*> Subtree(TTask* Root);
    // Every item in outline order (an item, everything beneath it, then its next sibling),
    // with its depth (0 for a top-level item).
    std::vector<std::pair<TTask*, int>> OutlineOrder() const;
    // Whether Task is Ancestor or lies inside its subtree.
    static bool IsInSubtree(const TTask* Task, const TTask* Ancestor);
    // Moves the item with its subtree in front of Before (a sub-item of NewParent) or, when
    // Before is none, to the end of NewParent's sub-items (none: the top level). Refused
    // (false, nothing changes) when NewParent lies inside the item's subtree or Before is no
    // sub-item of NewParent. Announces the move; true also when the item was in place.
    bool MoveTask(TTask* Task, TTask* NewParent, TTask* Before);

    // Items whose parent is Parent; with FullDepth the whole subtree below it.
    int ChildsCount(const TTask* Parent, bool FullDepth) const;
    // Items whose parent is Parent, in list order.
    std::vector<TTask*> GetChilds(const TTask* Parent) const;
    int GetCountItems(TTaskType ItemType) const;
    int GetDoneTasksCount() const;

    // Removes the item with its whole subtree, announcing each removal first.
    void DeleteTask(TTask* Task);
    // Removes every done item with its whole subtree.
    void CleanDoneTasks();
    // Takes the item with its subtree out of the tree and the list without destroying them
    // (an undo step keeps them), announcing each removal first.
    void TakeSubtree(TTask* Task);
    // Puts a taken subtree back as sub-item Index of Parent (none: top level), in its old
    // place in the order of addition, announcing each item as added.
    void PutSubtreeBack(TTask* Task, TTask* Parent, int Index);
    // Destroys a subtree that was taken out and not put back.
    void DestroyTakenSubtree(TTask* Task);
    // Announces every item as changed, views suspended; stops at the first failure, which is
    // returned for the user interface to show.
    TResult RefreshNodes();
    // Creates, places or removes the Inbox by the quick-add setting. An Inbox that holds
    // items turns the setting on (the document tells QuickAddTurnedOn). A failure is
    // returned for the user interface to show.
    TResult AdjustInbox();
    // Destroys every item; the views are told first.
    void Clear();

    int Count() const { return int(Items.size()); }
    const std::vector<TTask*>& GetItems() const { return Items; }
    bool Contains(const TTask* Task) const;

    // The settings the model follows, handed in by the upper layer from the configuration
    // (and again whenever it changes). Whether quick add is in use (the Inbox exists):
    void SetUseQuickAdd(bool Value) { UseQuickAdd = Value; }
    bool GetUseQuickAdd() const { return UseQuickAdd; }
    // Whether a new sub-item takes its type from its parent (otherwise it is a task):
    void SetAutoTypeForSubItems(bool Value) { AutoTypeForSubItems = Value; }
    bool GetAutoTypeForSubItems() const { return AutoTypeForSubItems; }

private:
    friend class TTask;
    // Quick add came into use (an item was filed into the Inbox): the setting turns on and
    // the document tells the upper layer, which keeps it in the configuration.
    void TurnOnQuickAdd();
    TTask* Append(TTask* Parent, const TGUID* LoadedID);
    void IDChanged(const TGUID& Old, TTask* Task);
    TTask* FirstByID(const TGUID& TaskID) const;
    // Deletes Roots with their subtrees in one pass over the list.
    void DeleteSubtrees(const std::vector<TTask*>& Roots);
    // The sub-items (or top-level items) holding Task's place, and that place's upkeep.
    std::vector<TTask*>& SiblingsOf(const TTask* Task);
    static void Renumber(std::vector<TTask*>& Siblings, size_t From);
    void Unlink(TTask* Task);
    void Link(TTask* Task, TTask* Parent, size_t Index);

    TDocument* Document = nullptr;
    std::vector<TTask*> Items; // owned
    std::vector<TTask*> TopLevel;
    quint64 NextSeq = 1;
    QMultiHash<TGUID, TTask*> ByID;
    bool UseQuickAdd = false;
    bool AutoTypeForSubItems = true;
};
