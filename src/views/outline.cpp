#include "views/outline.h"

#include "model/document.h"
#include "model/task.h"
#include "model/tasks.h"
#include "views/outlinemodel.h"
#include "views/outlinetext.h"
#include "widgets/markuptreeview.h"

#include <QScrollBar>
#include <QTreeView>

TOutlineNode* TOutline::NodeOf(const TTask* Task) const {
    const quint64 seq = Task ? Task->GetSeq() : 0;
    return seq < NodesBySeq.size() ? NodesBySeq[seq] : nullptr;
}

void TOutline::SetNode(const TTask* Task, TOutlineNode* Node) {
    const quint64 seq = Task->GetSeq();
    if (seq >= NodesBySeq.size()) {
        if (!Node)
            return;
        NodesBySeq.resize(seq + 1, nullptr);
    }
    NodesBySeq[seq] = Node;
}

void TOutline::Forget(TOutlineNode* Node) {
    const TTask* task = Node->GetTask();
    if (task && NodeOf(task) == Node)
        SetNode(task, nullptr);
    if (SavedCurrent == Node)
        SavedCurrent = nullptr;
    if (PendingSelection == Node)
        PendingSelection = nullptr;
}

TOutline::TOutline(TDocument* ADocument)
    : Document(ADocument), Tasks(ADocument->GetTasks()), Model(std::make_unique<TOutlineModel>()) {
    TOutlineNode::SetTextComposer(&ComposeOutlineNodeTextFor);
    // The root and the Inbox keep their places.
    TOutlineModel* model = Model.get();
    model->SetDragFilter([model](const TOutlineNode* Node) {
        const TTask* task = Node->GetTask();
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
    if (NodeOf(Task))
        return;
    TOutlineNode* parentNode = NodeOf(Task->GetParent());
    TTask* next = Tasks->NextSibling(Task);
    TOutlineNode* node = Model->AddNode(Task, parentNode, next ? NodeOf(next) : nullptr);
    SetNode(Task, node);
    // A new item shows: its parent opens and the new node becomes the selected one.
    if (parentNode)
        SetExpanded(parentNode, true);
    RefreshTask(Task);
    SetSelected(node);
}

void TOutline::OnTaskMoved(TTask* Task) {
    TOutlineNode* node = NodeOf(Task);
    if (!node)
        return;
    TOutlineNode* parentNode = NodeOf(Task->GetParent());
    TTask* next = Tasks->NextSibling(Task);
    Model->MoveNode(node, parentNode, next ? NodeOf(next) : nullptr);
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
    const std::vector<TTask*>& top = Tasks->GetTopLevel();
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        pending.emplace_back(*it, nullptr);
    while (!pending.empty()) {
        auto [task, parentNode] = pending.back();
        pending.pop_back();
        TOutlineNode* node = Model->AddNode(task, parentNode);
        SetNode(task, node);
        Model->SetExpandedFlag(node, task->GetExpanded());
        Model->MarkNodeTextStale(node);
        RefreshCheckBox(task);
        const std::vector<TTask*>& children = task->GetChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(*it, node);
    }
    if (TreeView && !IsUpdating)
        ApplyExpandedStates();
    else if (IsUpdating)
        Model->Detach();
}

TOutline::~TOutline() = default;

QTreeView* TOutline::GetTreeView() const {
    return TreeView;
}

void TOutline::AssignControls(QTreeView* View) {
    if (TreeView)
        QObject::disconnect(TreeView, nullptr, Model.get(), nullptr);
    TreeView = View;
    if (!View)
        return;
    View->setModel(Model.get());
    TOutlineModel* model = Model.get();
    QObject::connect(View, &QTreeView::expanded, model, [model](const QModelIndex& Index) {
        if (TOutlineNode* node = model->NodeForIndex(Index))
            model->SetExpandedFlag(node, true);
    });
    QObject::connect(View, &QTreeView::collapsed, model, [model](const QModelIndex& Index) {
        if (TOutlineNode* node = model->NodeForIndex(Index))
            model->SetExpandedFlag(node, false);
    });
    if (auto* markupView = qobject_cast<TMarkupTreeView*>(View)) {
        QObject::connect(markupView, &TMarkupTreeView::nodeDropped, model,
                         [this](const QModelIndex& Source, const QModelIndex& Target,
                                TMarkupTreeView::TDropPosition Position) {
                             TOutlineNode* target = Model->NodeForIndex(Target);
                             if (!target || Position == TMarkupTreeView::dpOnViewport)
                                 return; // no node under the drop point: nothing changes
                             const TDropPlace place =
                                 Position == TMarkupTreeView::dpAboveNode   ? TDropPlace::AboveNode
                                 : Position == TMarkupTreeView::dpBelowNode ? TDropPlace::BelowNode
                                                                            : TDropPlace::OnNode;
                             DropNode(Model->NodeForIndex(Source), target, place);
                         });
    }
    // The view starts collapsed: show the nodes the model has expanded.
    ApplyExpandedStates();
}

void TOutline::ApplyExpandedStates() {
    std::vector<TOutlineNode*> pending;
    for (int i = 0; i < Model->TopLevelCount(); ++i)
        pending.push_back(Model->TopLevelNode(i));
    while (!pending.empty()) {
        TOutlineNode* node = pending.back();
        pending.pop_back();
        if (node->GetExpanded())
            TreeView->setExpanded(Model->IndexForNode(node), true);
        for (int i = 0; i < node->ChildCount(); ++i)
            pending.push_back(node->Child(i));
    }
}

TOutlineNode* TOutline::GetRootNode() const {
    return Model->FirstTopLevelNode();
}

void TOutline::RemoveNode(TOutlineNode* Node) {
    Model->RemoveNode(Node, [this](TOutlineNode* N) { Forget(N); });
}

void TOutline::SetExpanded(TOutlineNode* Node, bool Expanded) {
    if (!Node)
        return;
    Model->SetExpandedFlag(Node, Expanded);
    if (IsUpdating)
        Model->Detach(); // applied with the others on resuming
    else if (TreeView)
        TreeView->setExpanded(Model->IndexForNode(Node), Expanded);
}

bool TOutline::GetExpanded(const TOutlineNode* Node) const {
    return Node && Node->GetExpanded();
}

void TOutline::SetSelected(TOutlineNode* Node) {
    if (!Node)
        return;
    if (IsUpdating) {
        PendingSelection = Node;
        Model->Detach();
    } else if (TreeView) {
        TreeView->setCurrentIndex(Model->IndexForNode(Node));
    }
}

TOutlineNode* TOutline::GetSelected() const {
    if (IsUpdating)
        return PendingSelection ? PendingSelection : SavedCurrent;
    return TreeView ? Model->NodeForIndex(TreeView->currentIndex()) : nullptr;
}

bool TOutline::GetNodeChecked(const TTask* Task) const {
    const TOutlineNode* node = NodeOf(Task);
    return node && node->GetCheck() == TNodeCheck::Checked;
}

void TOutline::Clear() {
    Model->Clear([this](TOutlineNode* N) { Forget(N); });
    NodesBySeq.clear();
}

void TOutline::SetUpdating(bool Value) {
    if (Value == IsUpdating)
        return;
    IsUpdating = Value;
    if (Value) {
        PendingSelection = nullptr;
        SavedCurrent = TreeView ? Model->NodeForIndex(TreeView->currentIndex()) : nullptr;
        SavedScroll = TreeView ? TreeView->verticalScrollBar()->value() : 0;
        if (TreeView)
            TreeView->setUpdatesEnabled(false);
        Model->SetSuspended(true);
        return;
    }
    Model->SettleStaleTexts();
    const bool changed = Model->IsDetached();
    Model->SetSuspended(false);
    if (TreeView) {
        if (changed)
            RestoreView();
        TreeView->setUpdatesEnabled(true);
    }
    SavedCurrent = PendingSelection = nullptr;
}

void TOutline::RestoreView() {
    // The reset left the view collapsed with its layout pending, so each expansion is only
    // recorded; the rows are then laid out once.
    ApplyExpandedStates();
    TreeView->doItemsLayout();
    if (TOutlineNode* current = PendingSelection ? PendingSelection : SavedCurrent)
        TreeView->setCurrentIndex(Model->IndexForNode(current));
    TreeView->verticalScrollBar()->setValue(SavedScroll);
}
