#pragma once

#include "model/guid.h"
#include "model/taskenums.h"

#include <QHash>
#include <QMultiHash>
#include <QString>
#include <vector>

class TTask;
class TOutlineNode;
class TMarkupRow;
using TListRow = TMarkupRow;
class TPlannerItem;

// The one list of all items of the open data file, in the order they were added. It owns
// them, finds them by identity, row or calendar block through hash indexes, counts them and
// keeps the root and the Inbox in place. The order of sub-items is the outline's; this list
// keeps only unordered child sets for counting.
class TTasks {
public:
    TTasks();
    ~TTasks();
    TTasks(const TTasks&) = delete;
    TTasks& operator=(const TTasks&) = delete;

    // Creates an item under Parent (none: top level) and appends it. The caller adds its
    // outline node (TOutline::AddTask).
    TTask* AddTask(TTask* Parent);
    // Creates an item being read from a file: it has the ID, and its texts and dates follow
    // from the file (see TTask::Create).
    TTask* AddLoadedTask(TTask* Parent, const TGUID& ID);

    // The first item in list order with this ID, or none.
    TTask* GetTask(const TGUID& TaskID) const;
    // None for "root" and for a text that is not a GUID; otherwise as by GUID.
    TTask* GetTask(QStringView TaskID) const;
    // The item shown by a row; given none, the first item that lacks a row in a view.
    TTask* GetTask(const TOutlineNode* Node) const;
    TTask* GetTask(const TListRow* Row) const;
    // The item shown by a calendar block; given none, the first item without block.
    TTask* GetTask(const TPlannerItem* PlannerItem) const;
    // The item of the outline's first top-level node.
    TTask* GetRootTask() const;
    TTask* GetInbox() const;

    // Items whose parent is Parent; with FullDepth the whole subtree below it.
    int ChildsCount(const TTask* Parent, bool FullDepth) const;
    // Items whose parent is Parent, in list order.
    std::vector<TTask*> GetChilds(const TTask* Parent) const;
    int GetCountItems(TTaskType ItemType) const;
    int GetDoneTasksCount() const;

    // Removes the item with its whole subtree, rows and calendar blocks.
    void DeleteTask(TTask* Task);
    // Removes every done item with its whole subtree.
    void CleanDoneTasks();
    // Gives every outline node the expanded state its item had when saved.
    void ExpandAfterLoad();
    // Refreshes every item's rows, views suspended; stops at the first failure.
    void RefreshNodes();
    // Creates, places or removes the Inbox by the quick-add flag.
    void AdjustInbox();
    // Destroys every item; the views are cleared first.
    void Clear();

    int Count() const { return int(Items.size()); }
    const std::vector<TTask*>& GetItems() const { return Items; }
    bool Contains(const TTask* Task) const;

private:
    friend class TTask;
    TTask* Append(TTask* Parent, const TGUID* LoadedID);
    void IDChanged(const TGUID& Old, TTask* Task);
    void RowChanged(const void* Old, const void* New, TTask* Task);
    void PlannerChanged(const TPlannerItem* Old, const TPlannerItem* New, TTask* Task);
    TTask* FirstByID(const TGUID& TaskID) const;
    // Deletes Roots with their subtrees in one pass over the list.
    void DeleteSubtrees(const std::vector<TTask*>& Roots);
    void Unindex(TTask* Task);
    // Outline steps of the Inbox placement (defined with the outline).
    void AddOutlineNode(TTask* Task);
    void PlaceInboxNode(TTask* Inbox, TTask* Root);

    std::vector<TTask*> Items; // owned
    quint64 NextSeq = 1;
    QMultiHash<TGUID, TTask*> ByID;
    QHash<const void*, TTask*> ByRow;
    QHash<const TPlannerItem*, TTask*> ByPlannerItem;
};
