/*
 * Keeps one flat list view in step with the document: each announced item is tested against the
 * subclass's Includes rule, and RefreshMembership then adds, refills or removes its row in the
 * sorted TMarkupListModel. Two indexes are kept together, RowsBySeq from the item's number to its
 * row and TasksByRow from a row back to its item, and every path that adds or removes a row
 * updates both. Document suspensions are counted here and passed to the model as nested
 * BeginUpdate and EndUpdate calls. Columns give both the headers and the order of the cells that
 * ComposeRow builds.
 */
#include "views/orvview.h"

#include "i18n/languagesengine.h"
#include "model/document.h"
#include "model/task.h"
#include "model/tasks.h"
#include "views/listrows.h"
#include "views/markuplistmodel.h"
#include "views/viewsignals.h"

namespace {

QString lng(const QString& Key) {
    return LngStr(Key);
}

// What the rows show until the owner hands in its settings.
const TDisplaySettings DefaultDisplay;

} // namespace

// AutoStretch is reset first, so ctMain is the only kind that ends up stretching. ctScore gets no
// header and zero width.
void TOrvViewColumn::SetColumnType(TOrvViewColumnType Value) {
    ColumnType = Value;
    AutoStretch = false;
    switch (Value) {
    case ctDoneCheckBox:
        Header.clear();
        DefaultWidth = 25;
        break;
    case ctMain:
        Header = lng(QStringLiteral("Item"));
        DefaultWidth = 300;
        AutoStretch = true;
        break;
    case ctAccomplishDate:
        Header = lng(QStringLiteral("Deadline"));
        DefaultWidth = 90;
        break;
    case ctNoteIcon:
        Header = lng(QStringLiteral("Notes"));
        DefaultWidth = 60;
        break;
    case ctContext:
        Header = lng(QStringLiteral("Context"));
        DefaultWidth = 110;
        break;
    case ctSubItemsCount:
        Header = lng(QStringLiteral("Subitems"));
        DefaultWidth = 60;
        break;
    case ctScore:
        Header.clear();
        DefaultWidth = 0;
        break;
    }
}

// Display starts at the file's default settings, so ComposeRow has settings to read before the
// owner hands its own in.
TOrvView::TOrvView(const QString& AName, TDocument* ADocument)
    : Document(ADocument), Display(&DefaultDisplay), Name(AName),
      Rows(std::make_unique<TMarkupListModel>()), Signals(std::make_unique<TViewSignals>()),
      DocumentLinks(std::make_unique<QObject>()) {
    // DocumentLinks is the context of every connection and is declared after Rows and the indexes,
    // so it is destroyed first and no document signal reaches a half-destroyed view.
    QObject* links = DocumentLinks.get();
    QObject::connect(Document, &TDocument::TaskChanged, links,
                     [this](TTask* Task) { RefreshTask(Task); });
    QObject::connect(Document, &TDocument::AllTasksChanged, links, [this] {
        // A dormant view with no rows would get nothing from any RefreshTask, so the pass over all
        // items is skipped.
        if (!WantsRows() && TasksByRow.isEmpty())
            return; // nothing to add, nothing to remove
        for (TTask* task : Document->GetTasks()->GetItems())
            RefreshTask(task);
    });
    QObject::connect(Document, &TDocument::TaskAboutToBeRemoved, links,
                     [this](TTask* Task) { DeleteRow(Task); });
    QObject::connect(Document, &TDocument::AboutToClear, links, [this] { Clear(); });
    // After a load the rows are filled when the items are announced (TTasks::RefreshNodes),
    // once the lists' options are chosen.
    QObject::connect(Document, &TDocument::Reset, links, [this] { Clear(); });
    QObject::connect(Document, &TDocument::UpdatesSuspended, links,
                     [this](bool Suspended) { SetUpdating(Suspended); });
}

void TOrvView::RefreshTask(TTask* Task) {
    // A dormant view still tests an item that has a row. The row is dropped if the item no longer
    // belongs, and is left as it is otherwise.
    if (WantsRows() || GetRow(Task))
        RefreshMembership(Task, Includes(*Task));
}

TOrvView::~TOrvView() = default;

TOrvViewColumn* TOrvView::AddColumn(TOrvViewColumnType ColumnType) {
    auto column = std::make_unique<TOrvViewColumn>();
    column->SetColumnType(ColumnType);
    Columns.push_back(std::move(column));
    return Columns.back().get();
}

// Linear scan that returns the first column of the kind.
int TOrvView::ColumnOf(TOrvViewColumnType ColumnType) const {
    for (size_t c = 0; c < Columns.size(); ++c)
        if (Columns[c]->ColumnType == ColumnType)
            return int(c);
    return -1;
}

void TOrvView::RefreshColumns() {
    QStringList headers;
    for (const auto& column : Columns)
        headers << column->Header;
    Rows->SetHeaders(headers);
    emit Signals->ColumnsChanged();
}

TTask* TOrvView::GetTask(const TListRow* Row) const {
    // Only a row of this list counts; a row it no longer has is never read.
    return Row ? TasksByRow.value(Row, nullptr) : nullptr;
}

QString TOrvView::GetHint(const TListRow* Row) const {
    const TTask* task = GetTask(Row);
    return task ? task->GetNameWithPath() : QString();
}

QStringList TOrvView::ComposeRow(const TTask& Task) const {
    QStringList cells;
    cells.reserve(qsizetype(Columns.size()));
    for (const auto& column : Columns)
        cells << ListCellText(Task, column->ColumnType, *Display);
    return cells;
}

void TOrvView::RefreshMembership(TTask* Task, bool Belongs) {
    TListRow* row = GetRow(Task);
    // Removal runs even when the view is dormant, but adding and refilling need WantsRows. An item
    // that does not belong and has no row is a no-op.
    if (!Belongs) {
        if (row) {
            // The row is deleted before the indexes are cleared. Afterwards its address is only
            // used as a hash key.
            Rows->RemoveRow(row);
            SetRow(Task, nullptr);
            TasksByRow.remove(row);
        }
        return;
    }
    if (!WantsRows())
        return;
    if (!row) {
        row = Rows->AddRow(ComposeRow(*Task), Task);
        SetRow(Task, row);
        TasksByRow.insert(row, Task);
        return;
    }
    // SetCells also moves the row to its sorted place.
    Rows->SetCells(row, ComposeRow(*Task));
}

bool TOrvView::WantsRows() const {
    return !Dormant;
}

void TOrvView::SetDormant(bool Value) {
    // Rows are cleared only when the view enters dormancy. Waking leaves the list empty until the
    // items are announced again.
    if (Value && !Dormant)
        Clear();
    Dormant = Value;
}

void TOrvView::DeleteRow(TTask* Task) {
    TListRow* row = GetRow(Task);
    if (!row)
        return;
    Rows->RemoveRow(row);
    SetRow(Task, nullptr);
    TasksByRow.remove(row);
}

void TOrvView::SetRow(const TTask* Task, TListRow* Row) {
    const quint64 seq = Task->GetSeq();
    // The vector grows only to store a row. For example, seq 7 with size 3 resizes it to 8.
    // Storing none past the end is skipped, since GetRow already answers none there.
    if (seq >= RowsBySeq.size()) {
        if (!Row)
            return;
        RowsBySeq.resize(seq + 1, nullptr);
    }
    RowsBySeq[seq] = Row;
}

void TOrvView::Clear() {
    ForgetRows();
    Rows->Clear();
}

void TOrvView::SetUpdating(bool Suspend) {
    // Each suspension begins a model update, and a resume without one is ignored, so EndUpdate
    // never outnumbers BeginUpdate. For true, true, false, false, UpdatingChanged fires once with
    // true and once with false.
    if (Suspend) {
        if (Suspensions++ == 0)
            emit Signals->UpdatingChanged(true);
        Rows->BeginUpdate();
    } else if (Suspensions > 0) {
        Rows->EndUpdate();
        if (--Suspensions == 0)
            emit Signals->UpdatingChanged(false);
    }
}

// The anchor text is not looked at.
void TOrvView::OnAnchorClick(TListRow* Node, const QString&) {
    ClickDoneBox(Node);
}

void TOrvView::RefreshAllItems() {
    // The failure that RefreshNodes returns goes to ReportError.
    Document->ReportError(Document->GetTasks()->RefreshNodes());
}

void TOrvView::ClickDoneBox(TListRow* Node) {
    // Nothing happens for a row this list does not have or when no handler is set.
    if (TTask* task = GetTask(Node); task && DoneBoxHandler)
        DoneBoxHandler(task);
}
