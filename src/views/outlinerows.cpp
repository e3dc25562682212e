// The item's own node in the outline: its text and check box.
#include "model/task.h"
#include "views/displaysettings.h"
#include "views/listrows.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "views/outlinetext.h"

QString ComposeOutlineNodeTextFor(const TTask& Task, const TDisplaySettings& Display) {
    TOutlineNodeParts parts;
    parts.IconHtml = ItemIconHtml(Task, Display);
    parts.Color = OutlineNodeColor(Task.GetTaskType(), Task.GetStatusType(), Task.GetChecked(),
                                   Task.IsHeldBack());
    parts.Name = Task.GetName();
    parts.NoteMark = HasNoteText(Task.GetNote());
    parts.ShowDate = Display.ShowDueDatesInOutline;
    if (parts.ShowDate)
        parts.DateHtml = Task.GetNextDateHtml();
    return ComposeOutlineNodeText(parts);
}

void TOutline::RefreshTask(const TTask* Task) {
    TOutlineNode* node = NodeOf(Task);
    if (!node)
        return;
    Model->MarkNodeTextStale(node);
    RefreshCheckBox(Task);
    // An undo step may give the item back the expanded state it had.
    if (Task->GetExpanded() != node->GetExpanded() && node->HasChildren())
        SetExpanded(node, Task->GetExpanded());
    // The item that waits for this one greys or ungreys with this item's done mark, whoever
    // changed it; only its text depends on this item.
    if (TTask* follower = GetDependentTask(Task))
        Model->MarkNodeTextStale(NodeOf(follower));
}

void TOutline::RefreshCheckBox(const TTask* Task) {
    TOutlineNode* node = NodeOf(Task);
    if (!node)
        return;
    // Areas (the root and the Inbox among them) have no box; every other kind has one.
    if (Task->GetTaskType() == ttArea)
        Model->SetNodeCheck(node, TNodeCheck::None);
    else
        Model->SetNodeCheck(node, Task->GetChecked() ? TNodeCheck::Checked : TNodeCheck::Unchecked);
}
