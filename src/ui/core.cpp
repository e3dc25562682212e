/*
 * Creates, configures and releases the modules of one session. InitializeModules builds the debug
 * log, status provider, configuration and language engine, installing the three services as
 * current while remembering the ones they replace. It then builds the document, the tags, the
 * outline and six list views, and wires the item actions into their done boxes and drops. The
 * statistics and planner pages and the data file come next, and the configuration is applied last.
 * The destructor hands the services back and frees the views before the document they read.
 */
#include "ui/core.h"

#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "model/document.h"
#include "model/subcontexts.h"
#include "model/tags.h"
#include "model/tasks.h"
#include "platform/appinfo.h"
#include "platform/appstatus.h"
#include "platform/debuglog.h"
#include "platform/dialogservice.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "ui/helpwindow.h"
#include "views/displaysettings.h"
#include "views/iconprovider.h"
#include "views/itemactions.h"
#include "views/listviews.h"
#include "views/outline.h"
#include "views/plannerview.h"
#include "views/printout.h"
#include "views/statsview.h"
#include "views/tagcloud.h"
#include "views/todoview.h"

TCore::TCore() : Display(std::make_unique<TDisplaySettings>()) {}

TCore::~TCore() {
    HelpWindow.reset();
    // Only a service that is still this core's own is swapped back, so a service another core
    // installed later stays current.
    if (LngEngine && TLanguagesEngine::GetCurrent() == LngEngine.get())
        TLanguagesEngine::SetCurrent(PreviousEngine);
    if (Debug && TDebug::GetCurrent() == Debug.get())
        TDebug::SetCurrent(PreviousDebug);
    if (StatusProvider && TAppStatusProvider::GetCurrent() == StatusProvider.get())
        TAppStatusProvider::SetCurrent(PreviousStatus);
    // The views let go of the document before it goes.
    PlannerView.reset();
    StatsView.reset();
    TagCloud.reset();
    Tags.reset();
    ItemActions.reset();
    TagsView.reset();
    DoneView.reset();
    IdeasView.reset();
    GoalsView.reset();
    ProjectsView.reset();
    ToDoView.reset();
    Outline.reset();
}

void TCore::InitializeModules(const QString& IniPath) {
    Debug = std::make_unique<TDebug>();
    PreviousDebug = TDebug::GetCurrent();
    TDebug::SetCurrent(Debug.get());
    Icons = std::make_unique<TIconProvider>();
    StatusProvider = std::make_unique<TAppStatusProvider>();
    PreviousStatus = TAppStatusProvider::GetCurrent();
    TAppStatusProvider::SetCurrent(StatusProvider.get());
    Config = std::make_unique<TConfig>(IniPath);
    LngEngine = std::make_unique<TLanguagesEngine>();
    LngEngine->SetActiveLanguage(lnCzech);
    PreviousEngine = TLanguagesEngine::GetCurrent();
    // The engine gets its language before it becomes current, so no text is ever looked up with
    // none set.
    TLanguagesEngine::SetCurrent(LngEngine.get());
    // The model: the document with its items, contexts and context relations; tags.
    Document = std::make_unique<TDocument>();
    Tasks = Document->GetTasks();
    Contexts = Document->GetContexts();
    SubContexts = Document->GetSubContexts();
    // What the model reports upwards: quick add coming into use is kept in the
    // configuration; a failure no caller could take is shown.
    QObject::connect(Document.get(), &TDocument::QuickAddTurnedOn, Document.get(),
                     [this] { Config->UseQuickAdd = true; });
    // ReportResult is static, so this lambda captures nothing.
    QObject::connect(Document.get(), &TDocument::ErrorReported, Document.get(),
                     [](const TResult& Result) { ReportResult(Result); });
    Tags = std::make_unique<TTags>(Tasks);
    // The views follow the document in this order: the outline first, then the six lists,
    // then the statistics page.
    Outline = std::make_unique<TOutline>(Document.get());
    ToDoView = std::make_unique<TTodoView>(Document.get());
    ProjectsView = std::make_unique<TProjectsView>(Document.get());
    GoalsView = std::make_unique<TGoalsView>(Document.get());
    IdeasView = std::make_unique<TIdeasView>(Document.get());
    DoneView = std::make_unique<TDoneView>(Document.get());
    TagsView = std::make_unique<TTagsView>(Document.get());
    // The tag cloud picks the Tags list's active tag.
    TagCloud = std::make_unique<TTagCloud>(Tags.get(), TagsView.get(), Tasks);
    // The user's edits of items, from the outline's and the lists' done boxes and drops.
    ItemActions = std::make_unique<TItemActions>(Document.get());
    TItemActions* actions = ItemActions.get();
    // The lambdas hold the raw actions pointer; the core owns ItemActions, so it stays valid for
    // as long as the core lives.
    Outline->SetDoneBoxAction([actions](TTask* Task) { actions->ClickDoneBox(Task); });
    Outline->SetDropAction([actions](TTask* Task, TTask* Target, TDropPlace Place) {
        return actions->Drop(Task, Target, Place);
    });
    // At this point all six list views exist. The Done list's box takes an item back out of done;
    // every other list's box marks the item done.
    for (TOrvView* view : ListViews()) {
        if (view == DoneView.get())
            view->SetDoneBoxHandler([actions](TTask* Task) { actions->MarkNotDone(Task); });
        else
            view->SetDoneBoxHandler([actions](TTask* Task) { actions->MarkDone(Task); });
    }
    StatsView = std::make_unique<TStatisticsView>(Tasks);
    PlannerView = std::make_unique<TPlannerView>(Document.get());
    // The column count is read only here; ApplySettings does not pass it on again.
    PlannerView->SetColumnCount(Config->GetCalendarCols());
    Outline->SetDisplaySettings(Display.get());
    for (TOrvView* view : ListViews())
        view->SetDisplaySettings(Display.get());
    DataFile = std::make_unique<TDataFile>(Document.get(), Config.get());
    // Runs last, once every module it configures exists.
    ApplySettings();
    Log(QStringLiteral("Modules initialized"));
}

void TCore::ApplySettings() {
    // Each target is checked, so a call before InitializeModules only fills Display, and only when
    // a configuration exists.
    if (Tasks && Config) {
        Tasks->SetUseQuickAdd(Config->UseQuickAdd);
        Tasks->SetAutoTypeForSubItems(Config->GetAutoTypeForSubItems());
    }
    if (TagCloud && Config)
        TagCloud->SetShowCount(Config->GetShowCountInTagCloud());
    if (Config) {
        Display->ShowItemIcons = Config->GetShowOutlineIcons();
        Display->ShowDueDatesInOutline = Config->GetShowDueDatesInOutline();
    }
}

QString TCore::LngStr(const QString& Text) const {
    // With no engine, the key itself is returned untranslated.
    return LngEngine ? LngEngine->GetString(Text) : Text;
}

void TCore::Log(const QString& Text) const {
    if (Debug)
        Debug->AddLine(Text);
}

void TCore::ErrorMessage(const QString& Msg, const QString& Details) {
    // For example, Msg "Save failed" and Details "disk full" show as "Save failed | disk full".
    TDialogService::Instance().ShowMessage(GetAppName(), Msg + QStringLiteral(" | ") + Details,
                                           TMsgKind::Error);
}

bool TCore::ReportResult(const TResult& Result) {
    if (Result.HasMessage())
        ErrorMessage(Result.Message, Result.Details);
    // A result can carry a message and still be Ok; the caller gets Ok either way.
    return Result.Ok;
}

void TCore::ShowMsg(const QString& Msg) {
    TDialogService::Instance().ShowMessage(GetAppName(), Msg, TMsgKind::Information);
}

void TCore::Help(const QString& Topic) {
    // Created on the first Help call and reused after that, so later topics open in the same
    // window.
    if (!HelpWindow)
        HelpWindow = std::make_unique<THelpWindow>();
    HelpWindow->ShowTopic(Topic);
}

void TCore::HandleException(const QString& What) {
    // Static, so it goes through the global ::LngStr, which uses whichever engine is current.
    ErrorMessage(::LngStr(QStringLiteral("General application error")), What);
}

void TCore::BeginUpdateViews() {
    // The document counts nested calls; each Begin needs a matching EndUpdateViews, or repainting
    // stays suspended.
    if (Document)
        Document->BeginUpdate();
}

bool TCore::IsUpdating() const {
    return Document && Document->IsUpdating();
}

std::vector<TOrvView*> TCore::ListViews() const {
    std::vector<TOrvView*> views;
    for (TOrvView* view :
         std::initializer_list<TOrvView*>{ToDoView.get(), ProjectsView.get(), GoalsView.get(),
                                          IdeasView.get(), DoneView.get(), TagsView.get()})
        if (view)
            views.push_back(view);
    return views;
}

void TCore::EndUpdateViews() {
    if (Document)
        Document->EndUpdate();
}

TPrintSources TCore::GetPrintSources() const {
    // Every field comes from a getter, so before InitializeModules the module pointers are null.
    TPrintSources sources;
    sources.Tasks = GetTasks();
    sources.Contexts = GetContexts();
    sources.Icons = GetIcons();
    sources.ToDo = GetToDo();
    sources.Done = GetDoneView();
    sources.Goals = GetGoalsView();
    sources.Projects = GetProjectsView();
    sources.Ideas = GetIdeasView();
    return sources;
}
