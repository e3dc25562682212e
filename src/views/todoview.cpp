#include "views/todoview.h"

#include "core/core.h"
#include "model/contexts.h"
#include "model/task.h"
#include "model/tasks.h"
#include "views/contextcombo.h"
#include "views/listmembership.h"
#include "views/listrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace {

// Hands the combo's key presses to the view before the combo sees them.
class TKeyDownFilter : public QObject {
public:
    explicit TKeyDownFilter(TTodoView* AView) : View(AView) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress)
            View->OnCboxContextKeyDown(static_cast<QKeyEvent*>(Event)->key());
        return QObject::eventFilter(Watched, Event);
    }

private:
    TTodoView* View;
};

void refreshAllItems() {
    if (Core && Core->GetTasks())
        Core->ReportResult(Core->GetTasks()->RefreshNodes());
}

constexpr TOrvViewColumnType ToDoColumns[] = {ctScore,          ctDoneCheckBox, ctMain,
                                              ctAccomplishDate, ctContext,      ctNoteIcon};

} // namespace

TTodoView::TTodoView(TDocument* ADocument)
    : TOrvView(QStringLiteral("ToDo"), ADocument),
      KeyFilter(std::make_unique<TKeyDownFilter>(this)) {}

void TTodoView::RefreshTask(TTask* Task) {
    if (WantsRows() || GetRow(Task))
        RunReportingErrors(QStringLiteral("TTask"),
                           [&] { RefreshMembership(Task, Includes(*Task)); });
}

TTodoView::~TTodoView() {
    if (cboxContext) {
        cboxContext->removeEventFilter(KeyFilter.get());
        QObject::disconnect(cboxContext, nullptr, KeyFilter.get(), nullptr);
    }
    if (chkIncludedContexts)
        QObject::disconnect(chkIncludedContexts, nullptr, KeyFilter.get(), nullptr);
}

void TTodoView::AssignControls(TMarkupTreeList* ATreeList, QComboBox* cboxContextValue,
                               QCheckBox* chkIncludedContextsValue) {
    if (cboxContext) {
        cboxContext->removeEventFilter(KeyFilter.get());
        QObject::disconnect(cboxContext, nullptr, KeyFilter.get(), nullptr);
    }
    if (chkIncludedContexts)
        QObject::disconnect(chkIncludedContexts, nullptr, KeyFilter.get(), nullptr);
    BindTreeList(ATreeList, [this](TMarkupTreeList* Sender, TListRow* Node, const QString& Anchor) {
        OnAnchorClick(Sender, Node, Anchor);
    });
    cboxContext = cboxContextValue;
    chkIncludedContexts = chkIncludedContextsValue;
    if (cboxContext) {
        cboxContext->installEventFilter(KeyFilter.get());
        // Programmatic selections block the combo's signals; this is the user's choice.
        QObject::connect(cboxContext, &QComboBox::currentIndexChanged, KeyFilter.get(),
                         [] { refreshAllItems(); });
    }
    if (chkIncludedContexts)
        QObject::connect(chkIncludedContexts, &QCheckBox::clicked, KeyFilter.get(),
                         [] { refreshAllItems(); });
    InitializeColumns();
}

QComboBox* TTodoView::GetContextCombo() const {
    return cboxContext;
}

QCheckBox* TTodoView::GetIncludedContextsCheckBox() const {
    return chkIncludedContexts;
}

void TTodoView::InitializeColumns() {
    ClearColumns();
    for (const TOrvViewColumnType type : ToDoColumns)
        AddColumn(type);
    RefreshTreeListColumns();
}

void TTodoView::ApplyLanguage() {
    InitializeColumns();
    if (!cboxContext)
        return;
    const int row = cboxContext->currentIndex();
    RefreshContexts();
    if (row > 0 && row < cboxContext->count()) {
        const QSignalBlocker blocker(cboxContext);
        cboxContext->setCurrentIndex(row);
    }
}

void TTodoView::RefreshContexts() {
    if (cboxContext && Core && Core->GetContexts())
        RefreshContextCombo(*Core->GetContexts(), cboxContext, true);
}

void TTodoView::SelectContext(const TOrvContext* Value) {
    RefreshContexts();
    if (!cboxContext || !Value || !Core || !Core->GetContexts())
        return;
    const int index = Core->GetContexts()->GetIndex(Value);
    if (index >= 0 && index + 1 < cboxContext->count()) {
        const QSignalBlocker blocker(cboxContext);
        cboxContext->setCurrentIndex(index + 1);
    }
}

TOrvContext* TTodoView::GetActiveContext() const {
    if (!cboxContext || !Core || !Core->GetContexts())
        return nullptr;
    const int row = cboxContext->currentIndex();
    return row > 0 ? Core->GetContexts()->GetContext(row - 1) : nullptr;
}

bool TTodoView::IsAllContextsSelected() const {
    return !cboxContext || cboxContext->currentIndex() <= 0;
}

bool TTodoView::GetInclSubContexts() const {
    return chkIncludedContexts && chkIncludedContexts->isChecked();
}

void TTodoView::OnAnchorClick(TMarkupTreeList*, TListRow* Node, const QString&) {
    ClickDoneBox(Node);
}

bool TTodoView::OnCboxContextKeyDown(int Key) {
    if (!cboxContext || !Core || !Core->GetContexts())
        return false;
    if (!QuickSelectContextInCombo(*Core->GetContexts(), cboxContext, Key, 1))
        return false;
    refreshAllItems();
    return true;
}

bool TTodoView::Includes(const TTask& Task) const {
    const TContexts* contexts = Core ? Core->GetContexts() : nullptr;
    if (!contexts)
        return false;
    return BelongsInToDo(Task, *contexts, GetActiveContext(), GetInclSubContexts());
}
