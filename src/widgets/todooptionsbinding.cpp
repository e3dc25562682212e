#include "widgets/todooptionsbinding.h"

#include "model/contexts.h"
#include "model/document.h"
#include "views/todoview.h"
#include "views/viewsignals.h"
#include "widgets/contextcombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QSignalBlocker>

TToDoOptionsBinding::TToDoOptionsBinding(TTodoView* AView, QComboBox* AContextCombo,
                                         QCheckBox* AIncludedContexts)
    : View(AView), cboxContext(AContextCombo), chkIncludedContexts(AIncludedContexts) {
    if (cboxContext) {
        cboxContext->installEventFilter(this);
        // Programmatic selections block the combo's signals; this is the user's choice.
        connect(cboxContext, &QComboBox::currentIndexChanged, this,
                [this](int Row) { OnContextRowChosen(Row); });
    }
    if (chkIncludedContexts) {
        // The box's state is the option; only the user's click refreshes the rows.
        connect(chkIncludedContexts, &QCheckBox::toggled, this, [this](bool Checked) {
            TToDoOptions options = View->GetOptions();
            options.InclSubContexts = Checked;
            View->SetOptions(options);
        });
        connect(chkIncludedContexts, &QCheckBox::clicked, this,
                [this] { View->ChangeOptions(View->GetOptions()); });
    }
    TViewSignals* announcer = View->GetSignals();
    connect(announcer, &TViewSignals::OptionsChanged, this, &TToDoOptionsBinding::ShowOptions);
    connect(announcer, &TViewSignals::ChoicesChanged, this, &TToDoOptionsBinding::ShowChoices);
    ShowOptions();
}

TToDoOptionsBinding::~TToDoOptionsBinding() {
    if (cboxContext)
        cboxContext->removeEventFilter(this);
}

QComboBox* TToDoOptionsBinding::GetContextCombo() const {
    return cboxContext;
}

QCheckBox* TToDoOptionsBinding::GetIncludedContextsCheckBox() const {
    return chkIncludedContexts;
}

void TToDoOptionsBinding::ShowChoices() {
    if (cboxContext)
        RefreshContextCombo(*View->GetDocument()->GetContexts(), cboxContext, true);
    ShowOptions();
}

void TToDoOptionsBinding::ShowOptions() {
    if (cboxContext) {
        const TOrvContext* context = View->GetActiveContext();
        const int index = context ? View->GetDocument()->GetContexts()->GetIndex(context) : -1;
        const QSignalBlocker blocker(cboxContext);
        if (index >= 0 && index + 1 < cboxContext->count())
            cboxContext->setCurrentIndex(index + 1);
        else if (cboxContext->count() > 0)
            cboxContext->setCurrentIndex(0);
    }
    if (chkIncludedContexts) {
        const QSignalBlocker blocker(chkIncludedContexts);
        chkIncludedContexts->setChecked(View->GetInclSubContexts());
    }
}

void TToDoOptionsBinding::OnContextRowChosen(int Row) {
    const TContexts* contexts = View->GetDocument()->GetContexts();
    View->ChooseContext(Row > 0 ? contexts->GetContext(Row - 1) : nullptr);
}

bool TToDoOptionsBinding::OnContextKeyDown(int Key) {
    if (!cboxContext)
        return false;
    if (!QuickSelectContextInCombo(*View->GetDocument()->GetContexts(), cboxContext, Key, 1))
        return false;
    OnContextRowChosen(cboxContext->currentIndex());
    return true;
}

bool TToDoOptionsBinding::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == cboxContext && Event->type() == QEvent::KeyPress)
        OnContextKeyDown(static_cast<QKeyEvent*>(Event)->key());
    return QObject::eventFilter(Watched, Event);
}
