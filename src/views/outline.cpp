/*
 * Mirrors the document's item tree as nodes in a TOutlineModel and keeps NodesBySeq, which maps
 * each item's number to its node. Document signals drive the work: additions, moves and removals
 * place nodes next to their siblings, refreshes recompose texts and boxes, and a reset rebuilds
 * every node. While updating, changes go to the model with Detach instead of being announced one
 * by one. SetUpdating(false) then settles stale texts and reports through UpdatingChanged whether
 * the model was detached. Nodes leave through Forget, which keeps the index consistent and
 * announces each one.
 */
#include "views/outline.h"

#include "model/document.h"
#include "model/task.h"
#include "model/tasks.h"
#include "views/displaysettings.h"
#include "views/outlinemodel.h"
#include "views/outlinesignals.h"
#include "views/outlinetext.h"

TOutlineNode* TOutline::NodeOf(const TTask* Task) const {
    const quint64 seq = Task ? Task->GetSeq() : 0;
    return seq < NodesBySeq.size() ? NodesBySeq[seq] : nullptr;
}

void TOutline::SetNode(const TTask* Task, TOutlineNode* Node) {
    const quint64 seq = Task->GetSeq();
    // Grows only to store a node; a null store past the end changes nothing, as NodeOf answers
    // none there already.
    if (seq >= NodesBySeq.size()) {
        if (!Node)
            return;
        NodesBySeq.resize(seq + 1, nullptr);
    }
    NodesBySeq[seq] = Node;
}

void TOutline::Forget(TOutlineNode* Node) {
    const TTask* task = Node->GetTask();
    // The index entry is cleared only while it still points to this node, so an entry that already
    // names another node for the item is kept. NodeForgotten is announced for every node, even one
    // without an item.
    if (task && NodeOf(task) == Node)
        SetNode(task, nullptr);
    emit Signals->NodeForgotten(Node);
}

namespace {
// What nodes show until the owner hands in its settings.
const TDisplaySettings DefaultDisplay;
} // namespace

QString TOutline::NodeText(const TTask* Task) const {
    const TOutlineNode* node = NodeOf(Task);
    return node ? Model->NodeText(node) : QString();
}

TOutline::TOutline(TDocument* ADocument)
    : Document(ADocument), Display(&DefaultDisplay), Tasks(ADocument->GetTasks()),
      Model(std::make_unique<TOutlineModel>()), Signals(std::make_unique<TOutlineSignals>()) {
    Model->SetTextComposer(
        [this](const TTask& Task) { return ComposeOutlineNodeTextFor(Task, *Display); });
    // The root and the Inbox keep their places.
    TOutlineModel* model = Model.get();
    model->SetDragFilter([model](const TOutlineNode* Node) {
        const TTask* task = Node->GetTask();
        // Dragging is refused for the first top-level node and for the Inbox's node.
        return Node != model->FirstTopLevelNode() && !(task && task->IsInbox());
    });
    QObject::connect(model, &TOutlineModel::CheckToggled, model,
                     [this](TOutlineNode* Node) { OnCheckToggled(Node); });
    QObject::connect(Document, &TDocument::TaskAdded, model,
                     [this](TTask* Task) { OnTaskAdded(Task); });
    QObject::connect(Document, &TDocument::TaskChanged, model,
                     [this](TTask* Task) { RefreshTask(Task); });
    QObject::connect(Document, &TDocument::AllTasksChanged, model, [this] {
        for (const TTask* task : Tasks->GetItems())
            RefreshTask(task);
    });
    QObject::connect(Document, &TDocument::TaskRenamed, model,
                     [this](TTask* Task) { Model->MarkNodeTextStale(NodeOf(Task)); });
    QObject::connect(Document, &TDocument::TaskMoved, model,
                     [this](TTask* Task) { OnTaskMoved(Task); });
    QObject::connect(Document, &TDocument::TaskAboutToBeRemoved, model,
                     [this](TTask* Task) { OnTaskRemoved(Task); });
    QObject::connect(Document, &TDocument::AboutToClear, model, [this] { Clear(); });
    QObject::connect(Document, &TDocument::Reset, model, [this] { Rebuild(); });
    QObject::connect(Document, &TDocument::UpdatesSuspended, model,
                     [this](bool Suspended) { SetUpdating(Suspended); });
}

void TOutline::OnTaskAdded(TTask* Task) {
    // A repeated announcement for an item that already has a node is ignored.
    if (NodeOf(Task))
        return;
    TOutlineNode* parentNode = NodeOf(Task->GetParent());
    TTask* next = Tasks->NextSibling(Task);
    // The node goes before the next sibling's node. Null is passed when there is no next sibling
    // or that sibling has no node.
    TOutlineNode* node = Model->AddNode(Task, parentNode, next ? NodeOf(next) : nullptr);
    SetNode(Task, node);
    // A new item shows: its parent opens and the new node becomes the selected one.
    if (parentNode)
        SetExpanded(parentNode, true);
    RefreshTask(Task);
    RequestSelection(node);
}

void TOutline::OnTaskMoved(TTask* Task) {
    TOutlineNode* node = NodeOf(Task);
    if (!node)
        return;
    TOutlineNode* parentNode = NodeOf(Task->GetParent());
    TTask* next = Tasks->NextSibling(Task);
    Model->MoveNode(node, parentNode, next ? NodeOf(next) : nullptr);
    // The parent node is opened only when its item is expanded and the node is not, so a collapsed
    // node is never collapsed again here.
    if (parentNode && Task->GetParent()->GetExpanded() && !parentNode->GetExpanded())
        SetExpanded(parentNode, true);
}

void TOutline::OnTaskRemoved(TTask* Task) {
    // Removing the node removes the nodes of its subtree too.
    if (TOutlineNode* node = NodeOf(Task))
        RemoveNode(node);
}

void TOutline::Rebuild() {
    Clear();
    // Parents first, each node appended after its elder siblings.
    std::vector<std::pair<TTask*, TOutlineNode*>> pending;
    // An explicit stack builds the tree in preorder, so each parent node exists before its
    // children. Pushing in reverse makes pops follow the item order. With top [A, B] and A's
    // children [A1, A2], the stack [B, A] pops A and becomes [B, A2, A1], so the nodes come as A,
    // A1, A2, B.
    const std::vector<TTask*>& top = Tasks->GetTopLevel();
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        pending.emplace_back(*it, nullptr);
    while (!pending.empty()) {
        auto [task, parentNode] = pending.back();
        pending.pop_back();
        TOutlineNode* node = Model->AddNode(task, parentNode);
        SetNode(task, node);
        // Expanded states come from the items and texts are only marked stale here.
        Model->SetExpandedFlag(node, task->GetExpanded());
        Model->MarkNodeTextStale(node);
        RefreshCheckBox(task);
        const std::vector<TTask*>& children = task->GetChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(*it, node);
    }
    if (IsUpdating)
        Model->Detach(); // shown on resuming
    else
        emit Signals->Rebuilt();
}

TOutline::~TOutline() = default;

TOutlineNode* TOutline::GetRootNode() const {
    return Model->FirstTopLevelNode();
}

void TOutline::RemoveNode(TOutlineNode* Node) {
    Model->RemoveNode(Node, [this](TOutlineNode* N) { Forget(N); });
}

void TOutline::SetExpanded(TOutlineNode* Node, bool Expanded) {
    if (!Node)
        return;
    // The flag is stored at once, but while updating the view is not told per node; the detached
    // model is shown on resuming instead.
    Model->SetExpandedFlag(Node, Expanded);
    if (IsUpdating)
        Model->Detach(); // applied with the others on resuming
    else
        emit Signals->ExpandedSet(Node, Expanded);
}

bool TOutline::GetExpanded(const TOutlineNode* Node) const {
    return Node && Node->GetExpanded();
}

void TOutline::RequestSelection(TOutlineNode* Node) {
    if (!Node)
        return;
    if (IsUpdating)
        Model->Detach(); // the selection is shown with the model on resuming
    emit Signals->SelectionRequested(Node);
}

bool TOutline::GetNodeChecked(const TTask* Task) const {
    const TOutlineNode* node = NodeOf(Task);
    return node && node->GetCheck() == TNodeCheck::Checked;
}

void TOutline::Clear() {
    Model->Clear([this](TOutlineNode* N) { Forget(N); });
    // The index is emptied after the model's clear has forgotten each node.
    NodesBySeq.clear();
}

void TOutline::SetUpdating(bool Value) {
    // This does not nest: true, true, false resumes at the first false, because the second true is
    // ignored.
    if (Value == IsUpdating)
        return;
    IsUpdating = Value;
    if (Value) {
        emit Signals->UpdatingChanged(true, false);
        Model->SetSuspended(true);
        return;
    }
    // Stale texts are settled and the detached state is read while the model is still suspended.
    // That state is then passed on, so the view knows whether the model was reset.
    Model->SettleStaleTexts();
    const bool changed = Model->IsDetached();
    Model->SetSuspended(false);
    emit Signals->UpdatingChanged(false, changed);
}
