#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TDocument;
struct TDisplaySettings;
class TTask;
class TTasks;
class TOutlineNode;
class TOutlineModel;
class TOutlineSignals;

// Where a dragged node is dropped relative to the target node.
enum class TDropPlace : unsigned char {
    OnNode,    // becomes the target's last child
    AboveNode, // becomes the target's sibling just before it
    BelowNode  // becomes the target's sibling just after it
};

// The outline: every item of the document as a node in its place in the tree, in an item
// model. It follows the document's announcements and keeps its own index from item to node;
// the nodes record their expanded states. A tree view (the main window's, through a binding)
// shows the model and follows the outline's announcements (GetSignals).
class TOutline {
public:
    explicit TOutline(TDocument* ADocument);
    // How nodes show items (icons, dates); the owner's settings, kept by reference. Texts are
    // composed anew when the items are next announced.
    void SetDisplaySettings(const TDisplaySettings* Value) { Display = Value; }
    ~TOutline();
    TOutline(const TOutline&) = delete;
    TOutline& operator=(const TOutline&) = delete;

    TOutlineModel* GetModel() const { return Model.get(); }
    // What the outline announces to the tree view that shows it.
    TOutlineSignals* GetSignals() const { return Signals.get(); }

    // The item's node; none for an item the outline does not show.
    TOutlineNode* NodeOf(const TTask* Task) const;
    // The markup of the item's node as the outline shows it; empty without a node.
    QString NodeText(const TTask* Task) const;
    // The first top-level node: the root item's node. None when the outline is empty.
    TOutlineNode* GetRootNode() const;
    // Sets the node's expanded state; a tree view shows it at once, or on resuming.
    void SetExpanded(TOutlineNode* Node, bool Expanded);
    bool GetExpanded(const TOutlineNode* Node) const;
    // Asks for the node to become the tree view's current, selected node (SelectionRequested).
    void RequestSelection(TOutlineNode* Node);
    void SelectTask(const TTask* Task) { RequestSelection(NodeOf(Task)); }
    // Whether the item's node shows a ticked box.
    bool GetNodeChecked(const TTask* Task) const;

    // Sets the expanded state of the node and of every node beneath it (expanding: of those
    // that have children).
    void SetSubtreeExpanded(TOutlineNode* Node, bool Expanded);
    // Whether collapsing or expanding would change the node: it has children and is expanded,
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
    // Meanwhile a tree view is not told of each change: the outline announces the suspension
    // and, on resuming, whether the model was reset (UpdatingChanged).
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
    // A node leaves the outline: the index forgets it, and it is announced.
    void Forget(TOutlineNode* Node);
    void OnCheckToggled(TOutlineNode* Node);
    void SetNode(const TTask* Task, TOutlineNode* Node);

    TDocument* Document;
    const TDisplaySettings* Display;
    TTasks* Tasks;
    std::unique_ptr<TOutlineModel> Model;
    std::unique_ptr<TOutlineSignals> Signals;
    std::vector<TOutlineNode*> NodesBySeq; // by the item's number in the list
    bool IsUpdating = false;
    std::function<void(TTask*)> DoneBoxAction;
    std::function<void(TTask*)> DoneBoxHandler;
    std::function<bool(TTask*, TTask*, TDropPlace)> DropAction;
};
