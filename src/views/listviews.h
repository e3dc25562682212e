#pragma once

#include "views/orvview.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <span>

class QComboBox;
class QObject;

// The lists after To do share one shape: a list with fixed columns, and a filter box that
// only the Projects view receives and uses.
class TFilterListView : public TOrvView {
public:
    ~TFilterListView();

    // Binds the list (and the filter box, when given), then builds the columns.
    void AssignControls(TMarkupTreeList* ATreeList, QComboBox* cboxFilterValue = nullptr);
    void InitializeColumns() override;
    void ApplyLanguage() { InitializeColumns(); }
    QComboBox* GetFilterCombo() const;

    // The done box: marks the item done (a routine moves on instead), or in the Done list
    // marks it not done again (the handler's edit).
    void OnAnchorClick(TMarkupTreeList* Sender, TListRow* Node, const QString& Anchor);
    // Whether the done box marks items not done (the Done list).
    bool GetReopensItems() const { return Reopens; }

protected:
    TFilterListView(const QString& AName, TDocument* ADocument,
                    std::span<const TOrvViewColumnType> ColumnTypes, bool ReopensItems = false);

    QPointer<QComboBox> cboxFilter;
    std::unique_ptr<QObject> Connections; // context of the filter box's connections

private:
    std::span<const TOrvViewColumnType> Types;
    bool Reopens;
};

// Open projects; the filter's second row leaves out projects that have sub-items.
class TProjectsView : public TFilterListView {
public:
    explicit TProjectsView(TDocument* ADocument);
    // As for every list; the filter box gets its two rows, row 0 chosen, and a change of
    // the choice refreshes all items' rows.
    void AssignControls(TMarkupTreeList* ATreeList, QComboBox* cboxFilterValue = nullptr);
    // The filter's two rows in the current language, the chosen one kept; new headers.
    void ApplyLanguage();
    // The filter as plain state: true leaves out projects with sub-items (the box's row 1,
    // "Projects without subitems"). Setting it shows it in the bound box and refreshes no
    // rows: the caller announces the items once it has chosen everything.
    bool GetFilterOnlyWithoutSubItems() const { return OnlyWithoutSubItems; }
    void SetFilterOnlyWithoutSubItems(bool Value);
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
