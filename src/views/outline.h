#pragma once

#include <QPointer>
#include <functional>
#include <memory>

class QTreeView;
class TTask;
class TOutlineNode;
class TOutlineModel;

// Where a dragged node is dropped relative to the target node.
enum class TDropPlace : unsigned char {
    OnNode,    // becomes the target's last child
    AboveNode, // becomes the target's sibling just before it
    BelowNode  // becomes the target's sibling just after it
};

// The outline: every item as a node in its place in the tree. Its model is the one place
// that holds the order of sub-items. The tree view belongs to the main window.
class TOutline {
public:
    TOutline();
    ~TOutline();
    TOutline(const TOutline&) = delete;
    TOutline& operator=(const TOutline&) = delete;

    // Shows the model in View and keeps the expanded states of both in step. A markup tree
    // view also reports its drops here (DropNode).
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
    // The tree view's current node (the one selected while suspended); none without one.
    TOutlineNode* GetSelected() const;
    // Whether the item's node shows a ticked box.
    bool GetNodeChecked(const TTask* Task) const;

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
    // Whether Collapse or Expand would change the node: it has children and is expanded,
    // or collapsed.
    bool CanCollapse(const TOutlineNode* Node) const;
    bool CanExpand(const TOutlineNode* Node) const;

    // The done box of the item's node was clicked: a routine item moves on to its next date,
    // any other item is marked done or not done (offering to mark its sub-items); then the
    // data file is marked changed and the rows of the item and of the items waiting for it
    // are refreshed. Items without a box (areas) are left alone. The model's CheckToggled
    // runs this for clicks and the Space key.
    void ClickDoneBox(TTask* Task);
    // Runs after every done box click, for the main window to reload its editor.
    void SetDoneBoxHandler(std::function<void(TTask*)> Handler) {
        DoneBoxHandler = std::move(Handler);
    }

    // Moves the item's node with its subtree: as the last child of NewParent (whose node is
    // expanded), or just before or after Sibling, as a sub-item of Sibling's parent. The
    // item's parent follows the node. Refused (false, nothing changes) for the root, the
    // Inbox, a place inside the item's own subtree, a place outside the root or before the
    // Inbox. Afterwards the item, its old and new parents and the items whose dependency on
    // the one before them changed are refreshed; the data file is not marked.
    bool MoveTaskAsLastChild(TTask* Task, TTask* NewParent);
    bool MoveTaskBefore(TTask* Task, TTask* Sibling);
    bool MoveTaskAfter(TTask* Task, TTask* Sibling);
    // A drop of Dragged on Target (none: empty space, nothing happens). The data file is
    // marked changed when the node moved. True when it moved.
    bool DropNode(TOutlineNode* Dragged, TOutlineNode* Target, TDropPlace Place);
    // The item whose dependency test reads Task: the one right after it in top-to-bottom
    // order when it waits for the item before it (DependOnPrevious) and is no first child.
    TTask* GetDependentTask(const TTask* Task) const;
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
    void OnCheckToggled(TOutlineNode* Node);
    // Sets the expanded state of the node and of every node beneath it.
    void SetSubtreeExpanded(TOutlineNode* Node, bool Expanded);
    // When the selected node is hidden in a collapsed node, selects the visible one.
    void RevealSelection();
    // Whether Task may move to the place in front of Before among NewParent's children (at
    // the end when Before is none).
    bool CanPlace(const TTask* Task, const TTask* NewParent, const TOutlineNode* Before) const;
    bool MoveTask(TTask* Task, TTask* NewParent, TOutlineNode* Before);
    // Full refresh of the node's item when it waits for the item before it.
    static void RefreshIfDependent(const TOutlineNode* Node);

    std::unique_ptr<TOutlineModel> Model;
    QPointer<QTreeView> TreeView;
    bool IsUpdating = false;
    TOutlineNode* SavedCurrent = nullptr;     // the view's current node when suspended
    TOutlineNode* PendingSelection = nullptr; // selected while suspended
    int SavedScroll = 0;
    std::function<void(TTask*)> DoneBoxHandler;
};
