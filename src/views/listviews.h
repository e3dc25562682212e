#pragma once

#include "views/orvview.h"

#include <QString>
#include <QStringList>
#include <span>

// The lists after To do share one shape: a list with fixed columns. The done box marks the
// item done (a routine moves on instead), or in the Done list marks it not done again (the
// handler's edit).
class TFilterListView : public TOrvView {
public:
    void InitializeColumns() override;
    void ApplyLanguage() { InitializeColumns(); }

    // Whether the done box marks items not done (the Done list).
    bool GetReopensItems() const { return Reopens; }

protected:
    TFilterListView(const QString& AName, TDocument* ADocument,
                    std::span<const TOrvViewColumnType> ColumnTypes, bool ReopensItems = false);

private:
    std::span<const TOrvViewColumnType> Types;
    bool Reopens;
};

// Open projects; the filter's second choice leaves out projects that have sub-items.
class TProjectsView : public TFilterListView {
public:
    explicit TProjectsView(TDocument* ADocument);
    // New headers, and the filter's choices in the current language (ChoicesChanged).
    void ApplyLanguage();
    // The filter's two choices in the current language: "All projects", "Projects without
    // subitems".
    static QStringList FilterChoices();
    // The filter as plain state: true leaves out projects with sub-items (the second
    // choice). Setting it announces it (OptionsChanged) and refreshes no rows: the caller
    // announces the items once it has chosen everything.
    bool GetFilterOnlyWithoutSubItems() const { return OnlyWithoutSubItems; }
    void SetFilterOnlyWithoutSubItems(bool Value);
    // The user chose the filter: all items' rows are refreshed.
    void ChooseFilterOnlyWithoutSubItems(bool Value);
    bool Includes(const TTask& Task) const override;

private:
    bool OnlyWithoutSubItems = false;
};

// Open goals.
class TGoalsView : public TFilterListView {
public:
    explicit TGoalsView(TDocument* ADocument);
    bool Includes(const TTask& Task) const override;
};

// Ideas that are not done.
class TIdeasView : public TFilterListView {
public:
    explicit TIdeasView(TDocument* ADocument);
    bool Includes(const TTask& Task) const override;
};

// Done items; their box marks them not done again.
class TDoneView : public TFilterListView {
public:
    explicit TDoneView(TDocument* ADocument);
    bool Includes(const TTask& Task) const override;
};

// Items that are not done and carry the active tag of the tag cloud. The tag list sets the
// active tag here and then refreshes all items' rows.
class TTagsView : public TFilterListView {
public:
    explicit TTagsView(TDocument* ADocument);
    QString GetActiveTag() const { return ActiveTag; }
    void SetActiveTag(const QString& Value) { ActiveTag = Value; }
    bool Includes(const TTask& Task) const override;

private:
    QString ActiveTag;
};
