#pragma once

#include "views/listoptions.h"
#include "views/orvview.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class QObject;
class TOrvContext;

// The To do list: the next actions of the chosen context ("All contexts" or one context,
// with or without its sub-contexts), ordered by priority score. The choice is plain state
// (TToDoOptions); the context box and the check box, when bound, show it and change it.
class TTodoView : public TOrvView {
public:
    explicit TTodoView(TDocument* ADocument);
    ~TTodoView() override;

    // Binds the list, the context combo box and the "Included contexts" check box, then
    // builds the columns. A change of the combo's selection by the user and a click on the
    // check box refresh all items' rows; so does a context chosen by its first letter.
    void AssignControls(TMarkupTreeList* ATreeList, QComboBox* cboxContextValue,
                        QCheckBox* chkIncludedContextsValue);
    void InitializeColumns() override;
    // New column headers, and the combo's rows in the current language; the chosen row stays.
    void ApplyLanguage();

    const TToDoOptions& GetOptions() const { return Options; }
    // Chooses what the list shows; the bound controls follow. Rows are not refreshed: the
    // caller announces the items (TTasks::RefreshNodes) once it has chosen everything.
    void SetOptions(const TToDoOptions& Value);
    // Chooses the options and refreshes all items' rows, as a choice of the user does.
    void ChangeOptions(const TToDoOptions& Value);

    // Refills the combo: "All contexts", then every context in list order; "All contexts"
    // chosen.
    void RefreshContexts();
    // Refills the combo and chooses Value; "All contexts" when Value is not a context of the
    // document.
    void SelectContext(const TOrvContext* Value);
    // The chosen context; none for "All contexts".
    TOrvContext* GetActiveContext() const;
    bool IsAllContextsSelected() const;
    bool GetInclSubContexts() const;

    QComboBox* GetContextCombo() const;
    QCheckBox* GetIncludedContextsCheckBox() const;

    // The done box: a routine moves on, anything else is marked done.
    void OnAnchorClick(TMarkupTreeList* Sender, TListRow* Node, const QString& Anchor);
    // Quick selection of a context by the first letter of its name (Key is a Qt::Key). When
    // it selects a context, all items' rows are refreshed and true is returned. The key is
    // left to the combo either way.
    bool OnCboxContextKeyDown(int Key);

    // The membership rule under the current choice of context.
    bool Includes(const TTask& Task) const override;
    // Errors of the rule are logged and raised again (RunReportingErrors).
    void RefreshTask(TTask* Task) override;

private:
    // Shows the options in the bound controls, without their change signals.
    void ShowOptions();
    // The user chose the combo's row.
    void OnContextRowChosen(int Row);

    TToDoOptions Options;
    QPointer<QCheckBox> chkIncludedContexts;
    QPointer<QComboBox> cboxContext;
    std::unique_ptr<QObject> KeyFilter;
};
