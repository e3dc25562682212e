#pragma once

#include "views/markuplistmodel.h"
#include "widgets/markuptreebase.h"

#include <vector>

// A flat, read-only, multi-column list whose cells render row markup, kept sorted by row
// text (see TMarkupListModel). Rows are addressed by stable handles; anchor clicks are
// reported with the row and the anchor's target; a row's hint shows as its tooltip.
class TMarkupTreeList : public TMarkupTreeBase {
    Q_OBJECT
public:
    explicit TMarkupTreeList(QWidget* Parent = nullptr);

    TMarkupListModel* GetModel() const { return Model; }
    // Shows Rows (owned elsewhere, for instance by a list view that keeps its rows without
    // any widget) instead of the list's own model; none goes back to the own model. The
    // columns are defined again afterwards.
    void SetListModel(TMarkupListModel* Rows);

    // Rows (see TMarkupListModel).
    TMarkupRow* AddRow(const QStringList& Cells, void* Data = nullptr,
                       const QString& Hint = QString()) {
        return Model->AddRow(Cells, Data, Hint);
    }
    void SetCells(TMarkupRow* Row, const QStringList& Cells) { Model->SetCells(Row, Cells); }
    void SetHint(TMarkupRow* Row, const QString& Hint) { Model->SetHint(Row, Hint); }
    void RemoveRow(TMarkupRow* Row) { Model->RemoveRow(Row); }
    void Clear() { Model->Clear(); }
    int LiveRowCount() const { return Model->LiveRowCount(); }
    TMarkupRow* RowForIndex(const QModelIndex& Index) const { return Model->RowForIndex(Index); }
    QModelIndex IndexForRow(const TMarkupRow* Row, int Column = 0) {
        return Model->IndexForRow(Row, Column);
    }
    // The row of the current index, or none. When the current row is removed, no other row
    // becomes current.
    TMarkupRow* GetSelectedRow() const;
    void SetSelectedRow(const TMarkupRow* Row);

    // Suspends sorting and painting during bulk changes; nests.
    void BeginUpdate();
    void EndUpdate();

    // Columns: each has a header and a width; a column of width 0 is hidden.
    void ClearColumns();
    int AddColumn(const QString& Header, int Width);
    int ColumnCount() const { return int(Widths.size()); }
    void SetColumnWidthOf(int Column, int Width);
    // The column that takes the width the others leave (-1: none). It never gets narrower
    // than MinStretchWidth.
    void SetStretchColumn(int Column);
    int GetStretchColumn() const { return StretchColumn; }
    void AutoStretch();
    static constexpr int MinStretchWidth = 40;

    // Where the first anchor with target Href of Row's cell in Column lies (viewport
    // coordinates); empty when nowhere.
    QRect AnchorRect(const TMarkupRow* Row, int Column, const QString& Href);

signals:
    void anchorClicked(TMarkupRow* Row, const QString& Href);
    // The current row changed (whichever model is shown).
    void currentRowChanged();

protected:
    void currentChanged(const QModelIndex& Current, const QModelIndex& Previous) override;
    void rowsAboutToBeRemoved(const QModelIndex& Parent, int Start, int End) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    bool viewportEvent(QEvent* Event) override;

private:
    void UpdateCursor(const QPoint& Pos);
    void RememberSelection();
    void RestoreSelection();

    void ConnectModel();

    TMarkupListModel* OwnModel; // the list's own rows, shown unless SetListModel chose others
    TMarkupListModel* Model;    // the rows shown
    QMetaObject::Connection ModelConnections[2];
    std::vector<int> Widths;
    int StretchColumn = -1;
    int UpdateCount = 0;
    // Kept across a model reset.
    TMarkupRow* SavedCurrent = nullptr;
    std::vector<TMarkupRow*> SavedSelection;
    TMarkupRow* SavedTop = nullptr;
};
