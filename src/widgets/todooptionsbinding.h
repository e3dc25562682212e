#pragma once

#include <QObject>
#include <QPointer>

class QCheckBox;
class QComboBox;
class TTodoView;

// Binds the To do view's options (TToDoOptions) to the main window's context box and its
// "Included contexts" check box. The box offers "All contexts", then every context in list
// order; both show the options and follow the view's announcements. A context chosen by the
// user, by a click or by the first letter of its name, and a click on the check box refresh
// all items' rows. Neither the view nor the controls are owned; the view must outlive the
// binding.
class TToDoOptionsBinding : public QObject {
public:
    TToDoOptionsBinding(TTodoView* AView, QComboBox* AContextCombo, QCheckBox* AIncludedContexts);
    ~TToDoOptionsBinding() override;
    TToDoOptionsBinding(const TToDoOptionsBinding&) = delete;
    TToDoOptionsBinding& operator=(const TToDoOptionsBinding&) = delete;

    TTodoView* GetView() const { return View; }
    QComboBox* GetContextCombo() const;
    QCheckBox* GetIncludedContextsCheckBox() const;

    // Quick selection of a context by the first letter of its name (Key is a Qt::Key). When
    // it selects a context, all items' rows are refreshed and true is returned. The key is
    // left to the combo either way.
    bool OnContextKeyDown(int Key);

protected:
    // Hands the combo's key presses to OnContextKeyDown before the combo sees them.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Refills the combo from the document's contexts, then shows the options.
    void ShowChoices();
    // Shows the options in the controls, without their change signals.
    void ShowOptions();
    // The user chose the combo's row.
    void OnContextRowChosen(int Row);

    TTodoView* View;
    QPointer<QComboBox> cboxContext;
    QPointer<QCheckBox> chkIncludedContexts;
};
