#pragma once

#include "model/task.h"

#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class QUrl;
class QWidget;
class TColorSelector;
class TCore;
class TMarkupComboBox;
class TMarkupLabel;

// The details editor: the Item, Notes and Info pages of the details pager, which show and
// edit the one active item. It loads the item into its controls, shows only the controls that
// fit the item's type and way of accomplishment, and writes the controls back 200 ms after
// the first change of a burst (there is no Save button). Every write is one undoable step on
// the document's undo stack; typing in one field merges into one step.
class TTaskEditor : public QObject {
    Q_OBJECT
public:
    // Builds the pages into Pager, before BeforePage (the debug page; none: at the end).
    TTaskEditor(TCore* AModules, QTabWidget* APager, QWidget* BeforePage);
    ~TTaskEditor() override;

    // Where help hints go (the window's hint area), and what a click on the parent link does
    // (the window shows the outline with the parent selected).
    void SetHelpHintHandler(std::function<void(const QString&)> Handler) {
        HelpHintHandler = std::move(Handler);
    }
    void SetShowParentHandler(std::function<void(TTask*)> Handler) {
        ShowParentHandler = std::move(Handler);
    }

    TTask* GetActiveTask() const { return ActiveTask; }
    // Makes Value the edited item. A pending edit of the previous item is written first.
    void SetActiveTask(TTask* Value);
    // Loads every control from the item.
    void SetEditorByTask();
    // Writes the controls the user changed to the item as one undoable step; nothing when
    // nothing changed.
    void SetTaskByEditor();
    // The commit: the change timer's handler.
    void ChangeTimerOnTimer();
    // Runs the commit now when a change waits for the timer (before another item becomes
    // active, before saving, undoing or closing).
    void CommitPendingEdit();
    bool IsEditPending() const;
    QTimer* GetChangeTimer() const { return ChangeTimer; }

    void RefreshContexts();
    void RefreshStatuses();
    void ApplyLanguage();
    void UpdateTaskInfo();
    void SetHelpHint();
    void AdjustControls();
    // Puts the keyboard into the name box with the name selected, on the Item page.
    void FocusName();

    // The edited tag of a tag text: the part around Caret between the commas, trimmed.
    static QString EditedTag(const QString& Text, int Caret);
    // The tag text after choosing Suggestion for the tag edited at Caret, and where the
    // caret goes (right after the inserted comma).
    static QString InsertSuggestion(const QString& Text, int Caret, const QString& Suggestion,
                                    int* NewCaret);
    // The mail link that hands the item to the person of its context.
    QUrl EmailLink() const;

private:
    void BuildItemPage();
    void BuildOtherPages(QWidget* BeforePage);
    void ConnectControls();
    void FillTypes();
    void FillAccomplishTypes();
    void FillPeriods(QComboBox* Combo);
    void FillDurationTypes();
    // Adds or removes the "At appointed time" row by the item's stored type.
    void RefreshAccomplishTypes();
    void RefreshSuggestions();
    void SuggestionClicked(const QString& Tag);
    void ParentLinkClicked();
    void NextRepeatClicked();
    void SendEmailClicked();
    void DeadlineChanged();
    void TimeChanged();
    // A change of a control: the commit follows 200 ms after the first of a burst.
    void Changed();
    // The fields as the controls hold them, over Base (fields without a visible control
    // keep Base's value).
    TTaskFields ReadControls(const TTaskFields& Base) const;
    void LoadControls();
    // The document announced a change of an item, or the history moved.
    void TaskChangedOutside(TTask* Task);
    void LetGo();
    void ShowHint(const QString& Text);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    TCore* Modules;
    QTabWidget* Pager;
    TTask* ActiveTask = nullptr;
    QTimer* ChangeTimer;
    std::function<void(const QString&)> HelpHintHandler;
    std::function<void(TTask*)> ShowParentHandler;
    // The fields as the controls showed them when loaded or last written: the commit writes
    // what differs from them.
    TTaskFields Shown;
    bool Loading = false;             // the controls are being filled: their changes are no edits
    bool Committing = false;          // the editor's own step is being pushed
    bool ReloadAfterCommit = false;   // the item changed elsewhere while an edit was pending
    int Session = 0;                  // steps of one session merge (see TEditTaskCommand)
    bool RecommendationShown = false; // the hint area shows the editor's recommendation

    // The controls, found by their object names (the same names).
    QWidget* pgTask = nullptr;
    QWidget* pgNotes = nullptr;
    QWidget* pgInfo = nullptr;
    QLabel* labTaskName = nullptr;
    QLineEdit* edTask = nullptr;
    QLabel* labTags = nullptr;
    QLineEdit* edTags = nullptr;
    TMarkupLabel* labTagSuggestions = nullptr;
    QLabel* labTaskType = nullptr;
    TMarkupComboBox* cboxTaskType = nullptr;
    QLabel* labTaskStatus = nullptr;
    TMarkupComboBox* cboxStatus = nullptr;
    QLabel* labTaskContext = nullptr;
    TMarkupComboBox* cboxTaskContext = nullptr;
    QPushButton* btnSendEmail = nullptr;
    QLabel* labAccomplish = nullptr;
    QComboBox* cboxAccomplish = nullptr;
    QLabel* labRepeatValue = nullptr;
    QSpinBox* spRepeatValue = nullptr;
    QComboBox* cboxRepeatType = nullptr;
    QLabel* labDeadline = nullptr;
    QDateTimeEdit* dtDeadline = nullptr;
    QLabel* labTime = nullptr;
    QDateTimeEdit* dtTime = nullptr;
    QLabel* labNextDate = nullptr;
    QDateTimeEdit* dtNextDate = nullptr;
    QPushButton* btnNextRepeat = nullptr;
    QLabel* labLeadTimeValue = nullptr;
    QSpinBox* spLeadTimeValue = nullptr;
    QComboBox* cboxLeadTimeType = nullptr;
    QLabel* labDurationValue = nullptr;
    QDoubleSpinBox* spDurationValue = nullptr;
    QComboBox* cboxDurationType = nullptr;
    TColorSelector* csCalendarColor = nullptr;
    QCheckBox* chkDependOnPreviousItem = nullptr;
    TMarkupLabel* labParentTask = nullptr;
    QSlider* tbImportance = nullptr;
    QLabel* labEffort = nullptr;
    QSlider* tbEffort = nullptr;
    QLabel* labPriorityScore = nullptr;
    QPlainTextEdit* memNotes = nullptr;
    TMarkupLabel* labTaskInfo = nullptr;
};
