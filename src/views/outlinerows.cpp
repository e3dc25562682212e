// The item's own node in the outline: its text and check box.
#include "core/core.h"
#include "model/task.h"
#include "views/outline.h"
#include "views/outlinemodel.h"

namespace {

TOutlineModel* outlineModel() {
    TOutline* o = Core ? Core->GetOutline() : nullptr;
    return o ? o->GetModel() : nullptr;
}

} // namespace

void TTask::RefreshOutlineNode() {
    TOutlineModel* model = outlineModel();
    if (!model || !OutlineNode)
        return;
    model->SetNodeText(OutlineNode, Name);
    RefreshOutlineCheckBox();
}

void TTask::RefreshOutlineCheckBox() {
    TOutlineModel* model = outlineModel();
    if (!model || !OutlineNode)
        return;
    // Areas (the root and the Inbox among them) have no box; every other kind has one.
    if (TaskType == ttArea)
        model->SetNodeCheck(OutlineNode, TNodeCheck::None);
    else
        model->SetNodeCheck(OutlineNode, Checked ? TNodeCheck::Checked : TNodeCheck::Unchecked);
}
