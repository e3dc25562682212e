// The rows an item keeps in the views: refreshed after every change to the item and removed
// before the item is destroyed.
#include "core/core.h"
#include "model/task.h"
#include "views/listviews.h"
#include "views/outline.h"
#include "views/todoview.h"

void TTask::RefreshNodes() {
    RefreshOutlineNode();
    RefreshToDoNode();
    RefreshProjectsNode();
    RefreshGoalsNode();
    RefreshIdeasNode();
    RefreshDoneNode();
    RefreshTagsNode();
    // The calendar block follows here.
}

void TTask::DeleteNodes() {
    // Removing the node removes the nodes of its subtree too; their items forget them.
    if (OutlineNode) {
        if (TOutline* outline = Core ? Core->GetOutline() : nullptr)
            outline->DeleteNode(this);
        else
            SetOutlineNode(nullptr);
    }
    // The rows in the six lists.
    if (Core) {
        for (TOrvView* view : Core->ListViews())
            view->DeleteRow(this);
    }
    for (auto setter : {&TTask::SetToDoNode, &TTask::SetProjectsNode, &TTask::SetGoalsNode,
                        &TTask::SetIdeasNode, &TTask::SetDoneNode, &TTask::SetTagsNode})
        (this->*setter)(nullptr);
    // The calendar block is removed here too.
}
