/*
 * Keeps a tree view and an outline in step. The constructor connects the outline's announcements
 * of selection requests, expansion changes, rebuilds, suspension and forgotten nodes. It also
 * connects the view's expand and collapse signals, and both directions meet in the model's
 * expanded flags. While the outline is suspended, SavedCurrent, PendingSelection and SavedScroll
 * hold what the view showed or was asked to show. RestoreView puts them back after a reset.
 * TreeView is a guarded pointer that every path checks, and a node the outline forgets is dropped
 * from the saved pointers.
 */
#include "widgets/outlinebinding.h"

#include "views/outline.h"
#include "views/outlinemodel.h"
#include "views/outlinesignals.h"
#include "widgets/markuptreeview.h"

#include <QScrollBar>
#include <QTreeView>
#include <vector>

TOutlineBinding::TOutlineBinding(TOutline* AOutline, QTreeView* AView)
    : Outline(AOutline), TreeView(AView) {
    TOutlineModel* model = Outline->GetModel();
    TOutlineSignals* announcer = Outline->GetSignals();
    connect(announcer, &TOutlineSignals::SelectionRequested, this, &TOutlineBinding::SetSelected);
    connect(announcer, &TOutlineSignals::UpdatingChanged, this,
            &TOutlineBinding::OnUpdatingChanged);
    // Connected before the view check, so that without a view the saved pointers still never point
    // at a forgotten node.
    connect(announcer, &TOutlineSignals::NodeForgotten, this, [this](TOutlineNode* Node) {
        if (SavedCurrent == Node)
            SavedCurrent = nullptr;
        if (PendingSelection == Node)
            PendingSelection = nullptr;
    });
    // Without a view only the selection bookkeeping is connected.
    if (!TreeView)
        return;
    connect(announcer, &TOutlineSignals::ExpandedSet, this,
            [this, model](TOutlineNode* Node, bool Expanded) {
                // Checked again inside, since the view may be deleted while the binding lives.
                if (TreeView)
                    TreeView->setExpanded(model->IndexForNode(Node), Expanded);
            });
    connect(announcer, &TOutlineSignals::SubtreeExpanded, this, [this, model](TOutlineNode* Node) {
        if (TreeView)
            TreeView->expandRecursively(model->IndexForNode(Node));
    });
    connect(announcer, &TOutlineSignals::Rebuilt, this, &TOutlineBinding::ApplyExpandedStates);
    // The model must be set before ApplyExpandedStates below can find indices.
    TreeView->setModel(model);
    // The user's expanding and collapsing are written to the model's flags, so that they survive a
    // rebuild and are reapplied from there.
    connect(TreeView, &QTreeView::expanded, this, [model](const QModelIndex& Index) {
        if (TOutlineNode* node = model->NodeForIndex(Index))
            model->SetExpandedFlag(node, true);
    });
    connect(TreeView, &QTreeView::collapsed, this, [model](const QModelIndex& Index) {
        if (TOutlineNode* node = model->NodeForIndex(Index))
            model->SetExpandedFlag(node, false);
    });
    // Only a markup tree view reports drops; any other view gets no drop handling.
    if (auto* markupView = qobject_cast<TMarkupTreeView*>(TreeView)) {
        connect(markupView, &TMarkupTreeView::nodeDropped, this,
                [this, model](const QModelIndex& Source, const QModelIndex& Target,
                              TMarkupTreeView::TDropPosition Position) {
                    TOutlineNode* target = model->NodeForIndex(Target);
                    // Drops on the empty area or on an index without a node change nothing.
                    if (!target || Position == TMarkupTreeView::dpOnViewport)
                        return; // no node under the drop point: nothing changes
                    const TDropPlace place =
                        Position == TMarkupTreeView::dpAboveNode   ? TDropPlace::AboveNode
                        : Position == TMarkupTreeView::dpBelowNode ? TDropPlace::BelowNode
                                                                   : TDropPlace::OnNode;
                    // The outline decides whether and how the node moves.
                    Outline->DropNode(model->NodeForIndex(Source), target, place);
                });
    }
    // The view starts collapsed: show the nodes the model has expanded.
    ApplyExpandedStates();
}

QTreeView* TOutlineBinding::GetTreeView() const {
    return TreeView;
}

void TOutlineBinding::ApplyExpandedStates() {
    if (!TreeView)
        return;
    TOutlineModel* model = Outline->GetModel();
    // Depth-first with an explicit stack. Every node is visited, also below a collapsed node: with
    // A collapsed and its child B expanded, only B's index is expanded, so B shows open once A
    // opens.
    std::vector<TOutlineNode*> pending;
    for (int i = 0; i < model->TopLevelCount(); ++i)
        pending.push_back(model->TopLevelNode(i));
    while (!pending.empty()) {
        TOutlineNode* node = pending.back();
        pending.pop_back();
        if (node->GetExpanded())
            TreeView->setExpanded(model->IndexForNode(node), true);
        for (int i = 0; i < node->ChildCount(); ++i)
            pending.push_back(node->Child(i));
    }
}

void TOutlineBinding::SetSelected(TOutlineNode* Node) {
    if (!Node)
        return;
    if (Outline->GetIsUpdating()) {
        // The view is not updated while suspended, so the node is kept for RestoreView.
        PendingSelection = Node;
        Outline->GetModel()->Detach();
    } else if (TreeView) {
        TreeView->setCurrentIndex(Outline->GetModel()->IndexForNode(Node));
    }
}

TOutlineNode* TOutlineBinding::GetSelected() const {
    // While suspended, a selection requested during the suspension wins over the node that was
    // current when it began.
    if (Outline->GetIsUpdating())
        return PendingSelection ? PendingSelection : SavedCurrent;
    return TreeView ? Outline->GetModel()->NodeForIndex(TreeView->currentIndex()) : nullptr;
}

void TOutlineBinding::OnUpdatingChanged(bool Suspended, bool Reset) {
    if (Suspended) {
        // A suspension starts: any old request is dropped, the current node and scroll position
        // are recorded, and painting stops.
        PendingSelection = nullptr;
        SavedCurrent =
            TreeView ? Outline->GetModel()->NodeForIndex(TreeView->currentIndex()) : nullptr;
        SavedScroll = TreeView ? TreeView->verticalScrollBar()->value() : 0;
        if (TreeView)
            TreeView->setUpdatesEnabled(false);
        return;
    }
    if (TreeView) {
        // The view is rebuilt only when the resume reports a reset; otherwise it kept its rows and
        // state. The saved nodes are cleared either way.
        if (Reset)
            RestoreView();
        TreeView->setUpdatesEnabled(true);
    }
    SavedCurrent = PendingSelection = nullptr;
}

void TOutlineBinding::RestoreView() {
    // The reset left the view collapsed with its layout pending, so each expansion is only
    // recorded; the rows are then laid out once.
    ApplyExpandedStates();
    // Laid out before selecting and scrolling, so the scroll bar's range covers all expanded rows
    // and SavedScroll is not clamped to a shorter one.
    TreeView->doItemsLayout();
    if (TOutlineNode* current = PendingSelection ? PendingSelection : SavedCurrent)
        TreeView->setCurrentIndex(Outline->GetModel()->IndexForNode(current));
    TreeView->verticalScrollBar()->setValue(SavedScroll);
}

void TOutlineBinding::RevealSelection() {
    TOutlineNode* current = GetSelected();
    if (!current)
        return;
    // The topmost collapsed ancestor is the nearest node still shown.
    TOutlineNode* shown = current;
    // Walks all the way up, so the last collapsed ancestor found is the topmost. With R expanded,
    // A and B collapsed and C under B: shown becomes B, then A.
    for (TOutlineNode* a = current->GetParent(); a; a = a->GetParent()) {
        if (!a->GetExpanded())
            shown = a;
    }
    if (shown != current)
        SetSelected(shown);
}

void TOutlineBinding::CollapseAll() {
    TOutlineNode* first = Outline->GetRootNode();
    if (!first)
        return;
    Outline->SetSubtreeExpanded(first, false);
    // The first node opens one level again so that its children stay visible; the selection then
    // moves out of the collapsed parts.
    if (first->HasChildren())
        Outline->SetExpanded(first, true);
    RevealSelection();
}

void TOutlineBinding::ExpandAll() {
    Outline->SetSubtreeExpanded(Outline->GetRootNode(), true);
}

void TOutlineBinding::Collapse(TOutlineNode* Node) {
    if (!Node)
        return;
    Outline->SetSubtreeExpanded(Node, false);
    RevealSelection();
}

void TOutlineBinding::Expand(TOutlineNode* Node) {
    // A node without children is left as it is.
    if (Node && Node->HasChildren())
        Outline->SetExpanded(Node, true);
}
