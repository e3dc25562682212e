#pragma once

#include "platform/errors.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TLanguagesEngine;
class TConfig;
class TDebug;
class TAppStatusProvider;
class TTask;
class TTags;
class TTagCloud;
class TStatisticsView;
class TPlannerView;
struct TPrintSources;
class TDataFile;
class TIconProvider;
class TTasks;
class TOutline;
class TContexts;
class TSubContexts;
class TOrvView;
class TTodoView;
class TProjectsView;
class TGoalsView;
class TIdeasView;
class TDoneView;
class TTagsView;
class TDocument;
struct TDisplaySettings;
class TItemActions;
class THelpWindow;

// The modules of one session with a data file: it creates them in start-up order and owns
// them. The main window and the command-line tool each own one and hand its modules on.
// Nothing reaches it globally; only the bottom services (LngStr, OrvLog, OrvStatus) are
// current while it lives.
class TCore {
public:
    TCore();
    ~TCore();
    TCore(const TCore&) = delete;
    TCore& operator=(const TCore&) = delete;

    // Creates every module in start-up order and makes its debug log, status provider and
    // language engine the current ones (OrvLog, OrvStatus, LngStr) until it goes. IniPath
    // names the configuration file; empty uses the default location (TConfig::DefaultIniPath).
    void InitializeModules(const QString& IniPath = QString());
    // Hands the settings the model and the views follow to them from the configuration
    // (quick add, the type of new sub-items, the counts in the tag cloud, item icons and
    // dates in the outline). Done at start; again after the configuration changed.
    void ApplySettings();

    TLanguagesEngine* GetLngEngine() const { return LngEngine.get(); }
    TConfig* GetConfig() const { return Config.get(); }
    TDebug* GetDebug() const { return Debug.get(); }
    TAppStatusProvider* GetStatusProvider() const { return StatusProvider.get(); }
    TDocument* GetDocument() const { return Document.get(); }
    TTasks* GetTasks() const { return Tasks; }
    TOutline* GetOutline() const { return Outline.get(); }
    TContexts* GetContexts() const { return Contexts; }
    TSubContexts* GetSubContexts() const { return SubContexts; }
    TItemActions* GetItemActions() const { return ItemActions.get(); }
    TIconProvider* GetIcons() const { return Icons.get(); }
    TDataFile* GetDataFile() const { return DataFile.get(); }
    // The six list views.
    TTodoView* GetToDo() const { return ToDoView.get(); }
    TProjectsView* GetProjectsView() const { return ProjectsView.get(); }
    TGoalsView* GetGoalsView() const { return GoalsView.get(); }
    TIdeasView* GetIdeasView() const { return IdeasView.get(); }
    TDoneView* GetDoneView() const { return DoneView.get(); }
    TTagsView* GetTagsView() const { return TagsView.get(); }
    TTags* GetTags() const { return Tags.get(); }
    // The tag cloud's label binding over GetTags(), told to the Tags list.
    TTagCloud* GetTagCloud() const { return TagCloud.get(); }
    TStatisticsView* GetStatsView() const { return StatsView.get(); }
    // The calendar's days and appointment blocks.
    TPlannerView* GetPlannerView() const { return PlannerView.get(); }

    QString LngStr(const QString& Text) const;
    void Log(const QString& Text) const;
    // How the outline and the lists show items, from the configuration (ApplySettings).
    const TDisplaySettings& GetDisplaySettings() const { return *Display; }
    // A modal box "Msg | Details" with one OK button and the application title as caption.
    static void ErrorMessage(const QString& Msg, const QString& Details);
    // Shows a result's message, when it has one, as ErrorMessage does; returns Result.Ok.
    static bool ReportResult(const TResult& Result);
    static void ShowMsg(const QString& Msg);
    // Opens the user manual at the topic (a page name such as "AboutOrvanta" or "QuickAdd")
    // in the help window, which this core keeps for reuse; an unknown topic opens the start
    // page.
    void Help(const QString& Topic);
    // The help window, once Help has opened it.
    THelpWindow* GetHelpWindow() const { return HelpWindow.get(); }
    // The report of an exception that nothing else caught; the program runs on.
    static void HandleException(const QString& What);

    // Suspend and resume repainting of the outline and the list views (nested).
    void BeginUpdateViews();
    void EndUpdateViews();
    bool IsUpdating() const;
    // The six list views in their fixed order (those created so far).
    std::vector<TOrvView*> ListViews() const;
    // What print-outs read: the items, the contexts, the icons and the lists.
    TPrintSources GetPrintSources() const;

private:
    std::unique_ptr<TDisplaySettings> Display;
    // Owned modules, in the order of the core's record.
    std::unique_ptr<TLanguagesEngine> LngEngine;
    std::unique_ptr<TConfig> Config;
    std::unique_ptr<TDebug> Debug;
    std::unique_ptr<TAppStatusProvider> StatusProvider;
    std::unique_ptr<TDocument> Document;
    TTasks* Tasks = nullptr;             // the document's
    TContexts* Contexts = nullptr;       // the document's
    TSubContexts* SubContexts = nullptr; // the document's
    std::unique_ptr<TItemActions> ItemActions;
    std::unique_ptr<TOutline> Outline;
    std::unique_ptr<TTodoView> ToDoView;
    std::unique_ptr<TProjectsView> ProjectsView;
    std::unique_ptr<TGoalsView> GoalsView;
    std::unique_ptr<TIdeasView> IdeasView;
    std::unique_ptr<TDoneView> DoneView;
    std::unique_ptr<TTagsView> TagsView;
    std::unique_ptr<TTagCloud> TagCloud;
    std::unique_ptr<TIconProvider> Icons;
    std::unique_ptr<TDataFile> DataFile;
    std::unique_ptr<TTags> Tags;
    std::unique_ptr<TStatisticsView> StatsView;
    std::unique_ptr<TPlannerView> PlannerView;
    std::unique_ptr<THelpWindow> HelpWindow;

    const TLanguagesEngine* PreviousEngine = nullptr; // the texts' engine before this core's
    TDebug* PreviousDebug = nullptr;                  // the log before this core's
    TAppStatusProvider* PreviousStatus = nullptr;     // the status provider before this core's
};
