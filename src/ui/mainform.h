#pragma once

#include "ui/core.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QKeySequence;
class QIcon;
class TMarkupTreeView;
class TMarkupTreeList;
class TMarkupComboBox;
class TMarkupLabel;
class QCheckBox;
class QComboBox;
class QWidget;
class TfrmSplashScreen;
class TDataFileWatcher;
class TListViewBinding;
class TOutlineBinding;
class TToDoOptionsBinding;
class TProjectsFilterBinding;
class TStatisticsBinding;
class TTagCloudBinding;
class TPlannerBinding;
class TDayPlanner;
class QDateEdit;
class QSpinBox;
class TTaskEditor;
class TGlobalHotKey;
class TSingleInstance;
class TfrmUpdate;

// What the command line hands to the window.
struct TStartOptions {
    QString IniPath;            // --config FILE, or empty for the default location
    QStringList PositionalArgs; // [FILE]
    bool ShowSplash = true;     // tests leave the splash out unless they test it
};

// The program's one top-level window. Its construction, first show and close run the
// program's start-up and shut-down; it owns the core for the life of the window.
class TfrmMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMainForm(const TStartOptions& Options = TStartOptions(),
                          QWidget* Parent = nullptr);
    ~TfrmMainForm() override;
    // The modules this window works with (its own, for the life of the window).
    TCore* GetModules() const { return Modules.get(); }

    // The item the details and the commands work on.
    TTask* GetActiveTask() const { return ActiveTask; }
    void SetActiveTask(TTask* Value);
    // The details editor of the active item.
    TTaskEditor* GetTaskEditor() const { return TaskEditor.get(); }
    // Brings every command's enabled state, the tool bar captions, the tab icons, the title
    // and the statistics in line with the data.
    void AdjustControls();
    void ApplyStyle();
    void SetHelpHint(const QString& Value);
    void SwitchToOutline();

    void ApplyLanguage();
    void UpdateCaption();
    // The enabled states of the commands on the active item.
    void UpdateItemCommands();
    // An appointment's day comes into view in the calendar, and its block is selected.
    void ShowInCalendar(TTask* Task);
    // New item and New subitem: a new last sub-item of Parent becomes the active item.
    void NewItemUnder(TTask* Parent, const QString& StepText);
    // The Save commands' enabled states and the title, from the changed flag.
    void UpdateSaveState();
    const TStartOptions& GetStartOptions() const { return Options; }
    TfrmSplashScreen* GetSplashScreen() const { return SplashScreen.get(); }

    // Loads the chosen data file and restores the active item; used at start and by Open.
    // False when the file could not be read (the previous data stays).
    bool ReloadData();
    // Whether the last ReloadData read the chosen file.
    bool GetLastLoadOk() const { return LastLoadOk; }
    // Reads the data file again after another program changed it, keeping the active item,
    // the expanded rows of the outline and the To do context. False when reading failed.
    bool ReloadChangedDataFile();
    // Looks at the data file on disk now, as a notification of a change would.
    void CheckDataFileOnDisk();
    TDataFileWatcher* GetFileWatcher() const { return FileWatcher.get(); }
    // File commands.
    void NewFileCommand();
    void OpenFileCommand();
    void SaveFileCommand();
    void SaveFileAsCommand();
    // The auto-save timer's handler.
    void TimerAutoSaveTimer();
    // Help menu commands (mainformhelp.cpp).
    void UserManualCommand();
    void SupportCommand();
    void AboutCommand();
    // The update check: the visible one of the Help menu, or the silent one of the first
    // show (Auto). Either runs while the window stays usable.
    void CheckForUpdate(bool Auto);
    // The update window of the last check, while it exists.
    TfrmUpdate* GetUpdateWindow() const;
    // Quick add (also the global hot key and `orvanta --quick-add`): brings the window to the
    // front and, unless quick add is switched off, opens the quick add window
    // (mainformfind.cpp, with Find).
    void QuickAddCommand();
    // The print dialog, with the print-out of the page on show chosen (mainformfind.cpp).
    void PrintCommand();
    // Asks for a text and shows the first item of the outline that holds it.
    void FindCommand();
    // The next item after the active one that holds the last searched text.
    void FindAgainCommand();
    // The search step: from the outline's first row or after the active item; a match
    // becomes active on the Outline page, no match is reported.
    void FindNext(bool FromStart);
    // Shows the window, restored if minimised, above the others and active.
    void BringToFront();
    // Later starts of the program reach this window through Instance: they bring it to the
    // front, or open quick add.
    void FollowRequests(TSingleInstance* Instance);
    void ApplyHelpMenuLanguage();
    // Settings: the settings dialog, then everything that follows preferences and contexts
    // (the context boxes, keeping the To do context; the Inbox; rows, tag cloud, details).
    void SettingsCommand();
    // The context boxes refilled, the To do view keeping its context while it exists.
    void RefreshContexts();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void BuildControls();
    void BuildHelpMenu();
    // The silent update check, when the settings ask for it; run once the window is shown.
    void StartupUpdateCheck();
    void BuildToolBar();
    void BuildOutlinePopup();
    // A menu command with its shortcut and handler (none: connected later).
    QAction* AddCommand(QMenu* Menu, const char* Name, const QKeySequence& Shortcut,
                        const std::function<void()>& Handler);
    // Puts Action on the tool bar; the button is named Name.
    void AddToolButton(QAction* Action, const char* Name);
    void ApplyToolBarCaptions();
    void ApplyTabIcons();
    void HelpHintTimerTimer();
    // Collapse all (also Home): the root's direct sub-items stay visible; the selected row's
    // item becomes active.
    void CollapseAllCommand();
    void MoveCommand(bool Up);
    void InitLanguageMenu();
    void SwitchLanguage(bool Czech);
    void OnStatusUpdate();
    void OnOutlineCurrentChanged();
    void BuildListPages();
    void BindViews();
    // The Items menu's Undo and Redo follow the document's undo stack.
    void BindUndoStack();
    void UpdateUndoActions();
    // Makes the item of a list's row active and selects it in the outline.
    void OnListRowChanged(TMarkupTreeList* List);
    // Loads the data file, then makes the item SelectedTaskID active and chooses the To do
    // context ContextID (IDs that name nothing leave the root item and All contexts).
    bool LoadDataFile(const QString& SelectedTaskID, const QString& ContextID, bool MakeBackup);

    TStartOptions Options;
    std::unique_ptr<TCore> Modules; // the session's modules, built in start-up order
    // Declared after the core: it goes first, while the data file it refers to still exists.
    std::unique_ptr<TDataFileWatcher> FileWatcher;
    // The views shown in this window's controls; declared after the core, so that they let
    // go of the views before the views go.
    std::unique_ptr<TOutlineBinding> OutlineBinding;
    std::vector<std::unique_ptr<TListViewBinding>> ListBindings;
    std::unique_ptr<TToDoOptionsBinding> ToDoOptions;
    std::unique_ptr<TProjectsFilterBinding> ProjectsFilter;
    std::unique_ptr<TStatisticsBinding> Statistics;
    std::unique_ptr<TTagCloudBinding> TagCloud;
    std::unique_ptr<TPlannerBinding> PlannerBinding;
    std::unique_ptr<TTaskEditor> TaskEditor;
    TTask* ActiveTask = nullptr;
    bool FirstShowDone = false;
    bool LastLoadOk = false;
    // Shown during start-up until its minimum time has passed; destroyed before the core,
    // whose status provider it listens to.
    std::unique_ptr<TfrmSplashScreen> SplashScreen;

    QToolBar* MainToolBar = nullptr;
    QSplitter* Body = nullptr;
    QWidget* pnlLists = nullptr;
    QTabWidget* pgrLists = nullptr;
    QWidget* pgOutline = nullptr;
    TMarkupTreeView* treeOutline = nullptr;
    QWidget* pgToDo = nullptr;
    QLabel* labToDoContext = nullptr;
    TMarkupComboBox* cboxToDoContext = nullptr;
    QCheckBox* chkToDoSubContexts = nullptr;
    TMarkupTreeList* tlToDo = nullptr;
    QWidget* pgProjects = nullptr;
    QLabel* labProjectsFilter = nullptr;
    QComboBox* cboxProjectsFilter = nullptr;
    TMarkupTreeList* tlProjects = nullptr;
    QWidget* pgGoals = nullptr;
    TMarkupTreeList* tlGoals = nullptr;
    QWidget* pgCalendar = nullptr;
    QComboBox* cboxCalendarMode = nullptr;
    QDateEdit* dtCalendarDate = nullptr;
    QLabel* labCalendarCols = nullptr;
    QSpinBox* spCalendarCols = nullptr;
    TDayPlanner* Planner = nullptr;
    QWidget* pgIdeas = nullptr;
    TMarkupTreeList* tlIdeas = nullptr;
    QWidget* pgDone = nullptr;
    TMarkupTreeList* tlDone = nullptr;
    QWidget* pgStatistics = nullptr;
    TMarkupLabel* labStats = nullptr;
    QWidget* pgTags = nullptr;
    TMarkupTreeList* tlTags = nullptr;
    TMarkupLabel* labTagCloud = nullptr;
    QTabWidget* pgrDetails = nullptr;
    QWidget* pgDebug = nullptr;
    QPlainTextEdit* memDebug = nullptr;
    QLabel* StatusPanels[2] = {nullptr, nullptr};
    TMarkupLabel* StatusHint = nullptr; // the help hint, with its icon
    QTimer* HelpHintTimer = nullptr;

    QMenu* mnFile = nullptr;
    QAction* mnNewFile = nullptr;
    QAction* mnOpenFile = nullptr;
    QAction* mnSaveFile = nullptr;
    QAction* mnSaveFileAs = nullptr;
    QAction* mnPrint = nullptr;
    QAction* mnExit = nullptr;
    QAction* btnSave = nullptr;
    QAction* btnHome = nullptr;
    QAction* btnQuickAdd = nullptr; // hidden while quick add is off
    QToolButton* btnNewTask = nullptr;
    QMenu* popNewItem = nullptr;
    QAction* btnMoveTaskUp = nullptr;
    QAction* btnMoveTaskDown = nullptr;
    std::vector<QToolButton*> ToolButtons; // whose captions follow the preferences
    QMenu* AdvPopupMenu1 = nullptr;        // the outline's context menu
    QTimer* TimerAutoSave = nullptr;
    QMenu* mnItems = nullptr;
    QAction* mnUndo = nullptr;
    QAction* mnRedo = nullptr;
    QAction* mnMoveTaskUp = nullptr;
    QAction* mnMoveTaskDown = nullptr;
    QAction* mnDeleteItem = nullptr;
    QAction* mnNewItem = nullptr;
    QAction* mnNewSubitem = nullptr;
    QAction* mnCollapseAll = nullptr;
    QAction* mnExpandAll = nullptr;
    QAction* mnCollapse = nullptr;
    QAction* mnExpand = nullptr;
    QAction* mnClean = nullptr;
    QAction* mnQuickAdd = nullptr;
    QAction* mnFind = nullptr;
    QAction* mnFindAgain = nullptr;
    // The last search, kept for Find again: the text as typed, and whether notes count.
    QString FindString;
    bool FindInNotes = false;
    QMenu* mnTools = nullptr;
    QMenu* mnLanguage = nullptr;
    QActionGroup* LanguageGroup = nullptr;
    QAction* mnEnglish = nullptr;
    QAction* mnCzech = nullptr;
    QAction* mnSettings = nullptr;
    QMenu* mnHelp = nullptr;
    QAction* mnUserManual = nullptr;
    QAction* mnSupport = nullptr;
    QAction* mnUpdate = nullptr;
    QAction* mnAbout = nullptr;
    // Ctrl+Meta+G from anywhere on the desktop, from creation until close.
    std::unique_ptr<TGlobalHotKey> HotKey;
    QPointer<TfrmUpdate> UpdateWindow; // a child of this window
};
