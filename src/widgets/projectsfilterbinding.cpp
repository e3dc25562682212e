/*
 * Binds a two-row filter box to the projects view's option of showing only items without
 * sub-items: row 1 turns it on, row 0 off. The rows come from FilterChoices and are relabelled on
 * ChoicesChanged. OptionsChanged moves the box's choice with its signals blocked, so the view gets
 * no echo.
 */
#include "widgets/projectsfilterbinding.h"

#include "views/listviews.h"
#include "views/viewsignals.h"

#include <QComboBox>
#include <QSignalBlocker>

TProjectsFilterBinding::TProjectsFilterBinding(TProjectsView* AView, QComboBox* AFilterCombo)
    : View(AView), cboxFilter(AFilterCombo) {
    // Without a box, nothing is connected and the binding does nothing.
    if (!cboxFilter)
        return;
    {
        const QSignalBlocker blocker(cboxFilter);
        cboxFilter->clear();
        cboxFilter->addItems(TProjectsView::FilterChoices());
    }
    ShowOptions();
    // The user's choice: the option follows the box, and all items' rows are refreshed.
    connect(cboxFilter, &QComboBox::currentIndexChanged, this,
            [this](int Row) { View->ChooseFilterOnlyWithoutSubItems(Row == 1); });
    TViewSignals* announcer = View->GetSignals();
    connect(announcer, &TViewSignals::OptionsChanged, this, &TProjectsFilterBinding::ShowOptions);
    connect(announcer, &TViewSignals::ChoicesChanged, this, &TProjectsFilterBinding::ShowChoices);
}

QComboBox* TProjectsFilterBinding::GetFilterCombo() const {
    return cboxFilter;
}

void TProjectsFilterBinding::ShowOptions() {
    // With fewer than two rows there is no row 1 to choose, so nothing is shown.
    if (!cboxFilter || cboxFilter->count() < 2)
        return;
    const QSignalBlocker blocker(cboxFilter);
    cboxFilter->setCurrentIndex(View->GetFilterOnlyWithoutSubItems() ? 1 : 0);
}

void TProjectsFilterBinding::ShowChoices() {
    if (!cboxFilter || cboxFilter->count() < 2)
        return;
    const QStringList choices = TProjectsView::FilterChoices();
    const QSignalBlocker blocker(cboxFilter);
    for (int row = 0; row < 2; ++row)
        cboxFilter->setItemText(row, choices[row]);
}
