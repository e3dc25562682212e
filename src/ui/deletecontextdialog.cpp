/*
 * Builds the dialog that asks which context takes over a deleted context's items.
 * SetDeletedContext must run before Execute: it fills Offered and the combo box row for row, so a
 * row index picks out a context. Execute clears ReplaceContext, runs the dialog modally through
 * the dialog service and returns whatever DeleteClicked stored, which is null after Cancel or the
 * close box.
 */
#include "ui/deletecontextdialog.h"

#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "platform/dialogservice.h"
#include "views/contextlists.h"
#include "widgets/markupcombobox.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// Two columns: the label above the combo box on the left, Delete above Cancel on the right. Column
// 0 takes extra width and the empty row 2 takes extra height. Delete is the default button, so
// Enter picks the shown replacement, and Cancel rejects, leaving ReplaceContext null.
TfrmDeleteContext::TfrmDeleteContext(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmDeleteContext"));
    auto* layout = new QGridLayout(this);
    labReplaceContext = new QLabel(this);
    labReplaceContext->setObjectName(QStringLiteral("labReplaceContext"));
    cboxContext = new TMarkupComboBox(this);
    cboxContext->setObjectName(QStringLiteral("cboxContext"));
    cboxContext->setMinimumWidth(318);
    labReplaceContext->setBuddy(cboxContext);
    btnDelete = new QPushButton(this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setDefault(true);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(labReplaceContext, 0, 0);
    layout->addWidget(cboxContext, 1, 0);
    layout->addWidget(btnDelete, 0, 1);
    layout->addWidget(btnCancel, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(2, 1);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmDeleteContext::DeleteClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    labReplaceContext->setText(LngStr(QStringLiteral("Replace with context")));
    btnDelete->setText(LngStr(QStringLiteral("Delete")));
    btnCancel->setText(LngStr(QStringLiteral("Cancel")));
    resize(473, 102);
}

// A null Deleted gives a title with no name. Offered is rebuilt on each call. When it is empty,
// the box has no current row (-1) and Delete is disabled, so the dialog can only end with no
// replacement.
void TfrmDeleteContext::SetDeletedContext(const TContexts& Contexts, const TOrvContext* Deleted) {
    setWindowTitle(LngStr(QStringLiteral("Delete context")) + QLatin1Char(' ') +
                   (Deleted ? Deleted->GetName() : QString()));
    // Rows map back by position: two contexts may look alike.
    Offered = ReplacementContexts(Contexts, Deleted);
    cboxContext->clear();
    for (const TOrvContext* context : Offered)
        cboxContext->addItem(context->GetComboHtmlText());
    cboxContext->setCurrentIndex(Offered.empty() ? -1 : 0);
    btnDelete->setEnabled(!Offered.empty());
}

// Reset first, so a choice from an earlier run is not returned after Cancel.
TOrvContext* TfrmDeleteContext::Execute() {
    ReplaceContext = nullptr;
    TDialogService::Instance().RunModal(this, [this] { return exec(); });
    return ReplaceContext;
}

// The range check covers -1 (no current row). When it fails, the dialog stays open and nothing is
// stored.
void TfrmDeleteContext::DeleteClicked() {
    const int row = cboxContext->currentIndex();
    if (row < 0 || row >= int(Offered.size()))
        return;
    ReplaceContext = Offered[size_t(row)];
    accept();
}
