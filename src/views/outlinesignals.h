#pragma once

#include <QObject>

class TOutlineNode;

// What the outline announces to the tree view that shows it. The outline owns one; a widget
// binding connects to it and so lets go of the outline by itself when the binding goes.
class TOutlineSignals : public QObject {
    Q_OBJECT
signals:
    // The node's expanded state was set while the outline is not suspended.
    void ExpandedSet(TOutlineNode* Node, bool Expanded);
    // The node and every node beneath it that has children were set expanded while the
    // outline is not suspended.
    void SubtreeExpanded(TOutlineNode* Node);
    // The node is to become the selected one (a new item's node, SelectTask).
    void SelectionRequested(TOutlineNode* Node);
    // Every node was built again while the outline is not suspended: the expanded states the
    // nodes record are to be shown.
    void Rebuilt();
    // The outline was suspended (true) or resumed (false). On resuming, Reset tells whether
    // the model was shown again from scratch.
    void UpdatingChanged(bool Suspended, bool Reset);
    // The node leaves the outline; it is freed right after.
    void NodeForgotten(TOutlineNode* Node);
};
