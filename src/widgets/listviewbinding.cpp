/*
 * Connects a list view to a markup tree list for as long as the binding lives. The constructor
 * hands the view's row model to the list, filters tooltip events on the list's viewport and
 * forwards anchor clicks and update suspension. It then asks the view to build its columns, and
 * the list follows through RefreshColumns. Column widths come from WidthOf, and
 * AutoStretchSelectedColumn gives the stretching columns what remains. Since the list is held by a
 * guarded pointer, each method first checks that the list still exists. The destructor reverses
 * the constructor's steps.
 */
#include "widgets/listviewbinding.h"

#include "platform/regionalsettings.h"
#include "views/orvview.h"
#include "views/viewsignals.h"
#include "widgets/markuptreelist.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

TListViewBinding::TListViewBinding(TOrvView* AView, TMarkupTreeList* AList)
    : View(AView), List(AList) {
    if (!List)
        return;
    List->SetListModel(View->GetRows());
    // A binding created while the view is already suspended must start unpainted, because
    // UpdatingChanged only reports later changes.
    if (View->IsUpdating())
        List->setUpdatesEnabled(false);
    List->viewport()->installEventFilter(this);
    connect(List, &TMarkupTreeList::anchorClicked, this,
            [this](TMarkupRow* Row, const QString& Href) { View->OnAnchorClick(Row, Href); });
    TViewSignals* announcer = View->GetSignals();
    connect(announcer, &TViewSignals::ColumnsChanged, this, &TListViewBinding::RefreshColumns);
    connect(announcer, &TViewSignals::UpdatingChanged, this, [this](bool Suspended) {
        if (List)
            List->setUpdatesEnabled(!Suspended);
    });
    // The view builds its columns; the list follows its announcement.
    View->InitializeColumns();
}

TListViewBinding::~TListViewBinding() {
    if (!List)
        return;
    List->viewport()->removeEventFilter(this);
    List->SetListModel(nullptr);
    List->setUpdatesEnabled(true);
}

TMarkupTreeList* TListViewBinding::GetList() const {
    return List;
}

void TListViewBinding::RefreshColumns() {
    if (!List)
        return;
    const auto& columns = View->GetColumns();
    TListRow* selected = List->GetSelectedRow();
    const int count = int(columns.size());
    // If the count is unchanged, the columns are kept and only resized. Clearing them would drop
    // the list's current cell.
    if (List->ColumnCount() == count) {
        // The same number of columns: the view gave the rows their new headers; re-size the
        // columns in place, so that the current cell and the selection stay where they are.
        for (int c = 0; c < count; ++c)
            List->SetColumnWidthOf(c, WidthOf(*columns[size_t(c)]));
    } else {
        List->ClearColumns();
        for (const auto& column : columns)
            List->AddColumn(column->Header, WidthOf(*column));
    }
    // Only the first AutoStretch column becomes the list's stretch column; later ones are still
    // widened by AutoStretchSelectedColumn.
    int stretch = -1;
    for (int c = 0; c < count && stretch < 0; ++c)
        if (columns[size_t(c)]->AutoStretch)
            stretch = c;
    List->SetStretchColumn(stretch);
    AutoStretchSelectedColumn();
    // Rebuilding the columns may lose the selection, so the row read before the rebuild is
    // selected again.
    if (selected && List->GetSelectedRow() != selected)
        List->SetSelectedRow(selected);
}

int TListViewBinding::WidthOf(const TOrvViewColumn& Column) const {
    // A stretching column's width is set later by AutoStretchSelectedColumn, and a width of zero
    // or less is returned unchanged.
    if (Column.DefaultWidth <= 0 || Column.AutoStretch)
        return Column.DefaultWidth;
    // The header is read whole, and a date with its time fits, in the list's own font.
    const int margin = 2 * List->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    int width = std::max(Column.DefaultWidth,
                         List->header()->fontMetrics().horizontalAdvance(Column.Header) + margin);
    if (Column.ColumnType == ctAccomplishDate) {
        // The sample date and time are only measured, in the regional short date and time formats,
        // so a done date never gets clipped.
        const QDateTime widest(QDate(2026, 12, 28), QTime(23, 59));
        const QString sample = widest.toString(TRegionalSettings::ShortDateFormat()) +
                               QLatin1Char(' ') +
                               widest.toString(TRegionalSettings::LongTimeFormatWithoutSeconds());
        width = std::max(width, List->fontMetrics().horizontalAdvance(sample) + margin);
    }
    return width;
}

void TListViewBinding::AutoStretchSelectedColumn() {
    if (!List)
        return;
    const auto& columns = View->GetColumns();
    int fixed = 0;
    for (const auto& column : columns)
        if (!column->AutoStretch)
            fixed += WidthOf(*column);
    // With a viewport 600 wide and fixed columns of 150 and 200, each stretching column gets 250,
    // unless that is below MinStretchWidth.
    const int width = std::max(TMarkupTreeList::MinStretchWidth, List->viewport()->width() - fixed);
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c]->AutoStretch && List->columnWidth(int(c)) != width)
            List->setColumnWidth(int(c), width);
}

bool TListViewBinding::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::ToolTip || !List || Watched != List->viewport())
        return QObject::eventFilter(Watched, Event);
    const auto* help = static_cast<QHelpEvent*>(Event);
    const QModelIndex index = List->indexAt(help->pos());
    const QString hint = View->GetHint(List->RowForIndex(index));
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(hint, Qt::WhiteSpaceNoWrap),
                           List->viewport(), List->visualRect(index));
    // The tooltip event is consumed either way, so the list's own tooltip handling never runs over
    // the view's hint.
    return true;
}
