#include "views/listviews.h"

#include "i18n/languagesengine.h"
#include "model/document.h"
#include "model/task.h"
#include "model/tasks.h"
#include "views/listmembership.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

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
    : TOrvView(AName, ADocument), Connections(std::make_unique<QObject>()), Types(ColumnTypes),
      Reopens(ReopensItems) {}

TFilterListView::~TFilterListView() = default;

void TFilterListView::AssignControls(TMarkupTreeList* ATreeList, QComboBox* cboxFilterValue) {
    BindTreeList(ATreeList, [this](TMarkupTreeList* Sender, TListRow* Node, const QString& Anchor) {
        OnAnchorClick(Sender, Node, Anchor);
    });
    if (cboxFilter)
        QObject::disconnect(cboxFilter, nullptr, Connections.get(), nullptr);
    cboxFilter = cboxFilterValue;
    InitializeColumns();
}

QComboBox* TFilterListView::GetFilterCombo() const {
    return cboxFilter;
}

void TFilterListView::InitializeColumns() {
    ClearColumns();
    for (const TOrvViewColumnType type : Types)
        AddColumn(type);
    RefreshTreeListColumns();
}

void TFilterListView::OnAnchorClick(TMarkupTreeList*, TListRow* Node, const QString&) {
    // Every anchor of a row is its done box.
    ClickDoneBox(Node);
}

TProjectsView::TProjectsView(TDocument* ADocument)
    : TFilterListView(QStringLiteral("Projects"), ADocument, ProjectsColumns) {}

void TProjectsView::AssignControls(TMarkupTreeList* ATreeList, QComboBox* cboxFilterValue) {
    TFilterListView::AssignControls(ATreeList, cboxFilterValue);
    if (!cboxFilter)
        return;
    {
        const QSignalBlocker blocker(cboxFilter);
        cboxFilter->clear();
        cboxFilter->addItem(lng(QStringLiteral("All projects")));
        cboxFilter->addItem(lng(QStringLiteral("Projects without subitems")));
        cboxFilter->setCurrentIndex(OnlyWithoutSubItems ? 1 : 0);
    }
    // The user's choice: the option follows the box, and all items' rows are refreshed.
    QObject::connect(cboxFilter, &QComboBox::currentIndexChanged, Connections.get(),
                     [this](int Row) {
                         OnlyWithoutSubItems = Row == 1;
                         RefreshAllItems();
                     });
}

void TProjectsView::SetFilterOnlyWithoutSubItems(bool Value) {
    OnlyWithoutSubItems = Value;
    if (cboxFilter && cboxFilter->count() >= 2) {
        const QSignalBlocker blocker(cboxFilter);
        cboxFilter->setCurrentIndex(Value ? 1 : 0);
    }
}

void TProjectsView::ApplyLanguage() {
    InitializeColumns();
    if (!cboxFilter || cboxFilter->count() < 2)
        return;
    const QSignalBlocker blocker(cboxFilter);
    cboxFilter->setItemText(0, lng(QStringLiteral("All projects")));
    cboxFilter->setItemText(1, lng(QStringLiteral("Projects without subitems")));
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
    return BelongsInTags(Task, ActiveTag);
}
