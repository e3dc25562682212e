#pragma once

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

class QTreeView;
class TDocument;
class TTask;
class TTasks;
class TOutlineNode;
class TOutlineModel;

// Where a dragged node is dropped relative to the target node.
enum class TDropPlace : unsigned char {
    OnNode,    // becomes the target's last child
    AboveNode, // becomes the target's sibling just before it
    BelowNode  // becomes the target's sibling just after it
};

// The outline: every item of the document as a node in its place in the tree. It follows the
// document's announcements and keeps its own index from item to node. The tree view belongs
// to the main window.
class TOutline {
public:
    explicit TOutline(TDocument* ADocument);
    ~TOutline();
    TOutline(const TOutline&) = delete;
    TOutline& operator=(const TOutline&) = delete;

    // Shows the model in View and keeps the expanded states of both in step. A markup tree
    // view also reports its drops here (DropNode).
    void AssignControls(QTreeView* View);
    void AssignTreeView(QTreeView* View) { AssignControls(View); }
    QTreeView* GetTreeView() const;
    TOutlineModel* GetModel() const { return Model.get(); }

    // The item's node; none for an item the outline does not show.
    TOutlineNode* NodeOf(const TTask* Task) const;
    // The first top-level node: the root item's node. None when the outline is empty.
    TOutlineNode* GetRootNode() const;
    void SetExpanded(TOutlineNode* Node, bool Expanded);
    bool GetExpanded(const TOutlineNode* Node) const;
    // Makes the node the tree view's current, selected node.
    void SetSelected(TOutlineNode* Node);
    void SelectTask(const TTask* Task) { SetSelected(NodeOf(Task)); }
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

    // The done box of the item's node was clicked (the model's CheckToggled runs this for
    // clicks and the Space key). The action makes the edit (an undoable step, see
    // TItemActions); then the box shows the item's mark and the handler runs, for the main
    // window to reload its editor. Areas have no box.
    void ClickDoneBox(TTask* Task);
    void SetDoneBoxAction(std::function<void(TTask*)> Action) { DoneBoxAction = std::move(Action); }
    void SetDoneBoxHandler(std::function<void(TTask*)> Handler) {
        DoneBoxHandler = std::move(Handler);
    }
    // A drop of Dragged on Target (none: empty space, nothing happens) is handed to the drop
    // action with the item, the target item and the place. True when the action moved it.
    bool DropNode(TOutlineNode* Dragged, TOutlineNode* Target, TDropPlace Place);
    void SetDropAction(std::function<bool(TTask*, TTask*, TDropPlace)> Action) {
        DropAction = std::move(Action);
    }
    // The item whose dependency test reads Task: the one right after it in top-to-bottom
    // order when it waits for the item before it (DependOnPrevious) and is no first child.
    TTask* GetDependentTask(const TTask* Task) const;
    // Removes every node; the items stay, without nodes.
    void Clear();
    void RemoveNode(TOutlineNode* Node);
    // Builds every node again from the document, with the expanded states the items keep.
    void Rebuild();

    // Set while the core suspends the views; the main window ignores selection changes then.
    // Meanwhile the tree view is neither painted nor told of each change: it is brought up
    // to date once on resuming, keeping its expanded nodes, current node and scroll position.
    bool GetIsUpdating() const { return IsUpdating; }
    void SetUpdating(bool Value);

private:
    // The document's announcements.
    void OnTaskAdded(TTask* Task);
    void OnTaskMoved(TTask* Task);
    void OnTaskRemoved(TTask* Task);
    // The item's text and box, and the text of the item that waits for it.
    void RefreshTask(const TTask* Task);
    void RefreshCheckBox(const TTask* Task);
    // A node leaves the outline: the index and the view state kept here forget it.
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
    TDocument* Document;
    TTasks* Tasks;
    std::unique_ptr<TOutlineModel> Model;
    std::vector<TOutlineNode*> NodesBySeq; // by the item's number in the list
    void SetNode(const TTask* Task, TOutlineNode* Node);
    QPointer<QTreeView> TreeView;
    bool IsUpdating = false;
    TOutlineNode* SavedCurrent = nullptr;     // the view's current node when suspended
    TOutlineNode* PendingSelection = nullptr; // selected while suspended
    int SavedScroll = 0;
    std::function<void(TTask*)> DoneBoxAction;
    std::function<void(TTask*)> DoneBoxHandler;
    std::function<bool(TTask*, TTask*, TDropPlace)> DropAction;
};
