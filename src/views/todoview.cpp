#include "views/todoview.h"

#include "model/contexts.h"
#include "model/document.h"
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
                         [this](int Row) { OnContextRowChosen(Row); });
    }
    if (chkIncludedContexts) {
        // The box's state is the option; only the user's click refreshes the rows.
        QObject::connect(chkIncludedContexts, &QCheckBox::toggled, KeyFilter.get(),
                         [this](bool Checked) { Options.InclSubContexts = Checked; });
        QObject::connect(chkIncludedContexts, &QCheckBox::clicked, KeyFilter.get(),
                         [this] { RefreshAllItems(); });
    }
    ShowOptions();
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
    RefreshContextCombo(*Document->GetContexts(), cboxContext, true);
    ShowOptions();
}

void TTodoView::SetOptions(const TToDoOptions& Value) {
    Options = Value;
    ShowOptions();
}

void TTodoView::ChangeOptions(const TToDoOptions& Value) {
    SetOptions(Value);
    RefreshAllItems();
}

void TTodoView::ShowOptions() {
    if (cboxContext) {
        const TOrvContext* context = GetActiveContext();
        const int index = context ? Document->GetContexts()->GetIndex(context) : -1;
        const QSignalBlocker blocker(cboxContext);
        if (index >= 0 && index + 1 < cboxContext->count())
            cboxContext->setCurrentIndex(index + 1);
        else if (cboxContext->count() > 0)
            cboxContext->setCurrentIndex(0);
    }
    if (chkIncludedContexts) {
        const QSignalBlocker blocker(chkIncludedContexts);
        chkIncludedContexts->setChecked(Options.InclSubContexts);
    }
}

void TTodoView::OnContextRowChosen(int Row) {
    const TOrvContext* context = Row > 0 ? Document->GetContexts()->GetContext(Row - 1) : nullptr;
    Options.ContextID = context ? context->GetID() : TGUID();
    RefreshAllItems();
}

void TTodoView::RefreshContexts() {
    Options.ContextID = TGUID();
    if (cboxContext)
        RefreshContextCombo(*Document->GetContexts(), cboxContext, true);
    ShowOptions();
}

void TTodoView::SelectContext(const TOrvContext* Value) {
    RefreshContexts();
    if (Value && Document->GetContexts()->GetIndex(Value) >= 0) {
        Options.ContextID = Value->GetID();
        ShowOptions();
    }
}

TOrvContext* TTodoView::GetActiveContext() const {
    return Options.ContextID.isNull() ? nullptr
                                      : Document->GetContexts()->GetContext(Options.ContextID);
}

bool TTodoView::IsAllContextsSelected() const {
    return Options.ContextID.isNull();
}

bool TTodoView::GetInclSubContexts() const {
    return Options.InclSubContexts;
}

void TTodoView::OnAnchorClick(TMarkupTreeList*, TListRow* Node, const QString&) {
    ClickDoneBox(Node);
}

bool TTodoView::OnCboxContextKeyDown(int Key) {
    if (!cboxContext)
        return false;
    if (!QuickSelectContextInCombo(*Document->GetContexts(), cboxContext, Key, 1))
        return false;
    OnContextRowChosen(cboxContext->currentIndex());
    return true;
}

bool TTodoView::Includes(const TTask& Task) const {
    return BelongsInToDo(Task, *Document->GetContexts(), GetActiveContext(),
                         Options.InclSubContexts);
}
