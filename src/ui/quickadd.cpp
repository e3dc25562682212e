/*
 * Builds the quick-add window, whose frame asks only for a title and a close button: a toolbar
 * with Save, Close and Help, a plain-text box and a markup status line. Every edit and every caret
 * move redraws the status line from the box's lines and the caret's line. Save splits the text,
 * hands the lines to the item actions in one call and closes with accept; Close rejects, so
 * nothing typed is kept.
 */
#include "ui/quickadd.h"

#include "i18n/languagesengine.h"
#include "model/quickaddlines.h"
#include "storage/config.h"
#include "ui/core.h"
#include "views/itemactions.h"
#include "views/quickaddpreview.h"
#include "widgets/markuplabel.h"
#include "widgets/themeicon.h"
#include "widgets/visualstyles.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

TfrmQuickAdd::TfrmQuickAdd(TCore* AModules, QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Modules(AModules) {
    setObjectName(QStringLiteral("frmQuickAdd"));
    setWindowTitle(LngStr(QStringLiteral("Quick add")));
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("AdvToolBar1"));
    toolBar->setIconSize(QSize(24, 24));
    const auto button = [this, toolBar](const char* Name, const char* Theme,
                                        QStyle::StandardPixmap Fallback, const QString& Hint) {
        return AddNamedToolAction(toolBar, Name, ThemeIcon(this, Theme, Fallback), Hint);
    };
    btnSave = button("btnSave", "document-save", QStyle::SP_DialogSaveButton,
                     LngStr(QStringLiteral("Save")));
    btnSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    btnClose = button("btnClose", "window-close", QStyle::SP_DialogCloseButton,
                      LngStr(QStringLiteral("Close")));
    btnHelp = button("btnHelp", "help-contents", QStyle::SP_DialogHelpButton,
                     LngStr(QStringLiteral("Help")));
    btnHelp->setShortcut(QKeySequence(Qt::Key_F1));
    memItems = new QPlainTextEdit(this);
    memItems->setObjectName(QStringLiteral("memItems"));
    // Tab moves the focus instead of typing a tab character into the lines.
    memItems->setTabChangesFocus(true);
    sbStatusBar = new TMarkupLabel(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(toolBar);
    layout->addWidget(memItems, 1);
    layout->addWidget(sbStatusBar);
    sbStatusBar->setContentsMargins(4, 0, 4, 2);

    connect(btnSave, &QAction::triggered, this, &TfrmQuickAdd::SaveClick);
    connect(btnClose, &QAction::triggered, this, &QDialog::reject);
    connect(btnHelp, &QAction::triggered, this,
            [this] { Modules->Help(QStringLiteral("QuickAdd")); });
    connect(memItems, &QPlainTextEdit::textChanged, this, &TfrmQuickAdd::UpdatePreview);
    // The caret can move to another line without any text change, so both signals refresh the
    // preview.
    connect(memItems, &QPlainTextEdit::cursorPositionChanged, this, &TfrmQuickAdd::UpdatePreview);

    ApplyVisualStyle(this, Modules->GetConfig()->GetStyle());
    resize(459, 292);
    memItems->setFocus();
    // Shows the preview for the empty box at once, before the first key.
    UpdatePreview();
}

void TfrmQuickAdd::SaveClick() {
    // One step files every line; an empty box files nothing and changes nothing.
    const QStringList lines = SplitQuickAddText(memItems->toPlainText());
    if (!lines.isEmpty())
        Modules->GetItemActions()->FileQuickAdd(lines);
    // Closes with accept in every case, even when nothing was filed.
    accept();
}

void TfrmQuickAdd::UpdatePreview() {
    // Splitting on each newline keeps empty lines, so the list index matches the caret's block
    // number: a caret on the third line has blockNumber 2 and picks lines[2].
    const QStringList lines = memItems->toPlainText().split(QLatin1Char('\n'));
    sbStatusBar->SetMarkup(
        QuickAddPreview(lines, memItems->textCursor().blockNumber(), *Modules->GetIcons()));
}
