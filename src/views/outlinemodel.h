#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TTask;

// A node's check box: none, empty or ticked.
enum class TNodeCheck : unsigned char { None, Unchecked, Checked };

// One row of the outline. The children's order is the order of the item's sub-items.
class TOutlineNode {
public:
    TTask* GetTask() const { return Task; }
    // The parent node; none for top-level nodes.
    TOutlineNode* GetParent() const { return Parent; }
    int GetRow() const { return Row; }
    int ChildCount() const { return int(Children.size()); }
    TOutlineNode* Child(int Index) const { return Children[size_t(Index)].get(); }
    bool GetExpanded() const { return Expanded; }
    TNodeCheck GetCheck() const { return Check; }
    bool HasChildren() const { return !Children.empty(); }

private:
    friend class TOutlineModel;
    TTask* Task = nullptr;
    TOutlineNode* Parent = nullptr; // none for top-level nodes
    std::vector<std::unique_ptr<TOutlineNode>> Children;
    int Row = 0; // position among the parent's children, kept current
    bool Expanded = false;
    mutable QString Text;
    mutable bool TextStale = false;
    TNodeCheck Check = TNodeCheck::None;
};

// The outline's tree of nodes as a one-column item model. Nodes are addressed by pointer;
// a null parent means the top level.
class TOutlineModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TOutlineModel(QObject* Parent = nullptr);
    ~TOutlineModel() override;

    // Composes the text of a stale node from its item; set by the outline.
    void SetTextComposer(std::function<QString(const TTask&)> Composer) {
        Composer_ = std::move(Composer);
    }
    // The node's markup. A node whose text was marked stale composes it here, when it is first
    // needed: a file of many items then costs no text until rows are shown.
    const QString& NodeText(const TOutlineNode* Node) const;

    // A new node for Task in front of Before (a child of Parent), or as the last child of
    // Parent when Before is none (Parent none: the top level).
    TOutlineNode* AddNode(TTask* Task, TOutlineNode* Parent, TOutlineNode* Before = nullptr);
    // Removes the node with its subtree; Visit, when given, sees every removed node first.
    void RemoveNode(TOutlineNode* Node, const std::function<void(TOutlineNode*)>& Visit = {});
    // Moves the node with its subtree in front of Before (a child of NewParent), or to the end
    // of NewParent's children when Before is none. Refused (false) when NewParent is the node
    // itself or inside its subtree, or Before is no child of NewParent.
    bool MoveNode(TOutlineNode* Node, TOutlineNode* NewParent, TOutlineNode* Before);
    // Removes every node.
    void Clear(const std::function<void(TOutlineNode*)>& Visit = {});

    int TopLevelCount() const { return int(Top.Children.size()); }
    TOutlineNode* TopLevelNode(int Row) const;
    TOutlineNode* FirstTopLevelNode() const;
    // Whether Node is Ancestor or lies inside its subtree.
    bool IsInSubtree(const TOutlineNode* Node, const TOutlineNode* Ancestor) const;
    int NodeCount() const { return Count; }

    QModelIndex IndexForNode(const TOutlineNode* Node) const;
    TOutlineNode* NodeForIndex(const QModelIndex& Index) const;

    void SetNodeText(TOutlineNode* Node, const QString& Text);
    // The node's text is out of date: it is composed again when next read, and views are told
    // (once, until it has been read).
    void MarkNodeTextStale(TOutlineNode* Node);
    void SetNodeCheck(TOutlineNode* Node, TNodeCheck Check);
    // The model's record of the expanded state (the tree view mirrors it); the item keeps it
    // too, for the data file.
    void SetExpandedFlag(TOutlineNode* Node, bool Expanded);
    // Which nodes may be dragged (with their subtrees); every node when none is set. Every
    // node accepts drops; the owner of the model decides what a drop does.
    void SetDragFilter(std::function<bool(const TOutlineNode*)> Filter) {
        DragFilter = std::move(Filter);
    }

    // Bulk changes. While suspended, the first change (or Detach) shows the views an empty
    // model through one reset; later changes are silent, and resuming shows the whole tree
    // through a second reset. A view then lays its rows out once instead of once per change.
    void SetSuspended(bool Value);
    // Before resuming: texts shown before the suspension that have changed since detach the
    // model (so resuming resets the views); unchanged ones leave it attached.
    void SettleStaleTexts();
    bool IsSuspended() const { return Suspended; }
    void Detach();
    bool IsDetached() const { return Detached; }

    QModelIndex index(int Row, int Column, const QModelIndex& Parent = {}) const override;
    QModelIndex parent(const QModelIndex& Child) const override;
    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    bool hasChildren(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

signals:
    // The user flipped a node's check box (the model has stored the new state).
    void CheckToggled(TOutlineNode* Node);

private:
    TOutlineNode* Holder(TOutlineNode* Parent) { return Parent ? Parent : &Top; }
    const TOutlineNode* Holder(const TOutlineNode* Parent) const { return Parent ? Parent : &Top; }
    static void Renumber(TOutlineNode* Holder, size_t From, size_t To);
    // Visits Node and its subtree, parents first, without recursion.
    static void ForSubtree(TOutlineNode* Node, const std::function<void(TOutlineNode*)>& Visit);
    // Frees a subtree without deep recursion (a very deep outline must not exhaust the stack).
    static int Dispose(std::unique_ptr<TOutlineNode> Node);

    // True when the change about to be made must not be signalled (detached).
    bool Silent();

    TOutlineNode Top; // invisible holder of the top-level nodes
    std::function<bool(const TOutlineNode*)> DragFilter;
    int Count = 0;
    // Nodes whose shown text went stale while suspended, with that text: resuming composes
    // them again and resets the views only when one of them really changed.
    std::vector<std::pair<TOutlineNode*, QString>> StaleWhileSuspended;
    bool Suspended = false;
    bool Detached = false;
    std::function<QString(const TTask&)> Composer_; // the outline's
};
