/*
 * Wires the calendar page's controls to the planner view in both directions. The date picker and
 * spin box set the view's first day and number of columns, and the view's BlocksReset shows the
 * new values through ShowDays. Every update the binding makes to a control blocks that control's
 * signals, so that it is not sent back into the view.
 */
#include "widgets/plannerbinding.h"

#include "i18n/languagesengine.h"
#include "model/datetime.h"
#include "platform/regionalsettings.h"
#include "storage/config.h"
#include "views/plannerview.h"
#include "widgets/dayplanner.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

TPlannerBinding::TPlannerBinding(TPlannerView* AView, TConfig* AConfig, TDayPlanner* APlanner,
                                 QComboBox* AModeCombo, QDateEdit* ADateEdit,
                                 QSpinBox* AColumnsSpin, QLabel* AColumnsCaption)
    : View(AView), Config(AConfig), Planner(APlanner), cboxMode(AModeCombo), dtDate(ADateEdit),
      spColumns(AColumnsSpin), labColumns(AColumnsCaption) {
    Planner->SetView(View);
    Planner->SetTopRow(Config->GetCalendarGridTopRow());
    cboxMode->setEnabled(false);
    dtDate->setCalendarPopup(true);
    dtDate->setDisplayFormat(TRegionalSettings::ShortDateFormat());
    // The range is set before ShowDays, so the saved count is shown within 1 to MaxColumns.
    spColumns->setRange(1, TPlannerView::MaxColumns);
    if (labColumns)
        labColumns->setBuddy(spColumns);
    // The saved count reaches the view before ShowDays copies it to the spin box.
    View->SetColumnCount(Config->GetCalendarCols());
    View->SetStartDate(TDateTime::Today().Date());
    ShowDays();
    connect(dtDate, &QDateEdit::dateChanged, this,
            [this](const QDate& Day) { View->SetStartDate(Day); });
    connect(spColumns, &QSpinBox::valueChanged, this, &TPlannerBinding::OnColumnsChanged);
    // The first day moves with the planner's buttons and keys and with the details editor.
    connect(View, &TPlannerView::BlocksReset, this, &TPlannerBinding::ShowDays);
}

void TPlannerBinding::ShowDays() {
    if (dtDate) {
        // Blocked so that showing the date does not call SetStartDate again through dateChanged.
        const QSignalBlocker blocker(dtDate);
        dtDate->setDate(View->GetStartDate());
    }
    if (spColumns) {
        const QSignalBlocker blocker(spColumns);
        spColumns->setValue(View->GetColumnCount());
    }
}

void TPlannerBinding::OnColumnsChanged(int Value) {
    // Saved and written to the INI file before the view lays out its new columns.
    Config->SetCalendarCols(Value);
    Config->WriteToIni();
    View->SetColumnCount(Value);
}

void TPlannerBinding::ApplyLanguage() {
    if (labColumns)
        labColumns->setText(LngStr(QStringLiteral("Columns")) + QLatin1Char(':'));
    if (cboxMode) {
        const QSignalBlocker blocker(cboxMode);
        // Blocked while the rows are rebuilt, so that clearing and refilling report no change; row
        // 0 is "Day".
        cboxMode->clear();
        for (const char* mode : {"Day", "Week", "Month"})
            cboxMode->addItem(LngStr(QString::fromLatin1(mode)));
        cboxMode->setCurrentIndex(0);
    }
    if (Planner)
        Planner->SetButtonHints(LngStr(QStringLiteral("Previous day")),
                                LngStr(QStringLiteral("Next day")));
}
