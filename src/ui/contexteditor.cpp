/*
 * Fills two tree widgets with context rows and binds a context's edit boxes to the data.
 * TContextListView lists the editable contexts with renameable rows. TSubContextsListView lists
 * the possible sub-contexts of a master context as check boxes and turns each check into a
 * relation edit. TContextEditor copies the active context into its boxes and sends every change to
 * TContextEdits. All of them link contexts to rows through the shared TContextRows, and nothing
 * happens until the widgets are assigned. The flags IsUpdating, Refreshing and Adjusting keep the
 * signals raised by filling the widgets in code from being taken as user edits.
 */
#include "ui/contexteditor.h"

#include "i18n/languagesengine.h"
#include "model/contextcommands.h"
#include "model/contexts.h"
#include "model/subcontexts.h"
#include "views/contextlists.h"
#include "views/imagelist.h"
#include "widgets/contextrows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// Draws a context row's icon from the image index its row carries.
class TContextRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Rows without an image index keep the default look; the others get the shared image list's
    // icon at that index, drawn at the list's fixed size.
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
        QStyledItemDelegate::initStyleOption(Option, Index);
        const QVariant image = Index.data(ContextRowImageIndexRole);
        if (!image.isValid())
            return;
        Option->icon = TImageList::Shared().Icon(image.toInt());
        Option->features |= QStyleOptionViewItem::HasDecoration;
        Option->decorationSize = QSize(TImageList::Size, TImageList::Size);
    }
};

// A row of Context in List, showing its name and icon through Rows.
QTreeWidgetItem* addRow(QTreeWidget* List, const TOrvContext* Context, TContextRows* Rows,
                        bool SubContext) {
    // The new item belongs to List. It is linked to Context in Rows, as a main or a sub-context
    // row, before Rows is asked to update that context's rows.
    auto* row = new QTreeWidgetItem(List);
    if (SubContext)
        Rows->SetListItemSubContext(Context, row);
    else
        Rows->SetListItemContext(Context, row);
    Rows->UpdateListItems(Context);
    return row;
}

} // namespace

void ShowContextRowIcons(QTreeWidget* List) {
    // The delegate has List as its parent, so the widget owns it.
    List->setItemDelegate(new TContextRowDelegate(List));
}

// TContextListView

TContextListView::TContextListView(TContexts* AContexts, TContextRows* ARows)
    : Contexts(AContexts), Rows(ARows) {}

void TContextListView::AssignComponents(QTreeWidget* ListViewValue) {
    ListView = ListViewValue;
}

void TContextListView::Refresh() {
    // Until AssignComponents has run, Refresh and Select do nothing.
    if (!ListView)
        return;
    IsUpdating = true;
    ListView->setUpdatesEnabled(false);
    // The guard turns updates back on and clears the flag however the rebuild ends, an exception
    // included.
    const auto done = qScopeGuard([this] {
        ListView->setUpdatesEnabled(true);
        IsUpdating = false;
    });
    // Every context's link is dropped before clear() deletes the items, so no link outlives its
    // row.
    for (int i = 0; i < Contexts->Count(); ++i)
        Rows->SetListItemContext(Contexts->GetContext(i), nullptr);
    ListView->clear();
    for (TOrvContext* context : EditableContexts(*Contexts)) {
        QTreeWidgetItem* row = addRow(ListView, context, Rows, false);
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    }
}

// Returns false when no widget is assigned or the context has no row, for example because it is
// not among the editable contexts.
bool TContextListView::Select(const TOrvContext* Context) {
    QTreeWidgetItem* row = Rows->GetListItemContext(Context);
    if (!ListView || !row)
        return false;
    ListView->setCurrentItem(row);
    return true;
}

// TSubContextsListView

TSubContextsListView::TSubContextsListView(TContexts* AContexts, TSubContexts* ARelations,
                                           TContextRows* ARows, TContextEdits* AEdits)
    : Contexts(AContexts), Relations(ARelations), Rows(ARows), Edits(AEdits) {}

void TSubContextsListView::AssignComponents(QTreeWidget* ListViewValue) {
    ListView = ListViewValue;
    // itemChanged also fires while Refresh sets up rows, which is why RowChanged checks
    // Refreshing.
    connect(ListView, &QTreeWidget::itemChanged, this, &TSubContextsListView::RowChanged);
}

void TSubContextsListView::SetMasterContext(TOrvContext* Value) {
    // The list is rebuilt even when the master context stays the same.
    MasterContext = Value;
    Refresh();
}

void TSubContextsListView::Refresh() {
    if (!ListView)
        return;
    Refreshing = true;
    ListView->setUpdatesEnabled(false);
    const auto done = qScopeGuard([this] {
        ListView->setUpdatesEnabled(true);
        Refreshing = false;
    });
    for (int i = 0; i < Contexts->Count(); ++i)
        Rows->SetListItemSubContext(Contexts->GetContext(i), nullptr);
    ListView->clear();
    for (const TSubContextEntry& entry : SubContextEntries(*Contexts, *Relations, MasterContext)) {
        QTreeWidgetItem* row = addRow(ListView, entry.Context, Rows, true);
        // Sub-context rows can be checked but not renamed.
        row->setFlags((row->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        row->setCheckState(0, entry.Included ? Qt::Checked : Qt::Unchecked);
    }
}

void TSubContextsListView::RowChanged(QTreeWidgetItem* Row) {
    // Ignores checks made by Refresh, and rows changed while there is no master context.
    if (Refreshing || !MasterContext)
        return;
    // A rename shows in the row too; only a check that differs from the relation acts.
    if (TOrvContext* child = Rows->GetContextBySub(Row))
        Edits->SetRelation(MasterContext, child, Row->checkState(0) == Qt::Checked);
}

// TContextEditor

TContextEditor::TContextEditor(TContexts* AContexts, TSubContexts* ARelations, TContextRows* ARows,
                               TContextEdits* AEdits)
    : SubContextsListView(
          std::make_unique<TSubContextsListView>(AContexts, ARelations, ARows, AEdits)),
      Edits(AEdits) {}

TContextEditor::~TContextEditor() = default;

void TContextEditor::AssignControls(QLineEdit* edNameValue, QLineEdit* edParameterValue,
                                    QLabel* LabParameter, QComboBox* cboxTypeValue,
                                    QTreeWidget* SubContextsView) {
    edName = edNameValue;
    edParameter = edParameterValue;
    labParameter = LabParameter;
    cboxType = cboxTypeValue;
    // Name and parameter edits share the current Session when passed to EditContext.
    connect(edName, &QLineEdit::textChanged, this, &TContextEditor::Changed);
    connect(edParameter, &QLineEdit::textChanged, this, &TContextEditor::Changed);
    connect(cboxType, &QComboBox::currentIndexChanged, this, [this] {
        NewSession(); // a new type is a step of its own
        Changed();
    });
    SubContextsListView->AssignComponents(SubContextsView);
    // Starts with no context: the boxes are empty and disabled, and the parameter box is set up as
    // for ctAnywhere.
    SetActiveContext(nullptr);
}

void TContextEditor::SetActiveContext(TOrvContext* Value) {
    ActiveContext = Value;
    // A new session begins before the boxes are filled, so edits to this context never join those
    // made to the previous one.
    NewSession();
    SubContextsListView->SetMasterContext(Value);
    if (!edName)
        return;
    // Adjusting stops Changed from acting on the signals these setters raise. The type box's
    // handler still starts a new session, which has just happened here anyway.
    Adjusting = true;
    {
        const auto done = qScopeGuard([this] { Adjusting = false; });
        // Row -1 leaves the type box empty when there is no context.
        cboxType->setCurrentIndex(Value ? ContextTypeRow(Value->GetType()) : -1);
        edName->setText(Value ? Value->GetName() : QString());
        edParameter->setText(Value ? Value->GetParameter() : QString());
        // Without a context there is nothing to edit.
        for (QWidget* box : std::initializer_list<QWidget*>{edName, cboxType})
            box->setEnabled(Value);
    }
    AdjustParameterBox();
}

void TContextEditor::ApplyLanguage() {
    if (!cboxType)
        return;
    Adjusting = true;
    {
        const auto done = qScopeGuard([this] { Adjusting = false; });
        const int row = cboxType->currentIndex();
        // clear() and the refill move the current index and raise its signal, so a language switch
        // also starts a new session. Adjusting keeps Changed out.
        cboxType->clear();
        for (const TContextType type : ContextTypeRows)
            cboxType->addItem(ContextTypeRowText(type));
        cboxType->setCurrentIndex(row);
    }
    AdjustParameterBox();
}

void TContextEditor::Changed() {
    if (Adjusting || !ActiveContext)
        return;
    // The values start from the context's own, so whatever the form does not show stays as it is.
    TContextValues values = TContextValues::Of(*ActiveContext);
    const int row = cboxType->currentIndex();
    // An empty type box (row -1) keeps the old type.
    if (row >= 0 && row < int(std::size(ContextTypeRows)))
        values.Type = ContextTypeRows[row];
    values.Name = edName->text();
    values.Parameter = edParameter->text();
    Edits->EditContext(ActiveContext, values, Session);
    // The type may have just changed, and the parameter box follows it.
    AdjustParameterBox();
}

void TContextEditor::AdjustParameterBox() {
    if (!edParameter)
        return;
    const TParameterBox box =
        ParameterBoxFor(ActiveContext ? ActiveContext->GetType() : ctAnywhere);
    edParameter->setVisible(box.Visible);
    edParameter->setEnabled(box.Enabled);
    if (labParameter) {
        labParameter->setVisible(box.Visible);
        // An empty label key gives an empty label instead of a lookup.
        labParameter->setText(box.LabelKey.isEmpty() ? QString() : LngStr(box.LabelKey));
    }
}
