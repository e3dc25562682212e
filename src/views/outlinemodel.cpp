/*
 * Serves the outline's node tree to Qt views as a one-column model whose indexes point straight at
 * nodes. The invisible Top holds the top level, and every node owns its children and records its
 * parent and its row among them. Structural edits update the child vectors, renumber the rows that
 * shifted and are announced unless Silent finds the model detached. While suspended, the first
 * change detaches the model through one reset, and resuming reattaches it through a second. Node
 * texts are composed only when they are read.
 */
#include "views/outlinemodel.h"

#include "model/task.h"

#include <algorithm>

TOutlineModel::TOutlineModel(QObject* Parent) : QAbstractItemModel(Parent) {}

// Freeing through Dispose leaves Top holding only empty pointers, so no destruction recurses down
// a deep tree.
TOutlineModel::~TOutlineModel() {
    for (auto& child : Top.Children)
        Dispose(std::move(child));
}

// Example: inserting at row 2 among five children renumbers rows 3 to 5.
void TOutlineModel::Renumber(TOutlineNode* Holder, size_t From, size_t To) {
    To = std::min(To, Holder->Children.size());
    for (size_t i = From; i < To; ++i)
        Holder->Children[i]->Row = int(i);
}

void TOutlineModel::ForSubtree(TOutlineNode* Node,
                               const std::function<void(TOutlineNode*)>& Visit) {
    std::vector<TOutlineNode*> pending{Node};
    while (!pending.empty()) {
        TOutlineNode* n = pending.back();
        pending.pop_back();
        Visit(n);
        for (auto it = n->Children.rbegin(); it != n->Children.rend(); ++it)
            pending.push_back(it->get());
    }
}

int TOutlineModel::Dispose(std::unique_ptr<TOutlineNode> Node) {
    int count = 0;
    std::vector<std::unique_ptr<TOutlineNode>> pending;
    pending.push_back(std::move(Node));
    while (!pending.empty()) {
        std::unique_ptr<TOutlineNode> n = std::move(pending.back());
        pending.pop_back();
        // Children are moved to the stack before their parent is destroyed, so no destruction
        // recurses; the count returned is what RemoveNode subtracts from Count.
        for (auto& child : n->Children)
            pending.push_back(std::move(child));
        ++count;
    }
    return count;
}

void TOutlineModel::SettleStaleTexts() {
    // Removing a node detaches first, so while attached every recorded node still exists.
    if (Suspended && !Detached)
        for (auto& [node, shown] : StaleWhileSuspended)
            if (NodeText(node) != shown) {
                // NodeText recomposes the still-stale node; the first text that differs from what
                // was shown detaches the model.
                Detach();
                break;
            }
    // A model that is already detached is reset on resuming anyway, so its record needs no
    // comparison.
    StaleWhileSuspended.clear();
}

void TOutlineModel::SetSuspended(bool Value) {
    // Settling acts only while suspended, so it runs before the flag is cleared.
    if (!Value)
        SettleStaleTexts();
    Suspended = Value;
    if (!Value && Detached) {
        beginResetModel();
        Detached = false;
        endResetModel();
    }
}

void TOutlineModel::Detach() {
    // Detached flips between the reset's begin and end, so views then see no rows; outside a
    // suspension this does nothing.
    if (Suspended && !Detached) {
        beginResetModel();
        Detached = true;
        endResetModel();
    }
}

bool TOutlineModel::Silent() {
    // Outside a suspension this is false; inside, the first call detaches, and every change after
    // it goes unannounced.
    Detach();
    return Detached;
}

TOutlineNode* TOutlineModel::AddNode(TTask* Task, TOutlineNode* Parent, TOutlineNode* Before) {
    TOutlineNode* holder = Holder(Parent);
    // A Before under another parent is ignored and the node is appended. Example: Before at row 1
    // of three children puts the node at row 1, and old rows 1 and 2 become 2 and 3.
    const int row = Before && Before->Parent == Parent ? Before->Row : int(holder->Children.size());
    // Silent may reset the model, so it runs before beginInsertRows.
    const bool silent = Silent();
    if (!silent)
        beginInsertRows(IndexForNode(Parent), row, row);
    auto node = std::make_unique<TOutlineNode>();
    node->Task = Task;
    node->Parent = Parent;
    node->Row = row;
    TOutlineNode* result = node.get();
    holder->Children.insert(holder->Children.begin() + row, std::move(node));
    Renumber(holder, size_t(row) + 1, holder->Children.size());
    ++Count;
    if (!silent)
        endInsertRows();
    return result;
}

void TOutlineModel::RemoveNode(TOutlineNode* Node,
                               const std::function<void(TOutlineNode*)>& Visit) {
    if (!Node)
        return;
    if (Visit)
        ForSubtree(Node, Visit);
    TOutlineNode* holder = Holder(Node->Parent);
    const int row = Node->Row;
    const bool silent = Silent();
    if (!silent)
        beginRemoveRows(IndexForNode(Node->Parent), row, row);
    std::unique_ptr<TOutlineNode> owned = std::move(holder->Children[size_t(row)]);
    holder->Children.erase(holder->Children.begin() + row);
    Renumber(holder, size_t(row), holder->Children.size());
    Count -= Dispose(std::move(owned));
    if (!silent)
        endRemoveRows();
}

bool TOutlineModel::IsInSubtree(const TOutlineNode* Node, const TOutlineNode* Ancestor) const {
    // Node equal to Ancestor counts; the null parent of a top-level node ends the walk.
    for (const TOutlineNode* n = Node; n; n = n->Parent) {
        if (n == Ancestor)
            return true;
    }
    return false;
}

bool TOutlineModel::MoveNode(TOutlineNode* Node, TOutlineNode* NewParent, TOutlineNode* Before) {
    // A new parent inside the moved subtree would make a cycle.
    if (!Node || (NewParent && IsInSubtree(NewParent, Node)))
        return false;
    if (Before && Before->Parent != NewParent)
        return false;
    if (Before == Node)
        return true;
    TOutlineNode* source = Holder(Node->Parent);
    TOutlineNode* target = Holder(NewParent);
    const int sourceRow = Node->Row;
    int targetRow = Before ? Before->Row : int(target->Children.size());
    // Inserting in front of itself or its next sibling changes nothing: a node at row 2 with
    // Before at row 3 stays put.
    if (source == target && (targetRow == sourceRow || targetRow == sourceRow + 1))
        return true; // already in place
    const bool silent = Silent();
    // If Qt refuses the move, nothing has changed yet and false is returned.
    if (!silent && !beginMoveRows(IndexForNode(Node->Parent), sourceRow, sourceRow,
                                  IndexForNode(NewParent), targetRow))
        return false;
    std::unique_ptr<TOutlineNode> owned = std::move(source->Children[size_t(sourceRow)]);
    source->Children.erase(source->Children.begin() + sourceRow);
    // Erasing shifts later siblings down: moving row 1 in front of row 4 inserts at 3, just before
    // that sibling, which is now at 4.
    if (source == target && targetRow > sourceRow)
        --targetRow;
    target->Children.insert(target->Children.begin() + targetRow, std::move(owned));
    Node->Parent = NewParent;
    if (source == target) {
        // In one holder only the rows between the two positions shift; between holders, every row
        // from each position onward shifts, Node's own included.
        Renumber(target, size_t(std::min(sourceRow, targetRow)),
                 size_t(std::max(sourceRow, targetRow)) + 1);
    } else {
        Renumber(source, size_t(sourceRow), source->Children.size());
        Renumber(target, size_t(targetRow), target->Children.size());
    }
    if (!silent)
        endMoveRows();
    return true;
}

void TOutlineModel::Clear(const std::function<void(TOutlineNode*)>& Visit) {
    const bool silent = Silent();
    if (!silent)
        beginResetModel();
    // Visitors see every node before any is freed.
    if (Visit) {
        for (auto& child : Top.Children)
            ForSubtree(child.get(), Visit);
    }
    std::vector<std::unique_ptr<TOutlineNode>> children;
    children.swap(Top.Children);
    for (auto& child : children)
        Dispose(std::move(child));
    Count = 0;
    if (!silent)
        endResetModel();
}

TOutlineNode* TOutlineModel::TopLevelNode(int Row) const {
    if (Row < 0 || Row >= TopLevelCount())
        return nullptr;
    return Top.Children[size_t(Row)].get();
}

TOutlineNode* TOutlineModel::FirstTopLevelNode() const {
    return TopLevelNode(0);
}

QModelIndex TOutlineModel::IndexForNode(const TOutlineNode* Node) const {
    if (!Node)
        return QModelIndex();
    // A null node gives the invalid index, Qt's root, matching null for the top level.
    return createIndex(Node->Row, 0, const_cast<TOutlineNode*>(Node));
}

TOutlineNode* TOutlineModel::NodeForIndex(const QModelIndex& Index) const {
    if (!Index.isValid() || Index.model() != this)
        return nullptr;
    return static_cast<TOutlineNode*>(Index.internalPointer());
}

const QString& TOutlineModel::NodeText(const TOutlineNode* Node) const {
    // Each staleness costs one composition, on the first read; with no composer or item the text
    // is empty.
    if (Node->TextStale) {
        Node->TextStale = false;
        Node->Text = Composer_ && Node->Task ? Composer_(*Node->Task) : QString();
    }
    return Node->Text;
}

void TOutlineModel::SetExpandedFlag(TOutlineNode* Node, bool Expanded) {
    Node->Expanded = Expanded;
    if (Node->Task)
        Node->Task->SetExpanded(Expanded);
}

void TOutlineModel::MarkNodeTextStale(TOutlineNode* Node) {
    // Already stale means announced and not yet read, so nothing is sent again.
    if (!Node || Node->TextStale)
        return;
    Node->TextStale = true;
    if (Suspended && !Detached) {
        // Whether the views must hear of it is decided on resuming.
        StaleWhileSuspended.emplace_back(Node, std::move(Node->Text));
        return;
    }
    // Reached only outside a suspension, where this is false, or when detached, where nothing is
    // sent.
    if (Silent())
        return;
    const QModelIndex index = IndexForNode(Node);
    emit dataChanged(index, index, {Qt::DisplayRole});
}

void TOutlineModel::SetNodeText(TOutlineNode* Node, const QString& Text) {
    // A stale node is always set, since its stored text may not be what was shown.
    if (!Node || (!Node->TextStale && Node->Text == Text))
        return;
    Node->TextStale = false;
    Node->Text = Text;
    if (Silent())
        return;
    const QModelIndex index = IndexForNode(Node);
    emit dataChanged(index, index, {Qt::DisplayRole});
}

void TOutlineModel::SetNodeCheck(TOutlineNode* Node, TNodeCheck Check) {
    if (!Node || Node->Check == Check)
        return;
    Node->Check = Check;
    if (Silent())
        return;
    const QModelIndex index = IndexForNode(Node);
    emit dataChanged(index, index, {Qt::CheckStateRole});
}

QModelIndex TOutlineModel::index(int Row, int Column, const QModelIndex& Parent) const {
    if (Column != 0 || Row < 0 || Detached)
        return QModelIndex();
    if (Parent.isValid() && Parent.column() != 0)
        return QModelIndex();
    const TOutlineNode* holder = Parent.isValid() ? NodeForIndex(Parent) : &Top;
    if (!holder || size_t(Row) >= holder->Children.size())
        return QModelIndex();
    return createIndex(Row, 0, holder->Children[size_t(Row)].get());
}

QModelIndex TOutlineModel::parent(const QModelIndex& Child) const {
    const TOutlineNode* node = NodeForIndex(Child);
    if (!node || !node->Parent)
        return QModelIndex();
    return IndexForNode(node->Parent);
}

int TOutlineModel::rowCount(const QModelIndex& Parent) const {
    // Detached, the model shows the empty tree between the two resets.
    if (Detached)
        return 0;
    if (!Parent.isValid())
        return TopLevelCount();
    if (Parent.column() != 0)
        return 0;
    const TOutlineNode* node = NodeForIndex(Parent);
    return node ? node->ChildCount() : 0;
}

int TOutlineModel::columnCount(const QModelIndex& Parent) const {
    Q_UNUSED(Parent);
    return 1;
}

bool TOutlineModel::hasChildren(const QModelIndex& Parent) const {
    return rowCount(Parent) > 0;
}

QVariant TOutlineModel::data(const QModelIndex& Index, int Role) const {
    const TOutlineNode* node = NodeForIndex(Index);
    if (!node)
        return QVariant();
    switch (Role) {
    case Qt::DisplayRole:
        return NodeText(node);
    case Qt::CheckStateRole:
        if (node->Check == TNodeCheck::None)
            return QVariant();
        return node->Check == TNodeCheck::Checked ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}

bool TOutlineModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    TOutlineNode* node = NodeForIndex(Index);
    if (!node || Role != Qt::CheckStateRole || node->Check == TNodeCheck::None)
        return false;
    // Anything but Checked unticks the box; CheckToggled follows the stored state, even an
    // unchanged one.
    const bool ticked = Value.toInt() == Qt::Checked;
    SetNodeCheck(node, ticked ? TNodeCheck::Checked : TNodeCheck::Unchecked);
    emit CheckToggled(node);
    return true;
}

Qt::ItemFlags TOutlineModel::flags(const QModelIndex& Index) const {
    const TOutlineNode* node = NodeForIndex(Index);
    if (!node)
        return Qt::NoItemFlags;
    // Dragging needs the filter's consent when one is set.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (!DragFilter || DragFilter(node))
        f |= Qt::ItemIsDragEnabled;
    if (node->Check != TNodeCheck::None)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
