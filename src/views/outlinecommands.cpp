// The outline's commands: expanding and collapsing, the done box and drops.
#include "model/task.h"
#include "model/tasks.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "views/outlinesignals.h"

namespace {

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
    else
        emit Signals->SubtreeExpanded(Node); // one layout for all
}

bool TOutline::CanCollapse(const TOutlineNode* Node) const {
    return Node && Node->HasChildren() && Node->GetExpanded();
}

bool TOutline::CanExpand(const TOutlineNode* Node) const {
    return Node && Node->HasChildren() && !Node->GetExpanded();
}

// Dependencies on the item before.

TTask* TOutline::GetDependentTask(const TTask* Task) const {
    // Only an item without sub-items is the last one before another item's subtree.
    if (!Task || !Task->IsListed() || !Task->GetChildren().empty())
        return nullptr;
    TTask* next = Tasks->NextAfterSubtree(Task);
    return next && next->GetDependOnPrevious() ? next : nullptr;
}

// The done box and drops: the handlers make the edit.

void TOutline::OnCheckToggled(TOutlineNode* Node) {
    if (Node)
        ClickDoneBox(Node->GetTask());
}

void TOutline::ClickDoneBox(TTask* Task) {
    if (!Task)
        return;
    if (Task->GetTaskType() == ttArea) {
        RefreshCheckBox(Task); // areas have no box
        return;
    }
    if (DoneBoxAction)
        DoneBoxAction(Task);
    RefreshCheckBox(Task); // the box shows the item's mark, whatever happened
    if (DoneBoxHandler)
        DoneBoxHandler(Task);
}

bool TOutline::DropNode(TOutlineNode* Dragged, TOutlineNode* Target, TDropPlace Place) {
    if (!Dragged || !Target || !DropAction)
        return false;
    return DropAction(Dragged->GetTask(), Target->GetTask(), Place);
}
