#pragma once

#include "views/listoptions.h"
#include "views/orvview.h"

class TOrvContext;

// The To do list: the next actions of the chosen context ("All contexts" or one context,
// with or without its sub-contexts), ordered by priority score. The choice is plain state
// (TToDoOptions); widgets bound to the view (the main window's context box and check box)
// show it and change it, following the view's announcements (GetSignals).
class TTodoView : public TOrvView {
public:
    explicit TTodoView(TDocument* ADocument);

    void InitializeColumns() override;
    // New column headers, and the choices in the current language (ChoicesChanged); the
    // chosen context stays.
    void ApplyLanguage();

    const TToDoOptions& GetOptions() const { return Options; }
    // Chooses what the list shows and announces it (OptionsChanged). Rows are not refreshed:
    // the caller announces the items (TTasks::RefreshNodes) once it has chosen everything.
    void SetOptions(const TToDoOptions& Value);
    // Chooses the options and refreshes all items' rows, as a choice of the user does.
    void ChangeOptions(const TToDoOptions& Value);
    // The user chose a context (none: "All contexts"): all items' rows are refreshed.
    void ChooseContext(const TOrvContext* Context);

    // The contexts offered changed: "All contexts" is chosen, and the choices are announced
    // (ChoicesChanged).
    void RefreshContexts();
    // As RefreshContexts, then chooses Value; "All contexts" when Value is not a context of
    // the document.
    void SelectContext(const TOrvContext* Value);
    // The chosen context; none for "All contexts".
    TOrvContext* GetActiveContext() const;
    bool IsAllContextsSelected() const;
    bool GetInclSubContexts() const;

    // The membership rule under the current choice of context.
    bool Includes(const TTask& Task) const override;
    // Errors of the rule are logged and raised again (RunReportingErrors).
    void RefreshTask(TTask* Task) override;

private:
    TToDoOptions Options;
};
