// The outline's commands: expanding and collapsing, the done box, moving nodes and drops.
#include "core/core.h"
#include "model/task.h"
#include "storage/datafile.h"
#include "views/outline.h"
#include "views/outlinemodel.h"

#include <QTreeView>

namespace {

void markDataChanged() {
    if (TDataFile* file = Core ? Core->GetDataFile() : nullptr)
        file->SetChanged(true);
}

// Visits Node and every node beneath it, parents first, without recursion.
template <typename F> void forSubtree(TOutlineNode* Node, F Visit) {
    std::vector<TOutlineNode*> pending{Node};
    while (!pending.empty()) {
        TOutlineNode* n = pending.back();
        pending.pop_back();
        Visit(n);
        for (int i = n->ChildCount() - 1; i >= 0; --i)
            pending.push_back(n->Child(i));
    }
}

} // namespace

// Expanding and collapsing.

void TOutline::SetSubtreeExpanded(TOutlineNode* Node, bool Expanded) {
    if (!Node)
        return;
    if (!Expanded) {
        // Parents first: once the top node is collapsed, the nodes beneath are hidden and
        // collapse without laying out the view again.
        forSubtree(Node, [this](TOutlineNode* N) {
            if (N->GetExpanded())
                SetExpanded(N, false);
        });
        return;
    }
    forSubtree(Node, [this](TOutlineNode* N) {
        if (N->HasChildren())
            Model->SetExpandedFlag(N, true);
    });
    if (IsUpdating)
        Model->Detach(); // shown with the others on resuming
    else if (TreeView)
        TreeView->expandRecursively(Model->IndexForNode(Node)); // one layout for all
}

void TOutline::RevealSelection() {
    TOutlineNode* current = GetSelected();
    if (!current)
        return;
    // The topmost collapsed ancestor is the nearest node still shown.
    TOutlineNode* shown = current;
    for (TOutlineNode* a = current->GetParent(); a; a = a->GetParent()) {
        if (!a->GetExpanded())
            shown = a;
    }
    if (shown != current)
        SetSelected(shown);
}

void TOutline::CollapseAll() {
    TOutlineNode* first = GetRootNode();
    if (!first)
        return;
    SetSubtreeExpanded(first, false);
    if (first->HasChildren())
        SetExpanded(first, true);
    RevealSelection();
}

void TOutline::ExpandAll() {
    SetSubtreeExpanded(GetRootNode(), true);
}

void TOutline::Collapse(TOutlineNode* Node) {
    if (!Node)
        return;
    SetSubtreeExpanded(Node, false);
    RevealSelection();
}

void TOutline::Expand(TOutlineNode* Node) {
    if (Node && Node->HasChildren())
        SetExpanded(Node, true);
}

bool TOutline::CanCollapse(const TOutlineNode* Node) const {
    return Node && Node->HasChildren() && Node->GetExpanded();
}

bool TOutline::CanExpand(const TOutlineNode* Node) const {
    return Node && Node->HasChildren() && !Node->GetExpanded();
}

// Dependencies on the item before.

TTask* TOutline::GetDependentTask(const TTask* Task) const {
    const TOutlineNode* node = Task ? Task->GetOutlineNode() : nullptr;
    // Only a node without children is the last one before another node's subtree.
    if (!node || node->HasChildren())
        return nullptr;
    const TOutlineNode* next = Model->NextAfterSubtree(node);
    TTask* task = next ? next->GetTask() : nullptr;
    return task && task->GetDependOnPrevious() ? task : nullptr;
}

void TOutline::RefreshIfDependent(const TOutlineNode* Node) {
    if (TTask* task = Node ? Node->GetTask() : nullptr; task && task->GetDependOnPrevious())
        task->RefreshNodes();
}

// The done box.

void TOutline::OnCheckToggled(TOutlineNode* Node) {
    if (Node)
        ClickDoneBox(Node->GetTask());
}

void TOutline::ClickDoneBox(TTask* Task) {
    if (!Task)
        return;
    if (Task->GetTaskType() == ttArea) {
        Task->RefreshOutlineCheckBox(); // areas have no box
        return;
    }
    const bool routine = Task->GetAccomplishType() == atRoutinely;
    if (routine)
        Task->AdvanceNextDate(); // stays not done
    else
        Task->SetCheckedAndAdjustStatus(!Task->GetChecked());
    markDataChanged();
    Task->RefreshNodes(); // the box shows the item's mark again
    if (TOutlineNode* node = Task->GetOutlineNode(); node && !routine) {
        // The marks of the item and perhaps of its whole subtree changed: the items waiting
        // for one of them are refreshed once all are marked.
        forSubtree(node, [node](TOutlineNode* N) {
            if (N != node)
                RefreshIfDependent(N);
        });
        RefreshIfDependent(Model->NextAfterSubtree(node));
    }
    if (DoneBoxHandler)
        DoneBoxHandler(Task);
}

// Moving nodes.

bool TOutline::CanPlace(const TTask* Task, const TTask* NewParent,
                        const TOutlineNode* Before) const {
    if (!Task || !NewParent)
        return false; // nothing leaves the tree under the root
    const TOutlineNode* node = Task->GetOutlineNode();
    const TOutlineNode* parentNode = NewParent->GetOutlineNode();
    if (!node || !parentNode || node == Model->FirstTopLevelNode() || Task->IsInbox())
        return false;
    if (Model->IsInSubtree(parentNode, node))
        return false;
    for (const TTask* a = NewParent; a; a = a->GetParent()) {
        if (a == Task)
            return false;
    }
    if (Before && (Before->GetParent() != parentNode || Before->GetTask()->IsInbox()))
        return false; // the Inbox stays the root's first child
    return true;
}

bool TOutline::MoveTask(TTask* Task, TTask* NewParent, TOutlineNode* Before) {
    if (!CanPlace(Task, NewParent, Before))
        return false;
    TOutlineNode* node = Task->GetOutlineNode();
    const TOutlineNode* oldParentNode = node->GetParent();
    const int oldRow = node->GetRow();
    TTask* oldParent = Task->GetParent();
    const TOutlineNode* oldNext = Model->NextAfterSubtree(node);
    if (!Model->MoveNode(node, NewParent->GetOutlineNode(), Before))
        return false;
    if (node->GetParent() == oldParentNode && node->GetRow() == oldRow)
        return false; // already in place
    Task->SetParent(NewParent);
    // The item's parent, and with it its score, changed; both parents' sub-item counts
    // changed; the items after the old and the new place wait for other items now.
    Task->RefreshNodes();
    if (oldParent && oldParent != NewParent)
        oldParent->RefreshNodes();
    NewParent->RefreshNodes();
    RefreshIfDependent(oldNext);
    RefreshIfDependent(Model->NextAfterSubtree(node));
    return true;
}

bool TOutline::MoveTaskAsLastChild(TTask* Task, TTask* NewParent) {
    if (!MoveTask(Task, NewParent, nullptr))
        return false;
    SetExpanded(NewParent->GetOutlineNode(), true);
    return true;
}

bool TOutline::MoveTaskBefore(TTask* Task, TTask* Sibling) {
    TOutlineNode* sibling = Sibling ? Sibling->GetOutlineNode() : nullptr;
    if (!sibling || !sibling->GetParent() || Sibling == Task)
        return false;
    return MoveTask(Task, sibling->GetParent()->GetTask(), sibling);
}

bool TOutline::MoveTaskAfter(TTask* Task, TTask* Sibling) {
    TOutlineNode* sibling = Sibling ? Sibling->GetOutlineNode() : nullptr;
    if (!sibling || !sibling->GetParent() || Sibling == Task)
        return false;
    TOutlineNode* next = Model->NextSibling(sibling);
    if (next && next == Task->GetOutlineNode())
        return false; // already there
    return MoveTask(Task, sibling->GetParent()->GetTask(), next);
}

bool TOutline::DropNode(TOutlineNode* Dragged, TOutlineNode* Target, TDropPlace Place) {
    if (!Dragged || !Target)
        return false;
    TTask* task = Dragged->GetTask();
    TTask* target = Target->GetTask();
    bool moved = false;
    switch (Place) {
    case TDropPlace::OnNode:
        moved = MoveTaskAsLastChild(task, target);
        break;
    case TDropPlace::AboveNode:
        moved = MoveTaskBefore(task, target);
        break;
    case TDropPlace::BelowNode:
        moved = MoveTaskAfter(task, target);
        break;
    }
    if (moved)
        markDataChanged();
    return moved;
}
