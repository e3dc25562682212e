#pragma once

#include <QObject>
#include <QPointer>

class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class TConfig;
class TDayPlanner;
class TPlannerView;

// Binds the calendar page's controls to the planner view: the day planner shows the view's
// blocks, the date picker its first day, the spin box its number of days. A date picked or a
// day stepped places the blocks again; a new number of days is written to the INI file at
// once. The mode box is kept disabled on "Day": the planner always shows days. Nothing is
// owned; the view and the configuration must outlive the binding.
class TPlannerBinding : public QObject {
public:
    TPlannerBinding(TPlannerView* AView, TConfig* AConfig, TDayPlanner* APlanner,
                    QComboBox* AModeCombo, QDateEdit* ADateEdit, QSpinBox* AColumnsSpin,
                    QLabel* AColumnsCaption);
    TPlannerBinding(const TPlannerBinding&) = delete;
    TPlannerBinding& operator=(const TPlannerBinding&) = delete;

    // Captions and the mode box's rows in the language of the moment.
    void ApplyLanguage();

private:
    // The controls show the view's first day and number of days.
    void ShowDays();
    void OnColumnsChanged(int Value);

    TPlannerView* View;
    TConfig* Config;
    QPointer<TDayPlanner> Planner;
    QPointer<QComboBox> cboxMode;
    QPointer<QDateEdit> dtDate;
    QPointer<QSpinBox> spColumns;
    QPointer<QLabel> labColumns;
};
