#pragma once

#include <QPointer>
#include <memory>

class QTreeView;
class TTask;
class TOutlineNode;
class TOutlineModel;

// The outline: every item as a node in its place in the tree. Its model is the one place
// that holds the order of sub-items. The tree view belongs to the main window.
class TOutline {
public:
    TOutline();
    ~TOutline();
    TOutline(const TOutline&) = delete;
    TOutline& operator=(const TOutline&) = delete;

    // Shows the model in View and keeps the expanded states of both in step.
    void AssignControls(QTreeView* View);
    void AssignTreeView(QTreeView* View) { AssignControls(View); }
    QTreeView* GetTreeView() const;
    TOutlineModel* GetModel() const { return Model.get(); }

    // Creates the item's node: the last child of its parent's node (which is expanded), or
    // the last top-level node; selects it in the tree view. An item that already has a node
    // keeps it.
    TOutlineNode* AddTask(TTask* Task);
    // The first top-level node: the root item's node. None when the outline is empty.
    TOutlineNode* GetRootNode() const;
    // Removes the item's node with its subtree; every item shown there loses its node.
    void DeleteNode(TTask* Task);
    void RemoveNode(TOutlineNode* Node);
    // Moves a node with its subtree in front of Before (a child of NewParent) or, when Before
    // is none, to the end of NewParent's children (none: the top level). False if refused.
    bool MoveNode(TOutlineNode* Node, TOutlineNode* NewParent, TOutlineNode* Before);
    bool MoveBefore(TOutlineNode* Node, TOutlineNode* Sibling);
    bool MoveAsLastChild(TOutlineNode* Node, TOutlineNode* NewParent);
    void SetExpanded(TOutlineNode* Node, bool Expanded);
    bool GetExpanded(const TOutlineNode* Node) const;
    // Makes the node the tree view's current, selected node.
    void SetSelected(TOutlineNode* Node);
    // Whether the item's node shows a ticked box.
    bool GetNodeChecked(const TTask* Task) const;
    // Removes every node; the items stay, without nodes.
    void Clear();

    // Set while the core suspends the views; the main window ignores selection changes then.
    // Meanwhile the tree view is neither painted nor told of each change: it is brought up
    // to date once on resuming, keeping its expanded nodes, current node and scroll position.
    bool GetIsUpdating() const { return IsUpdating; }
    void SetUpdating(bool Value);

private:
    // A node leaves the outline: its item forgets it, and so does the view state kept here.
    void Forget(TOutlineNode* Node);
    // Shows the whole model again in the tree view after a suspension that changed it.
    void RestoreView();
    // Expands in the tree view every node the model records as expanded.
    void ApplyExpandedStates();

    std::unique_ptr<TOutlineModel> Model;
    QPointer<QTreeView> TreeView;
    bool IsUpdating = false;
    TOutlineNode* SavedCurrent = nullptr;     // the view's current node when suspended
    TOutlineNode* PendingSelection = nullptr; // selected while suspended
    int SavedScroll = 0;
};
