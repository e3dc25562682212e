// The details editor's pages: their controls, layout, captions and the fixed combo rows.
#include "ui/taskeditor.h"

#include "i18n/languagesengine.h"
#include "model/icontype.h"
#include "platform/regionalsettings.h"
#include "widgets/colorselector.h"
#include "widgets/markupcombobox.h"
#include "widgets/markuplabel.h"
#include "widgets/pager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Looks up a translation by a Latin-1 key, so the keys below can be plain string literals.
QString lng(const char* Key) {
    return LngStr(QString::fromLatin1(Key));
}

// Sets the object name and hands the same widget back, so a widget can be created, named and
// stored in one expression.
template <class T> T* named(T* Widget, const char* Name) {
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// Refills a combo box with Rows, keeping the selected row when it still exists (else row 0).
// The refill is no edit: the box announces nothing.
void refill(QComboBox* Combo, const QStringList& Rows) {
    const QSignalBlocker blocker(Combo);
    // The row is read before clear, which resets the selection. A box on row 3 refilled with three
    // rows falls back to row 0, and a box still empty (row -1) also lands on row 0.
    const int row = Combo->currentIndex();
    Combo->clear();
    Combo->addItems(Rows);
    Combo->setCurrentIndex(row >= 0 && row < Combo->count() ? row : 0);
}

} // namespace

// Builds the Item page: a grid of captioned controls at the top, then a stretch, then the parent
// label, the two sliders and the score. The page is created as a child of Pager, but its tab is
// inserted in BuildOtherPages.
void TTaskEditor::BuildItemPage() {
    pgTask = named(new QWidget(Pager), "pgTask");
    auto* page = new QVBoxLayout(pgTask);
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    // Columns: caption, control, second caption, second control. Captions take the room
    // they need; the controls share the rest.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The next free grid row; the helpers below capture it by reference and each one advances it
    // by one.
    int row = 0;
    // Captions wrap, so a long translation makes the row taller instead of widening the caption
    // column.
    const auto caption = [this](const char* Name) {
        auto* label = named(new QLabel(pgTask), Name);
        label->setWordWrap(true);
        return label;
    };
    // One control spanning the three control columns (1 to 3); the buddy lets the caption's
    // mnemonic move the focus to it.
    const auto wide = [&](QLabel* Label, QWidget* Control) {
        grid->addWidget(Label, row, 0);
        grid->addWidget(Control, row, 1, 1, 3);
        Label->setBuddy(Control);
        ++row;
    };
    // A control with a second one beside it: a value and its unit (sharing the room), or a
    // box and its button (taking what it needs).
    const auto pair = [&](QLabel* Label, QWidget* Value, QWidget* Side, bool Share = true) {
        auto* box = new QHBoxLayout;
        // The value always stretches. When Share is set, the side widget stretches equally, so a
        // spin box and its unit box split the room; otherwise the side widget keeps its own size,
        // as a button does.
        box->addWidget(Value, 1);
        box->addWidget(Side, Share ? 1 : 0);
        grid->addWidget(Label, row, 0);
        grid->addLayout(box, row, 1, 1, 3);
        Label->setBuddy(Value);
        ++row;
    };
    // Two captioned controls in one row.
    const auto twin = [&](QLabel* Label, QWidget* Control, QLabel* Label2, QWidget* Control2) {
        grid->addWidget(Label, row, 0);
        grid->addWidget(Control, row, 1);
        grid->addWidget(Label2, row, 2);
        grid->addWidget(Control2, row, 3);
        Label->setBuddy(Control);
        Label2->setBuddy(Control2);
        ++row;
    };

    labTaskName = caption("labTaskName");
    edTask = named(new QLineEdit(pgTask), "edTask");
    wide(labTaskName, edTask);
    labTags = caption("labTags");
    edTags = named(new QLineEdit(pgTask), "edTags");
    wide(labTags, edTags);
    labTagSuggestions = named(new TMarkupLabel(pgTask), "labTagSuggestions");
    // The tag suggestions sit under the tags box in the control columns, with no caption of their
    // own.
    grid->addWidget(labTagSuggestions, row++, 1, 1, 3);

    labTaskType = caption("labTaskType");
    cboxTaskType = named(new TMarkupComboBox(pgTask), "cboxTaskType");
    labTaskStatus = caption("labTaskStatus");
    cboxStatus = named(new TMarkupComboBox(pgTask), "cboxStatus");
    twin(labTaskType, cboxTaskType, labTaskStatus, cboxStatus);

    labTaskContext = caption("labTaskContext");
    cboxTaskContext = named(new TMarkupComboBox(pgTask), "cboxTaskContext");
    btnSendEmail = named(new QPushButton(pgTask), "btnSendEmail");
    // Uses the theme's mail icon when the theme has one, else a standard arrow.
    btnSendEmail->setIcon(QIcon::fromTheme(QStringLiteral("mail-send"),
                                           pgTask->style()->standardIcon(QStyle::SP_ArrowRight)));
    pair(labTaskContext, cboxTaskContext, btnSendEmail, false);

    labAccomplish = caption("labAccomplish");
    cboxAccomplish = named(new QComboBox(pgTask), "cboxAccomplish");
    wide(labAccomplish, cboxAccomplish);

    labRepeatValue = caption("labRepeatValue");
    spRepeatValue = named(new QSpinBox(pgTask), "spRepeatValue");
    // The interval is at least 1 and at most 99 units of the box beside it.
    spRepeatValue->setRange(1, 99);
    cboxRepeatType = named(new QComboBox(pgTask), "cboxRepeatType");
    pair(labRepeatValue, spRepeatValue, cboxRepeatType);

    // The due date (and the appointment's start time beside it).
    labDeadline = caption("labDeadline");
    dtDeadline = named(new QDateTimeEdit(pgTask), "dtDeadline");
    dtDeadline->setCalendarPopup(true);
    dtDeadline->setDisplayFormat(TRegionalSettings::ShortDateFormat());
    labTime = caption("labTime");
    dtTime = named(new QDateTimeEdit(pgTask), "dtTime");
    // Shows only hours and minutes, with no calendar popup, unlike the date boxes, which use the
    // regional short date format.
    dtTime->setDisplayFormat(QStringLiteral("HH:mm"));
    twin(labDeadline, dtDeadline, labTime, dtTime);

    labNextDate = caption("labNextDate");
    dtNextDate = named(new QDateTimeEdit(pgTask), "dtNextDate");
    dtNextDate->setCalendarPopup(true);
    dtNextDate->setDisplayFormat(TRegionalSettings::ShortDateFormat());
    btnNextRepeat = named(new QPushButton(pgTask), "btnNextRepeat");
    btnNextRepeat->setIcon(pgTask->style()->standardIcon(QStyle::SP_MediaSkipForward));
    pair(labNextDate, dtNextDate, btnNextRepeat, false);

    labLeadTimeValue = caption("labLeadTimeValue");
    spLeadTimeValue = named(new QSpinBox(pgTask), "spLeadTimeValue");
    // Unlike the repeat interval, the lead time may be 0.
    spLeadTimeValue->setRange(0, 99);
    cboxLeadTimeType = named(new QComboBox(pgTask), "cboxLeadTimeType");
    pair(labLeadTimeValue, spLeadTimeValue, cboxLeadTimeType);

    labDurationValue = caption("labDurationValue");
    spDurationValue = named(new QDoubleSpinBox(pgTask), "spDurationValue");
    cboxDurationType = named(new QComboBox(pgTask), "cboxDurationType");
    pair(labDurationValue, spDurationValue, cboxDurationType);

    // The selector starts on DefaultCalendarColor and is aligned left, so it keeps its own width
    // instead of stretching over the control columns.
    csCalendarColor = named(new TColorSelector(DefaultCalendarColor, pgTask), "csCalendarColor");
    grid->addWidget(csCalendarColor, row++, 1, 1, 3, Qt::AlignLeft);
    chkDependOnPreviousItem = named(new QCheckBox(pgTask), "chkDependOnPreviousItem");
    // The check box takes all four columns, the caption column included, since its text serves as
    // its caption.
    grid->addWidget(chkDependOnPreviousItem, row++, 0, 1, 4);

    // The stretch between the grid and the lower group pushes the group to the bottom when the
    // page is taller than its content.
    page->addStretch(1);
    // Importance and effort at the bottom of the page, the score below them.
    labParentTask = named(new TMarkupLabel(pgTask), "labParentTask");
    labParentTask->setWordWrap(true);
    page->addWidget(labParentTask);
    tbImportance = named(new QSlider(Qt::Horizontal, pgTask), "tbImportance");
    page->addWidget(tbImportance);
    labEffort = named(new QLabel(pgTask), "labEffort");
    page->addWidget(labEffort);
    tbEffort = named(new QSlider(Qt::Horizontal, pgTask), "tbEffort");
    page->addWidget(tbEffort);
    // Both sliders run from 0 to 100 with a tick every 10, which gives 11 ticks.
    for (QSlider* bar : {tbImportance, tbEffort}) {
        bar->setRange(0, 100);
        bar->setTickPosition(QSlider::TicksBelow);
        bar->setTickInterval(10);
    }
    labPriorityScore = named(new QLabel(pgTask), "labPriorityScore");
    page->addWidget(labPriorityScore);
}

// Builds the Notes and Info pages and inserts all three pages as tabs in front of BeforePage. The
// Item page must already be built, since its tab is inserted here too.
void TTaskEditor::BuildOtherPages(QWidget* BeforePage) {
    pgNotes = named(new QWidget(Pager), "pgNotes");
    auto* notes = new QVBoxLayout(pgNotes);
    memNotes = named(new QPlainTextEdit(pgNotes), "memNotes");
    notes->addWidget(memNotes);
    pgInfo = named(new QWidget(Pager), "pgInfo");
    auto* info = new QVBoxLayout(pgInfo);
    labTaskInfo = named(new TMarkupLabel(pgInfo), "labTaskInfo");
    info->addWidget(labTaskInfo);
    info->addStretch(1);
    // Item, Notes and Info come first, before the debug page.
    int at = BeforePage ? Pager->indexOf(BeforePage) : -1;
    // With no BeforePage, or one that is not in Pager, the tabs are appended at the end.
    if (at < 0)
        at = Pager->count();
    // The tab icons, shown while the preferences ask for them (the window sets them).
    SetPageTabIcon(pgTask, 22);
    SetPageTabIcon(pgNotes, 7);
    SetPageTabIcon(pgInfo, 9);
    // The tabs take consecutive indexes, which keeps the order Item, Notes, Info. The first two
    // tab texts stay empty until ApplyLanguage sets them; Info stays a fixed text there as well.
    Pager->insertTab(at, pgTask, QString());
    Pager->insertTab(at + 1, pgNotes, QString());
    Pager->insertTab(at + 2, pgInfo, QStringLiteral("Info"));
    Pager->setCurrentWidget(pgTask);
}

// Each row is the type's icon markup followed by its translated name. Because the order is fixed,
// refill can keep the selected row across a language change.
void TTaskEditor::FillTypes() {
    // Rows in this order (not the enumeration's): task, project, goal, area, idea.
    const std::pair<TIconType, const char*> rows[] = {{icTask, "Task"},
                                                      {icProject, "Project"},
                                                      {icGoal, "Goal"},
                                                      {icArea, "Area"},
                                                      {icIdea, "Idea"}};
    QStringList texts;
    for (const auto& [icon, key] : rows)
        texts << IconHtmlCode(icon) + lng(key);
    refill(cboxTaskType, texts);
}

// Names are escaped because the box shows markup. Unlike refill, this clears the selection along
// with the rows, so the first row ends up selected; ApplyLanguage calls SetEditorByTask
// afterwards.
void TTaskEditor::RefreshStatuses() {
    const QSignalBlocker blocker(cboxStatus);
    cboxStatus->clear();
    for (const char* key : {"Unclear", "Active", "Delegated", "Suspended", "Finished"})
        cboxStatus->addItem(lng(key).toHtmlEscaped());
}

void TTaskEditor::FillAccomplishTypes() {
    QStringList rows{lng("Once"), lng("Routinely"), lng("By due date")};
    // The appointment row exists only while the active item is a task (ttTask); with no active
    // item there are three rows.
    if (ActiveTask && ActiveTask->GetTaskType() == ttTask)
        rows << lng("At appointed time");
    refill(cboxAccomplish, rows);
}

void TTaskEditor::FillPeriods(QComboBox* Combo) {
    // One list serves both the lead-time and the repeat unit boxes; refill keeps the chosen unit
    // when the language changes.
    refill(Combo, {lng("days"), lng("weeks"), lng("months"), lng("years")});
}

// After a refill the box is always back on minutes, whatever was selected before.
void TTaskEditor::FillDurationTypes() {
    const QSignalBlocker blocker(cboxDurationType);
    cboxDurationType->clear();
    cboxDurationType->addItems({lng("minutes"), lng("hours")});
    cboxDurationType->setCurrentIndex(0);
}

void TTaskEditor::RefreshAccomplishTypes() {
    const bool withAppointment = ActiveTask && ActiveTask->GetTaskType() == ttTask;
    // Refills only when the box is out of step: it must have four rows exactly when the item is a
    // task, and at least three in any case. For example, a project shows three rows; when a task
    // becomes active, three rows with an appointment wanted triggers a refill to four. If the
    // appointment row (index 3) is selected and the refill drops it, the box falls back to row 0.
    if ((cboxAccomplish->count() == 4) != withAppointment || cboxAccomplish->count() < 3)
        FillAccomplishTypes();
}

void TTaskEditor::ApplyLanguage() {
    CommitPendingEdit(); // the controls are loaded again below
    labTaskName->setText(lng("Task"));
    labTags->setText(lng("Tags"));
    labRepeatValue->setText(lng("Repeats every"));
    labAccomplish->setText(lng("Accomplish"));
    csCalendarColor->setText(lng("Calendar color"));
    csCalendarColor->SetDefaultCaption(lng("Default"));
    csCalendarColor->SetMoreColorsCaption(lng("More colors") + QStringLiteral(" ..."));
    // The captions the window's language table gives this page.
    labTaskType->setText(lng("Type"));
    labLeadTimeValue->setText(lng("Lead time"));
    labDurationValue->setText(lng("Duration"));
    labDeadline->setText(lng("Deadline"));
    labTime->setText(lng("Start time"));
    labNextDate->setText(lng("Next"));
    labEffort->setText(lng("Effort"));
    labTaskStatus->setText(lng("Status"));
    chkDependOnPreviousItem->setText(lng("Depend on previous item"));
    btnNextRepeat->setToolTip(lng("Next occurrence"));
    btnSendEmail->setToolTip(lng("Send by e-mail"));
    // Tabs are found by their page, so the texts follow the pages wherever BuildOtherPages
    // inserted them.
    Pager->setTabText(Pager->indexOf(pgTask), lng("Item"));
    Pager->setTabText(Pager->indexOf(pgNotes), lng("Notes")); // AdjustControls adds the mark
    Pager->setTabText(Pager->indexOf(pgInfo), QStringLiteral("Info"));
    // The lists are refilled before SetEditorByTask, so it selects the active item's rows in lists
    // that are already in the new language; the suggestions come last.
    RefreshContexts();
    FillTypes();
    RefreshStatuses();
    FillAccomplishTypes();
    FillPeriods(cboxLeadTimeType);
    FillPeriods(cboxRepeatType);
    FillDurationTypes();
    SetEditorByTask();
    RefreshSuggestions();
}
