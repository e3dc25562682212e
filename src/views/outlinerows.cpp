// The item's own node in the outline: its text and check box.
#include "core/core.h"
#include "model/task.h"
#include "storage/config.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "views/outlinetext.h"

namespace {

TOutlineModel* outlineModel() {
    TOutline* o = Core ? Core->GetOutline() : nullptr;
    return o ? o->GetModel() : nullptr;
}

const TConfig* config() {
    return Core ? Core->GetConfig() : nullptr;
}

} // namespace

QString ComposeOutlineNodeTextFor(const TTask& Task) {
    TOutlineNodeParts parts;
    parts.IconHtml = Task.GetIconHtml();
    parts.Color = OutlineNodeColor(Task.GetTaskType(), Task.GetStatusType(), Task.GetChecked(),
                                   Task.IsHeldBack());
    parts.Name = Task.GetName();
    parts.NoteMark = HasNoteText(Task.GetNote());
    const TConfig* c = config();
    parts.ShowDate = c && c->GetShowDueDatesInOutline();
    if (parts.ShowDate)
        parts.DateHtml = Task.GetNextDateHtml();
    return ComposeOutlineNodeText(parts);
}

void TTask::RefreshOutlineNode() {
    TOutlineModel* model = outlineModel();
    if (!model || !OutlineNode)
        return;
    model->MarkNodeTextStale(OutlineNode);
    RefreshOutlineCheckBox();
    // The item that waits for this one greys or ungreys with this item's done mark, whoever
    // changed it; only its text depends on this item.
    if (TTask* follower = Core->GetOutline()->GetDependentTask(this))
        model->MarkNodeTextStale(follower->GetOutlineNode());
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
