#include "views/outline.h"

#include "model/task.h"
#include "views/outlinemodel.h"
#include "views/outlinetext.h"
#include "widgets/markuptreeview.h"

#include <QScrollBar>
#include <QTreeView>

void TOutline::Forget(TOutlineNode* Node) {
    TTask* task = Node->GetTask();
    if (task && task->GetOutlineNode() == Node)
        task->SetOutlineNode(nullptr);
    if (SavedCurrent == Node)
        SavedCurrent = nullptr;
    if (PendingSelection == Node)
        PendingSelection = nullptr;
}

TOutline::TOutline() : Model(std::make_unique<TOutlineModel>()) {
    TOutlineNode::SetTextComposer(&ComposeOutlineNodeTextFor);
    // The root and the Inbox keep their places.
    TOutlineModel* model = Model.get();
    model->SetDragFilter([model](const TOutlineNode* Node) {
        const TTask* task = Node->GetTask();
        return Node != model->FirstTopLevelNode() && !(task && task->IsInbox());
    });
    QObject::connect(model, &TOutlineModel::CheckToggled, model,
                     [this](TOutlineNode* Node) { OnCheckToggled(Node); });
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

TOutlineNode* TOutline::AddTask(TTask* Task) {
    if (!Task)
        return nullptr;
    if (Task->GetOutlineNode())
        return Task->GetOutlineNode();
    TOutlineNode* parentNode = Task->GetParent() ? Task->GetParent()->GetOutlineNode() : nullptr;
    TOutlineNode* node = Model->AddNode(Task, parentNode);
    if (parentNode)
        SetExpanded(parentNode, true);
    Task->SetOutlineNode(node);
    Task->RefreshOutlineNode();
    SetSelected(node);
    return node;
}

TOutlineNode* TOutline::GetRootNode() const {
    return Model->FirstTopLevelNode();
}

void TOutline::DeleteNode(TTask* Task) {
    if (Task && Task->GetOutlineNode())
        RemoveNode(Task->GetOutlineNode());
}

void TOutline::RemoveNode(TOutlineNode* Node) {
    Model->RemoveNode(Node, [this](TOutlineNode* N) { Forget(N); });
}

bool TOutline::MoveNode(TOutlineNode* Node, TOutlineNode* NewParent, TOutlineNode* Before) {
    return Model->MoveNode(Node, NewParent, Before);
}

bool TOutline::MoveBefore(TOutlineNode* Node, TOutlineNode* Sibling) {
    return Model->MoveBefore(Node, Sibling);
}

bool TOutline::MoveAsLastChild(TOutlineNode* Node, TOutlineNode* NewParent) {
    return Model->MoveAsLastChild(Node, NewParent);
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
    return Task && Task->GetOutlineNode() &&
           Task->GetOutlineNode()->GetCheck() == TNodeCheck::Checked;
}

void TOutline::Clear() {
    Model->Clear([this](TOutlineNode* N) { Forget(N); });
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
