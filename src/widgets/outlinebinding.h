#pragma once

#include <QObject>
#include <QPointer>

class QTreeView;
class TOutline;
class TOutlineNode;
class TTask;

// Shows the outline in a tree view: the view shows the outline's model, the expanded states
// of view and nodes are kept in step, the outline's selection requests select the node, and
// a markup tree view's drops go to the outline (TOutline::DropNode). While the outline is
// suspended the view is not painted; on resuming it is brought up to date once, keeping its
// expanded nodes, current node and scroll position. It also runs the expand and collapse
// commands, which need the selection. Neither the outline nor the view is owned; the outline
// must outlive the binding.
class TOutlineBinding : public QObject {
public:
    TOutlineBinding(TOutline* AOutline, QTreeView* AView);

    TOutline* GetOutline() const { return Outline; }
    // The bound tree view; none once it is gone.
    QTreeView* GetTreeView() const;

    // Makes the node the tree view's current, selected node (while the outline is suspended:
    // once it resumes).
    void SetSelected(TOutlineNode* Node);
    // The tree view's current node (the one selected while suspended); none without one.
    TOutlineNode* GetSelected() const;

    // Expand and collapse commands. Collapsing hides no selection: when the selected node
    // ends up inside a collapsed node, that (visible) node becomes the selected one.
    // The first node and every node beneath it collapse, then the first node shows its
    // children.
    void CollapseAll();
    // The first node and every node beneath it expand.
    void ExpandAll();
    // The node and every node beneath it collapse.
    void Collapse(TOutlineNode* Node);
    // The node expands one level; the nodes beneath keep their states.
    void Expand(TOutlineNode* Node);

private:
    // Expands in the tree view every node the model records as expanded.
    void ApplyExpandedStates();
    void OnUpdatingChanged(bool Suspended, bool Reset);
    // Shows the whole model again in the tree view after a suspension that reset it.
    void RestoreView();
    // When the selected node is hidden in a collapsed node, selects the visible one.
    void RevealSelection();

    TOutline* Outline;
    QPointer<QTreeView> TreeView;
    TOutlineNode* SavedCurrent = nullptr;     // the view's current node when suspended
    TOutlineNode* PendingSelection = nullptr; // selected while suspended
    int SavedScroll = 0;
};
