#include "ui/mainform.h"

#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "model/document.h"
#include "model/guid.h"
#include "model/icontype.h"
#include "model/tags.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/appinfo.h"
#include "platform/appstatus.h"
#include "platform/debuglog.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "ui/datafilewatcher.h"
#include "ui/debugmemo.h"
#include "ui/filedialogs.h"
#include "ui/formsettings.h"
#include "ui/globalhotkey.h"
#include "ui/settingsdialog.h"
#include "ui/splashscreen.h"
#include "ui/taskeditor.h"
#include "ui/updateform.h"
#include "views/iconprovider.h"
#include "views/itemactions.h"
#include "views/listrows.h"
#include "views/listviews.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "views/plannerview.h"
#include "views/statsview.h"
#include "views/tagcloud.h"
#include "views/todoview.h"
#include "widgets/dayplanner.h"
#include "widgets/listviewbinding.h"
#include "widgets/markupcombobox.h"
#include "widgets/markuplabel.h"
#include "widgets/markuptreelist.h"
#include "widgets/markuptreeview.h"
#include "widgets/outlinebinding.h"
#include "widgets/pagebindings.h"
#include "widgets/pager.h"
#include "widgets/plannerbinding.h"
#include "widgets/projectsfilterbinding.h"
#include "widgets/themeicon.h"
#include "widgets/todooptionsbinding.h"
#include "widgets/visualstyles.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

TfrmMainForm::TfrmMainForm(const TStartOptions& StartOptions, QWidget* Parent)
    : QMainWindow(Parent), Options(StartOptions) {
    setObjectName(QStringLiteral("frmMainForm"));
    BuildControls();

    // Start-up: the core and its modules, then binding them to this window's controls.
    Modules = std::make_unique<TCore>();
    if (Options.ShowSplash) {
        SplashScreen = std::make_unique<TfrmSplashScreen>();
        // Destroyed once it has hidden itself; later, from the event loop, since it reports
        // from inside its own timer.
        connect(SplashScreen.get(), &TfrmSplashScreen::Finished, this, [this] {
            if (SplashScreen)
                SplashScreen.release()->deleteLater();
        });
        SplashScreen->show();
    }
    Modules->InitializeModules(Options.IniPath);
    // The title and the Save commands follow the data file's state.
    Modules->GetDataFile()->SetStateChangedHandler([this] { AdjustControls(); });
    FileWatcher = std::make_unique<TDataFileWatcher>(Modules->GetDataFile(),
                                                     [this] { return ReloadChangedDataFile(); });
    if (SplashScreen)
        SplashScreen->RegisterStatusListener();
    BindDebugMemo(*Modules->GetDebug(), memDebug);
    OutlineBinding = std::make_unique<TOutlineBinding>(Modules->GetOutline(), treeOutline);
    BindViews();
    TaskEditor = std::make_unique<TTaskEditor>(Modules.get(), pgrDetails, pgDebug);
    TaskEditor->SetHelpHintHandler([this](const QString& Hint) { SetHelpHint(Hint); });
    TaskEditor->SetShowParentHandler([this](TTask* Parent) {
        SwitchToOutline();
        SetActiveTask(Parent);
    });
    BindUndoStack();
    connect(treeOutline->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmMainForm::OnOutlineCurrentChanged);
    // Expand and Collapse follow the active item's row, opened or closed by any means.
    connect(treeOutline, &QTreeView::expanded, this, &TfrmMainForm::UpdateItemCommands);
    connect(treeOutline, &QTreeView::collapsed, this, &TfrmMainForm::UpdateItemCommands);
    Modules->GetStatusProvider()->RegisterListener(
        new TAppStatusListener([this] { OnStatusUpdate(); }));
    InitLanguageMenu();
    if (const QString why = Modules->GetConfig()->GetReadError(); !why.isEmpty())
        Modules->ErrorMessage(
            Modules->LngStr(QStringLiteral("The settings file cannot be read; the default "
                                           "settings apply and the file is left as it is")),
            Modules->GetConfig()->GetIniFileName() + QStringLiteral(": ") + why);
    ApplyStyle();
    ApplyLanguage();
    chkToDoSubContexts->setChecked(Modules->GetConfig()->GetToDoIncludedSubContexts());
    Modules->GetDataFile()->AssignAfterStartApp(Options.PositionalArgs);
    ReloadData();
    AdjustControls();
    Modules->Log(QStringLiteral("Application started"));
    HotKey = std::make_unique<TGlobalHotKey>();
    connect(HotKey.get(), &TGlobalHotKey::Activated, this, &TfrmMainForm::QuickAddCommand);
    HotKey->Register();
    if (!Modules->GetConfig()->GetShowDebug())
        pgrDetails->removeTab(pgrDetails->indexOf(pgDebug));
}

TfrmMainForm::~TfrmMainForm() {
    SplashScreen.reset(); // still there only when the window was never shown, or just shown
    // The modules outlive this body; nothing they do while going may reach the window.
    Modules->GetDataFile()->SetStateChangedHandler({});
}

void TfrmMainForm::BuildControls() {
    resize(929, 840);
    setMinimumHeight(550);

    MainToolBar = addToolBar(QString());
    MainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    MainToolBar->setMovable(false);

    Body = new QSplitter(Qt::Horizontal, this);
    Body->setObjectName(QStringLiteral("Body"));
    pnlLists = new QWidget(Body);
    pnlLists->setObjectName(QStringLiteral("pnlLists"));
    // At least as wide as the controls above the lists need, so that nothing overlaps.
    pnlLists->setMinimumHeight(300);
    auto* listsLayout = new QVBoxLayout(pnlLists);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    pgrLists = new TPager(pnlLists);
    pgrLists->setObjectName(QStringLiteral("pgrLists"));
    listsLayout->addWidget(pgrLists);
    pgOutline = new QWidget(pgrLists);
    pgOutline->setObjectName(QStringLiteral("pgOutline"));
    auto* outlineLayout = new QVBoxLayout(pgOutline);
    treeOutline = new TMarkupTreeView(pgOutline);
    treeOutline->setObjectName(QStringLiteral("treeOutline"));
    outlineLayout->addWidget(treeOutline);
    SetPageTabIcon(pgOutline, 17);
    pgrLists->addTab(pgOutline, QString());
    BuildListPages();

    pgrDetails = new TPager(Body);
    pgrDetails->setObjectName(QStringLiteral("pgrDetails"));
    pgrDetails->setMinimumWidth(490);
    pgrDetails->setMaximumWidth(641);
    pgDebug = new QWidget(pgrDetails);
    pgDebug->setObjectName(QStringLiteral("pgDebug"));
    auto* debugLayout = new QVBoxLayout(pgDebug);
    memDebug = new QPlainTextEdit(pgDebug);
    memDebug->setObjectName(QStringLiteral("memDebug"));
    memDebug->setReadOnly(true);
    memDebug->setLineWrapMode(QPlainTextEdit::NoWrap);
    debugLayout->addWidget(memDebug);
    pgrDetails->addTab(pgDebug, QStringLiteral("Debug"));

    pgrLists->installEventFilter(this);
    pgrDetails->installEventFilter(this);
    Body->addWidget(pnlLists);
    Body->addWidget(pgrDetails);
    Body->setStretchFactor(0, 1);
    Body->setStretchFactor(1, 0);
    setCentralWidget(Body);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // Application name and version, the status of the running operation, the help hint.
    for (int i = 0; i < 2; ++i) {
        StatusPanels[i] = new QLabel(bar);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setTextFormat(Qt::PlainText);
        StatusPanels[i]->setMinimumWidth(i == 0 ? 150 : 200);
        bar->addWidget(StatusPanels[i]);
    }
    StatusHint = new TMarkupLabel(bar);
    StatusHint->setObjectName(QStringLiteral("StatusPanel2"));
    StatusHint->setWordWrap(false);
    bar->addWidget(StatusHint, 1);

    mnFile = menuBar()->addMenu(QString());
    mnFile->setObjectName(QStringLiteral("mnFile"));
    mnNewFile = mnFile->addAction(QString(), this, &TfrmMainForm::NewFileCommand);
    mnNewFile->setObjectName(QStringLiteral("mnNewFile"));
    mnOpenFile = mnFile->addAction(QString(), this, &TfrmMainForm::OpenFileCommand);
    mnOpenFile->setObjectName(QStringLiteral("mnOpenFile"));
    mnOpenFile->setShortcut(QKeySequence::Open);
    mnSaveFile = mnFile->addAction(QString(), this, &TfrmMainForm::SaveFileCommand);
    mnSaveFile->setObjectName(QStringLiteral("mnSaveFile"));
    mnSaveFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnSaveFileAs = mnFile->addAction(QString(), this, &TfrmMainForm::SaveFileAsCommand);
    mnSaveFileAs->setObjectName(QStringLiteral("mnSaveFileAs"));
    mnSaveFileAs->setShortcut(QKeySequence::SaveAs);
    mnFile->addSeparator();
    mnPrint = mnFile->addAction(QString(), this, &TfrmMainForm::PrintCommand);
    mnPrint->setObjectName(QStringLiteral("mnPrint"));
    mnPrint->setShortcut(QKeySequence::Print);
    // Our own printer where the desktop's theme has none: the style offers no printer icon.
    mnPrint->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                      QIcon(QStringLiteral(":/icons/toolbar/print.svg"))));
    mnFile->addSeparator();
    mnExit = mnFile->addAction(QString(), this, &QWidget::close);
    mnExit->setObjectName(QStringLiteral("mnExit"));
    mnExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    TimerAutoSave = new QTimer(this);
    TimerAutoSave->setObjectName(QStringLiteral("TimerAutoSave"));
    TimerAutoSave->setInterval(300000);
    connect(TimerAutoSave, &QTimer::timeout, this, &TfrmMainForm::TimerAutoSaveTimer);
    TimerAutoSave->start();
    HelpHintTimer = new QTimer(this);
    HelpHintTimer->setObjectName(QStringLiteral("HelpHintTimer"));
    HelpHintTimer->setInterval(5000);
    connect(HelpHintTimer, &QTimer::timeout, this, &TfrmMainForm::HelpHintTimerTimer);

    // Items: undo and redo of every edit, creating, deleting and moving items, and the
    // outline's expand and collapse commands.
    mnItems = menuBar()->addMenu(QString());
    mnItems->setObjectName(QStringLiteral("mnItems"));
    mnUndo = AddCommand(mnItems, "mnUndo", QKeySequence(Qt::CTRL | Qt::Key_Z), nullptr);
    mnRedo = AddCommand(mnItems, "mnRedo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), nullptr);
    mnRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    mnItems->addSeparator();
    // A new last sibling of the active item, or a new last sub-item; it becomes active.
    mnNewItem = AddCommand(mnItems, "mnNewItem", QKeySequence(Qt::Key_Insert), [this] {
        if (ActiveTask && ActiveTask->GetParent())
            NewItemUnder(ActiveTask->GetParent(), QStringLiteral("New item"));
    });
    mnNewSubitem = AddCommand(mnItems, "mnNewSubitem", QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
        NewItemUnder(ActiveTask ? ActiveTask : Modules->GetTasks()->GetRootTask(),
                     QStringLiteral("New subitem"));
    });
    mnNewSubitem->setIcon(ThemeIcon(this, "document-new", QStyle::SP_FileIcon));
    mnQuickAdd = AddCommand(mnItems, "mnQuickAdd", QKeySequence(Qt::CTRL | Qt::Key_G),
                            [this] { QuickAddCommand(); });
    // The Inbox's icon: quick add files into it.
    mnQuickAdd->setIcon(QIcon(
        QStringLiteral(":/icons/16/%1.svg").arg(IconIndex(icInbox), 2, 10, QLatin1Char('0'))));
    mnItems->addSeparator();
    // The step makes the item after the deleted one active (the document asks for the focus).
    mnDeleteItem =
        AddCommand(mnItems, "mnDeleteItem", QKeySequence(Qt::SHIFT | Qt::Key_Delete), [this] {
            // Undoing the deletion brings back what was typed.
            TaskEditor->CommitPendingEdit();
            Modules->GetItemActions()->Delete(ActiveTask);
        });
    mnDeleteItem->setIcon(ThemeIcon(this, "edit-delete", QStyle::SP_TrashIcon));
    mnItems->addSeparator();
    mnCollapseAll = AddCommand(mnItems, "mnCollapseAll", QKeySequence(Qt::Key_F5),
                               [this] { CollapseAllCommand(); });
    mnExpandAll = AddCommand(mnItems, "mnExpandAll", QKeySequence(Qt::Key_F6),
                             [this] { OutlineBinding->ExpandAll(); });
    mnCollapse = AddCommand(mnItems, "mnCollapse", QKeySequence(Qt::Key_F7), [this] {
        OutlineBinding->Collapse(Modules->GetOutline()->NodeOf(ActiveTask));
    });
    mnExpand = AddCommand(mnItems, "mnExpand", QKeySequence(Qt::Key_F8), [this] {
        OutlineBinding->Expand(Modules->GetOutline()->NodeOf(ActiveTask));
    });
    for (QAction* action : {mnCollapseAll, mnExpandAll, mnCollapse, mnExpand})
        connect(action, &QAction::triggered, this, [this] { UpdateItemCommands(); });
    mnItems->addSeparator();
    mnFind = AddCommand(mnItems, "mnFind", QKeySequence(Qt::CTRL | Qt::Key_F),
                        [this] { FindCommand(); });
    mnFind->setIcon(ThemeIcon(this, "edit-find", QStyle::SP_FileDialogContentsView));
    mnFindAgain = AddCommand(mnItems, "mnFindAgain", QKeySequence(Qt::Key_F3),
                             [this] { FindAgainCommand(); });
    mnItems->addSeparator();
    // Move up and Move down work in every list: the active item moves among its siblings.
    mnMoveTaskUp = AddCommand(mnItems, "mnMoveTaskUp", QKeySequence(Qt::CTRL | Qt::Key_Up),
                              [this] { MoveCommand(true); });
    mnMoveTaskUp->setIcon(ThemeIcon(this, "go-up", QStyle::SP_ArrowUp));
    mnMoveTaskDown = AddCommand(mnItems, "mnMoveTaskDown", QKeySequence(Qt::CTRL | Qt::Key_Down),
                                [this] { MoveCommand(false); });
    mnMoveTaskDown->setIcon(ThemeIcon(this, "go-down", QStyle::SP_ArrowDown));
    mnItems->addSeparator();
    mnClean = AddCommand(mnItems, "mnClean", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), [this] {
        TaskEditor->CommitPendingEdit();
        Modules->GetItemActions()->Clean();
    });
    mnClean->setIcon(ThemeIcon(this, "edit-clear", QStyle::SP_DialogResetButton));

    mnTools = menuBar()->addMenu(QString());
    mnTools->setObjectName(QStringLiteral("mnTools"));
    mnLanguage = mnTools->addMenu(QString());
    mnLanguage->setObjectName(QStringLiteral("mnLanguage"));
    LanguageGroup = new QActionGroup(this);
    mnEnglish = mnLanguage->addAction(QStringLiteral("English"));
    mnEnglish->setObjectName(QStringLiteral("mnEnglish"));
    mnCzech = mnLanguage->addAction(QStringLiteral("Česky"));
    mnCzech->setObjectName(QStringLiteral("mnCzech"));
    for (QAction* a : {mnEnglish, mnCzech}) {
        a->setCheckable(true);
        LanguageGroup->addAction(a);
    }
    connect(mnEnglish, &QAction::triggered, this, [this] { SwitchLanguage(false); });
    connect(mnCzech, &QAction::triggered, this, [this] { SwitchLanguage(true); });
    mnSettings =
        AddCommand(mnTools, "mnSettings", QKeySequence::Preferences, [this] { SettingsCommand(); });
    mnSettings->setIcon(QIcon::fromTheme(QStringLiteral("preferences-system"),
                                         QIcon(QStringLiteral(":/icons/toolbar/settings.svg"))));

    BuildHelpMenu();
    BuildToolBar();
    BuildOutlinePopup();
}

QAction* TfrmMainForm::AddCommand(QMenu* Menu, const char* Name, const QKeySequence& Shortcut,
                                  const std::function<void()>& Handler) {
    QAction* action = Menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(Name));
    if (!Shortcut.isEmpty())
        action->setShortcut(Shortcut);
    if (Handler)
        connect(action, &QAction::triggered, this, Handler);
    return action;
}

void TfrmMainForm::AddToolButton(QAction* Action, const char* Name) {
    if (Action->objectName().isEmpty())
        Action->setObjectName(QString::fromLatin1(Name));
    MainToolBar->addAction(Action);
    QWidget* button = MainToolBar->widgetForAction(Action);
    button->setObjectName(QString::fromLatin1(Name));
    ToolButtons.push_back(qobject_cast<QToolButton*>(button));
}

void TfrmMainForm::BuildToolBar() {
    MainToolBar->setIconSize(QSize(24, 24));
    btnSave =
        new QAction(ThemeIcon(this, "document-save", QStyle::SP_DialogSaveButton), QString(), this);
    connect(btnSave, &QAction::triggered, this, &TfrmMainForm::SaveFileCommand);
    AddToolButton(btnSave, "btnSave");
    AddToolButton(mnPrint, "btnPrint");
    mnSaveFile->setIcon(btnSave->icon());
    // A house: the style's home icon is a folder, which reads as Open.
    btnHome = new QAction(QIcon::fromTheme(QStringLiteral("go-home"),
                                           QIcon(QStringLiteral(":/icons/toolbar/home.svg"))),
                          QString(), this);
    connect(btnHome, &QAction::triggered, this, [this] { CollapseAllCommand(); });
    AddToolButton(btnHome, "btnHome");
    AddToolButton(mnFind, "btnFind");
    MainToolBar->addSeparator();
    // Its own action: the button disappears while quick add is off, the menu item is disabled.
    btnQuickAdd = new QAction(mnQuickAdd->icon(), QString(), this);
    connect(btnQuickAdd, &QAction::triggered, this, [this] { QuickAddCommand(); });
    AddToolButton(btnQuickAdd, "btnQuickAdd");

    // The New button makes a sub-item on a click; its arrow offers a sibling too.
    popNewItem = new QMenu(this);
    popNewItem->setObjectName(QStringLiteral("popNewItem"));
    popNewItem->addAction(mnNewItem);
    popNewItem->addAction(mnNewSubitem);
    popNewItem->setDefaultAction(mnNewSubitem);
    btnNewTask = new QToolButton(MainToolBar);
    btnNewTask->setObjectName(QStringLiteral("btnNewTask"));
    btnNewTask->setDefaultAction(mnNewSubitem);
    btnNewTask->setMenu(popNewItem);
    btnNewTask->setPopupMode(QToolButton::MenuButtonPopup);
    MainToolBar->addWidget(btnNewTask);
    ToolButtons.push_back(btnNewTask);

    // The tool bar's Move buttons act on the outline's order, shown only on its page.
    btnMoveTaskUp = new QAction(mnMoveTaskUp->icon(), QString(), this);
    connect(btnMoveTaskUp, &QAction::triggered, this, [this] { MoveCommand(true); });
    AddToolButton(btnMoveTaskUp, "btnMoveTaskUp");
    btnMoveTaskDown = new QAction(mnMoveTaskDown->icon(), QString(), this);
    connect(btnMoveTaskDown, &QAction::triggered, this, [this] { MoveCommand(false); });
    AddToolButton(btnMoveTaskDown, "btnMoveTaskDown");
    AddToolButton(mnDeleteItem, "btnDeletetask");
    MainToolBar->addSeparator();
    AddToolButton(mnClean, "btnClean");
    AddToolButton(mnSettings, "btnSettings");
    // The manual's button shows no caption; its hint names it.
    mnUserManual->setIcon(ThemeIcon(this, "help-contents", QStyle::SP_DialogHelpButton));
    MainToolBar->addAction(mnUserManual);
    MainToolBar->widgetForAction(mnUserManual)->setObjectName(QStringLiteral("btnHelp"));
}

void TfrmMainForm::BuildOutlinePopup() {
    // The outline's context menu offers the item commands of the Items menu (the same
    // actions, so they share captions, shortcuts and enabled states).
    AdvPopupMenu1 = new QMenu(this);
    AdvPopupMenu1->setObjectName(QStringLiteral("AdvPopupMenu1"));
    QAction* const separator = nullptr;
    for (QAction* action :
         {mnNewItem, mnNewSubitem, mnQuickAdd, separator, mnDeleteItem, separator, mnMoveTaskUp,
          mnMoveTaskDown, separator, mnCollapseAll, mnExpandAll, mnCollapse, mnExpand, separator,
          mnFind, mnFindAgain, separator, mnClean}) {
        if (action)
            AdvPopupMenu1->addAction(action);
        else
            AdvPopupMenu1->addSeparator();
    }
    treeOutline->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(treeOutline, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
        // The right click has selected the row under the mouse already.
        AdjustControls();
        AdvPopupMenu1->popup(treeOutline->viewport()->mapToGlobal(Pos));
    });
}

void TfrmMainForm::CollapseAllCommand() {
    OutlineBinding->CollapseAll();
    const TOutlineNode* node =
        Modules->GetOutline()->GetModel()->NodeForIndex(treeOutline->currentIndex());
    if (node && node->GetTask())
        SetActiveTask(node->GetTask());
    UpdateItemCommands();
}

void TfrmMainForm::MoveCommand(bool Up) {
    TItemActions* actions = Modules->GetItemActions();
    if (Up ? actions->MoveUp(ActiveTask) : actions->MoveDown(ActiveTask))
        SetActiveTask(ActiveTask);
}

void TfrmMainForm::BindUndoStack() {
    TDocument* document = Modules->GetDocument();
    // The active item never outlives its item: an item that leaves (deleted, taken out by a
    // step, or gone with a load) stops being active until another is chosen.
    connect(document, &TDocument::TaskAboutToBeRemoved, this, [this](TTask* Task) {
        if (Task == ActiveTask)
            ActiveTask = nullptr;
    });
    connect(document, &TDocument::AboutToClear, this, [this] { ActiveTask = nullptr; });
    QUndoStack* stack = document->GetUndoStack();
    // Typing not yet written is written first, so that undo takes back what the user sees.
    for (QAction* action : {mnUndo, mnRedo})
        connect(action, &QAction::triggered, this, [this] { TaskEditor->CommitPendingEdit(); });
    connect(mnUndo, &QAction::triggered, stack, &QUndoStack::undo);
    connect(mnRedo, &QAction::triggered, stack, &QUndoStack::redo);
    // Every step changes what the statistics and the menus show; the changed flag alone
    // (a save, an edit outside the history) changes only the title and the Save commands.
    connect(stack, &QUndoStack::indexChanged, this, [this] {
        UpdateUndoActions();
        AdjustControls();
    });
    connect(document, &TDocument::ChangedFlagChanged, this, [this] { UpdateSaveState(); });
    // A context step (or its undo) changes what the context boxes offer.
    connect(document, &TDocument::ContextsChanged, this, &TfrmMainForm::RefreshContexts);
    // An undo or redo makes the item it changed the active one.
    connect(document, &TDocument::FocusRequested, this, [this](TTask* Task) {
        if (Task && Modules->GetTasks()->Contains(Task))
            SetActiveTask(Task);
    });
    UpdateUndoActions();
}

void TfrmMainForm::UpdateUndoActions() {
    const QUndoStack* stack = Modules->GetDocument()->GetUndoStack();
    // Step names are string keys, shown in the language of the moment.
    const auto caption = [](const char* Verb, const QString& Step) {
        const QString verb = LngStr(QString::fromLatin1(Verb));
        return Step.isEmpty() ? verb : verb + QLatin1Char(' ') + LngStr(Step);
    };
    mnUndo->setText(caption("Undo", stack->canUndo() ? stack->undoText() : QString()));
    mnRedo->setText(caption("Redo", stack->canRedo() ? stack->redoText() : QString()));
    mnUndo->setEnabled(stack->canUndo());
    mnRedo->setEnabled(stack->canRedo());
}

namespace {

// A page of the lists pager: the controls above the list, then the list filling the rest.
QWidget* addPage(QTabWidget* Pager, const char* Name, int IconIndex, QVBoxLayout** Layout) {
    auto* page = new QWidget(Pager);
    page->setObjectName(QString::fromLatin1(Name));
    *Layout = new QVBoxLayout(page);
    SetPageTabIcon(page, IconIndex);
    Pager->addTab(page, QString());
    return page;
}

TMarkupTreeList* addList(QWidget* Page, QVBoxLayout* Layout, const char* Name) {
    auto* list = new TMarkupTreeList(Page);
    list->setObjectName(QString::fromLatin1(Name));
    Layout->addWidget(list, 1);
    return list;
}

} // namespace

void TfrmMainForm::BuildListPages() {
    QVBoxLayout* layout = nullptr;

    pgToDo = addPage(pgrLists, "pgToDo", 0, &layout);
    auto* contextRow = new QHBoxLayout;
    labToDoContext = new QLabel(pgToDo);
    labToDoContext->setObjectName(QStringLiteral("labToDoContext"));
    cboxToDoContext = new TMarkupComboBox(pgToDo);
    cboxToDoContext->setObjectName(QStringLiteral("cboxToDoContext"));
    cboxToDoContext->setMinimumWidth(150);
    labToDoContext->setBuddy(cboxToDoContext);
    chkToDoSubContexts = new QCheckBox(pgToDo);
    chkToDoSubContexts->setObjectName(QStringLiteral("chkToDoSubContexts"));
    contextRow->addWidget(labToDoContext);
    contextRow->addWidget(cboxToDoContext, 1);
    contextRow->addWidget(chkToDoSubContexts);
    layout->addLayout(contextRow);
    tlToDo = addList(pgToDo, layout, "tlToDo");

    pgProjects = addPage(pgrLists, "pgProjects", 1, &layout);
    auto* filterRow = new QHBoxLayout;
    labProjectsFilter = new QLabel(pgProjects);
    labProjectsFilter->setObjectName(QStringLiteral("labProjectsFilter"));
    cboxProjectsFilter = new QComboBox(pgProjects);
    cboxProjectsFilter->setObjectName(QStringLiteral("cboxProjectsFilter"));
    labProjectsFilter->setBuddy(cboxProjectsFilter);
    filterRow->addWidget(labProjectsFilter);
    filterRow->addWidget(cboxProjectsFilter, 1);
    layout->addLayout(filterRow);
    tlProjects = addList(pgProjects, layout, "tlProjects");

    pgGoals = addPage(pgrLists, "pgGoals", 2, &layout);
    tlGoals = addList(pgGoals, layout, "tlGoals");

    pgCalendar = addPage(pgrLists, "pgCalendar", 21, &layout);
    auto* calendarRow = new QHBoxLayout;
    cboxCalendarMode = new QComboBox(pgCalendar);
    cboxCalendarMode->setObjectName(QStringLiteral("cboxCalendarMode"));
    dtCalendarDate = new QDateEdit(pgCalendar);
    dtCalendarDate->setObjectName(QStringLiteral("dtCalendarDate"));
    labCalendarCols = new QLabel(pgCalendar);
    labCalendarCols->setObjectName(QStringLiteral("labCalendarCols"));
    spCalendarCols = new QSpinBox(pgCalendar);
    spCalendarCols->setObjectName(QStringLiteral("spCalendarCols"));
    calendarRow->addWidget(cboxCalendarMode);
    calendarRow->addWidget(dtCalendarDate);
    calendarRow->addStretch(1);
    calendarRow->addWidget(labCalendarCols);
    calendarRow->addWidget(spCalendarCols);
    layout->addLayout(calendarRow);
    Planner = new TDayPlanner(pgCalendar);
    Planner->setObjectName(QStringLiteral("Planner"));
    layout->addWidget(Planner, 1);
    // A block chosen by a click or Enter makes its item the active one.
    connect(Planner, &TDayPlanner::BlockActivated, this, [this](TTask* Task) {
        if (Modules->GetTasks()->Contains(Task))
            SetActiveTask(Task);
    });

    pgIdeas = addPage(pgrLists, "pgIdeas", 4, &layout);
    tlIdeas = addList(pgIdeas, layout, "tlIdeas");
    pgDone = addPage(pgrLists, "pgDone", 18, &layout);
    tlDone = addList(pgDone, layout, "tlDone");

    pgStatistics = addPage(pgrLists, "pgStatistics", 20, &layout);
    labStats = new TMarkupLabel(pgStatistics);
    labStats->setObjectName(QStringLiteral("labStats"));
    layout->addWidget(labStats);
    layout->addStretch(1);

    pgTags = addPage(pgrLists, "pgTags", 19, &layout);
    tlTags = addList(pgTags, layout, "tlTags");
    labTagCloud = new TMarkupLabel(pgTags);
    labTagCloud->setObjectName(QStringLiteral("labTagCloud"));
    labTagCloud->setWordWrap(true);
    layout->addWidget(labTagCloud);

    for (TMarkupTreeList* list : {tlToDo, tlProjects, tlGoals, tlIdeas, tlDone, tlTags}) {
        connect(list, &TMarkupTreeList::currentRowChanged, this,
                [this, list] { OnListRowChanged(list); });
        // A double click shows the item where it lives, in the outline.
        connect(list, &QAbstractItemView::doubleClicked, this, &TfrmMainForm::SwitchToOutline);
    }
    connect(pgrLists, &QTabWidget::currentChanged, this, [this] {
        if (pgrLists->currentWidget() == pgOutline)
            treeOutline->setFocus();
        if (Modules)
            AdjustControls();
    });
}

void TfrmMainForm::BindViews() {
    const std::pair<TOrvView*, TMarkupTreeList*> lists[] = {
        {Modules->GetToDo(), tlToDo},       {Modules->GetProjectsView(), tlProjects},
        {Modules->GetGoalsView(), tlGoals}, {Modules->GetIdeasView(), tlIdeas},
        {Modules->GetDoneView(), tlDone},   {Modules->GetTagsView(), tlTags}};
    ListBindings.clear();
    for (const auto& [view, list] : lists)
        ListBindings.push_back(std::make_unique<TListViewBinding>(view, list));
    ToDoOptions = std::make_unique<TToDoOptionsBinding>(Modules->GetToDo(), cboxToDoContext,
                                                        chkToDoSubContexts);
    ProjectsFilter =
        std::make_unique<TProjectsFilterBinding>(Modules->GetProjectsView(), cboxProjectsFilter);
    Statistics = std::make_unique<TStatisticsBinding>(Modules->GetStatsView(), labStats);
    TagCloud = std::make_unique<TTagCloudBinding>(Modules->GetTagCloud(), labTagCloud);
    PlannerBinding = std::make_unique<TPlannerBinding>(
        Modules->GetPlannerView(), Modules->GetConfig(), Planner, cboxCalendarMode, dtCalendarDate,
        spCalendarCols, labCalendarCols);
}

void TfrmMainForm::OnListRowChanged(TMarkupTreeList* List) {
    if (Modules->IsUpdating())
        return;
    const TMarkupRow* row = List->GetSelectedRow();
    auto* task = row ? static_cast<TTask*>(row->GetData()) : nullptr;
    if (task && Modules->GetTasks()->Contains(task))
        SetActiveTask(task);
}

void TfrmMainForm::InitLanguageMenu() {
    const bool czech = Modules->GetConfig()->GetLanguage() == QLatin1String("Czech");
    (czech ? mnCzech : mnEnglish)->setChecked(true);
    Modules->GetLngEngine()->SetActiveLanguage(czech ? lnCzech : lnEnglish);
}

void TfrmMainForm::SwitchLanguage(bool Czech) {
    Modules->GetLngEngine()->SetActiveLanguage(Czech ? lnCzech : lnEnglish);
    (Czech ? mnCzech : mnEnglish)->setChecked(true);
    ApplyLanguage();
    // Every row shows texts of the language (the Anywhere context, types, statuses): all are
    // composed again at once, not when each item next changes.
    Modules->ReportResult(Modules->GetTasks()->RefreshNodes());
    Modules->GetConfig()->SetLanguage(Czech ? QStringLiteral("Czech") : QStringLiteral("English"));
}

void TfrmMainForm::ApplyLanguage() {
    mnFile->setTitle(Modules->LngStr(QStringLiteral("File")));
    mnNewFile->setText(Modules->LngStr(QStringLiteral("New")));
    mnOpenFile->setText(Modules->LngStr(QStringLiteral("Open")));
    mnSaveFile->setText(Modules->LngStr(QStringLiteral("Save")));
    mnSaveFileAs->setText(Modules->LngStr(QStringLiteral("Save As...")));
    mnPrint->setText(Modules->LngStr(QStringLiteral("Print")));
    mnExit->setText(Modules->LngStr(QStringLiteral("Exit")));
    const std::pair<QWidget*, const char*> tabs[] = {
        {pgOutline, "Outline"},   {pgToDo, "To Do"},
        {pgProjects, "Projects"}, {pgGoals, "Goals"},
        {pgCalendar, "Calendar"}, {pgIdeas, "Ideas"},
        {pgDone, "Done"},         {pgStatistics, "Statistics"},
        {pgTags, "Tags"}};
    for (const auto& [page, key] : tabs)
        pgrLists->setTabText(pgrLists->indexOf(page), Modules->LngStr(QString::fromLatin1(key)));
    chkToDoSubContexts->setText(Modules->LngStr(QStringLiteral("Included contexts")));
    labToDoContext->setText(Modules->LngStr(QStringLiteral("Context")));
    labProjectsFilter->setText(Modules->LngStr(QStringLiteral("Filter")));
    Modules->GetContexts()->ApplyLanguage();
    TaskEditor->ApplyLanguage();
    Modules->GetToDo()->ApplyLanguage();
    Modules->GetProjectsView()->ApplyLanguage();
    Modules->GetDoneView()->ApplyLanguage();
    Modules->GetGoalsView()->ApplyLanguage();
    Modules->GetIdeasView()->ApplyLanguage();
    Modules->GetStatsView()->ApplyLanguage();
    PlannerBinding->ApplyLanguage();
    Modules->GetTagsView()->ApplyLanguage();
    mnItems->setTitle(Modules->LngStr(QStringLiteral("Items")));
    const std::pair<QAction*, const char*> items[] = {
        {mnNewItem, "New item"},         {mnNewSubitem, "New subitem"},
        {mnDeleteItem, "Delete"},        {mnClean, "Clean"},
        {mnCollapseAll, "Collapse all"}, {mnExpandAll, "Expand all"},
        {mnCollapse, "Collapse"},        {mnExpand, "Expand"},
        {mnMoveTaskUp, "Move up"},       {mnMoveTaskDown, "Move down"},
        {mnQuickAdd, "Quick add"},       {mnFind, "Find"},
        {mnFindAgain, "Find again"}};
    for (const auto& [action, key] : items)
        action->setText(Modules->LngStr(QString::fromLatin1(key)));
    // Tool buttons of their own take the caption of their menu command.
    btnSave->setText(mnSaveFile->text());
    btnHome->setText(Modules->LngStr(QStringLiteral("Home")));
    btnQuickAdd->setText(mnQuickAdd->text());
    btnMoveTaskUp->setText(mnMoveTaskUp->text());
    btnMoveTaskDown->setText(mnMoveTaskDown->text());
    ApplyToolBarCaptions();
    UpdateUndoActions();
    mnTools->setTitle(Modules->LngStr(QStringLiteral("Tools")));
    mnLanguage->setTitle(Modules->LngStr(QStringLiteral("Language")));
    mnSettings->setText(Modules->LngStr(QStringLiteral("Settings")));
    ApplyHelpMenuLanguage();
    StatusPanels[0]->setText(GetAppName() + QLatin1Char(' ') + GetAppVersion());
    UpdateCaption();
}

void TfrmMainForm::UpdateCaption() {
    const TDataFile* file = Modules->GetDataFile();
    setWindowTitle(GetAppName() + QStringLiteral(": ") + file->GetFileName() +
                   (file->GetChanged() ? QStringLiteral("*") : QString()));
}

void TfrmMainForm::AdjustControls() {
    UpdateSaveState();
    // The tool bar's Move buttons follow the outline's order, so they work on its page only.
    const bool outlineShown = pgrLists->currentWidget() == pgOutline;
    btnMoveTaskUp->setEnabled(outlineShown);
    btnMoveTaskDown->setEnabled(outlineShown);
    mnClean->setEnabled(Modules->GetTasks()->GetDoneTasksCount() > 0);
    const bool quickAdd = Modules->GetConfig()->UseQuickAdd;
    btnQuickAdd->setVisible(quickAdd);
    mnQuickAdd->setEnabled(quickAdd);
    UpdateItemCommands();
    ApplyToolBarCaptions();
    ApplyTabIcons();
    Modules->GetStatsView()->Refresh();
    Modules->Log(QStringLiteral("Controls adjusting completed"));
}

void TfrmMainForm::UpdateSaveState() {
    // File > Save saves in place, so it needs a name; the button asks for one when missing.
    const TDataFile* file = Modules->GetDataFile();
    mnSaveFile->setEnabled(!file->IsUntitled() && file->GetChanged());
    btnSave->setEnabled(file->GetChanged());
    UpdateCaption();
}

void TfrmMainForm::ApplyToolBarCaptions() {
    // Captions under the icons, or icons alone with the caption as the button's hint.
    const bool captions = Modules->GetConfig()->GetShowToolBarButtonCaptions();
    for (QToolButton* button : ToolButtons) {
        button->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        QAction* action = button->defaultAction();
        button->setToolTip(captions || !action ? QString() : action->text());
    }
}

void TfrmMainForm::ApplyTabIcons() {
    // Tab icons as the preferences ask, as long as every tab still shows its whole caption
    // with them; a narrow pager keeps the captions and drops the icons.
    const bool wanted = Modules && Modules->GetConfig()->GetShowTabIcons();
    for (QTabWidget* pager : {pgrLists, pgrDetails}) {
        const auto setIcons = [pager](bool On) {
            for (int i = 0; i < pager->count(); ++i)
                pager->setTabIcon(i, On ? PageTabIcon(pager->widget(i)) : QIcon());
        };
        setIcons(wanted);
        if (wanted && pager->tabBar()->sizeHint().width() > pager->width())
            setIcons(false);
    }
}

bool TfrmMainForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::Resize && (Watched == pgrLists || Watched == pgrDetails))
        ApplyTabIcons();
    return QMainWindow::eventFilter(Watched, Event);
}

void TfrmMainForm::SetActiveTask(TTask* Value) {
    ActiveTask = Value;
    TaskEditor->SetActiveTask(Value); // writes a pending edit of the previous item first
    UpdateItemCommands();
    if (Value)
        Modules->GetOutline()->SelectTask(Value);
    ShowInCalendar(Value);
}

void TfrmMainForm::ShowInCalendar(TTask* Task) {
    // The calendar shows the day of an appointment that becomes active, and selects its block.
    if (Task && Task->GetAccomplishType() == atCalendar)
        Modules->GetPlannerView()->AlignStartDate(Task->GetNextDate());
    Planner->SetSelectedTask(Task);
}

void TfrmMainForm::UpdateItemCommands() {
    mnDeleteItem->setEnabled(Modules->GetItemActions()->CanDelete(ActiveTask));
    mnNewItem->setEnabled(ActiveTask && ActiveTask->GetParent());
    const TOutline* outline = Modules->GetOutline();
    const TOutlineNode* node = outline->NodeOf(ActiveTask);
    mnCollapse->setEnabled(node && outline->CanCollapse(node));
    mnExpand->setEnabled(node && outline->CanExpand(node));
}

void TfrmMainForm::NewItemUnder(TTask* Parent, const QString& StepText) {
    TaskEditor->CommitPendingEdit();
    if (TTask* item = Modules->GetItemActions()->NewItem(Parent, StepText)) {
        SetActiveTask(item);
        TaskEditor->FocusName(); // the user types the name right away
    }
}

void TfrmMainForm::OnOutlineCurrentChanged() {
    // Selection changes made while the views are suspended (loading, refreshing) are not the
    // user's choice.
    if (Modules->IsUpdating() || Modules->GetOutline()->GetIsUpdating())
        return;
    const TOutlineNode* node =
        Modules->GetOutline()->GetModel()->NodeForIndex(treeOutline->currentIndex());
    if (node && node->GetTask()) {
        ActiveTask = node->GetTask();
        if (ActiveTask != TaskEditor->GetActiveTask())
            TaskEditor->SetActiveTask(ActiveTask);
        ShowInCalendar(ActiveTask);
    }
    UpdateItemCommands();
}

bool TfrmMainForm::ReloadData() {
    const TConfig* config = Modules->GetConfig();
    return LoadDataFile(config->GetSelectedTaskID(), config->GetToDoSelectedContextID(), true);
}

bool TfrmMainForm::LoadDataFile(const QString& SelectedTaskID, const QString& ContextID,
                                bool MakeBackup) {
    // The watcher does not react to the window's own reading of the file.
    const TDataFileWatcher::TPause pause(FileWatcher.get());
    bool loaded = false;
    try {
        MainToolBar->setEnabled(false);
        loaded = Modules->ReportResult(Modules->GetDataFile()->Load(MakeBackup));
        MainToolBar->setEnabled(true);
        Modules->GetToDo()->RefreshContexts();
        TTasks* tasks = Modules->GetTasks();
        TTask* selected = tasks->GetTask(SelectedTaskID);
        if (!selected)
            selected = tasks->GetRootTask();
        SetActiveTask(selected);
        if (TOrvContext* context = Modules->GetContexts()->GetContext(ContextID))
            Modules->GetToDo()->SelectContext(context);
        Modules->ReportResult(tasks->RefreshNodes());
        Modules->GetTags()->RefreshFromTags();
        Modules->GetTagCloud()->RefreshCloud();
    } catch (const std::exception& e) {
        MainToolBar->setEnabled(true);
        Modules->ErrorMessage(QStringLiteral("Eror during reloading data"),
                              QString::fromLocal8Bit(e.what()));
    }
    AdjustControls();
    LastLoadOk = loaded;
    FileWatcher->Follow();
    return loaded;
}

bool TfrmMainForm::ReloadChangedDataFile() {
    // The reload replaces every item and context, so what the user sees is kept by ID.
    const QString activeID = ActiveTask ? GUIDToString(ActiveTask->GetID()) : QString();
    const TOrvContext* context = Modules->GetToDo()->GetActiveContext();
    const QString contextID = context ? context->GetIDStr() : QString();
    TOutline* outline = Modules->GetOutline();
    QHash<TGUID, bool> expanded;
    for (const TTask* task : Modules->GetTasks()->GetItems())
        if (const TOutlineNode* node = outline->NodeOf(task))
            expanded.insert(task->GetID(), outline->GetExpanded(node));
    // The file on disk is another program's save, not a new session: no backup of it.
    if (!LoadDataFile(activeID, contextID, false))
        return false;
    // Items another program added keep the states the file gives them. Only differences are
    // applied: an unchanged outline is not laid out again.
    Modules->BeginUpdateViews();
    for (TTask* task : Modules->GetTasks()->GetItems()) {
        TOutlineNode* node = outline->NodeOf(task);
        const auto it = expanded.constFind(task->GetID());
        if (node && it != expanded.constEnd() && outline->GetExpanded(node) != *it)
            outline->SetExpanded(node, *it);
    }
    Modules->EndUpdateViews();
    return true;
}

void TfrmMainForm::CheckDataFileOnDisk() {
    FileWatcher->CheckNow();
}

void TfrmMainForm::NewFileCommand() {
    TDataFile* file = Modules->GetDataFile();
    if (!FileWatcher->AskForSaveIfChanged())
        return; // the changes the user chose to keep were not saved
    Modules->ReportResult(file->CreateNewBlankFile());
    FileWatcher->Follow();
    Modules->GetToDo()->RefreshContexts();
    Modules->ReportResult(Modules->GetTasks()->RefreshNodes());
    Modules->GetTags()->RefreshFromTags();
    Modules->GetTagCloud()->RefreshCloud();
    AdjustControls();
}

void TfrmMainForm::OpenFileCommand() {
    TDataFile* file = Modules->GetDataFile();
    if (!FileWatcher->AskForSaveIfChanged())
        return;
    const QString rememberedFile = Modules->GetConfig()->GetFileName();
    if (!ChooseFileToOpen(*file))
        return;
    // A file that cannot be read must not become the remembered one.
    if (!ReloadData() && Modules->GetConfig()->GetFileName() != rememberedFile)
        Modules->GetConfig()->SetFileName(rememberedFile);
}

void TfrmMainForm::SaveFileCommand() {
    TaskEditor->CommitPendingEdit();
    TDataFile* file = Modules->GetDataFile();
    MainToolBar->setEnabled(false);
    if (file->IsUntitled()) {
        const TDataFileWatcher::TPause pause(FileWatcher.get());
        SaveDataFileAs(*file);
    } else {
        FileWatcher->Save(TDataFileWatcher::smAsk);
    }
    MainToolBar->setEnabled(true);
    FileWatcher->Follow();
    AdjustControls();
}

void TfrmMainForm::SaveFileAsCommand() {
    TaskEditor->CommitPendingEdit();
    {
        const TDataFileWatcher::TPause pause(FileWatcher.get());
        SaveDataFileAs(*Modules->GetDataFile());
    }
    FileWatcher->Follow();
    AdjustControls();
}

void TfrmMainForm::RefreshContexts() {
    TTodoView* toDo = Modules->GetToDo();
    toDo->SelectContext(toDo->GetActiveContext());
    TaskEditor->RefreshContexts();
}

void TfrmMainForm::SettingsCommand() {
    TaskEditor->CommitPendingEdit();
    {
        TfrmSettings dialog(
            Modules.get(), [this] { ApplyStyle(); }, this);
        dialog.Execute();
    }
    RefreshContexts();
    Modules->ApplySettings();
    TTasks* tasks = Modules->GetTasks();
    // The Inbox follows Quick add as an undoable step; the rest of AdjustInbox (its place
    // first under the root) is then all there is to do.
    Modules->GetItemActions()->FollowQuickAdd();
    Modules->ReportResult(tasks->AdjustInbox());
    Modules->ReportResult(tasks->RefreshNodes());
    Modules->GetTagCloud()->RefreshCloud();
    TaskEditor->SetEditorByTask();
    AdjustControls();
}

void TfrmMainForm::TimerAutoSaveTimer() {
    Modules->Log(QStringLiteral("AutoSaveTimer started"));
    TaskEditor->CommitPendingEdit();
    TDataFile* file = Modules->GetDataFile();
    // An untitled file is never saved automatically: that would need a name dialog.
    if (Modules->GetConfig()->GetAutoSave() && file->GetChanged() && !file->IsUntitled())
        FileWatcher->Save(TDataFileWatcher::smQuiet);
}

void TfrmMainForm::ApplyStyle() {
    ApplyVisualStyle(this, Modules->GetConfig()->GetStyle());
}

void TfrmMainForm::SetHelpHint(const QString& Value) {
    // A hint stays five seconds after it was last set; an empty one clears the panel.
    StatusHint->SetMarkup(Value.isEmpty() ? QString()
                                          : Modules->GetIcons()->GetIconHtmlCode(icIdea) +
                                                QLatin1Char(' ') + Value.toHtmlEscaped());
    HelpHintTimer->start();
}

void TfrmMainForm::HelpHintTimerTimer() {
    SetHelpHint(QString());
    HelpHintTimer->stop();
}

void TfrmMainForm::SwitchToOutline() {
    if (pgrLists->count() > 0)
        pgrLists->setCurrentIndex(0);
}

void TfrmMainForm::OnStatusUpdate() {
    StatusPanels[1]->setText(Modules->GetStatusProvider()->GetStatus()->GetFullDescr());
    // Repaint the new text without letting the user start a command in the middle of the
    // operation that published it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmMainForm::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    // While shown, the window follows the changes other programs make to its file.
    FileWatcher->SetActive(true);
    if (FirstShowDone)
        return;
    FirstShowDone = true;
    SwitchToOutline();
    LoadFormSettings(*Modules->GetConfig(), QStringLiteral("Main"), this);
    if (SplashScreen)
        SplashScreen->CanClose(); // it goes when its minimum time has passed
    // The silent update check starts once the window is on screen, and runs while it is used.
    QTimer::singleShot(0, this, &TfrmMainForm::StartupUpdateCheck);
}

void TfrmMainForm::closeEvent(QCloseEvent* Event) {
    TaskEditor->CommitPendingEdit(); // typing of the last moments counts as a change
    // Closing never discards changes the user asked to keep: when the save they asked for
    // did not happen (it failed, or the name dialog was cancelled), the window stays open.
    if (!FileWatcher->AskForSaveIfChanged()) {
        Event->ignore();
        return;
    }
    TConfig* config = Modules->GetConfig();
    if (ActiveTask)
        config->SetSelectedTaskID(GUIDToString(ActiveTask->GetID()));
    config->SetToDoIncludedSubContexts(chkToDoSubContexts->isChecked());
    if (const TOrvContext* context = Modules->GetToDo()->GetActiveContext())
        config->SetToDoSelectedContextID(context->GetIDStr());
    config->SetCalendarGridTopRow(Planner->GetTopRow());
    SaveFormSettings(*config, QStringLiteral("Main"), this);
    config->WriteToIni();
    FileWatcher->SetActive(false);
    HotKey->Unregister();
    // A silent update check still under way has nothing more to say.
    if (UpdateWindow && !UpdateWindow->isVisible())
        delete UpdateWindow.data();
    Event->accept();
}
