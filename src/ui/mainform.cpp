#include "ui/mainform.h"

#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "model/document.h"
#include "model/guid.h"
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
#include "ui/splashscreen.h"
#include "views/itemactions.h"
#include "views/listrows.h"
#include "views/listviews.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "views/statsview.h"
#include "views/tagcloud.h"
#include "views/todoview.h"
#include "widgets/listviewbinding.h"
#include "widgets/markupcombobox.h"
#include "widgets/markuplabel.h"
#include "widgets/markuptreelist.h"
#include "widgets/markuptreeview.h"
#include "widgets/outlinebinding.h"
#include "widgets/pagebindings.h"
#include "widgets/projectsfilterbinding.h"
#include "widgets/todooptionsbinding.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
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
    pnlLists->setMinimumSize(250, 300);
    auto* listsLayout = new QVBoxLayout(pnlLists);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    pgrLists = new QTabWidget(pnlLists);
    pgrLists->setObjectName(QStringLiteral("pgrLists"));
    listsLayout->addWidget(pgrLists);
    pgOutline = new QWidget(pgrLists);
    pgOutline->setObjectName(QStringLiteral("pgOutline"));
    auto* outlineLayout = new QVBoxLayout(pgOutline);
    treeOutline = new TMarkupTreeView(pgOutline);
    treeOutline->setObjectName(QStringLiteral("treeOutline"));
    outlineLayout->addWidget(treeOutline);
    pgrLists->addTab(pgOutline, QString());
    BuildListPages();

    pgrDetails = new QTabWidget(Body);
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

    Body->addWidget(pnlLists);
    Body->addWidget(pgrDetails);
    Body->setStretchFactor(0, 1);
    Body->setStretchFactor(1, 0);
    setCentralWidget(Body);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    const int widths[3] = {300, 300, 484};
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(bar);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setMinimumWidth(i < 2 ? widths[i] : 0);
        StatusPanels[i]->setTextFormat(i == 2 ? Qt::RichText : Qt::PlainText);
        bar->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
    }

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
    mnExit = mnFile->addAction(QString(), this, &QWidget::close);
    mnExit->setObjectName(QStringLiteral("mnExit"));
    mnExit->setShortcut(QKeySequence::Quit);

    btnSave =
        MainToolBar->addAction(QIcon::fromTheme(QStringLiteral("document-save"),
                                                style()->standardIcon(QStyle::SP_DialogSaveButton)),
                               QString(), this, &TfrmMainForm::SaveFileCommand);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    MainToolBar->widgetForAction(btnSave)->setObjectName(QStringLiteral("btnSave"));

    TimerAutoSave = new QTimer(this);
    TimerAutoSave->setObjectName(QStringLiteral("TimerAutoSave"));
    TimerAutoSave->setInterval(300000);
    connect(TimerAutoSave, &QTimer::timeout, this, &TfrmMainForm::TimerAutoSaveTimer);
    TimerAutoSave->start();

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

    // Items: undo and redo of every edit, deleting the active item and moving it among its
    // siblings.
    mnItems = menuBar()->addMenu(QString());
    mnItems->setObjectName(QStringLiteral("mnItems"));
    menuBar()->insertMenu(mnTools->menuAction(), mnItems);
    mnUndo = mnItems->addAction(QString());
    mnUndo->setObjectName(QStringLiteral("mnUndo"));
    mnUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnRedo = mnItems->addAction(QString());
    mnRedo->setObjectName(QStringLiteral("mnRedo"));
    mnRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    mnItems->addSeparator();
    // A new item after the active one's siblings, or under the active one; it becomes active.
    mnNewItem = mnItems->addAction(QString(), this, [this] {
        if (ActiveTask && ActiveTask->GetParent())
            NewItemUnder(ActiveTask->GetParent(), QStringLiteral("New item"));
    });
    mnNewItem->setObjectName(QStringLiteral("mnNewItem"));
    mnNewItem->setShortcut(QKeySequence(Qt::Key_Insert));
    mnNewSubitem = mnItems->addAction(QString(), this, [this] {
        NewItemUnder(ActiveTask ? ActiveTask : Modules->GetTasks()->GetRootTask(),
                     QStringLiteral("New subitem"));
    });
    mnNewSubitem->setObjectName(QStringLiteral("mnNewSubitem"));
    mnNewSubitem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnItems->addSeparator();
    mnDeleteItem = mnItems->addAction(QString(), this, [this] {
        // The step makes the item after it active (the document asks for the focus).
        Modules->GetItemActions()->Delete(ActiveTask);
    });
    mnDeleteItem->setObjectName(QStringLiteral("mnDeleteItem"));
    mnDeleteItem->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    mnClean = mnItems->addAction(QString(), this, [this] { Modules->GetItemActions()->Clean(); });
    mnClean->setObjectName(QStringLiteral("mnClean"));
    mnClean->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    mnItems->addSeparator();
    // The outline's expand and collapse commands.
    mnCollapseAll = mnItems->addAction(QString(), this, [this] { OutlineBinding->CollapseAll(); });
    mnCollapseAll->setObjectName(QStringLiteral("mnCollapseAll"));
    mnCollapseAll->setShortcut(QKeySequence(Qt::Key_F5));
    mnExpandAll = mnItems->addAction(QString(), this, [this] { OutlineBinding->ExpandAll(); });
    mnExpandAll->setObjectName(QStringLiteral("mnExpandAll"));
    mnExpandAll->setShortcut(QKeySequence(Qt::Key_F6));
    mnCollapse = mnItems->addAction(QString(), this, [this] {
        OutlineBinding->Collapse(Modules->GetOutline()->NodeOf(ActiveTask));
    });
    mnCollapse->setObjectName(QStringLiteral("mnCollapse"));
    mnCollapse->setShortcut(QKeySequence(Qt::Key_F7));
    mnExpand = mnItems->addAction(QString(), this, [this] {
        OutlineBinding->Expand(Modules->GetOutline()->NodeOf(ActiveTask));
    });
    mnExpand->setObjectName(QStringLiteral("mnExpand"));
    mnExpand->setShortcut(QKeySequence(Qt::Key_F8));
    for (QAction* action : {mnCollapseAll, mnExpandAll, mnCollapse, mnExpand})
        connect(action, &QAction::triggered, this, [this] { UpdateItemCommands(); });
    mnItems->addSeparator();
    mnMoveTaskUp = mnItems->addAction(QString(), this, [this] {
        if (Modules->GetItemActions()->MoveUp(ActiveTask))
            SetActiveTask(ActiveTask);
    });
    mnMoveTaskUp->setObjectName(QStringLiteral("mnMoveTaskUp"));
    mnMoveTaskUp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    mnMoveTaskDown = mnItems->addAction(QString(), this, [this] {
        if (Modules->GetItemActions()->MoveDown(ActiveTask))
            SetActiveTask(ActiveTask);
    });
    mnMoveTaskDown->setObjectName(QStringLiteral("mnMoveTaskDown"));
    mnMoveTaskDown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    BuildHelpMenu();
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
    connect(mnUndo, &QAction::triggered, stack, &QUndoStack::undo);
    connect(mnRedo, &QAction::triggered, stack, &QUndoStack::redo);
    // Every step changes what the statistics and the menus show; the changed flag alone
    // (a save, an edit outside the history) changes only the title and the Save commands.
    connect(stack, &QUndoStack::indexChanged, this, [this] {
        UpdateUndoActions();
        AdjustControls();
    });
    connect(document, &TDocument::ChangedFlagChanged, this, [this] { UpdateSaveState(); });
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
    Pager->addTab(
        page, QIcon(QStringLiteral(":/icons/16/%1.svg").arg(IconIndex, 2, 10, QLatin1Char('0'))),
        QString());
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
    pgrLists->setTabIcon(0, QIcon(QStringLiteral(":/icons/16/17.svg")));
    QVBoxLayout* layout = nullptr;

    pgToDo = addPage(pgrLists, "pgToDo", 0, &layout);
    auto* contextRow = new QHBoxLayout;
    labToDoContext = new QLabel(pgToDo);
    labToDoContext->setObjectName(QStringLiteral("labToDoContext"));
    cboxToDoContext = new TMarkupComboBox(pgToDo);
    cboxToDoContext->setObjectName(QStringLiteral("cboxToDoContext"));
    cboxToDoContext->setMinimumWidth(282);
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

    for (TMarkupTreeList* list : {tlToDo, tlProjects, tlGoals, tlIdeas, tlDone, tlTags})
        connect(list, &TMarkupTreeList::currentRowChanged, this,
                [this, list] { OnListRowChanged(list); });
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
    mnExit->setText(Modules->LngStr(QStringLiteral("Exit")));
    btnSave->setText(Modules->LngStr(QStringLiteral("Save")));
    const std::pair<QWidget*, const char*> tabs[] = {
        {pgOutline, "Outline"}, {pgToDo, "To Do"}, {pgProjects, "Projects"},     {pgGoals, "Goals"},
        {pgIdeas, "Ideas"},     {pgDone, "Done"},  {pgStatistics, "Statistics"}, {pgTags, "Tags"}};
    for (const auto& [page, key] : tabs)
        pgrLists->setTabText(pgrLists->indexOf(page), Modules->LngStr(QString::fromLatin1(key)));
    chkToDoSubContexts->setText(Modules->LngStr(QStringLiteral("Included contexts")));
    labToDoContext->setText(Modules->LngStr(QStringLiteral("Context")));
    labProjectsFilter->setText(Modules->LngStr(QStringLiteral("Filter")));
    Modules->GetContexts()->ApplyLanguage();
    Modules->GetToDo()->ApplyLanguage();
    Modules->GetProjectsView()->ApplyLanguage();
    Modules->GetDoneView()->ApplyLanguage();
    Modules->GetGoalsView()->ApplyLanguage();
    Modules->GetIdeasView()->ApplyLanguage();
    Modules->GetStatsView()->ApplyLanguage();
    Modules->GetTagsView()->ApplyLanguage();
    mnItems->setTitle(Modules->LngStr(QStringLiteral("Items")));
    const std::pair<QAction*, const char*> items[] = {
        {mnNewItem, "New item"},         {mnNewSubitem, "New subitem"},
        {mnDeleteItem, "Delete"},        {mnClean, "Clean"},
        {mnCollapseAll, "Collapse all"}, {mnExpandAll, "Expand all"},
        {mnCollapse, "Collapse"},        {mnExpand, "Expand"},
        {mnMoveTaskUp, "Move up"},       {mnMoveTaskDown, "Move down"}};
    for (const auto& [action, key] : items)
        action->setText(Modules->LngStr(QString::fromLatin1(key)));
    UpdateUndoActions();
    mnTools->setTitle(Modules->LngStr(QStringLiteral("Tools")));
    mnLanguage->setTitle(Modules->LngStr(QStringLiteral("Language")));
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
    Modules->GetStatsView()->Refresh();
    UpdateItemCommands();
    mnClean->setEnabled(Modules->GetTasks()->GetDoneTasksCount() > 0);
    UpdateSaveState();
}

void TfrmMainForm::UpdateSaveState() {
    const TDataFile* file = Modules->GetDataFile();
    mnSaveFile->setEnabled(!file->IsUntitled() && file->GetChanged());
    btnSave->setEnabled(file->GetChanged());
    UpdateCaption();
}

void TfrmMainForm::SetActiveTask(TTask* Value) {
    ActiveTask = Value;
    UpdateItemCommands();
    if (Value)
        Modules->GetOutline()->SelectTask(Value);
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
    if (TTask* item = Modules->GetItemActions()->NewItem(Parent, StepText))
        SetActiveTask(item);
}

void TfrmMainForm::OnOutlineCurrentChanged() {
    // Selection changes made while the views are suspended (loading, refreshing) are not the
    // user's choice.
    if (Modules->IsUpdating() || Modules->GetOutline()->GetIsUpdating())
        return;
    const TOutlineNode* node =
        Modules->GetOutline()->GetModel()->NodeForIndex(treeOutline->currentIndex());
    if (node && node->GetTask())
        ActiveTask = node->GetTask();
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
    {
        const TDataFileWatcher::TPause pause(FileWatcher.get());
        SaveDataFileAs(*Modules->GetDataFile());
    }
    FileWatcher->Follow();
    AdjustControls();
}

void TfrmMainForm::TimerAutoSaveTimer() {
    Modules->Log(QStringLiteral("AutoSaveTimer started"));
    TDataFile* file = Modules->GetDataFile();
    // An untitled file is never saved automatically: that would need a name dialog.
    if (Modules->GetConfig()->GetAutoSave() && file->GetChanged() && !file->IsUntitled())
        FileWatcher->Save(TDataFileWatcher::smQuiet);
}

void TfrmMainForm::ApplyStyle() {}

void TfrmMainForm::SetHelpHint(const QString& Value) {
    StatusPanels[2]->setText(Value.toHtmlEscaped());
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
}

void TfrmMainForm::closeEvent(QCloseEvent* Event) {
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
    SaveFormSettings(*config, QStringLiteral("Main"), this);
    config->WriteToIni();
    FileWatcher->SetActive(false);
    HotKey->Unregister();
    Event->accept();
}
