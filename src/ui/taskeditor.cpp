/*
 * Keeps the details pager's controls and the active item in step in both directions.
 * SetEditorByTask fills the controls under the Loading flag and records them in Shown; every user
 * change goes through Changed to the single-shot ChangeTimer, whose handler diffs the controls
 * against Shown and the item and pushes one TEditTaskCommand that runs WriteFields. Document
 * signals come in through TaskChangedOutside, LetGo and RefreshContexts, and the Committing flag
 * keeps the editor from reacting to the signals of its own push. Session is bumped whenever the
 * active item changes or the history moves by another step, which decides which of the editor's
 * steps may merge.
 */
#include "ui/taskeditor.h"

#include "i18n/languagesengine.h"
#include "model/contextletter.h"
#include "model/contexts.h"
#include "model/document.h"
#include "model/itemedits.h"
#include "model/tags.h"
#include "model/tasks.h"
#include "model/undocommands.h"
#include "platform/dialogservice.h"
#include "platform/regionalsettings.h"
#include "storage/config.h"
#include "ui/core.h"
#include "views/markup.h"
#include "views/plannerview.h"
#include "views/tagcloud.h"
#include "views/tagmarkup.h"
#include "widgets/colorselector.h"
#include "widgets/contextcombo.h"
#include "widgets/markupcombobox.h"
#include "widgets/markuplabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <cmath>

namespace {

// Looks up the translation of a Latin-1 key through LngStr.
QString lng(const char* Key) {
    return LngStr(QString::fromLatin1(Key));
}

// The type box's rows: task, project, goal, area, idea.
constexpr TTaskType TypeOfRow[] = {ttTask, ttProject, ttGoal, ttArea, ttIdea};

// The inverse of TypeOfRow: ttGoal gives row 2, and a type missing from the table falls back to
// row 0, the task row.
int RowOfType(TTaskType Type) {
    for (int row = 0; row < 5; ++row)
        if (TypeOfRow[row] == Type)
            return row;
    return 0;
}

// The fields the editor's controls show; the done mark, the place and the times are not.
constexpr unsigned EditorFields = tfContext | tfName | tfNote | tfTags | tfImportance | tfEffort |
                                  tfRepeatValue | tfLeadValue | tfCalendarColor | tfDurationValue |
                                  tfAccomplishType | tfTaskType | tfRepeatType | tfLeadType |
                                  tfStatusType | tfNextDate | tfDurationType | tfDependOnPrevious;

// Writes the Fields of Edited to the item through its setters, in the editor's order; the
// done mark stays as the outline's box shows it.
void WriteFields(TTasks& Tasks, TTask* Task, const TTaskFields& Edited, unsigned Fields) {
    // The done mark is read before any setter runs and written back after the note, so whatever
    // the earlier setters do to it is undone.
    const bool checked = Task->GetChecked();
    if (Fields & tfTaskType)
        Task->SetTaskType(Edited.TaskType);
    if (Fields & tfAccomplishType)
        Task->SetAccomplishType(Edited.AccomplishType);
    if (Fields & tfLeadType)
        Task->SetLeadType(Edited.LeadType);
    if (Fields & tfDurationType)
        Task->SetDurationType(Edited.DurationType);
    if (Fields & tfRepeatType)
        Task->SetRepeatType(Edited.RepeatType);
    if (Fields & tfStatusType)
        Task->SetStatusType(Edited.StatusType);
    if (Fields & tfDurationValue)
        Task->SetDurationValue(Edited.DurationValue);
    if (Fields & tfLeadValue)
        Task->SetLeadValue(Edited.LeadValue);
    if (Fields & tfRepeatValue)
        Task->SetRepeatValue(Edited.RepeatValue);
    if (Fields & tfName)
        Task->SetName(Edited.Name);
    if (Fields & tfImportance)
        Task->SetImportance(Edited.Importance);
    if (Fields & tfNote)
        Task->SetNote(Edited.Note);
    Task->SetChecked(checked);
    if (Fields & tfEffort)
        Task->SetEffort(Edited.Effort);
    if (Fields & tfDependOnPrevious)
        Task->SetDependOnPrevious(Edited.DependOnPrevious);
    if (Fields & tfTags)
        Task->SetTags(Edited.TagsStr);
    if (Fields & tfCalendarColor)
        Task->SetCalendarColor(Edited.CalendarColor);
    if (Fields & tfNextDate)
        Task->SetNextDate(Edited.NextDate);
    if (Fields & tfContext)
        Task->SetContextID(Edited.ContextID);
    // Stamped once per write, after all fields, so the modification time is the time of this step.
    Task->SetLastModified(TDateTime::Now());
    // The item's own nodes are refreshed first, then the ones around it in the outline.
    Task->RefreshNodes();
    RefreshAround(Tasks, Task);
}

// Calling setText only on a real difference keeps the line edit's cursor and its undo history when
// the text is unchanged.
void setIfDifferent(QLineEdit* Edit, const QString& Text) {
    if (Edit->text() != Text)
        Edit->setText(Text);
}

// The query part of a mail link: every character but the unreserved ones percent-encoded.
QString encodeMailPart(const QString& Text, const QByteArray& Keep = QByteArray()) {
    // Characters in Keep are left as they are: with Keep "@", "a b@c" becomes "a%20b@c".
    return QString::fromLatin1(QUrl::toPercentEncoding(Text, Keep));
}

} // namespace

// The timer exists before the controls are connected, because every connected change starts it;
// the pages are built first so that ConnectControls finds their controls.
TTaskEditor::TTaskEditor(TCore* AModules, QTabWidget* APager, QWidget* BeforePage)
    : Modules(AModules), Pager(APager), ChangeTimer(new QTimer(this)) {
    ChangeTimer->setObjectName(QStringLiteral("ChangeTimer"));
    // 200 ms after the first change of a burst, with no restart: single shot.
    ChangeTimer->setInterval(200);
    ChangeTimer->setSingleShot(true);
    connect(ChangeTimer, &QTimer::timeout, this, &TTaskEditor::ChangeTimerOnTimer);
    BuildItemPage();
    BuildOtherPages(BeforePage);
    ConnectControls();

    TDocument* document = Modules->GetDocument();
    connect(document, &TDocument::TaskChanged, this, &TTaskEditor::TaskChangedOutside);
    connect(document, &TDocument::TaskRenamed, this, &TTaskEditor::TaskChangedOutside);
    // A move elsewhere can give the item a previous sibling or take it away (the dependency
    // box); a move of the item itself can give it another parent.
    connect(document, &TDocument::TaskMoved, this, [this](TTask* Task) {
        // For a move of another item only the set of visible controls can change, so only
        // AdjustControls runs, and never during the editor's own push or a load.
        if (Task == ActiveTask)
            TaskChangedOutside(Task);
        else if (ActiveTask && !Committing && !Loading)
            AdjustControls();
    });
    // TaskChangedOutside returns at once when there is no active item.
    connect(document, &TDocument::AllTasksChanged, this,
            [this] { TaskChangedOutside(ActiveTask); });
    // The editor never keeps an item that leaves the document.
    connect(document, &TDocument::TaskAboutToBeRemoved, this, [this](TTask* Task) {
        if (Task == ActiveTask)
            LetGo();
    });
    // Clearing the document drops the item without writing a pending edit to it.
    connect(document, &TDocument::AboutToClear, this, &TTaskEditor::LetGo);
    // A load or a new file brings other contexts.
    connect(document, &TDocument::Reset, this, &TTaskEditor::RefreshContexts);
    connect(document, &TDocument::ContextsChanged, this, [this] {
        RefreshContexts();
        TaskChangedOutside(ActiveTask);
    });
    // Steps of the editor merge only while the history moves by the editor's own steps.
    connect(document->GetUndoStack(), &QUndoStack::indexChanged, this, [this] {
        // Undo, redo or any other command pushed while the editor is not committing starts a new
        // session, so the next edit does not merge into a step from before that move.
        if (!Committing)
            ++Session;
    });
    // The Info page is refreshed whenever another page of the pager becomes current.
    connect(Pager, &QTabWidget::currentChanged, this, &TTaskEditor::UpdateTaskInfo);
    ApplyLanguage();
}

TTaskEditor::~TTaskEditor() = default;

void TTaskEditor::ConnectControls() {
    // Every control below funnels into Changed, which ignores changes made while loading.
    const auto changed = [this] { Changed(); };
    connect(edTask, &QLineEdit::textChanged, this, changed);
    connect(tbImportance, &QSlider::valueChanged, this, changed);
    connect(tbEffort, &QSlider::valueChanged, this, changed);
    connect(spRepeatValue, &QSpinBox::valueChanged, this, changed);
    connect(spLeadTimeValue, &QSpinBox::valueChanged, this, changed);
    connect(spDurationValue, &QDoubleSpinBox::valueChanged, this, changed);
    connect(memNotes, &QPlainTextEdit::textChanged, this, changed);
    connect(dtNextDate, &QDateTimeEdit::dateTimeChanged, this, changed);
    for (QComboBox* combo :
         {static_cast<QComboBox*>(cboxTaskContext), static_cast<QComboBox*>(cboxTaskType),
          static_cast<QComboBox*>(cboxStatus), cboxRepeatType, cboxLeadTimeType, cboxDurationType,
          cboxAccomplish})
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
    // clicked, unlike toggled, fires only on a user's click, so setChecked during a load never
    // counts as an edit.
    connect(chkDependOnPreviousItem, &QCheckBox::clicked, this, changed);
    connect(csCalendarColor, &TColorSelector::ColorChosen, this, changed);
    // The deadline and time pickers keep each other in step before they count as a change.
    connect(dtDeadline, &QDateTimeEdit::dateTimeChanged, this, &TTaskEditor::DeadlineChanged);
    connect(dtTime, &QDateTimeEdit::dateTimeChanged, this, &TTaskEditor::TimeChanged);
    // The Loading check also keeps the suggestions from refreshing while the controls are filled.
    connect(edTags, &QLineEdit::textChanged, this, [this] {
        if (Loading)
            return;
        RefreshSuggestions();
        Changed();
    });
    connect(labTagSuggestions, &TMarkupLabel::anchorClicked, this, &TTaskEditor::SuggestionClicked);
    connect(btnNextRepeat, &QPushButton::clicked, this, &TTaskEditor::NextRepeatClicked);
    connect(btnSendEmail, &QPushButton::clicked, this, &TTaskEditor::SendEmailClicked);
    // These three controls need events that no signal gives: focus for hints and commits, key
    // presses for quick selection, clicks for the parent link.
    for (QObject* watched : {static_cast<QObject*>(edTags), static_cast<QObject*>(cboxTaskContext),
                             static_cast<QObject*>(labParentTask)})
        watched->installEventFilter(this);
}

bool TTaskEditor::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type type = Event->type();
    if (Watched == edTags) {
        // Focus or a click into the tag field shows the separator hint and the suggestions for the
        // tag under the caret.
        if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress) {
            ShowHint(lng("More tags can be separated by comma"));
            RefreshSuggestions();
        } else if (type == QEvent::FocusOut) {
            // The tag list counts the items' tags: the typed ones are written first.
            CommitPendingEdit();
            // The refreshed tag list then feeds the tag cloud.
            Modules->GetTags()->RefreshFromTags();
            Modules->GetTagCloud()->RefreshCloud();
        }
    } else if (Watched == cboxTaskContext) {
        if (type == QEvent::FocusIn) {
            ShowHint(lng("Press first letter for quick context selection"));
        } else if (type == QEvent::FocusOut) {
            ShowHint(QString());
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(Event)->key();
            // A key that maps to a quick-select text is consumed (true) even when no context
            // matches, so the combo box never handles that letter itself.
            if (!QuickSelectKeyText(key).isEmpty()) {
                // A context chosen by its letter is an edit like one chosen from the list.
                if (QuickSelectContextInCombo(*Modules->GetContexts(), cboxTaskContext, key, 0))
                    Changed();
                return true;
            }
        }
    } else if (Watched == labParentTask) {
        // Single and double clicks both open the parent; the event is still passed on below.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            ParentLinkClicked();
    }
    // Every other event, and every event not consumed above, goes on to the default handling.
    return QObject::eventFilter(Watched, Event);
}

void TTaskEditor::ShowHint(const QString& Text) {
    // Without a handler the hint is dropped.
    if (HelpHintHandler)
        HelpHintHandler(Text);
}

void TTaskEditor::Changed() {
    // Changes made while loading or with no item are never edits.
    if (Loading || !ActiveTask)
        return;
    // A running wait is not restarted: the commit comes 200 ms after the first change.
    if (!ChangeTimer->isActive())
        ChangeTimer->start();
}

bool TTaskEditor::IsEditPending() const {
    // True from the first change of a burst until its commit runs or is dropped.
    return ChangeTimer->isActive();
}

void TTaskEditor::CommitPendingEdit() {
    // With nothing pending this does nothing, so it can be called before any operation that must
    // see the item up to date.
    if (ChangeTimer->isActive())
        ChangeTimerOnTimer();
}

// Copies the deadline's date into the time picker, keeping its time: a deadline of 5 March with
// the time picker at 1 March 14:30 gives 5 March 14:30 in both.
void TTaskEditor::DeadlineChanged() {
    if (Loading)
        return;
    {
        // The blocker keeps TimeChanged from answering and writing back into the deadline.
        const QSignalBlocker blocker(dtTime);
        dtTime->setDateTime(QDateTime(dtDeadline->date(), dtTime->time()));
    }
    Changed();
}

// The reverse of DeadlineChanged: the deadline takes the time picker's time and keeps its own
// date.
void TTaskEditor::TimeChanged() {
    if (Loading)
        return;
    {
        const QSignalBlocker blocker(dtDeadline);
        dtDeadline->setDateTime(QDateTime(dtDeadline->date(), dtTime->time()));
    }
    Changed();
}

void TTaskEditor::SetActiveTask(TTask* Value) {
    // What the user typed for the previous item is written to it before it goes.
    CommitPendingEdit();
    ActiveTask = Value;
    // Steps on the new item never merge with steps on the previous one.
    ++Session;
    ReloadAfterCommit = false;
    // The combo is refilled outside Loading with the new item already active, so its index change
    // can start the timer; the stop below drops that non-edit.
    RefreshContexts();
    SetEditorByTask();
    ChangeTimer->stop();
}

void TTaskEditor::LetGo() {
    // Typing that is still pending is discarded, not written: the item is leaving.
    ChangeTimer->stop();
    ActiveTask = nullptr;
    ReloadAfterCommit = false;
    ++Session;
    SetEditorByTask(); // no item: the pager hides until another item is active
}

void TTaskEditor::TaskChangedOutside(TTask* Task) {
    // The editor's own push, a load in progress, no item and a null item are all ignored.
    if (Committing || Loading || !ActiveTask || !Task)
        return;
    // Only the item and its parent (named in the importance caption) show here.
    if (Task != ActiveTask && Task != ActiveTask->GetParent())
        return;
    // The user's pending typing stays: the commit writes it over the new values and then
    // shows them.
    if (ChangeTimer->isActive())
        ReloadAfterCommit = true;
    else
        SetEditorByTask();
}

void TTaskEditor::RefreshContexts() {
    // Refilling loses the selection, so the item's context is selected again.
    RefreshContextCombo(*Modules->GetContexts(), cboxTaskContext, false);
    if (ActiveTask)
        SetContextComboIndex(cboxTaskContext,
                             Modules->GetContexts()->GetContext(ActiveTask->GetContextID()));
}

void TTaskEditor::ChangeTimerOnTimer() {
    ChangeTimer->stop();
    if (!ActiveTask)
        return;
    // AdjustControls runs before the write so that ReadControls takes the date from whichever
    // picker is now shown, and again after it because the write can change what fits the item.
    AdjustControls();
    SetTaskByEditor();
    AdjustControls();
    // A control change fired by the write or by AdjustControls may have started the timer again;
    // this stop drops it.
    ChangeTimer->stop();
}

TTaskFields TTaskEditor::ReadControls(const TTaskFields& Base) const {
    TTaskFields f = Base;
    // A combo box with no selection (-1), or a type row outside the table, keeps Base's value.
    if (const int row = cboxTaskType->currentIndex(); row >= 0 && row < 5)
        f.TaskType = TypeOfRow[row];
    if (const int row = cboxAccomplish->currentIndex(); row >= 0)
        f.AccomplishType = TAccomplishType(row);
    if (const int row = cboxLeadTimeType->currentIndex(); row >= 0)
        f.LeadType = TPeriodType(row);
    if (const int row = cboxDurationType->currentIndex(); row >= 0)
        f.DurationType = TDurationType(row);
    if (const int row = cboxRepeatType->currentIndex(); row >= 0)
        f.RepeatType = TPeriodType(row);
    if (const int row = cboxStatus->currentIndex(); row >= 0)
        f.StatusType = TStatusType(row);
    // In minutes the value is cut to a whole number: 12.7 gives 12.
    f.DurationValue = f.DurationType == dtMinutes ? std::trunc(spDurationValue->value())
                                                  : spDurationValue->value();
    f.LeadValue = spLeadTimeValue->value();
    f.RepeatValue = spRepeatValue->value();
    f.Name = edTask->text();
    f.Importance = tbImportance->value();
    f.Note = memNotes->toPlainText();
    f.Effort = tbEffort->value();
    f.DependOnPrevious = chkDependOnPreviousItem->isChecked();
    f.TagsStr = edTags->text();
    f.CalendarColor = csCalendarColor->GetColor();
    // Dates only from the picker that is shown (at most one is).
    if (!dtDeadline->isHidden())
        f.NextDate = TDateTime::FromDateTime(dtDeadline->dateTime());
    else if (!dtNextDate->isHidden())
        f.NextDate = TDateTime::FromDateTime(dtNextDate->dateTime());
    // When the combo box resolves to no context, Base's context is kept.
    if (const TOrvContext* context = GetComboContext(*Modules->GetContexts(), cboxTaskContext))
        f.ContextID = context->GetID();
    return f;
}

void TTaskEditor::SetTaskByEditor() {
    if (!ActiveTask)
        return;
    TTask* task = ActiveTask;
    // The current fields are both the base for fields without a visible control and the second
    // side of the diff.
    const TTaskFields current = task->GetFields();
    const TTaskFields edited = ReadControls(current);
    // What the user changed since the controls were loaded, and only where the item does not
    // hold that value already (another change may have made the same).
    const unsigned fields =
        ChangedTaskFields(Shown, edited) & ChangedTaskFields(current, edited) & EditorFields;
    // Worked case: loaded name "A", typed "B", item still "A" gives tfName; if a change elsewhere
    // has already made the item "B", the second mask clears it and no step is pushed.
    if (fields != 0) {
        // The duration box changes its kind of number with its unit: loaded again below.
        if (fields & tfDurationType)
            ReloadAfterCommit = true;
        TDocument* document = Modules->GetDocument();
        TTasks* tasks = Modules->GetTasks();
        // Pushing runs the command's redo at once; the flag makes the document signals and the
        // undo stack's index change from that push skip the reload and the session bump.
        Committing = true;
        // edited and fields are captured by value, so the command writes exactly this diff on
        // every redo; Session lets it merge with the previous step of the same session.
        document->GetUndoStack()->push(new TEditTaskCommand(
            document, QStringLiteral("Edit item"), task, Session,
            [tasks, task, edited, fields] { WriteFields(*tasks, task, edited, fields); }));
        Committing = false;
        // The calendar shows the day of a new appointment or next occurrence.
        if ((fields & tfNextDate) &&
            (task->GetAccomplishType() == atCalendar || task->GetAccomplishType() == atRoutinely))
            Modules->GetPlannerView()->AlignStartDate(task->GetNextDate());
    }
    // Either the item is reloaded into the controls, or Shown is taken from the item as written,
    // so the next commit diffs against what was just stored.
    if (ReloadAfterCommit) {
        ReloadAfterCommit = false;
        SetEditorByTask();
    } else {
        Shown = ReadControls(task->GetFields());
        UpdateTaskInfo();
    }
}

void TTaskEditor::SetEditorByTask() {
    // The Inbox only collects new items: it has no details to edit.
    Pager->setVisible(ActiveTask && !ActiveTask->IsInbox());
    if (!ActiveTask)
        return;
    const TTask* task = ActiveTask;
    // While set, control changes are no edits and the document's change and move signals are
    // ignored.
    Loading = true;
    setIfDifferent(edTask, task->GetName());
    // The importance caption carries the parent link; its click is handled by the event filter,
    // not by the anchor's target.
    QString parent = lng("Importance");
    if (!task->GetParentName().isEmpty())
        parent += QStringLiteral("<br> ") +
                  LngStr(QStringLiteral("for ") + task->GetParentTypeStr().toLower()) +
                  QStringLiteral(" <a href=\"nil\"><b>") + EscapeMarkup(task->GetParentName()) +
                  QStringLiteral("</b></a>");
    labParentTask->SetMarkup(parent);
    tbImportance->setValue(task->GetImportance());
    cboxTaskType->setCurrentIndex(RowOfType(task->GetTaskType()));
    // Only a real difference resets the note box, so its cursor and undo history survive a reload.
    if (memNotes->toPlainText() != task->GetNote())
        memNotes->setPlainText(task->GetNote());
    tbEffort->setValue(task->GetEffort());
    const QDateTime next = task->GetNextDate().ToDateTime();
    // All three pickers get the same value; ReadControls later takes the date only from the
    // visible one.
    for (QDateTimeEdit* picker : {dtDeadline, dtNextDate, dtTime})
        picker->setDateTime(next);
    SetContextComboIndex(cboxTaskContext, Modules->GetContexts()->GetContext(task->GetContextID()));
    // The accomplishment rows depend on the item's type, so they are rebuilt before the index is
    // set; qBound keeps the index inside the rows there are: with two rows a stored value of 3
    // selects row 1.
    RefreshAccomplishTypes();
    cboxAccomplish->setCurrentIndex(
        qBound(0, int(task->GetAccomplishType()), cboxAccomplish->count() - 1));
    cboxLeadTimeType->setCurrentIndex(int(task->GetLeadType()));
    // Decimals and range are set before the value, so the value is neither rounded to the previous
    // unit's decimals nor clamped to its range: 45 minutes after 1.5 hours is shown as 45.
    if (task->GetDurationType() == dtMinutes) {
        cboxDurationType->setCurrentIndex(0);
        spDurationValue->setDecimals(0);
        spDurationValue->setRange(1, 999);
        spDurationValue->setSingleStep(1);
        spDurationValue->setValue(std::trunc(task->GetDurationValue()));
    } else {
        cboxDurationType->setCurrentIndex(1);
        spDurationValue->setDecimals(1);
        spDurationValue->setRange(0.5, 999.0);
        spDurationValue->setSingleStep(0.5);
        spDurationValue->setValue(task->GetDurationValue());
    }
    cboxRepeatType->setCurrentIndex(int(task->GetRepeatType()));
    cboxStatus->setCurrentIndex(int(task->GetStatusType()));
    csCalendarColor->SetColor(task->GetCalendarColor());
    spLeadTimeValue->setValue(task->GetLeadValue());
    setIfDifferent(edTags, task->GetTags());
    spRepeatValue->setValue(task->GetRepeatValue());
    chkDependOnPreviousItem->setChecked(task->GetDependOnPrevious());
    // Cleared before AdjustControls so that the controls are loaded in full before visibility is
    // worked out.
    Loading = false;
    UpdateTaskInfo();
    AdjustControls();
    // Shown is taken after AdjustControls, so the date in it comes from the picker that is now
    // shown.
    Shown = ReadControls(task->GetFields());
}

void TTaskEditor::AdjustControls() {
    RefreshAccomplishTypes();
    const int accomplish = cboxAccomplish->currentIndex();
    // The accomplishment combo's row is compared directly with the accomplishment values, so rows
    // and values must stay in the same order.
    bool repeat = accomplish == atRoutinely;
    bool dueDate = accomplish == atDueDate || accomplish == atCalendar;
    bool nextDate = accomplish == atRoutinely;
    bool lead = accomplish == atRoutinely || accomplish == atDueDate;
    const bool appointment = accomplish == atCalendar;
    labDeadline->setText(accomplish == atCalendar ? lng("Date") : lng("Deadline"));

    // qBound keeps the table lookup inside its five rows when the combo box has no selection (-1
    // gives row 0).
    const TTaskType type = TypeOfRow[qBound(0, cboxTaskType->currentIndex(), 4)];
    const bool taskOrProject = type == ttTask || type == ttProject;
    if (!taskOrProject)
        repeat = dueDate = nextDate = lead = false;
    // The stored type may differ from the combo box while a type change is pending; labels, status
    // and the mail button follow the stored one.
    const TTaskType stored = ActiveTask ? ActiveTask->GetTaskType() : type;
    const TTasks* tasks = Modules->GetTasks();
    // The dependency box only makes sense when the item has a previous sibling to depend on.
    const bool hasPrevious = ActiveTask && tasks->PreviousSibling(ActiveTask);

    const auto show = [](bool Visible, std::initializer_list<QWidget*> Widgets) {
        for (QWidget* w : Widgets)
            w->setVisible(Visible);
    };
    show(repeat, {labRepeatValue, spRepeatValue, cboxRepeatType});
    show(dueDate, {labDeadline, dtDeadline});
    show(nextDate, {labNextDate, dtNextDate, btnNextRepeat});
    show(lead, {labLeadTimeValue, spLeadTimeValue, cboxLeadTimeType});
    show(appointment,
         {labDurationValue, spDurationValue, cboxDurationType, labTime, dtTime, csCalendarColor});
    show(taskOrProject, {labAccomplish, cboxAccomplish});
    show(type != ttIdea, {labTaskContext, cboxTaskContext});
    labTaskContext->setText(type == ttTask ? lng("Context") : lng("Default context for subitems"));
    show(taskOrProject && hasPrevious, {chkDependOnPreviousItem});
    show(true, {labEffort, tbEffort});
    labPriorityScore->setText(ActiveTask ? lng("Priority score") + QStringLiteral(": ") +
                                               ActiveTask->GetToDoScoreStr()
                                         : QString());
    labPriorityScore->setVisible(type != ttIdea && Modules->GetConfig()->GetShowPriorityScore());
    labTaskName->setText(LngStr(TaskTypeToStr(stored)));
    show(stored != ttArea, {labTaskStatus, cboxStatus});
    const TOrvContext* context =
        ActiveTask ? Modules->GetContexts()->GetContext(ActiveTask->GetContextID()) : nullptr;
    // The mail button shows only for a task whose context is a person, which supplies the address.
    btnSendEmail->setVisible(context && context->GetType() == ctPerson && taskOrProject &&
                             stored == ttTask);
    const bool hasNote = !memNotes->toPlainText().trimmed().isEmpty();
    // The Notes tab is marked with an asterisk when the note has any text besides white space.
    Pager->setTabText(Pager->indexOf(pgNotes),
                      lng("Notes") + (hasNote ? QStringLiteral(" *") : QString()));
    SetHelpHint();
}

void TTaskEditor::SetHelpHint() {
    // The recommendation shows while a task still has the default name built from the translated
    // words for new and task.
    const bool recommend =
        ActiveTask && ActiveTask->GetTaskType() == ttTask &&
        ActiveTask->GetName() == lng("New") + QLatin1Char(' ') + FoldAsciiCase(lng("Task"));
    // Only the recommendation is taken back: an empty hint would also clear the hints of the
    // tag field and the context box while the user works in them.
    if (recommend)
        ShowHint(lng("Recommendation: Task description start by verb."));
    else if (RecommendationShown)
        ShowHint(QString());
    RecommendationShown = recommend;
}

void TTaskEditor::UpdateTaskInfo() {
    // With no item the Info page is only cleared.
    if (!ActiveTask) {
        labTaskInfo->Clear();
        return;
    }
    labTaskInfo->Clear();
    labTaskInfo->AddLine(QLatin1Char(' ') + lng("Item created") + QStringLiteral(": ") +
                         ActiveTask->GetCreatedStr() + QStringLiteral("<br>"));
    labTaskInfo->AddLine(lng("Last modified") + QStringLiteral(": ") +
                         ActiveTask->GetLastModifiedStr() + QStringLiteral("<br>"));
    labTaskInfo->AddLine(lng("Subitems") + QStringLiteral(": ") +
                         QString::number(ActiveTask->ChildsCount(true)) + QStringLiteral("<br>"));
}

void TTaskEditor::FocusName() {
    // The Item page is made current first, since focus cannot go to a control on a hidden page.
    Pager->setCurrentWidget(pgTask);
    edTask->setFocus(Qt::OtherFocusReason);
    edTask->selectAll();
}

QString TTaskEditor::EditedTag(const QString& Text, int Caret) {
    // For "home, work, x" with the caret at 8 (inside "work"): the last comma before it is at 4,
    // so start is 5; the next comma is at 10, giving " work" and then "work". A caret at 0 starts
    // at the text's beginning.
    const int start = Caret > 0 ? int(Text.lastIndexOf(QLatin1Char(','), Caret - 1)) + 1 : 0;
    int end = int(Text.indexOf(QLatin1Char(','), Caret));
    if (end < 0)
        end = int(Text.size());
    return Text.mid(start, end - start).trimmed().remove(QLatin1Char(','));
}

QString TTaskEditor::InsertSuggestion(const QString& Text, int Caret, const QString& Suggestion,
                                      int* NewCaret) {
    // The same bounds as EditedTag: the edited tag and everything up to the next comma are
    // replaced, and that comma with them.
    const int start = Caret > 0 ? int(Text.lastIndexOf(QLatin1Char(','), Caret - 1)) + 1 : 0;
    const int end = int(Text.indexOf(QLatin1Char(','), Caret));
    const QString rest = end < 0 ? QString() : Text.mid(end + 1);
    // For "wo" with the caret at 2 and Suggestion "work": head is " work,", trimmed to "work,",
    // one leading space, so the caret goes to 6 - 1 = 5, right after the comma.
    const QString head = Text.left(start) + QLatin1Char(' ') + Suggestion + QLatin1Char(',');
    const QString whole = head + rest;
    const QString trimmed = whole.trimmed();
    int leading = 0;
    while (leading < whole.size() && whole.at(leading).isSpace())
        ++leading;
    // The caret moves back by the leading spaces trimming removed and is bounded by the trimmed
    // length, which trailing trimming can shorten.
    if (NewCaret)
        *NewCaret = qBound(0, int(head.size()) - leading, int(trimmed.size()));
    return trimmed;
}

void TTaskEditor::RefreshSuggestions() {
    // The suggestions follow only the tag under the caret, not the whole field.
    labTagSuggestions->SetMarkup(
        TagSuggestions(*Modules->GetTags(), EditedTag(edTags->text(), edTags->cursorPosition())));
}

void TTaskEditor::SuggestionClicked(const QString& Tag) {
    int caret = 0;
    const QString text = InsertSuggestion(edTags->text(), edTags->cursorPosition(), Tag, &caret);
    edTags->setText(text); // an edit: the change timer starts
    edTags->setCursorPosition(caret);
    RefreshSuggestions();
    // The timer is already running from setText, so this does not restart it.
    Changed();
}

void TTaskEditor::ParentLinkClicked() {
    if (ActiveTask && ActiveTask->GetParent() && ShowParentHandler)
        ShowParentHandler(ActiveTask->GetParent());
}

void TTaskEditor::NextRepeatClicked() {
    // A pending edit becomes its own step before the next-occurrence step, and is written before
    // the date is advanced.
    CommitPendingEdit();
    if (!ActiveTask)
        return;
    TTask* task = ActiveTask;
    TTasks* tasks = Modules->GetTasks();
    TDocument* document = Modules->GetDocument();
    Committing = true;
    document->GetUndoStack()->push(new TEditTaskCommand(document, QStringLiteral("Next occurrence"),
                                                        task, Session, [tasks, task] {
                                                            task->AdvanceNextDate();
                                                            task->RefreshNodes();
                                                            RefreshAround(*tasks, task);
                                                        }));
    Committing = false;
    // The push ran with Committing set, so the document's signals did not reload the controls;
    // this reload shows the advanced date.
    SetEditorByTask();
}

QUrl TTaskEditor::EmailLink() const {
    if (!ActiveTask)
        return QUrl();
    const QString crlf = QStringLiteral("\r\n");
    const QString name = ActiveTask->GetName();
    const QString subject = lng("Task assignation") + QStringLiteral(": ") + name;
    QString body = lng("Task") + QStringLiteral(": ") + name + crlf;
    // The deadline goes into the body only when its picker is shown, which depends on the item's
    // way of accomplishment and type.
    if (!dtDeadline->isHidden())
        body += lng("Deadline") + QStringLiteral(": ") +
                TRegionalSettings::DateToStr(dtDeadline->date()) + crlf;
    QString note = ActiveTask->GetNote();
    // Line ends become CRLF without doubling: existing CRLFs are first made LF, then every LF
    // becomes CRLF, so "a\r\nb\nc" becomes "a\r\nb\r\nc".
    note.replace(crlf, QStringLiteral("\n")).replace(QLatin1Char('\n'), crlf);
    body += lng("Note") + QLatin1Char(':') + crlf + note + crlf;
    const TOrvContext* context = Modules->GetContexts()->GetContext(ActiveTask->GetContextID());
    // The address is the context's parameter; with no context it is empty.
    const QString address = context ? context->GetParameter() : QString();
    // Every part percent-encoded (RFC 6068), so that no character of the name, the note or
    // the address can end a part, start another header or add a recipient. The address keeps
    // its "@".
    const QString link = QStringLiteral("mailto:") + encodeMailPart(address, "@") +
                         QStringLiteral("?subject=") + encodeMailPart(subject) +
                         QStringLiteral("&body=") + encodeMailPart(body);
    // The text is already percent-encoded, so it is taken as encoded rather than encoded again.
    return QUrl::fromEncoded(link.toLatin1(), QUrl::StrictMode);
}

void TTaskEditor::SendEmailClicked() {
    // The item is written first, because the link reads the name and the note from the item, not
    // from the controls.
    CommitPendingEdit();
    TDialogService::Instance().OpenUrl(EmailLink());
}
