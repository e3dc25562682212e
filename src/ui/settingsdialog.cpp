/*
 * Builds the settings window with a contexts page and an environment page, and ties them to the
 * config and the document. Context changes go through TContextEdits; TContextEditor edits the
 * fields of the chosen context and TContextListView fills lvContexts, both through the shared
 * TContextRows, and ActiveContext is the context the handlers work on. Environment values are read
 * from the config on each show and written back only by Save. A scheme chosen in the combo is
 * applied at once to this window and, through ApplyMainStyle, to the main one; Close and Escape
 * put the opening scheme back.
 */
#include "ui/settingsdialog.h"

#include "i18n/languagesengine.h"
#include "model/contextcommands.h"
#include "model/contexts.h"
#include "model/document.h"
#include "model/icontype.h"
#include "model/tasks.h"
#include "platform/dialogservice.h"
#include "storage/config.h"
#include "ui/contexteditor.h"
#include "ui/core.h"
#include "ui/deletecontextdialog.h"
#include "ui/formsettings.h"
#include "widgets/contextrows.h"
#include "widgets/markupcombobox.h"
#include "widgets/markuplabel.h"
#include "widgets/themeicon.h"
#include "widgets/visualstyles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// An icon-only button of the dialog's tool rows, reachable by Tab too.
QToolButton* addToolButton(QWidget* Parent, QLayout* Layout, const char* Name,
                           const char* ThemeIcon, QStyle::StandardPixmap Fallback, int Size) {
    auto* button = new QToolButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setIcon(::ThemeIcon(Parent, ThemeIcon, Fallback));
    // A 40-pixel button holds a 30-pixel icon.
    button->setIconSize(QSize(Size * 3 / 4, Size * 3 / 4));
    button->setFixedSize(Size, Size);
    button->setAutoRaise(true);
    // StrongFocus puts the auto-raised buttons into the Tab order.
    button->setFocusPolicy(Qt::StrongFocus);
    Layout->addWidget(button);
    return button;
}

// A report-view list with one column "Name".
QTreeWidget* addContextList(QWidget* Parent, const char* Name) {
    auto* list = new QTreeWidget(Parent);
    list->setObjectName(QString::fromLatin1(Name));
    list->setColumnCount(1);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->header()->setStretchLastSection(true);
    list->header()->setMinimumSectionSize(200);
    ShowContextRowIcons(list);
    return list;
}

QCheckBox* addCheckBox(QWidget* Parent, QBoxLayout* Layout, const char* Name) {
    auto* box = new QCheckBox(Parent);
    box->setObjectName(QString::fromLatin1(Name));
    Layout->addWidget(box);
    return box;
}

} // namespace

TfrmSettings::TfrmSettings(TCore* AModules, std::function<void()> AApplyMainStyle, QWidget* Parent)
    : QDialog(Parent), Modules(AModules), ApplyMainStyle(std::move(AApplyMainStyle)),
      Edits(std::make_unique<TContextEdits>(AModules->GetDocument())),
      Rows(std::make_unique<TContextRows>(AModules->GetContexts())) {
    setObjectName(QStringLiteral("frmSettings"));
    // Taken before anything can change the style, so CloseClicked can restore it.
    OriginalStyleNo = Modules->GetConfig()->GetStyleNo();
    BuildControls();
    ApplyStyle();
    // Created after BuildControls, since it is handed the edit controls, and before ApplyLanguage,
    // which relabels the editor too.
    ContextEditor = std::make_unique<TContextEditor>(
        Modules->GetContexts(), Modules->GetSubContexts(), Rows.get(), Edits.get());
    ContextEditor->AssignControls(edContextName, edContextParameter, labContextParameter,
                                  cboxContextType, lvSubContexts);
    ApplyLanguage();
    ContextListView = std::make_unique<TContextListView>(Modules->GetContexts(), Rows.get());
    // Refresh fills lvContexts; the first row is chosen later, in showEvent.
    ContextListView->AssignComponents(lvContexts);
    ContextListView->Refresh();
    // The file may be read again while the dialog is open (another program saved it): its
    // contexts are new ones, and the lists show them.
    connect(Modules->GetDocument(), &TDocument::Reset, this, [this] {
        // Pointers to contexts from before the reload are dropped first, so no handler touches
        // them.
        ActiveContext = nullptr;
        ContextEditor->SetActiveContext(nullptr);
        // After done the list view is gone, and the lists are left as they are.
        if (ContextListView) {
            ContextListView->Refresh();
            SelectFirstContext();
        }
    });
}

TfrmSettings::~TfrmSettings() {
    // The rows go with the dialog: the editor first, then the index of rows.
    ContextEditor.reset();
    ContextListView.reset();
    Rows.reset();
}

void TfrmSettings::BuildControls() {
    resize(573, 504);
    setMinimumSize(500, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* toolRow = new QHBoxLayout;
    toolRow->setContentsMargins(6, 6, 6, 6);
    btnSave =
        addToolButton(this, toolRow, "btnSave", "document-save", QStyle::SP_DialogSaveButton, 40);
    // Ctrl+S works anywhere in the window as the button's shortcut.
    btnSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    btnClose =
        addToolButton(this, toolRow, "btnClose", "window-close", QStyle::SP_DialogCloseButton, 40);
    toolRow->addStretch(1);
    layout->addLayout(toolRow);
    connect(btnSave, &QToolButton::clicked, this, &TfrmSettings::SaveClicked);
    connect(btnClose, &QToolButton::clicked, this, &TfrmSettings::CloseClicked);

    pgrSettings = new QTabWidget(this);
    pgrSettings->setObjectName(QStringLiteral("pgrSettings"));
    pgContexts = BuildContextsPage();
    pgEnvironment = BuildEnvironmentPage();
    // The tab captions are set in ApplyLanguage, looked up by page, not by index.
    pgrSettings->addTab(pgContexts, QString());
    pgrSettings->addTab(pgEnvironment, QString());
    layout->addWidget(pgrSettings, 1);
    // The Quick add hint shows only on the environment page, so switching tabs recomputes it.
    connect(pgrSettings, &QTabWidget::currentChanged, this, &TfrmSettings::AdjustStatusBar);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    sbStatusBar = new TMarkupLabel(bar);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setWordWrap(false);
    bar->addWidget(sbStatusBar, 1);
    layout->addWidget(bar);
}

QWidget* TfrmSettings::BuildContextsPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pgContexts"));
    auto* layout = new QVBoxLayout(page);
    auto* toolRow = new QHBoxLayout;
    btnAddContext = addToolButton(page, toolRow, "btnAddContext", "list-add",
                                  QStyle::SP_FileDialogNewFolder, 40);
    btnDeleteContext =
        addToolButton(page, toolRow, "btnDeleteContext", "list-remove", QStyle::SP_TrashIcon, 40);
    toolRow->addStretch(1);
    layout->addLayout(toolRow);
    connect(btnAddContext, &QToolButton::clicked, this, &TfrmSettings::AddContextClicked);
    connect(btnDeleteContext, &QToolButton::clicked, this, &TfrmSettings::DeleteContextClicked);

    auto* body = new QHBoxLayout;
    lvContexts = addContextList(page, "lvContexts");
    // These triggers allow renaming a row in place; the edited text then reaches ContextRowRenamed
    // through itemChanged.
    lvContexts->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::SelectedClicked |
                                QAbstractItemView::DoubleClicked);
    body->addWidget(lvContexts, 1);
    // The lambda drops the previous-row argument of currentItemChanged.
    connect(lvContexts, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* Row) { ContextRowChanged(Row); });
    connect(lvContexts, &QTreeWidget::itemChanged, this, &TfrmSettings::ContextRowRenamed);
    // Ins and Del on the list add and delete, as the buttons do.
    const std::pair<Qt::Key, void (TfrmSettings::*)()> keys[] = {
        {Qt::Key_Insert, &TfrmSettings::AddContextClicked},
        {Qt::Key_Delete, &TfrmSettings::DeleteContextClicked}};
    for (const auto& [key, handler] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), lvContexts);
        // WidgetShortcut limits Ins and Del to the list having focus, so Del in a name field still
        // deletes text.
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, handler);
    }

    auto* editor = new QVBoxLayout;
    labContextType = new QLabel(page);
    labContextType->setObjectName(QStringLiteral("labContextType"));
    cboxContextType = new TMarkupComboBox(page);
    cboxContextType->setObjectName(QStringLiteral("cboxContextType"));
    labContextType->setBuddy(cboxContextType);
    labContextName = new QLabel(page);
    labContextName->setObjectName(QStringLiteral("labContextName"));
    edContextName = new QLineEdit(page);
    edContextName->setObjectName(QStringLiteral("edContextName"));
    labContextName->setBuddy(edContextName);
    labContextParameter = new QLabel(page);
    labContextParameter->setObjectName(QStringLiteral("labContextParameter"));
    edContextParameter = new QLineEdit(page);
    edContextParameter->setObjectName(QStringLiteral("edContextParameter"));
    labContextParameter->setBuddy(edContextParameter);
    labSubContexts = new QLabel(page);
    labSubContexts->setObjectName(QStringLiteral("labSubContexts"));
    lvSubContexts = addContextList(page, "lvSubContexts");
    labSubContexts->setBuddy(lvSubContexts);
    // Top to bottom: type, name, parameter and the included-contexts list, which takes the spare
    // height.
    for (QWidget* w : std::initializer_list<QWidget*>{
             labContextType, cboxContextType, labContextName, edContextName, labContextParameter,
             edContextParameter, labSubContexts})
        editor->addWidget(w);
    editor->addWidget(lvSubContexts, 1);
    body->addLayout(editor, 1);
    layout->addLayout(body, 1);
    return page;
}

QWidget* TfrmSettings::BuildEnvironmentPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pgEnvironment"));
    auto* layout = new QVBoxLayout(page);
    chkShowOutlineIcons = addCheckBox(page, layout, "chkShowOutlineIcons");
    chkShowDueDatesInOutline = addCheckBox(page, layout, "chkShowDueDatesInOutline");
    chkShowPriorityScore = addCheckBox(page, layout, "chkShowPriorityScore");
    chkShowToolbarButtonCaptions = addCheckBox(page, layout, "chkShowToolbarButtonCaptions");
    chkShowTabIcons = addCheckBox(page, layout, "chkShowTabIcons");
    chkShowCountInTagCloud = addCheckBox(page, layout, "chkShowCountInTagCloud");

    auto* styleRow = new QHBoxLayout;
    labStyle = new QLabel(page);
    labStyle->setObjectName(QStringLiteral("labStyle"));
    cboxStyle = new QComboBox(page);
    cboxStyle->setObjectName(QStringLiteral("cboxStyle"));
    // One row per visual style in enum order; the row number is used as the style number both in
    // LoadEnvironment and in StyleChosen.
    for (int no = vsOffice2007Luna; no <= vsWindowsXP; ++no)
        cboxStyle->addItem(SchemeName(TVisualStyle(no)));
    labStyle->setBuddy(cboxStyle);
    styleRow->addWidget(labStyle);
    styleRow->addWidget(cboxStyle);
    styleRow->addStretch(1);
    layout->addLayout(styleRow);
    connect(cboxStyle, &QComboBox::currentIndexChanged, this, &TfrmSettings::StyleChosen);

    chkAutoSubItemType = addCheckBox(page, layout, "chkAutoSubItemType");
    chkUseQuickAdd = addCheckBox(page, layout, "chkUseQuickAdd");
    chkDataAutoSave = addCheckBox(page, layout, "chkDataAutoSave");
    auto* backupRow = new QHBoxLayout;
    chkDataAutoBackup = addCheckBox(page, backupRow, "chkDataAutoBackup");
    spinBackupsCount = new QSpinBox(page);
    spinBackupsCount->setObjectName(QStringLiteral("spinBackupsCount"));
    // Between 1 and 10 backup files.
    spinBackupsCount->setRange(1, 10);
    backupRow->addWidget(spinBackupsCount);
    labBackupFiles = new QLabel(page);
    labBackupFiles->setObjectName(QStringLiteral("labBackupFiles"));
    labBackupFiles->setBuddy(spinBackupsCount);
    backupRow->addWidget(labBackupFiles);
    backupRow->addStretch(1);
    layout->addLayout(backupRow);
    chkAutoUpdateCheck = addCheckBox(page, layout, "chkAutoUpdateCheck");
    layout->addStretch(1);
    // clicked fires only on user clicks, so setChecked in LoadEnvironment does not call
    // AdjustControls; showEvent calls it itself.
    for (QCheckBox* box : {chkDataAutoBackup, chkAutoUpdateCheck})
        connect(box, &QCheckBox::clicked, this, &TfrmSettings::AdjustControls);
    return page;
}

int TfrmSettings::Execute() {
    // The modal run goes through the dialog service, which returns the result of exec.
    return TDialogService::Instance().RunModal(this, [this] { return exec(); });
}

void TfrmSettings::ApplyStyle() {
    ApplyVisualStyle(this, Modules->GetConfig()->GetStyle());
}

void TfrmSettings::ApplyLanguage() {
    // Each text is fetched in the current language on every call, so calling this again relabels
    // the whole window.
    const auto lng = [](const char* Key) { return LngStr(QString::fromLatin1(Key)); };
    setWindowTitle(lng("Settings"));
    btnSave->setToolTip(lng("Save"));
    btnClose->setToolTip(lng("Close"));
    // The key names are appended as literal text to the translated hints.
    btnAddContext->setToolTip(lng("NewContext") + QStringLiteral(" (Ins)"));
    btnDeleteContext->setToolTip(lng("Delete context") + QStringLiteral(" (Del)"));
    pgrSettings->setTabText(pgrSettings->indexOf(pgContexts), lng("Contexts"));
    pgrSettings->setTabText(pgrSettings->indexOf(pgEnvironment), lng("Environment"));
    for (QTreeWidget* list : {lvContexts, lvSubContexts})
        list->setHeaderLabels({lng("Name")});
    labContextType->setText(lng("Type"));
    labContextName->setText(lng("Context name"));
    labSubContexts->setText(lng("Included contexts"));
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {chkShowOutlineIcons, "Show item icons"},
        {chkShowDueDatesInOutline, "Show dates in Outline"},
        {chkShowPriorityScore, "Show priority score"},
        {chkShowToolbarButtonCaptions, "Show caption on toolbar buttons"},
        {chkShowTabIcons, "Show tab icons"},
        {chkShowCountInTagCloud, "Show tag counters in the cloud"},
        {chkAutoSubItemType, "Automatically set new subitem type"},
        {chkUseQuickAdd, "Use Quick add"},
        {chkDataAutoSave, "Automatically save changes every 5 minutes"},
        {chkDataAutoBackup, "Automatically create"},
        {chkAutoUpdateCheck, "Check for update on startup"}};
    for (const auto& [box, key] : boxes)
        box->setText(lng(key));
    labStyle->setText(lng("Style"));
    labBackupFiles->setText(lng("backup files"));
    if (ContextEditor)
        ContextEditor->ApplyLanguage();
    // Ends by redoing the status bar, whose hint is translated text too.
    AdjustStatusBar();
}

void TfrmSettings::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // A spontaneous show, such as restoring a minimized window, keeps the user's unsaved choices;
    // only a show started by the program reloads them.
    if (Event->spontaneous())
        return;
    // Read from the config under the key Settings; done saves them back under the same key.
    LoadFormSettings(*Modules->GetConfig(), QStringLiteral("Settings"), this);
    // Each opening starts on the contexts page; the check boxes must be loaded before
    // AdjustControls reads them.
    pgrSettings->setCurrentWidget(pgContexts);
    ApplyLanguage();
    LoadEnvironment();
    AdjustControls();
    SelectFirstContext();
}

void TfrmSettings::LoadEnvironment() {
    const TConfig* config = Modules->GetConfig();
    // Loading stops StyleChosen from writing and applying a scheme that is only being shown.
    Loading = true;
    cboxStyle->setCurrentIndex(int(config->GetStyle()));
    Loading = false;
    const std::pair<QCheckBox*, bool> boxes[] = {
        {chkShowOutlineIcons, config->GetShowOutlineIcons()},
        {chkShowDueDatesInOutline, config->GetShowDueDatesInOutline()},
        {chkShowPriorityScore, config->GetShowPriorityScore()},
        {chkShowToolbarButtonCaptions, config->GetShowToolBarButtonCaptions()},
        {chkShowTabIcons, config->GetShowTabIcons()},
        {chkShowCountInTagCloud, config->GetShowCountInTagCloud()},
        {chkAutoSubItemType, config->GetAutoTypeForSubItems()},
        {chkUseQuickAdd, config->UseQuickAdd},
        {chkDataAutoSave, config->GetAutoSave()},
        {chkDataAutoBackup, config->GetAutoBackup()},
        {chkAutoUpdateCheck, config->GetAutoCheckUpdate()}};
    for (const auto& [box, value] : boxes)
        box->setChecked(value);
    // A count outside the spinner's range shows at its nearest end.
    spinBackupsCount->setValue(config->GetBackupsCount());
}

void TfrmSettings::AdjustControls() {
    // The backup count is editable only while automatic backups are on.
    spinBackupsCount->setEnabled(chkDataAutoBackup->isChecked());
    const TTasks* tasks = Modules->GetTasks();
    // Quick add can be turned off only while ChildsCount(inbox, true) is zero; with no Inbox, the
    // check box keeps its enabled state.
    if (const TTask* inbox = tasks->GetInbox())
        chkUseQuickAdd->setEnabled(tasks->ChildsCount(inbox, true) == 0);
    // A disabled box is forced on, so Save stores Quick add as on while the Inbox has items.
    if (!chkUseQuickAdd->isEnabled())
        chkUseQuickAdd->setChecked(true);
    AdjustStatusBar();
}

void TfrmSettings::AdjustStatusBar() {
    QString text;
    // The hint appears only when the box is locked and the environment page is open, otherwise the
    // empty text clears the bar; the message is HTML-escaped because the label renders markup,
    // with the help icon's code in front.
    if (chkUseQuickAdd && !chkUseQuickAdd->isEnabled() &&
        pgrSettings->currentWidget() == pgEnvironment)
        text = IconHtmlCode(icHelp) + QLatin1Char(' ') +
               LngStr(QStringLiteral("Quick add can't be disabled because Inbox is not empty."))
                   .toHtmlEscaped();
    sbStatusBar->SetMarkup(text);
}

void TfrmSettings::StyleChosen(int Row) {
    // Row is -1 when the combo has no current item.
    if (Loading || Row < 0)
        return;
    // The choice goes into the config at once; Save does not read the combo again, and Close
    // undoes it.
    Modules->GetConfig()->SetStyleNo(Row);
    ApplyStyle();
    if (ApplyMainStyle)
        ApplyMainStyle();
}

void TfrmSettings::SaveClicked() {
    TConfig* config = Modules->GetConfig();
    // Only Save copies the check boxes and the backup count into the config and writes the INI
    // file; Close, Escape and the close box leave them unchanged.
    config->SetShowOutlineIcons(chkShowOutlineIcons->isChecked());
    config->SetShowTabIcons(chkShowTabIcons->isChecked());
    config->SetShowPriorityScore(chkShowPriorityScore->isChecked());
    config->SetAutoSave(chkDataAutoSave->isChecked());
    config->SetShowToolBarButtonCaptions(chkShowToolbarButtonCaptions->isChecked());
    config->SetAutoTypeForSubItems(chkAutoSubItemType->isChecked());
    config->SetAutoBackup(chkDataAutoBackup->isChecked());
    config->SetBackupsCount(spinBackupsCount->value());
    config->SetShowDueDatesInOutline(chkShowDueDatesInOutline->isChecked());
    config->SetShowCountInTagCloud(chkShowCountInTagCloud->isChecked());
    config->SetAutoCheckUpdate(chkAutoUpdateCheck->isChecked());
    // UseQuickAdd is a plain field of the config, set without a setter.
    config->UseQuickAdd = chkUseQuickAdd->isChecked();
    config->WriteToIni();
    accept();
}

void TfrmSettings::CloseClicked() {
    // The scheme the program had when the dialog opened comes back.
    Modules->GetConfig()->SetStyleNo(OriginalStyleNo);
    // This window is not restyled, as it closes right after.
    if (ApplyMainStyle)
        ApplyMainStyle();
    reject();
}

void TfrmSettings::keyPressEvent(QKeyEvent* Event) {
    // Escape means Close; the window's close box keeps the chosen scheme.
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        // An in-place rename takes Escape itself; here it only reaches the dialog.
        CloseClicked();
        return;
    }
    // Any other key, and Escape with modifiers, gets the default dialog handling.
    QDialog::keyPressEvent(Event);
}

void TfrmSettings::done(int Result) {
    // Saved on every close, whatever the result.
    SaveFormSettings(*Modules->GetConfig(), QStringLiteral("Settings"), this);
    ContextListView.reset(); // its later notifications are ignored
    QDialog::done(Result);
}

void TfrmSettings::SelectFirstContext() {
    // An empty list, or a list view already reset by done, leaves nothing chosen and Delete
    // disabled.
    if (!ContextListView || lvContexts->topLevelItemCount() == 0) {
        ActiveContext = nullptr;
        ContextEditor->SetActiveContext(nullptr);
        btnDeleteContext->setEnabled(false);
        return;
    }
    // setCurrentItem emits currentItemChanged only when the row changes, so a first row that is
    // already current is handled directly.
    if (lvContexts->currentItem() == lvContexts->topLevelItem(0))
        ContextRowChanged(lvContexts->topLevelItem(0));
    else
        lvContexts->setCurrentItem(lvContexts->topLevelItem(0));
}

void TfrmSettings::ContextRowChanged(QTreeWidgetItem* Row) {
    // Row changes made while the list view refreshes itself are ignored; the caller picks a row
    // afterwards.
    if (!ContextListView || ContextListView->GetIsUpdating())
        return;
    // No row, or a row without a context, clears the editor.
    ActiveContext = Row ? Rows->GetContext(Row) : nullptr;
    ContextEditor->SetActiveContext(ActiveContext);
    // Delete is enabled exactly when a context is chosen.
    btnDeleteContext->setEnabled(ActiveContext);
}

void TfrmSettings::ContextRowRenamed(QTreeWidgetItem* Row) {
    if (!ContextListView || ContextListView->GetIsUpdating())
        return;
    TOrvContext* context = Rows->GetContext(Row);
    // Showing a new name or icon changes the row too; only a text the context lacks is an
    // edit of the user.
    if (!context || Row->text(0) == context->GetName())
        return;
    // Only the name differs from the context's present values.
    TContextValues values = TContextValues::Of(*context);
    values.Name = Row->text(0);
    Edits->EditContext(context, values, ContextEditor->NewSession());
    // The renamed context becomes the active one, and the editor shows its new name.
    ActiveContext = context;
    ContextEditor->SetActiveContext(context);
}

void TfrmSettings::AddContextClicked() {
    // AddContext returns the new context; the list is refreshed before Select so that the new row
    // exists.
    ActiveContext = Edits->AddContext();
    ContextEditor->SetActiveContext(ActiveContext);
    ContextListView->Refresh();
    ContextListView->Select(ActiveContext);
    btnDeleteContext->setEnabled(ActiveContext);
    // The user types the name at once, over the proposed one.
    edContextName->setFocus();
    // Selecting the text makes the first keystroke replace the proposed name.
    edContextName->selectAll();
}

void TfrmSettings::DeleteContextClicked() {
    if (!ActiveContext)
        return;
    TfrmDeleteContext dialog(this);
    ApplyVisualStyle(&dialog, Modules->GetConfig()->GetStyle());
    dialog.SetDeletedContext(*Modules->GetContexts(), ActiveContext);
    // The user picks the context that takes the place of the deleted one; no replacement means
    // cancel, and nothing changes.
    TOrvContext* replacement = dialog.Execute();
    if (!replacement)
        return;
    TOrvContext* deleted = ActiveContext;
    // The editor lets go of the context before it is deleted.
    ActiveContext = nullptr;
    ContextEditor->SetActiveContext(nullptr);
    Edits->DeleteContext(deleted, replacement);
    // Then the list is rebuilt without it, and the first remaining context is chosen.
    ContextListView->Refresh();
    SelectFirstContext();
}
