/*
 * Defines the filter lists: a shared base builds fixed columns from a span, and each subclass's
 * Includes hands the decision to the membership rules. Each subclass gives the base its name and a
 * static column array, and only the Done list passes ReopensItems. The projects list adds a filter
 * flag with two setters: one announces the change, the other refreshes every row.
 */
#include "views/listviews.h"

#include "i18n/languagesengine.h"
#include "model/document.h"
#include "model/task.h"
#include "model/tasks.h"
#include "views/listmembership.h"
#include "views/viewsignals.h"

namespace {

// The column orders are static arrays because the base keeps only a span over them, so they must
// outlive every view.
constexpr TOrvViewColumnType ProjectsColumns[] = {ctScore, ctDoneCheckBox, ctMain, ctSubItemsCount,
                                                  ctNoteIcon};
constexpr TOrvViewColumnType GoalsColumns[] = {ctScore, ctDoneCheckBox, ctMain, ctSubItemsCount,
                                               ctNoteIcon};
constexpr TOrvViewColumnType IdeasColumns[] = {ctScore, ctDoneCheckBox, ctMain, ctNoteIcon};
constexpr TOrvViewColumnType DoneColumns[] = {ctScore, ctDoneCheckBox, ctMain, ctContext,
                                              ctNoteIcon};
constexpr TOrvViewColumnType TagsColumns[] = {ctScore,          ctDoneCheckBox, ctMain,
                                              ctAccomplishDate, ctContext,      ctNoteIcon};

QString lng(const QString& Key) {
    return LngStr(Key);
}

} // namespace

TFilterListView::TFilterListView(const QString& AName, TDocument* ADocument,
                                 std::span<const TOrvViewColumnType> ColumnTypes, bool ReopensItems)
    : TOrvView(AName, ADocument), Types(ColumnTypes), Reopens(ReopensItems) {}

void TFilterListView::InitializeColumns() {
    // The columns are cleared first, so calling this again, as on a language change, rebuilds them
    // instead of appending.
    ClearColumns();
    for (const TOrvViewColumnType type : Types)
        AddColumn(type);
    RefreshColumns();
}

TProjectsView::TProjectsView(TDocument* ADocument)
    : TFilterListView(QStringLiteral("Projects"), ADocument, ProjectsColumns) {}

QStringList TProjectsView::FilterChoices() {
    return {lng(QStringLiteral("All projects")), lng(QStringLiteral("Projects without subitems"))};
}

void TProjectsView::SetFilterOnlyWithoutSubItems(bool Value) {
    OnlyWithoutSubItems = Value;
    emit GetSignals()->OptionsChanged();
}

void TProjectsView::ChooseFilterOnlyWithoutSubItems(bool Value) {
    OnlyWithoutSubItems = Value;
    // The user's choice re-filters every row at once, and no OptionsChanged is sent.
    RefreshAllItems();
}

void TProjectsView::ApplyLanguage() {
    InitializeColumns();
    emit GetSignals()->ChoicesChanged();
}

bool TProjectsView::Includes(const TTask& Task) const {
    return BelongsInProjects(Task, OnlyWithoutSubItems);
}

TGoalsView::TGoalsView(TDocument* ADocument)
    : TFilterListView(QStringLiteral("Goals"), ADocument, GoalsColumns) {}

TIdeasView::TIdeasView(TDocument* ADocument)
    : TFilterListView(QStringLiteral("Ideas"), ADocument, IdeasColumns) {}

TDoneView::TDoneView(TDocument* ADocument)
    : TFilterListView(QStringLiteral("Done"), ADocument, DoneColumns, true) {}

TTagsView::TTagsView(TDocument* ADocument)
    : TFilterListView(QStringLiteral("Tags"), ADocument, TagsColumns) {}

bool TGoalsView::Includes(const TTask& Task) const {
    return BelongsInGoals(Task);
}

bool TIdeasView::Includes(const TTask& Task) const {
    return BelongsInIdeas(Task);
}

bool TDoneView::Includes(const TTask& Task) const {
    return BelongsInDone(Task);
}

bool TTagsView::Includes(const TTask& Task) const {
    // An empty active tag includes nothing, so the list stays empty until a tag is set.
    return BelongsInTags(Task, ActiveTag);
}
