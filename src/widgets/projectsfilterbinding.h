#pragma once

#include <QObject>
#include <QPointer>

class QComboBox;
class TProjectsView;

// Binds the Projects view's filter to the main window's filter box: the box offers the
// view's two choices (TProjectsView::FilterChoices) and shows the filter; the user's choice
// sets the filter and refreshes all items' rows. A change of language re-captions the
// choices, the chosen one kept. Neither the view nor the box is owned; the view must outlive
// the binding.
class TProjectsFilterBinding : public QObject {
public:
    TProjectsFilterBinding(TProjectsView* AView, QComboBox* AFilterCombo);

    TProjectsView* GetView() const { return View; }
    QComboBox* GetFilterCombo() const;

private:
    // Shows the filter in the box, without its change signal.
    void ShowOptions();
    // The choices in the current language.
    void ShowChoices();

    TProjectsView* View;
    QPointer<QComboBox> cboxFilter;
};
