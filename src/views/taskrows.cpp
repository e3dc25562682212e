// The rows an item keeps in the views: refreshed after every change to the item and removed
// before the item is destroyed.
#include "core/core.h"
#include "model/task.h"
#include "views/outline.h"

void TTask::RefreshNodes() {
    RefreshOutlineNode();
    // The list views' membership refreshes and the calendar block follow here.
}

void TTask::DeleteNodes() {
    // Removing the node removes the nodes of its subtree too; their items forget them.
    if (OutlineNode) {
        if (TOutline* outline = Core ? Core->GetOutline() : nullptr)
            outline->DeleteNode(this);
        else
            SetOutlineNode(nullptr);
    }
    // The list views' rows and the calendar block are removed here too.
}
