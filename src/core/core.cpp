/*
 * Creates and owns the program's modules through the global Core. InitializeModules builds them in
 * a fixed order and registers a suspender callback for the outline and for each list view.
 * BeginUpdateViews and EndUpdateViews run those callbacks in registration order around bulk
 * changes, and they also switch Updating. Log and LngStr do nothing, or return their input, while
 * their module is absent. Calls meant for the main window do nothing while MainWindow is null.
 */
#include "core/core.h"

#include "core/appstatus.h"
#include "core/debuglog.h"
#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "model/subcontexts.h"
#include "model/tags.h"
#include "model/tasks.h"
#include "platform/dialogservice.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "views/iconprovider.h"
#include "views/listviews.h"
#include "views/outline.h"
#include "views/statsview.h"
#include "views/todoview.h"

#include "orvversion.h"

// Stays null until it is assigned outside this file; code that reports through Core has to handle
// that.
TCore* Core = nullptr;

TCore::TCore() = default;
TCore::~TCore() = default;

void TCore::InitializeModules(const QString& IniPath) {
    // The unhandled-exception handler is the application object's (TOrvApplication::notify);
    // it reports through this core as soon as Core is set.
    Debug = std::make_unique<TDebug>();
    Icons = std::make_unique<TIconProvider>();
    StatusProvider = std::make_unique<TAppStatusProvider>();
    Config = std::make_unique<TConfig>(IniPath);
    LngEngine = std::make_unique<TLanguagesEngine>();
    LngEngine->SetActiveLanguage(lnCzech);
    // The model: items, contexts, context relations, tags.
    Tasks = std::make_unique<TTasks>();
    Contexts = std::make_unique<TContexts>();
    // SubContexts is handed the contexts object, so Contexts must already exist.
    SubContexts = std::make_unique<TSubContexts>(Contexts.get());
    Tags = std::make_unique<TTags>();
    // The views: the outline first, then the six lists, then the statistics page; the
    // suspenders run in this order.
    Outline = std::make_unique<TOutline>();
    // The callback keeps a raw pointer, so it works only while Outline still holds that object.
    AddViewSuspender([outline = Outline.get()](bool Suspend) { outline->SetUpdating(Suspend); });
    ToDoView = std::make_unique<TTodoView>();
    ProjectsView = std::make_unique<TProjectsView>();
    GoalsView = std::make_unique<TGoalsView>();
    IdeasView = std::make_unique<TIdeasView>();
    DoneView = std::make_unique<TDoneView>();
    TagsView = std::make_unique<TTagsView>();
    // ListViews is read after all six views exist, so each one gets its suspender after the
    // outline's.
    for (TOrvView* view : ListViews())
        AddViewSuspender([view](bool Suspend) { view->SetUpdating(Suspend); });
    StatsView = std::make_unique<TStatisticsView>();
    DataFile = std::make_unique<TDataFile>();
    Log(QStringLiteral("Modules initialized"));
}

// Before the engine exists, the text comes back unchanged.
QString TCore::LngStr(const QString& Text) const {
    return LngEngine ? LngEngine->GetString(Text) : Text;
}

void TCore::Log(const QString& Text) const {
    if (Debug)
        Debug->AddLine(Text);
}

void TCore::ErrorMessage(const QString& Msg, const QString& Details) const {
    // The message and its details are joined with " | " into one text.
    TDialogService::Instance().ShowMessage(GetAppName(), Msg + QStringLiteral(" | ") + Details,
                                           TMsgKind::Error);
}

void TCore::ShowMsg(const QString& Msg) const {
    TDialogService::Instance().ShowMessage(GetAppName(), Msg, TMsgKind::Information);
}

void TCore::HandleException(const QString& What) const {
    ErrorMessage(LngStr(QStringLiteral("General application error")), What);
}

QString TCore::GetAppName() {
    return QStringLiteral("Orvanta");
}

QString TCore::GetAppVersion() {
    return QString::asprintf("%d.%d.%d", ORV_VERSION_MAJOR, ORV_VERSION_MINOR, ORV_VERSION_PATCH);
}

// Updating is set before the views are suspended; EndUpdateViews clears it after they resume, so
// it stays true for the whole of both passes.
void TCore::BeginUpdateViews() {
    Updating = true;
    for (const auto& suspend : ViewSuspenders)
        suspend(true);
}

void TCore::ClearViews() {
    if (Outline)
        Outline->Clear();
    for (TOrvView* view : ListViews())
        view->Clear();
}

// Null views are skipped, so the list is empty before InitializeModules, and otherwise it follows
// this fixed order.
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
    for (const auto& suspend : ViewSuspenders)
        suspend(false);
    Updating = false;
}

// Null while no main window is set.
TTask* TCore::GetActiveTask() const {
    return MainWindow ? MainWindow->GetActiveTask() : nullptr;
}

void TCore::SetActiveTask(TTask* Task) {
    if (MainWindow)
        MainWindow->SetActiveTask(Task);
}

void TCore::OnDataChanged() {
    if (MainWindow)
        MainWindow->AdjustControls();
}

void TCore::ApplyStyle() {
    if (MainWindow)
        MainWindow->ApplyStyle();
}

void TCore::SetHelpHint(const QString& Value) {
    if (MainWindow)
        MainWindow->SetHelpHint(Value);
}

void TCore::SwitchToOutline() {
    if (MainWindow)
        MainWindow->SwitchToOutline();
}
