/*
 * A flat, single-selection list of TMarkupRow objects shown through a TMarkupListModel, either its
 * own or one set with SetListModel, with fixed column widths and an optional stretch column that
 * takes the viewport's leftover width. Anchor clicks from the delegate become signals about rows.
 * BeginUpdate and EndUpdate nest, hold off painting and pass each call on to the model. A model
 * reset is bracketed by RememberSelection and RestoreSelection, which keep the current row, the
 * selection and the top row by row pointer.
 */
#include "widgets/markuptreelist.h"

#include "widgets/markupdelegate.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QSet>

TMarkupTreeList::TMarkupTreeList(QWidget* Parent)
    : TMarkupTreeBase(Parent), OwnModel(new TMarkupListModel(this)), Model(OwnModel) {
    setModel(Model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setTextElideMode(Qt::ElideNone);
    // Mouse tracking delivers moves without a button held, so the cursor can change over anchors.
    setMouseTracking(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(false);
    header()->setMinimumSectionSize(0); // the widths are the views' to choose

    connect(Delegate, &TMarkupDelegate::anchorClicked, this,
            [this](const QModelIndex& Index, const QString& Href) {
                // An index the model maps to no row emits nothing.
                if (TMarkupRow* row = Model->RowForIndex(Index))
                    emit anchorClicked(row, Href);
            });
    ConnectModel();
}

void TMarkupTreeList::ConnectModel() {
    // The connections are kept so that SetListModel can disconnect them from the model it leaves.
    ModelConnections[0] = connect(Model, &QAbstractItemModel::modelAboutToBeReset, this,
                                  &TMarkupTreeList::RememberSelection);
    ModelConnections[1] =
        connect(Model, &QAbstractItemModel::modelReset, this, &TMarkupTreeList::RestoreSelection);
}

void TMarkupTreeList::SetListModel(TMarkupListModel* Rows) {
    // Null returns the list to its own model.
    TMarkupListModel* wanted = Rows ? Rows : OwnModel;
    if (wanted == Model)
        return;
    // Open update brackets are closed on the old model before it is left, and the new model starts
    // with a count of zero.
    for (; UpdateCount > 0; --UpdateCount)
        Model->EndUpdate();
    setUpdatesEnabled(true);
    for (const QMetaObject::Connection& connection : ModelConnections)
        disconnect(connection);
    Model = wanted;
    // Taken before setModel, which gives the view a new selection model.
    QItemSelectionModel* oldSelection = selectionModel();
    {
        // Showing other rows is no choice of a row by the user.
        const QSignalBlocker quiet(this);
        setModel(Model);
    }
    if (oldSelection != selectionModel())
        oldSelection->deleteLater(); // the view does not delete the one it replaces
    ConnectModel();
    // The widths and the stretch column belonged to the old model's columns and are dropped.
    Widths.clear();
    StretchColumn = -1;
}

TMarkupRow* TMarkupTreeList::GetSelectedRow() const {
    return Model->RowForIndex(currentIndex());
}

void TMarkupTreeList::SetSelectedRow(const TMarkupRow* Row) {
    const QModelIndex index = Model->IndexForRow(Row);
    // A row not in the model clears the selection rather than leaving an earlier row selected.
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    // With single selection and row behaviour, setting the current index also selects its row.
    setCurrentIndex(index);
}

void TMarkupTreeList::BeginUpdate() {
    // Only the outermost call stops painting; every call is passed to the model, so its brackets
    // match these one for one.
    if (UpdateCount++ == 0)
        setUpdatesEnabled(false);
    Model->BeginUpdate();
}

void TMarkupTreeList::EndUpdate() {
    // An unmatched EndUpdate is ignored, so the count never goes below zero.
    if (UpdateCount == 0)
        return;
    Model->EndUpdate();
    if (--UpdateCount == 0)
        setUpdatesEnabled(true);
}

void TMarkupTreeList::ClearColumns() {
    Widths.clear();
    Model->SetHeaders(QStringList());
    // Column 0 may have been hidden by an earlier zero width.
    setColumnHidden(0, false);
    AutoStretch();
}

int TMarkupTreeList::AddColumn(const QString& Header, int Width) {
    QStringList headers = Model->GetHeaders();
    // The headers are trimmed, or padded with empty strings, to the known widths, so the new
    // header lands at index Widths.size().
    headers.resize(qsizetype(Widths.size()));
    headers << Header;
    // Negative widths are stored as 0, which means a hidden column.
    Widths.push_back(std::max(0, Width));
    Model->SetHeaders(headers);
    const int column = int(Widths.size()) - 1;
    SetColumnWidthOf(column, Width);
    return column;
}

void TMarkupTreeList::SetColumnWidthOf(int Column, int Width) {
    if (Column < 0 || Column >= int(Widths.size()))
        return;
    // A width of 0 or less hides the column and leaves the view's last width for it untouched.
    Widths[size_t(Column)] = std::max(0, Width);
    setColumnHidden(Column, Width <= 0);
    if (Width > 0)
        setColumnWidth(Column, Width);
    AutoStretch();
}

void TMarkupTreeList::SetStretchColumn(int Column) {
    StretchColumn = Column;
    AutoStretch();
}

void TMarkupTreeList::AutoStretch() {
    // Without a valid stretch column, every width stays as set.
    if (StretchColumn < 0 || StretchColumn >= int(Widths.size()))
        return;
    int others = 0;
    for (size_t c = 0; c < Widths.size(); ++c)
        if (int(c) != StretchColumn)
            others += Widths[c];
    // Example: a 500-pixel viewport with other columns of 120 and 80 gives the stretch column 300.
    // Had the others taken 480, it would get MinStretchWidth.
    const int width = std::max(MinStretchWidth, viewport()->width() - others);
    if (columnWidth(StretchColumn) != width)
        setColumnWidth(StretchColumn, width);
}

QRect TMarkupTreeList::AnchorRect(const TMarkupRow* Row, int Column, const QString& Href) {
    const QModelIndex index = Model->IndexForRow(Row, Column);
    if (!index.isValid())
        return QRect();
    return Delegate->AnchorRect(OptionFor(index), index, Href);
}

void TMarkupTreeList::currentChanged(const QModelIndex& Current, const QModelIndex& Previous) {
    TMarkupTreeBase::currentChanged(Current, Previous);
    // Also emitted when the current index becomes invalid, as when rowsAboutToBeRemoved clears it.
    emit currentRowChanged();
}

void TMarkupTreeList::rowsAboutToBeRemoved(const QModelIndex& Parent, int Start, int End) {
    // Qt would make the next row current; a list row that goes leaves nothing selected, as
    // when many rows go at once.
    const QModelIndex current = currentIndex();
    // Clearing before the view handles the removal is what stops the current index from moving to
    // a neighbour.
    if (current.isValid() && current.row() >= Start && current.row() <= End)
        selectionModel()->clear();
    QTreeView::rowsAboutToBeRemoved(Parent, Start, End);
}

void TMarkupTreeList::mouseMoveEvent(QMouseEvent* Event) {
    QTreeView::mouseMoveEvent(Event);
    UpdateCursor(Event->position().toPoint());
}

void TMarkupTreeList::leaveEvent(QEvent* Event) {
    // Leaving the view drops the pointing hand, which mouse moves alone would leave in place.
    viewport()->unsetCursor();
    QTreeView::leaveEvent(Event);
}

bool TMarkupTreeList::viewportEvent(QEvent* Event) {
    const bool result = QTreeView::viewportEvent(Event);
    // A resize of the viewport, not of the widget, is what changes the width the stretch column
    // fills.
    if (Event->type() == QEvent::Resize)
        AutoStretch();
    return result;
}

void TMarkupTreeList::UpdateCursor(const QPoint& Pos) {
    if (AnchorAt(Pos).isEmpty())
        viewport()->unsetCursor();
    else
        viewport()->setCursor(Qt::PointingHandCursor);
}

void TMarkupTreeList::RememberSelection() {
    // Rows are kept as pointers because model indexes do not survive a reset.
    SavedCurrent = Model->RowForIndex(currentIndex());
    SavedSelection.clear();
    if (selectionModel())
        for (const QModelIndex& index : selectionModel()->selectedRows())
            if (TMarkupRow* row = Model->RowForIndex(index))
                SavedSelection.push_back(row);
    // The row under viewport point (1, 1) is the topmost visible one; it is scrolled back to the
    // top after the reset.
    SavedTop = Model->RowForIndex(indexAt(QPoint(1, 1)));
}

void TMarkupTreeList::RestoreSelection() {
    // The saved rows may have gone with the reset: they are only compared, never read,
    // until found among the model's rows.
    QSet<const TMarkupRow*> wanted(SavedSelection.begin(), SavedSelection.end());
    if (SavedCurrent)
        wanted.insert(SavedCurrent);
    if (SavedTop)
        wanted.insert(SavedTop);
    const TMarkupRow* current = SavedCurrent;
    const TMarkupRow* top = SavedTop;
    const QSet<const TMarkupRow*> selected(SavedSelection.begin(), SavedSelection.end());
    SavedCurrent = nullptr;
    SavedTop = nullptr;
    SavedSelection.clear();
    // With nothing saved there is nothing to restore, and the saved state has already been
    // cleared.
    if (wanted.isEmpty())
        return;
    QModelIndex currentIndex, topIndex;
    QItemSelection selection;
    // One pass over the rows finds the index of every wanted row, using set lookups.
    for (int k = 0, n = Model->rowCount(); k < n; ++k) {
        const TMarkupRow* row = Model->RowAt(k);
        if (!wanted.contains(row))
            continue;
        const QModelIndex index = Model->index(k, 0);
        if (row == current)
            currentIndex = index;
        if (row == top)
            topIndex = index;
        if (selected.contains(row))
            selection.select(index, index);
    }
    if (currentIndex.isValid())
        selectionModel()->setCurrentIndex(currentIndex, QItemSelectionModel::NoUpdate);
    if (!selection.isEmpty())
        selectionModel()->select(selection,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (topIndex.isValid())
        scrollTo(topIndex, QAbstractItemView::PositionAtTop);
}
