// The item model's operations that read or move outline nodes. They live with the outline so
// that the model needs no view header.
#include "core/core.h"
#include "model/task.h"
#include "model/tasks.h"
#include "views/outline.h"
#include "views/outlinemodel.h"

namespace {

TOutline* outline() {
    return Core ? Core->GetOutline() : nullptr;
}

} // namespace

TTask* TTask::GetPrecedingTask() const {
    TOutline* o = outline();
    if (!o || !OutlineNode)
        return nullptr;
    TOutlineModel* model = o->GetModel();
    TOutlineNode* previous = model->PreviousSibling(OutlineNode);
    if (!previous)
        return nullptr;
    return model->LastDeepestDescendant(previous)->GetTask();
}

TTask* TTasks::GetRootTask() const {
    TOutline* o = outline();
    TOutlineNode* node = o ? o->GetRootNode() : nullptr;
    return node ? GetTask(node) : nullptr;
}

void TTasks::ExpandAfterLoad() {
    TOutline* o = outline();
    if (!o)
        return;
    for (TTask* t : Items) {
        if (t->GetOutlineNode())
            o->SetExpanded(t->GetOutlineNode(), t->GetExpandedAtLoad());
    }
}

void TTasks::AddOutlineNode(TTask* Task) {
    if (TOutline* o = outline())
        o->AddTask(Task);
}

void TTasks::PlaceInboxNode(TTask* Inbox, TTask* Root) {
    TOutline* o = outline();
    TOutlineNode* node = Inbox->GetOutlineNode();
    TOutlineNode* rootNode = Root ? Root->GetOutlineNode() : nullptr;
    if (!o || !node || !rootNode)
        return;
    // The Inbox is the root's first child in the outline as well as by its parent link.
    if (node->GetParent() == rootNode && node->GetRow() == 0)
        return;
    TOutlineNode* first = rootNode->ChildCount() > 0 ? rootNode->Child(0) : nullptr;
    o->MoveNode(node, rootNode, first);
}
