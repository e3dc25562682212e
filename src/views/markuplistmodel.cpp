/*
 * Holds rows of markup cells in a flat, sorted Qt item model. Rows are heap objects owned by the
 * model and kept in Rows in Less order, which is collated row text with ties broken by creation
 * Sequence, so a row's position is found by binary search. Between BeginUpdate and EndUpdate,
 * changes are batched: new rows wait in Pending, removed rows stay in Rows marked Removed, and
 * rows keep the Position recorded for them. EndUpdate then appends the pending rows, reports the
 * removals, sorts once and emits one dataChanged for all rows.
 */
#include "views/markuplistmodel.h"

#include "platform/regionalsettings.h"
#include "views/markup.h"

#include <algorithm>

namespace {

// Above this many separate runs of removed rows, EndUpdate resets the model instead of
// reporting each run.
constexpr int MaxRemovalRuns = 32;

} // namespace

TMarkupListModel::TMarkupListModel(QObject* Parent) : QAbstractItemModel(Parent) {}

TMarkupListModel::~TMarkupListModel() {
    // Deletes the rows without model signals, as the model itself is going away.
    DeleteAll();
}

void TMarkupListModel::DeleteAll() {
    for (TMarkupRow* row : Rows)
        delete row;
    for (TMarkupRow* row : Pending)
        delete row;
    Rows.clear();
    Pending.clear();
}

// Text is the cells joined by ';' and is the key that rows are sorted and searched by, so it may
// change only after the row's position is known.
void TMarkupListModel::Compose(TMarkupRow& Row, const QStringList& Cells) {
    Row.Cells = Cells;
    Row.Text = Cells.join(QLatin1Char(';'));
}

namespace {

bool isDigit(QChar C) {
    return C.unicode() >= u'0' && C.unicode() <= u'9';
}

// The order of two texts that first differ inside leading digit runs of the same length
// (the scores that start the To do rows): there every collation orders like the digits,
// numeric collation included. 0 when that does not decide.
int leadingNumberOrder(const QString& A, const QString& B) {
    const qsizetype n = std::min(A.size(), B.size());
    qsizetype i = 0;
    while (i < n && A[i] == B[i] && isDigit(A[i]))
        ++i;
    // For '12 a' and '13 b', i stops at 1 on '2' and '3', and both digit runs end at 2, so the
    // result is -1. For '9x' and '10x' the runs have lengths 1 and 2, so the result is 0 and the
    // collator decides.
    if (i == n || !isDigit(A[i]) || !isDigit(B[i]))
        return 0;
    qsizetype endA = i + 1, endB = i + 1;
    while (endA < A.size() && isDigit(A[endA]))
        ++endA;
    while (endB < B.size() && isDigit(B[endB]))
        ++endB;
    if (endA != endB)
        return 0;
    return A[i] < B[i] ? -1 : 1;
}

} // namespace

bool TMarkupListModel::Less(const TMarkupRow* A, const TMarkupRow* B) {
    // Row texts mostly differ within their first few characters (the score) or share a long
    // equal start, and the collator stops at the first difference; comparing directly costs
    // less than building a collation key for every row.
    int order = leadingNumberOrder(A->Text, B->Text);
    if (order == 0)
        order = TRegionalSettings::Collator(true).compare(A->Text, B->Text);
    // Ties fall back to Sequence, so no two rows compare equal, and lower_bound in PositionOf
    // lands on the exact row.
    return order != 0 ? order < 0 : A->Sequence < B->Sequence;
}

int TMarkupListModel::InsertPosition(const TMarkupRow* Row, int From, int To) const {
    // Returns an index into the whole of Rows while searching only [From, To).
    return int(std::lower_bound(Rows.begin() + From, Rows.begin() + To, Row, Less) - Rows.begin());
}

// During an update Rows may be unsorted, so the recorded Position is used. Otherwise the row is
// searched by its current Text, and -1 means that it is not at the place its text leads to.
int TMarkupListModel::PositionOf(const TMarkupRow* Row) const {
    if (UpdateCount > 0)
        return Row->Position;
    const int pos = InsertPosition(Row, 0, int(Rows.size()));
    return pos < int(Rows.size()) && Rows[size_t(pos)] == Row ? pos : -1;
}

TMarkupRow* TMarkupListModel::AddRow(const QStringList& Cells, void* Data, const QString& Hint) {
    auto* row = new TMarkupRow;
    Compose(*row, Cells);
    row->Data = Data;
    row->Hint = Hint;
    row->Sequence = NextSequence++;
    // LiveCount counts every row not removed, pending rows included.
    ++LiveCount;
    // During an update the row is only queued; it is not in Rows and has no index until
    // FlushPending.
    if (UpdateCount > 0) {
        Pending.push_back(row);
        return row;
    }
    const int pos = InsertPosition(row, 0, int(Rows.size()));
    beginInsertRows(QModelIndex(), pos, pos);
    Rows.insert(Rows.begin() + pos, row);
    // State is set before endInsertRows, so RowForIndex and RowAt already accept the row in
    // rowsInserted handlers.
    row->State = TMarkupRow::TState::Visible;
    endInsertRows();
    return row;
}

void TMarkupListModel::SetCells(TMarkupRow* Row, const QStringList& Cells) {
    if (!Row || Row->State == TMarkupRow::TState::Removed || Row->Cells == Cells)
        return;
    // A pending row is sorted only after it is appended, so changing its text needs no signal.
    if (Row->State == TMarkupRow::TState::Pending) {
        Compose(*Row, Cells);
        return;
    }
    // During an update the row is not moved; EndUpdate sorts and reports all data as changed.
    if (UpdateCount > 0) {
        Compose(*Row, Cells);
        Unsorted = true;
        DataChanged = true;
        return;
    }
    const int pos = PositionOf(Row); // found by the old text
    if (pos < 0)
        return;
    Compose(*Row, Cells);
    const int count = int(Rows.size());
    int target = pos;
    // Only a row out of order with a neighbour moves, and the search covers only the side that it
    // moves to.
    if (pos > 0 && Less(Row, Rows[size_t(pos - 1)]))
        target = InsertPosition(Row, 0, pos);
    else if (pos + 1 < count && Less(Rows[size_t(pos + 1)], Row))
        target = InsertPosition(Row, pos + 1, count) - 1;
    if (target < pos) {
        beginMoveRows(QModelIndex(), pos, pos, QModelIndex(), target);
        std::rotate(Rows.begin() + target, Rows.begin() + pos, Rows.begin() + pos + 1);
        endMoveRows();
    } else if (target > pos) {
        // Qt's destination for a downward move is an index before the removal, hence target + 1.
        beginMoveRows(QModelIndex(), pos, pos, QModelIndex(), target + 1);
        std::rotate(Rows.begin() + pos, Rows.begin() + pos + 1, Rows.begin() + target + 1);
        endMoveRows();
    }
    emit dataChanged(index(target, 0), index(target, columnCount() - 1));
}

void TMarkupListModel::SetHint(TMarkupRow* Row, const QString& Hint) {
    if (!Row || Row->State == TMarkupRow::TState::Removed || Row->Hint == Hint)
        return;
    Row->Hint = Hint;
    // Pending rows have no index yet, so no signal is emitted for them.
    if (Row->State != TMarkupRow::TState::Visible)
        return;
    const int pos = PositionOf(Row);
    if (pos >= 0)
        emit dataChanged(index(pos, 0), index(pos, columnCount() - 1), {Qt::ToolTipRole});
}

void TMarkupListModel::SetRowData(TMarkupRow* Row, void* Data) {
    if (Row)
        Row->Data = Data;
}

void TMarkupListModel::RemoveRow(TMarkupRow* Row) {
    if (!Row || Row->State == TMarkupRow::TState::Removed)
        return;
    if (Row->State == TMarkupRow::TState::Pending) {
        --LiveCount;
        Row->State = TMarkupRow::TState::Removed; // dropped when the pending rows are shown
        return;
    }
    // A visible row stays in Rows, marked Removed, until EndUpdate, so recorded positions stay
    // true.
    if (UpdateCount > 0) {
        --LiveCount;
        Row->State = TMarkupRow::TState::Removed;
        ++RemovedCount;
        return;
    }
    const int pos = PositionOf(Row);
    if (pos < 0)
        return;
    --LiveCount;
    beginRemoveRows(QModelIndex(), pos, pos);
    Rows.erase(Rows.begin() + pos);
    endRemoveRows();
    delete Row;
}

void TMarkupListModel::Clear() {
    // The reset also drops pending rows and forgets the batched flags.
    beginResetModel();
    DeleteAll();
    LiveCount = 0;
    RemovedCount = 0;
    Unsorted = false;
    DataChanged = false;
    endResetModel();
}

TMarkupRow* TMarkupListModel::RowForIndex(const QModelIndex& Index) const {
    // Rows marked Removed during an update still have indexes, but this returns null for them.
    if (!Index.isValid() || Index.model() != this)
        return nullptr;
    auto* row = static_cast<TMarkupRow*>(Index.internalPointer());
    return row && row->State == TMarkupRow::TState::Visible ? row : nullptr;
}

TMarkupRow* TMarkupListModel::RowAt(int Position) const {
    if (Position < 0 || Position >= int(Rows.size()))
        return nullptr;
    TMarkupRow* row = Rows[size_t(Position)];
    return row->State == TMarkupRow::TState::Visible ? row : nullptr;
}

QModelIndex TMarkupListModel::IndexForRow(const TMarkupRow* Row, int Column) {
    if (!Row || Column < 0 || Column >= columnCount())
        return QModelIndex();
    // Asking for the index of a pending row appends all pending rows at once, unsorted; EndUpdate
    // sorts them later.
    if (Row->State == TMarkupRow::TState::Pending)
        FlushPending();
    if (Row->State != TMarkupRow::TState::Visible)
        return QModelIndex();
    const int pos = PositionOf(Row);
    return pos < 0 ? QModelIndex() : createIndex(pos, Column, const_cast<TMarkupRow*>(Row));
}

void TMarkupListModel::FlushPending() {
    // Pending rows removed before they were shown are deleted without any signal.
    std::erase_if(Pending, [](TMarkupRow* Row) {
        if (Row->State != TMarkupRow::TState::Removed)
            return false;
        delete Row;
        return true;
    });
    if (Pending.empty())
        return;
    const int first = int(Rows.size());
    beginInsertRows(QModelIndex(), first, first + int(Pending.size()) - 1);
    for (TMarkupRow* row : Pending) {
        row->State = TMarkupRow::TState::Visible;
        // Appended rows get a Position so that PositionOf finds them until EndUpdate.
        row->Position = int(Rows.size());
        Rows.push_back(row);
    }
    Pending.clear();
    endInsertRows();
    Unsorted = true;
}

void TMarkupListModel::SortAll() {
    std::sort(Rows.begin(), Rows.end(), Less);
}

void TMarkupListModel::BeginUpdate() {
    // Nested calls only count; positions are recorded at the outermost call.
    if (UpdateCount++ > 0)
        return;
    // While updating, rows are only appended: positions recorded now stay true.
    for (size_t k = 0; k < Rows.size(); ++k)
        Rows[k]->Position = int(k);
}

void TMarkupListModel::EndUpdate() {
    // An unmatched EndUpdate leaves the count at 0, and an inner one only decrements it.
    if (UpdateCount == 0 || UpdateCount > 1) {
        UpdateCount = std::max(0, UpdateCount - 1);
        return;
    }
    FlushPending();
    // Still counted as updating until the rows are in order, so that handlers of the
    // signals below find rows by their recorded positions.
    const auto removed = [](const TMarkupRow* Row) {
        return Row->State == TMarkupRow::TState::Removed;
    };
    if (RemovedCount > 0) {
        int runs = 0;
        // Counts maximal runs of removed rows; removed rows at 1, 2 and 5 form two runs.
        for (size_t k = 0; k < Rows.size(); ++k)
            if (removed(Rows[k]) && (k == 0 || !removed(Rows[k - 1])))
                ++runs;
        RemovedCount = 0;
        // Too many runs: one reset replaces many removal signals, and the rows are sorted inside
        // it.
        if (runs > MaxRemovalRuns) {
            beginResetModel();
            std::erase_if(Rows, [&](TMarkupRow* Row) {
                if (!removed(Row))
                    return false;
                delete Row;
                return true;
            });
            SortAll();
            Unsorted = false;
            DataChanged = false;
            UpdateCount = 0;
            endResetModel();
            return;
        }
        // Runs are removed from the end, so the positions of the runs not yet handled stay true;
        // after each run, the later rows get their new Position.
        for (int last = int(Rows.size()) - 1; last >= 0; --last) {
            if (!removed(Rows[size_t(last)]))
                continue;
            int first = last;
            while (first > 0 && removed(Rows[size_t(first - 1)]))
                --first;
            beginRemoveRows(QModelIndex(), first, last);
            for (int k = first; k <= last; ++k)
                delete Rows[size_t(k)];
            Rows.erase(Rows.begin() + first, Rows.begin() + last + 1);
            for (size_t k = size_t(first); k < Rows.size(); ++k)
                Rows[k]->Position = int(k);
            endRemoveRows();
            last = first;
        }
        Unsorted = true;
    }
    // From here PositionOf searches by text, which finds rows only once they are sorted.
    UpdateCount = 0;
    if (Unsorted) {
        Unsorted = false;
        if (!std::is_sorted(Rows.begin(), Rows.end(), Less)) {
            emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
            // Persistent indexes carry their row pointer, so after sorting each one is mapped to
            // that row's new position.
            const QModelIndexList before = persistentIndexList();
            SortAll();
            QModelIndexList after;
            after.reserve(before.size());
            for (const QModelIndex& old : before) {
                auto* row = static_cast<TMarkupRow*>(old.internalPointer());
                after << createIndex(PositionOf(row), old.column(), row);
            }
            changePersistentIndexList(before, after);
            emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        }
    }
    // Cell changes made during the update are reported once for the whole table.
    if (DataChanged) {
        DataChanged = false;
        if (!Rows.empty())
            emit dataChanged(index(0, 0), index(int(Rows.size()) - 1, columnCount() - 1));
    }
}

void TMarkupListModel::SetHeaders(const QStringList& Value) {
    const int before = columnCount();
    // There is always at least one column, even with no headers.
    const int after = std::max<int>(1, int(Value.size()));
    if (after > before) {
        beginInsertColumns(QModelIndex(), before, after - 1);
        Headers = Value;
        endInsertColumns();
    } else if (after < before) {
        beginRemoveColumns(QModelIndex(), after, before - 1);
        Headers = Value;
        endRemoveColumns();
    } else {
        Headers = Value;
    }
    emit headerDataChanged(Qt::Horizontal, 0, after - 1);
}

QModelIndex TMarkupListModel::index(int Row, int Column, const QModelIndex& Parent) const {
    if (Parent.isValid() || Row < 0 || Row >= int(Rows.size()) || Column < 0 ||
        Column >= columnCount())
        return QModelIndex();
    // The index carries the row pointer, which data() and RowForIndex read back.
    return createIndex(Row, Column, Rows[size_t(Row)]);
}

QModelIndex TMarkupListModel::parent(const QModelIndex&) const {
    return QModelIndex();
}

int TMarkupListModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : int(Rows.size());
}

int TMarkupListModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : std::max<int>(1, int(Headers.size()));
}

QVariant TMarkupListModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.model() != this)
        return QVariant();
    const auto* row = static_cast<const TMarkupRow*>(Index.internalPointer());
    switch (Role) {
    case Qt::DisplayRole:
        return row->Cells.value(Index.column());
    case Qt::ToolTipRole:
        return row->Hint.isEmpty() ? QVariant() : QVariant(row->Hint);
    case Qt::AccessibleTextRole:
        // Cells hold markup, so the accessible text is its plain-text form.
        return MarkupToPlainText(row->Cells.value(Index.column()));
    default:
        return QVariant();
    }
}

QVariant TMarkupListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole || Section < 0 ||
        Section >= columnCount())
        return QVariant();
    return Headers.value(Section);
}

Qt::ItemFlags TMarkupListModel::flags(const QModelIndex& Index) const {
    if (!Index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
