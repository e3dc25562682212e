/*
 * Builds the find dialog. FindClick copies the line edit's text and the check box into Value and
 * InNotes before accepting. Because of this, the getters change only when Find is pressed, and
 * Cancel or the close box leaves them as they were.
 */
#include "ui/finddialog.h"

#include "i18n/languagesengine.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmFind::TfrmFind(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(LngStr(QStringLiteral("Find")));
    labSearchedString = new QLabel(LngStr(QStringLiteral("Find text")), this);
    edSearchedString = new QLineEdit(this);
    edSearchedString->setObjectName(QStringLiteral("edSearchedString"));
    labSearchedString->setBuddy(edSearchedString);
    btnFind = new QPushButton(LngStr(QStringLiteral("Find")), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnFind->setDefault(true); // Enter anywhere in the dialog
    chkIncludingNotes = new QCheckBox(LngStr(QStringLiteral("Including notes")), this);
    chkIncludingNotes->setObjectName(QStringLiteral("chkIncludingNotes"));

    auto* grid = new QGridLayout(this);
    // The label and check box span both columns, and the edit shares row 1 with Find. Only column
    // 0 stretches, so widening the window widens just the edit.
    grid->addWidget(labSearchedString, 0, 0, 1, 2);
    grid->addWidget(edSearchedString, 1, 0);
    grid->addWidget(btnFind, 1, 1);
    grid->addWidget(chkIncludingNotes, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    connect(btnFind, &QPushButton::clicked, this, &TfrmFind::FindClick);

    // As wide as designed or wider, never higher or lower than its contents.
    const QSize designed = sizeHint().expandedTo(QSize(332, 0));
    resize(designed);
    setMinimumWidth(designed.width());
    setFixedHeight(designed.height());
    // Focus starts in the edit, so typing goes straight into the search text.
    edSearchedString->setFocus();
}

void TfrmFind::FindClick() {
    Value = edSearchedString->text();
    InNotes = chkIncludingNotes->isChecked();
    accept();
}
