/*
 * Tests for the item details editor of the main window. Each test builds a TEditorFixture, which
 * shows the sample window at 1024 x 768. Edit makes an item active through the window. The test
 * then changes the editor's controls, found by object name, and checks the task's fields, the
 * document's undo stack, the data file's changed flag and the other views. Control changes only
 * start the editor's change timer. Commit replays that timer at once, so the tests never wait for
 * it. Global state is shared between tests through Core, and Dialogs() holds scripted answers and
 * records opened URLs.
 */
#include "outlinehelpers.h"
#include "samplewindow.h"
#include "testenv.h"
#include "testmain.h"

#include "model/contexts.h"
#include "model/document.h"
#include "model/task.h"
#include "model/tasks.h"
#include "model/undocommands.h"
#include "platform/regionalsettings.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "ui/core.h"
#include "ui/mainform.h"
#include "ui/taskeditor.h"
#include "views/itemactions.h"
#include "views/markuplistmodel.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "views/plannerview.h"
#include "views/tagcloud.h"
#include "widgets/colorselector.h"
#include "widgets/markupcombobox.h"
#include "widgets/markuplabel.h"
#include "widgets/markuptreelist.h"
#include "widgets/markuptreeview.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QUrlQuery>

using namespace OrvTest;

namespace {

// Names of sample items looked up with TaskNamed. Seeds contains angle brackets and double quotes,
// characters that markup treats specially, and tests compare it unchanged with line edit text and
// stored names.
const QString Lawn = QStringLiteral("Mow the lawn");
const QString Seeds = QStringLiteral("Buy <seeds> \"bio\"");

// The sample window shown at 1024 x 768, with its details editor.
struct TEditorFixture : TSampleWindow {
    // Each test creates its own fixture, so every test starts from a freshly shown window.
    TEditorFixture() {
        Window->show();
        // After showing, which fits a remembered or first size to the (small) test screen.
        Window->resize(1024, 768);
        // Kept as a pointer, so tests can reach the editor's timer and write methods directly.
        Editor = Window->GetTaskEditor();
    }
    // Makes the item active and returns it.
    TTask* Edit(const QString& Name) const {
        // Goes through the window rather than the editor, because tests later compare the window's
        // and the editor's active item.
        TTask* task = TaskNamed(Name);
        Window->SetActiveTask(task);
        return task;
    }
    // The change timer fires.
    bool Commit() const {
        // Returns false when no change is pending, so QVERIFY(f.Commit()) also asserts that the
        // preceding input really started the timer.
        if (!Editor->GetChangeTimer()->isActive())
            return false;
        // Stopping first keeps the real timeout from firing a second time later; calling the slot
        // directly runs the write without waiting for the interval.
        Editor->GetChangeTimer()->stop();
        Editor->ChangeTimerOnTimer();
        return true;
    }
    // Replaces the text of a line edit by typing.
    void Type(QLineEdit* Edit, const QString& Text) const {
        // Focus plus selectAll make the key clicks replace the whole text instead of appending to
        // it. The clicks are real key events, so the editor's change handlers run as they do for a
        // user.
        Edit->setFocus();
        Edit->selectAll();
        QTest::keyClicks(Edit, Text);
    }
    // The outline model rendered as text; tests only search it with contains.
    QString OutlineText() const { return OutlineShape(*Core->GetOutline()->GetModel()); }
    // The document's undo stack. Tests compare its count and index with a count taken at the
    // start.
    QUndoStack* Stack() const { return Core->GetDocument()->GetUndoStack(); }

    TTaskEditor* Editor = nullptr;
};

// The controls the visibility table is about, in this order.
const char* const Watched[] = {
    "cboxAccomplish", "spRepeatValue",   "cboxRepeatType",   "dtDeadline",      "dtNextDate",
    "btnNextRepeat",  "spLeadTimeValue", "cboxLeadTimeType", "spDurationValue", "cboxDurationType",
    "dtTime",         "csCalendarColor", "cboxTaskContext",  "cboxStatus",      "tbEffort"};

} // namespace

// Qt Test runs the private slots in declaration order. Each slot ending in _data supplies table
// rows to the slot of the same name without the suffix.
class TestTaskEditor : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test, so answers or URLs left from an earlier run cannot feed these
    // tests.
    void initTestCase() { Dialogs().Clear(); }
    void pagesAndControlsExist();
    void typingOneNameIsOneStepAndViewsFollow();
    void everyControlWritesItsField_data();
    void everyControlWritesItsField();
    void changeUndoneToNothingPushesNothing();
    void nameKeptWhenSwitchingSavingOrClosingWithin200ms_data();
    void nameKeptWhenSwitchingSavingOrClosingWithin200ms();
    void outsideChangesShowAndKeepTyping();
    void removedItemIsLetGo();
    void dependencyBoxFollowsMovesOfSiblings();
    void priorityScoreBySetting();
    void visibleControlsByTypeAndAccomplish_data();
    void visibleControlsByTypeAndAccomplish();
    void appointmentRowOnlyForTasks();
    void dueDateAndTimeMove();
    void calendarFollowsAppointments();
    void notesCaption_data();
    void notesCaption();
    void editedTagAndInsertedSuggestion_data();
    void editedTagAndInsertedSuggestion();
    void clickingSuggestion();
    void infoPageThreeLines();
    void recommendationForNewTask();
    void parentLinkShowsParentInOutline();
    void nextRepeatIsOneStep();
    void hostileNameGivesEncodedMailLink();
    void mailButtonOnlyForPersonContext();
    void captionsFollowLanguage();
    void colorEntries();
    void contextBoxHintAndFirstLetter();
    void tagFieldHintAndCloud();
    void inboxHidesTheDetails();
    void controlsFitWithoutOverlap();
};

// Checks the page order, two tab captions, every named control and some fixed combo rows. The
// Notes caption is left out here because it changes with the note's content, as notesCaption
// shows.
void TestTaskEditor::pagesAndControlsExist() {
    TEditorFixture f;
    const QTabWidget* pager = f.Find<QTabWidget>("pgrDetails");
    QVERIFY(pager);
    QCOMPARE(pager->indexOf(f.Find<QWidget>("pgTask")), 0);
    QCOMPARE(pager->indexOf(f.Find<QWidget>("pgNotes")), 1);
    QCOMPARE(pager->indexOf(f.Find<QWidget>("pgInfo")), 2);
    QCOMPARE(pager->tabText(0), QStringLiteral("Item"));
    QCOMPARE(pager->tabText(2), QStringLiteral("Info"));
    for (const char* name :
         {"edTask",           "edTags",           "tbImportance",    "tbEffort",
          "labParentTask",    "labPriorityScore", "labTaskInfo",     "labTagSuggestions",
          "cboxTaskContext",  "cboxTaskType",     "cboxStatus",      "cboxRepeatType",
          "cboxLeadTimeType", "cboxDurationType", "cboxAccomplish",  "spRepeatValue",
          "spLeadTimeValue",  "spDurationValue",  "memNotes",        "dtDeadline",
          "dtNextDate",       "dtTime",           "csCalendarColor", "chkDependOnPreviousItem",
          "btnNextRepeat",    "btnSendEmail",     "labDeadline",     "labNextDate",
          "labTaskContext",   "labTaskStatus",    "labTime",         "labEffort",
          "labTaskType"})
        QVERIFY2(f.Find<QWidget>(name), name);
    // Rows of the fixed boxes in their order.
    const auto* types = f.Find<QComboBox>("cboxTaskType");
    // Type rows carry markup before their caption, so only the text's end is compared. Row 0 is
    // Task and row 3 is Area; other tests rely on row 1 writing ttProject.
    QCOMPARE(types->count(), 5);
    QVERIFY(types->itemText(0).endsWith(QStringLiteral(">Task")));
    QVERIFY(types->itemText(3).endsWith(QStringLiteral(">Area")));
    QCOMPARE(f.Find<QComboBox>("cboxStatus")->itemText(4), QStringLiteral("Finished"));
    QCOMPARE(f.Find<QComboBox>("cboxDurationType")->itemText(1), QStringLiteral("hours"));
    QCOMPARE(f.Find<QComboBox>("cboxLeadTimeType")->itemText(3), QStringLiteral("years"));
}

// Several keystroke bursts on one field must merge into one undo step. The views must follow the
// new name, and undo and redo must move the editor's controls too.
void TestTaskEditor::typingOneNameIsOneStepAndViewsFollow() {
    TEditorFixture f;
    TTask* lawn = f.Edit(Lawn);
    auto* edTask = f.Find<QLineEdit>("edTask");
    QCOMPARE(edTask->text(), Lawn);
    // A baseline count, so the assertions hold whatever steps the sample already holds.
    const int steps = f.Stack()->count();
    QVERIFY(!Core->GetDataFile()->GetChanged());

    // A burst of typing with a commit in the middle of it: one step.
    f.Type(edTask, QStringLiteral("Cut"));
    // Commit in the middle of typing writes "Cut". The typing that follows merges into the same
    // step, so the count grows by one, not two.
    QVERIFY(f.Commit());
    QCOMPARE(lawn->GetName(), QStringLiteral("Cut"));
    QTest::keyClicks(edTask, QStringLiteral(" grass"));
    QVERIFY(f.Commit());
    QCOMPARE(lawn->GetName(), QStringLiteral("Cut grass"));
    QCOMPARE(f.Stack()->count(), steps + 1);
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Undo Edit item"));
    // The modification time comes from the test environment's fixed clock, so an exact compare is
    // possible.
    QCOMPARE(lawn->GetLastModified(), TDateTime::FromDateTime(FixedNow()));
    QVERIFY(Core->GetDataFile()->GetChanged());
    QVERIFY(f.OutlineText().contains(QStringLiteral("Cut grass")));
    QVERIFY(ListNames(f.Find<TMarkupTreeList>("tlToDo")).contains(QStringLiteral("Cut grass")));
    QVERIFY(f.Find<TMarkupLabel>("labTaskInfo")->GetMarkup().contains(lawn->GetLastModifiedStr()));

    // Another field is another step.
    f.Find<QSlider>("tbImportance")->setValue(40);
    QVERIFY(f.Commit());
    QCOMPARE(lawn->GetImportance(), 40);
    QCOMPARE(f.Stack()->count(), steps + 2);

    // Undo takes back one field at a time, and the editor shows it.
    f.Action("mnUndo")->trigger();
    // 100 is the sample's importance for this item; undo puts it back and the slider shows it.
    QCOMPARE(lawn->GetImportance(), 100);
    QCOMPARE(f.Find<QSlider>("tbImportance")->value(), 100);
    f.Action("mnUndo")->trigger();
    QCOMPARE(lawn->GetName(), Lawn);
    QCOMPARE(edTask->text(), Lawn);
    QVERIFY(f.OutlineText().contains(Lawn));
    // After both steps are undone the stack is back where it started, and the file no longer
    // counts as changed.
    QVERIFY(!Core->GetDataFile()->GetChanged());
    f.Action("mnRedo")->trigger();
    QCOMPARE(edTask->text(), QStringLiteral("Cut grass"));
    // Typing after an undo or redo starts a new step.
    QTest::keyClicks(edTask, QStringLiteral("!"));
    QVERIFY(f.Commit());
    QCOMPARE(f.Stack()->index(), steps + 2);
}

// One row per editable control. The row name is the control's object name, which the test uses to
// pick both the widget and the expected field.
void TestTaskEditor::everyControlWritesItsField_data() {
    QTest::addColumn<QString>("control");
    for (const char* name :
         {"cboxStatus", "cboxTaskType", "cboxAccomplish", "cboxTaskContext", "cboxRepeatType",
          "cboxLeadTimeType", "cboxDurationType", "spRepeatValue", "spLeadTimeValue", "tbEffort",
          "memNotes", "chkDependOnPreviousItem", "edTags", "dtNextDate", "csCalendarColor"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Each control is changed by the kind of input it takes. The test then checks that a commit writes
// exactly that one field plus the modification time, and that one undo restores everything.
void TestTaskEditor::everyControlWritesItsField() {
    QFETCH(QString, control);
    TEditorFixture f;
    TTask* lawn = f.Edit(Lawn); // a routine task with a previous sibling
    const TTaskFields before = lawn->GetFields();
    const QByteArray name = control.toLatin1();
    // A check of the task's field, run after the commit.
    std::function<bool()> written;
    if (control.startsWith(QLatin1String("cbox"))) {
        auto* combo = f.Find<QComboBox>(name.constData());
        // Picks row 1, or row 2 when row 1 is already current, so setCurrentIndex always changes
        // the value and a change is signalled. Example: a combo at row 1 gets row 2.
        const int row = combo->currentIndex() == 1 ? 2 : 1;
        combo->setCurrentIndex(row);
        const auto* duration = f.Find<QDoubleSpinBox>("spDurationValue");
        written = [lawn, control, row, duration] {
            // Hours take halves: the duration box follows its unit once written.
            if (control == QLatin1String("cboxDurationType"))
                return lawn->GetDurationType() == dtHours && duration->decimals() == 1;
            if (control == QLatin1String("cboxStatus"))
                return lawn->GetStatusType() == TStatusType(row);
            // Row 1 of the type box is a project.
            if (control == QLatin1String("cboxTaskType"))
                return lawn->GetTaskType() == ttProject;
            if (control == QLatin1String("cboxAccomplish"))
                return lawn->GetAccomplishType() == TAccomplishType(row);
            // Rows of the context box follow the order of Core's context list, so the row number
            // picks the context whose ID must be written.
            if (control == QLatin1String("cboxTaskContext"))
                return lawn->GetContextID() == Core->GetContexts()->GetContext(row)->GetID();
            if (control == QLatin1String("cboxRepeatType"))
                return lawn->GetRepeatType() == TPeriodType(row);
            // The only combo left at this point is the lead time unit.
            return lawn->GetLeadType() == TPeriodType(row);
        };
    } else if (control == QLatin1String("spRepeatValue") ||
               control == QLatin1String("spLeadTimeValue")) {
        auto* spin = f.Find<QSpinBox>(name.constData());
        spin->setFocus();
        // The Up key raises the value by one step through the keyboard path, as a user would.
        QTest::keyClick(spin, Qt::Key_Up);
        written = [lawn, control, spin] {
            return control == QLatin1String("spRepeatValue")
                       ? lawn->GetRepeatValue() == spin->value()
                       : lawn->GetLeadValue() == spin->value();
        };
    } else if (control == QLatin1String("tbEffort")) {
        // 75 differs from the sample's effort, so the slider emits a change.
        f.Find<QSlider>("tbEffort")->setValue(75);
        written = [lawn] { return lawn->GetEffort() == 75; };
    } else if (control == QLatin1String("memNotes")) {
        auto* memo = f.Find<QPlainTextEdit>("memNotes");
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("sharpen"));
        written = [lawn] { return lawn->GetNote() == QStringLiteral("sharpen"); };
    } else if (control == QLatin1String("chkDependOnPreviousItem")) {
        auto* box = f.Find<QCheckBox>(name.constData());
        // A hidden box would ignore the click. This item has a previous sibling, so the box must
        // be shown.
        QVERIFY(!box->isHidden());
        // Clicks at x 8, near the left edge, to hit the box's indicator rather than its caption.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        written = [lawn] { return lawn->GetDependOnPrevious(); };
    } else if (control == QLatin1String("edTags")) {
        f.Type(f.Find<QLineEdit>("edTags"), QStringLiteral("garden, weekend"));
        written = [lawn] { return lawn->GetTags() == QStringLiteral("garden, weekend"); };
    } else if (control == QLatin1String("dtNextDate")) {
        auto* picker = f.Find<QDateTimeEdit>(name.constData());
        // Three days after the date the picker currently shows, so the value always differs.
        const QDateTime next = picker->dateTime().addDays(3);
        picker->setDateTime(next);
        written = [lawn, next] { return lawn->GetNextDate() == TDateTime::FromDateTime(next); };
    } else {
        auto* selector = f.Find<TColorSelector>(name.constData());
        // In this selector, entry 3 writes palette colour 2.
        selector->ChooseEntry(3);
        written = [lawn] { return lawn->GetCalendarColor() == TColorSelector::PaletteColor(2); };
    }
    // Every control must leave a pending change for the commit to write.
    QVERIFY(f.Commit());
    QVERIFY(written());
    QCOMPARE(lawn->GetLastModified(), TDateTime::FromDateTime(FixedNow()));
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Undo Edit item"));
    // Only the field of the control changed besides the modification time.
    TTaskFields after = lawn->GetFields();
    // The modification time is meant to change, so it is copied over before the fields are
    // compared.
    after.LastModified = before.LastModified;
    const unsigned changed = ChangedTaskFields(before, after);
    // changed is a bit mask of the differing fields. changed & (changed - 1) clears the lowest set
    // bit, so the result is zero only when exactly one bit is set. Example: 0b0100 & 0b0011 = 0
    // passes; 0b0110 & 0b0101 = 0b0100 fails. The message prints the mask.
    QVERIFY2(changed != 0 && (changed & (changed - 1)) == 0, qPrintable(QString::number(changed)));
    // Undo restores every field; the editor shows them again.
    f.Action("mnUndo")->trigger();
    // One undo restores every field, including the old modification time.
    QCOMPARE(ChangedTaskFields(before, lawn->GetFields()), 0u);
    QCOMPARE(lawn->GetLastModified(), before.LastModified);
    // Showing the restored values must not count as a user edit.
    QVERIFY(!f.Editor->IsEditPending());
    f.Editor->SetTaskByEditor(); // the controls hold the item's values: nothing to write
    // The single step was undone, so the index is 0. A write from SetTaskByEditor would push a
    // step and make it 1.
    QCOMPARE(f.Stack()->index(), 0);
}

// A keystroke that is then deleted leaves the name as it was. The timer still runs, but the commit
// must push no step and mark nothing changed.
void TestTaskEditor::changeUndoneToNothingPushesNothing() {
    TEditorFixture f;
    TTask* lawn = f.Edit(Lawn);
    auto* edTask = f.Find<QLineEdit>("edTask");
    edTask->setFocus();
    // Moves the caret to the end without selecting, so X is appended rather than replacing the
    // name.
    edTask->end(false);
    QTest::keyClick(edTask, Qt::Key_X);
    QTest::keyClick(edTask, Qt::Key_Backspace);
    // True because the keystrokes started the timer, even though the text ends where it began.
    QVERIFY(f.Commit());
    QCOMPARE(f.Stack()->count(), 0);
    QVERIFY(!Core->GetDataFile()->GetChanged());
    QCOMPARE(lawn->GetName(), Lawn);
}

// Each row names an action done while the typed name is still waiting for the change timer.
void TestTaskEditor::nameKeptWhenSwitchingSavingOrClosingWithin200ms_data() {
    QTest::addColumn<QString>("then");
    QTest::newRow("outline click") << QStringLiteral("outline");
    QTest::newRow("done list row") << QStringLiteral("list");
    QTest::newRow("save") << QStringLiteral("save");
    QTest::newRow("close") << QStringLiteral("close");
    QTest::newRow("undo") << QStringLiteral("undo");
    QTest::newRow("delete, then undo") << QStringLiteral("delete");
}

// A name typed but not yet written must reach the item before each action takes effect, and no
// edit may stay pending afterwards.
void TestTaskEditor::nameKeptWhenSwitchingSavingOrClosingWithin200ms() {
    QFETCH(QString, then);
    TEditorFixture f;
    TTask* lawn = f.Edit(Lawn);
    if (then == QLatin1String("undo")) {
        // A step before the typing, so that there is something to undo.
        f.Find<QSlider>("tbImportance")->setValue(30);
        QVERIFY(f.Commit());
    }
    f.Type(f.Find<QLineEdit>("edTask"), QStringLiteral("Cut grass"));
    // Confirms the name is still only in the editor when the action starts.
    QVERIFY(f.Editor->IsEditPending());
    if (then == QLatin1String("outline")) {
        auto* tree = f.Find<TMarkupTreeView>("treeOutline");
        // The model index of the Pond node, so the click lands on the centre of its row in the
        // tree's viewport.
        const QModelIndex pond = Core->GetOutline()->GetModel()->IndexForNode(
            Core->GetOutline()->NodeOf(TaskNamed(QStringLiteral("Pond"))));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(pond).center());
        QCOMPARE(f.Window->GetActiveTask(), TaskNamed(QStringLiteral("Pond")));
        QCOMPARE(f.Find<QLineEdit>("edTask")->text(), QStringLiteral("Pond"));
    } else if (then == QLatin1String("list")) {
        auto* list = f.Find<TMarkupTreeList>("tlDone");
        // Selects the first row of the done list that is not the lawn. If the list held only the
        // lawn, nothing would be selected and the check below would fail.
        for (int r = 0; r < list->GetModel()->rowCount(); ++r)
            if (list->GetModel()->RowAt(r)->GetData() != lawn) {
                list->setCurrentIndex(list->model()->index(r, 0));
                break;
            }
        QVERIFY(f.Window->GetActiveTask() != lawn);
    } else if (then == QLatin1String("save")) {
        // The saved file must hold the new name, so the save wrote the pending edit first.
        f.Window->SaveFileCommand();
        QVERIFY(ReadAll(f.FilePath()).contains("<name>Cut grass</name>"));
    } else if (then == QLatin1String("close")) {
        // Closing asks whether to save; the scripted answer is yes.
        Dialogs().AnswerYes(); // save the changes
        f.Window->close();
        QVERIFY(ReadAll(f.FilePath()).contains("<name>Cut grass</name>"));
    } else if (then == QLatin1String("delete")) {
        // Confirms the delete. After the undo, the restored item shows the typed name, so the name
        // was written before the delete.
        Dialogs().AnswerYes();
        f.Action("mnDeleteItem")->trigger();
        QVERIFY(!lawn->IsListed());
        f.Action("mnUndo")->trigger();
        QCOMPARE(f.Find<QLineEdit>("edTask")->text(), QStringLiteral("Cut grass"));
    } else {
        // Undo takes back the typed name as a whole, not the step before it.
        f.Action("mnUndo")->trigger();
        QCOMPARE(lawn->GetName(), Lawn);
        QCOMPARE(lawn->GetImportance(), 30);
        // Redo brings back the typed name for the shared checks below.
        f.Action("mnRedo")->trigger();
    }
    // Every path, each in its own way, must have flushed the pending edit.
    QVERIFY(!f.Editor->IsEditPending());
    QCOMPARE(lawn->GetName(), QStringLiteral("Cut grass"));
}

// Changes made outside the editor must show in its controls. Text typed but not yet written must
// survive them, and writing it must not undo them.
void TestTaskEditor::outsideChangesShowAndKeepTyping() {
    TEditorFixture f;
    // Set directly on the task, with no undo step, before the editor loads the item.
    TaskNamed(Lawn)->SetRepeatValue(2);
    TTask* lawn = f.Edit(Lawn);
    auto* status = f.Find<QComboBox>("cboxStatus");
    auto* next = f.Find<QDateTimeEdit>("dtNextDate");
    // The outline's done box of a routine moves its date: the editor shows the new date.
    const TDateTime date = lawn->GetNextDate();
    // The check box in the outline row marks the routine done, which moves its next date.
    QVERIFY(ClickCheckBox(
        *f.Find<TMarkupTreeView>("treeOutline"),
        Core->GetOutline()->GetModel()->IndexForNode(Core->GetOutline()->NodeOf(lawn))));
    QVERIFY(lawn->GetNextDate() != date);
    QCOMPARE(next->dateTime(), lawn->GetNextDate().ToDateTime());
    // Typing not yet written survives a change made elsewhere and does not undo it.
    f.Type(f.Find<QLineEdit>("edTask"), QStringLiteral("Cut grass"));
    const TDateTime moved = lawn->GetNextDate();
    // Set directly with no undo step. RefreshNodes tells the views, including the editor.
    lawn->SetStatusType(stSuspended);
    lawn->RefreshNodes();
    // The refresh must not overwrite the typed text with the stored name.
    QCOMPARE(f.Find<QLineEdit>("edTask")->text(), QStringLiteral("Cut grass"));
    // The commit writes the name only; the status and date shown before the refresh must not be
    // written back over the new ones.
    QVERIFY(f.Commit());
    QCOMPARE(lawn->GetName(), QStringLiteral("Cut grass"));
    QCOMPARE(lawn->GetStatusType(), stSuspended);
    QCOMPARE(lawn->GetNextDate(), moved);
    // The status box index equals the status value.
    QCOMPARE(status->currentIndex(), int(stSuspended));
    // Undo of the outline's step shows the old date again.
    f.Action("mnUndo")->trigger();
    f.Action("mnUndo")->trigger();
    QCOMPARE(lawn->GetNextDate(), date);
    QCOMPARE(next->dateTime(), date.ToDateTime());
}

// The editor must drop items that leave the task list, through an undo, a delete, a reload or a
// new file, and must not write to them afterwards.
void TestTaskEditor::removedItemIsLetGo() {
    TEditorFixture f;
    TTask* garden = f.Edit(QStringLiteral("Garden & house"));
    // A new sub-item undone: the editor holds the parent, not the item taken out.
    f.Action("mnNewSubitem")->trigger();
    // A new sub-item becomes the editor's item.
    TTask* sub = f.Editor->GetActiveTask();
    QVERIFY(sub && sub->GetParent() == garden);
    f.Type(f.Find<QLineEdit>("edTask"), QStringLiteral("Rake"));
    f.Action("mnUndo")->trigger(); // the name
    f.Action("mnUndo")->trigger(); // the item
    QVERIFY(!sub->IsListed());
    QCOMPARE(f.Editor->GetActiveTask(), garden);
    // A deleted item: the editor moves on to the window's next item; typing goes there.
    TTask* pond = f.Edit(QStringLiteral("Pond"));
    Dialogs().AnswerYes();
    f.Action("mnDeleteItem")->trigger();
    QVERIFY(!pond->IsListed());
    // After a delete, the editor follows whatever item the window made active.
    QVERIFY(f.Editor->GetActiveTask() != pond);
    QCOMPARE(f.Editor->GetActiveTask(), f.Window->GetActiveTask());
    // A load replaces every item.
    f.Window->ReloadChangedDataFile();
    QVERIFY(Core->GetTasks()->Contains(f.Editor->GetActiveTask()));
    QCOMPARE(f.Find<QLineEdit>("edTask")->text(), f.Editor->GetActiveTask()->GetName());
    // A new file: the old items are gone; typing reaches no freed item.
    EXPECT_OK(Core->GetDataFile()->CreateNewBlankFile());
    TTask* active = f.Editor->GetActiveTask();
    QVERIFY(!active || Core->GetTasks()->Contains(active));
    QCOMPARE(f.Find<QWidget>("pgrDetails")->isHidden(), !active);
    // setText sets the name box directly, and CommitPendingEdit writes at once without the timer.
    // With no item nothing is written; with an item its name must change.
    f.Find<QLineEdit>("edTask")->setText(QStringLiteral("Nobody's"));
    f.Editor->CommitPendingEdit();
    QVERIFY(!active || active->GetName() == QStringLiteral("Nobody's"));
}

// The dependency box shows only when the item has a previous sibling, and it must update when a
// sibling move changes that.
void TestTaskEditor::dependencyBoxFollowsMovesOfSiblings() {
    TEditorFixture f;
    f.Edit(Seeds); // the first sub-item: nothing before it to wait for
    auto* box = f.Find<QCheckBox>("chkDependOnPreviousItem");
    QVERIFY(box->isHidden());
    // Moving the lawn up places it before the seeds item, which then has a previous sibling. The
    // editor keeps the seeds item active.
    QVERIFY(Core->GetItemActions()->MoveUp(TaskNamed(Lawn)));
    QCOMPARE(f.Editor->GetActiveTask(), TaskNamed(Seeds));
    QVERIFY(!box->isHidden());
}

// The priority score label shows only when the setting is on, and only for items that have a
// score.
void TestTaskEditor::priorityScoreBySetting() {
    TEditorFixture f;
    TTask* lawn = f.Edit(Lawn);
    auto* score = f.Find<QLabel>("labPriorityScore");
    QVERIFY(score->isHidden());
    Core->GetConfig()->SetShowPriorityScore(true);
    // Reapplies the configuration to the controls.
    f.Editor->AdjustControls();
    QVERIFY(!score->isHidden());
    QCOMPARE(score->text(), QStringLiteral("Priority score: ") + lawn->GetToDoScoreStr());
    f.Edit(QStringLiteral("Pond")); // an idea has none
    QVERIFY(score->isHidden());
}

// The digits of visible follow the order of Watched: 1 means shown, 0 means hidden. type and
// accomplish are rows of their combo boxes.
void TestTaskEditor::visibleControlsByTypeAndAccomplish_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("accomplish");
    QTest::addColumn<QString>("visible"); // one letter per control of Watched: 1 shown
    // accomplish, repeat value and unit, due date, next date and its button, lead value
    // and unit, duration value and unit, start time, colour, context, status, effort
    QTest::newRow("task once") << 0 << 0 << "100000000000111";
    // Routinely: repeat value and unit, next date and its button, and lead value and unit are
    // added; the due date stays hidden.
    QTest::newRow("task routinely") << 0 << 1 << "111011110000111";
    QTest::newRow("task by due date") << 0 << 2 << "100100110000111";
    // At appointed time: due date, duration value and unit, start time and colour are shown, and
    // the repeat and lead controls are hidden.
    QTest::newRow("task at appointed time") << 0 << 3 << "100100001111111";
    QTest::newRow("project routinely") << 1 << 1 << "111011110000111";
    // Goals and areas show only context, status and effort, whatever the accomplish row is.
    QTest::newRow("goal by due date") << 2 << 2 << "000000000000111";
    QTest::newRow("area routinely") << 3 << 1 << "000000000000111";
    // An idea shows duration, time and colour, plus status and effort, but neither the accomplish
    // box nor the context.
    QTest::newRow("idea at appointed time") << 4 << 3 << "000000001111011";
}

// Nothing is committed, so visibility is worked out from the combo boxes' current rows.
void TestTaskEditor::visibleControlsByTypeAndAccomplish() {
    QFETCH(int, type);
    QFETCH(int, accomplish);
    QFETCH(QString, visible);
    TEditorFixture f;
    f.Edit(Lawn); // a stored task: all four accomplish rows
    f.Find<QComboBox>("cboxTaskType")->setCurrentIndex(type);
    f.Find<QComboBox>("cboxAccomplish")->setCurrentIndex(accomplish);
    f.Editor->AdjustControls();
    QString shown;
    for (const char* name : Watched)
        shown += f.Find<QWidget>(name)->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
    QCOMPARE(shown, visible);
    // Labels follow their controls.
    QCOMPARE(f.Find<QLabel>("labDeadline")->isHidden(), f.Find<QWidget>("dtDeadline")->isHidden());
    QCOMPARE(f.Find<QLabel>("labTime")->isHidden(), f.Find<QWidget>("dtTime")->isHidden());
    // Only tasks have their own context; other types name a default for their sub-items.
    QCOMPARE(f.Find<QLabel>("labTaskContext")->text(),
             type == 0 ? QStringLiteral("Context")
                       : QStringLiteral("Default context for subitems"));
    // In the appointment row the due date is called a plain date.
    QCOMPARE(f.Find<QLabel>("labDeadline")->text(),
             accomplish == 3 ? QStringLiteral("Date") : QStringLiteral("Due date"));
}

// A project offers three accomplish rows. Turning it into a task adds the appointment row as a
// fourth, and the name caption follows the type.
void TestTaskEditor::appointmentRowOnlyForTasks() {
    TEditorFixture f;
    TTask* garden = f.Edit(QStringLiteral("Garden & house"));
    auto* accomplish = f.Find<QComboBox>("cboxAccomplish");
    QCOMPARE(accomplish->count(), 3);
    QCOMPARE(f.Find<QLabel>("labTaskName")->text(), QStringLiteral("Project"));
    f.Find<QComboBox>("cboxTaskType")->setCurrentIndex(0);
    QVERIFY(f.Commit());
    QCOMPARE(garden->GetTaskType(), ttTask);
    QCOMPARE(accomplish->count(), 4);
    QCOMPARE(accomplish->itemText(3), QStringLiteral("At appointed time"));
    QCOMPARE(f.Find<QLabel>("labTaskName")->text(), QStringLiteral("Task"));
    // An area shows no status; the Home area is one.
    f.Edit(QStringLiteral("Home"));
    QVERIFY(f.Find<QWidget>("cboxStatus")->isHidden());
}

// The date and time pickers edit one value. Setting the time on one moves the other's time, and
// setting the date moves the other's date; the commit stores both as the next date.
void TestTaskEditor::dueDateAndTimeMove() {
    TEditorFixture f;
    TTask* seeds = f.Edit(Seeds); // by due date
    auto* accomplish = f.Find<QComboBox>("cboxAccomplish");
    accomplish->setCurrentIndex(3);
    QVERIFY(f.Commit());
    QCOMPARE(seeds->GetAccomplishType(), atCalendar);
    auto* date = f.Find<QDateTimeEdit>("dtDeadline");
    auto* time = f.Find<QDateTimeEdit>("dtTime");
    time->setTime(QTime(14, 45));
    QCOMPARE(date->time(), QTime(14, 45));
    date->setDate(QDate(2026, 4, 2));
    QCOMPARE(time->date(), QDate(2026, 4, 2));
    QVERIFY(f.Commit());
    QCOMPARE(seeds->GetNextDate().ToDateTime(), QDateTime(QDate(2026, 4, 2), QTime(14, 45)));
}

// With 3 columns starting on 1 May, the planner shows 1 to 3 May. A date of 2 May is already
// shown, so the start stays put; 10 May is not, so it becomes the first day.
void TestTaskEditor::calendarFollowsAppointments() {
    TEditorFixture f;
    f.Edit(Seeds);
    f.Find<QComboBox>("cboxAccomplish")->setCurrentIndex(3); // at appointed time
    QVERIFY(f.Commit());
    TPlannerView* planner = Core->GetPlannerView();
    planner->SetColumnCount(3);
    planner->SetStartDate(QDate(2026, 5, 1));
    auto* date = f.Find<QDateTimeEdit>("dtDeadline");
    // A date already shown leaves the calendar; another becomes its first day.
    date->setDate(QDate(2026, 5, 2));
    QVERIFY(f.Commit());
    QCOMPARE(planner->GetStartDate(), QDate(2026, 5, 1));
    date->setDate(QDate(2026, 5, 10));
    QVERIFY(f.Commit());
    QCOMPARE(planner->GetStartDate(), QDate(2026, 5, 10));
    // Making the appointment active shows its day too.
    planner->SetStartDate(QDate(2026, 6, 1));
    // An item that is not an appointment leaves the planner where it is; making the appointment
    // active moves the start back to its day.
    f.Edit(QStringLiteral("Mow the lawn"));
    QCOMPARE(planner->GetStartDate(), QDate(2026, 6, 1));
    f.Edit(Seeds);
    QCOMPARE(planner->GetStartDate(), QDate(2026, 5, 10));
}

// The star shows only for a note with some non-blank text; a note of white space only counts as
// empty.
void TestTaskEditor::notesCaption_data() {
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("caption");
    QTest::newRow("text") << "buy oil"
                          << "Notes *";
    QTest::newRow("white space") << "  \n\t \n"
                                 << "Notes";
    QTest::newRow("empty") << ""
                           << "Notes";
}

void TestTaskEditor::notesCaption() {
    QFETCH(QString, note);
    QFETCH(QString, caption);
    TEditorFixture f;
    f.Edit(Lawn);
    f.Find<QPlainTextEdit>("memNotes")->setPlainText(note);
    // Its result is not checked, because setting an empty note on an item without a note may leave
    // nothing pending.
    f.Commit();
    f.Editor->AdjustControls();
    const QTabWidget* pager = f.Find<QTabWidget>("pgrDetails");
    QCOMPARE(pager->tabText(pager->indexOf(f.Find<QWidget>("pgNotes"))), caption);
}

// EditedTag returns the tag around the caret, between commas and without spaces. InsertSuggestion
// puts the suggestion in its place and reports the new caret. Middle tag traced: "be" spans 7 to 9
// and becomes "beta"; the comma already following is kept, and the caret lands after it at 12.
void TestTaskEditor::editedTagAndInsertedSuggestion_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("suggestion");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("newCaret");
    QTest::newRow("last tag") << "work, ho" << 8 << "ho"
                              << "home"
                              << "work, home," << 11;
    QTest::newRow("middle tag") << "alpha, be, gamma" << 9 << "be"
                                << "beta"
                                << "alpha, beta, gamma" << 12;
    QTest::newRow("first tag") << "ho" << 2 << "ho"
                               << "home"
                               << "home," << 5;
    // A caret inside a tag still replaces the whole tag; the caret ends after its comma, at 5.
    QTest::newRow("caret inside") << "wo, x" << 1 << "wo"
                                  << "work"
                                  << "work, x" << 5;
    // Right after a comma the edited tag is empty; a space, the suggestion and a comma are
    // appended.
    QTest::newRow("after comma") << "home," << 5 << ""
                                 << "work"
                                 << "home, work," << 11;
}

// Calls the static helpers directly, without any window.
void TestTaskEditor::editedTagAndInsertedSuggestion() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, edited);
    QFETCH(QString, suggestion);
    QFETCH(QString, result);
    QFETCH(int, newCaret);
    QCOMPARE(TTaskEditor::EditedTag(text, caret), edited);
    // Starts at -1, so the compare proves that InsertSuggestion wrote the caret.
    int at = -1;
    QCOMPARE(TTaskEditor::InsertSuggestion(text, caret, suggestion, &at), result);
    QCOMPARE(at, newCaret);
}

// Clicking a suggestion in the label must replace the edited tag in the tags box, as
// InsertSuggestion does, and the result must be written as a normal edit.
void TestTaskEditor::clickingSuggestion() {
    TEditorFixture f;
    TTask* lawn = f.Edit(Lawn);
    auto* tags = f.Find<QLineEdit>("edTags");
    f.Type(tags, QStringLiteral("work, ho"));
    auto* suggestions = f.Find<TMarkupLabel>("labTagSuggestions");
    // Activating the layout gives the label its final size, so the anchor's rectangle matches
    // where the click lands.
    f.Find<QWidget>("pgTask")->layout()->activate();
    QVERIFY2(suggestions->GetMarkup().contains(QStringLiteral("home")),
             qPrintable(suggestions->GetMarkup()));
    const QRect anchor = suggestions->AnchorRect(QStringLiteral("home"));
    QVERIFY(!anchor.isEmpty());
    f.Commit(); // the typed text is written; the click is a new edit
    QTest::mouseClick(suggestions, Qt::LeftButton, {}, anchor.center());
    QCOMPARE(tags->text(), QStringLiteral("work, home,"));
    QCOMPARE(tags->cursorPosition(), 11);
    QVERIFY(f.Commit());
    QCOMPARE(lawn->GetTags(), QStringLiteral("work, home,"));
}

// The info page lists creation and modification times and the number of sub-items, one per line.
// The markup begins with a space.
void TestTaskEditor::infoPageThreeLines() {
    TEditorFixture f;
    f.Edit(QStringLiteral("Pond"));
    QCOMPARE(f.Find<TMarkupLabel>("labTaskInfo")->GetMarkup(),
             QStringLiteral(" Item created: 5.3.2009 14:07:09<br>\nLast modified: 5.3.2009 "
                            "14:07:09<br>\nSubitems: 0<br>"));
    f.Edit(QStringLiteral("Garden & house"));
    QVERIFY(f.Find<TMarkupLabel>("labTaskInfo")
                ->GetMarkup()
                .endsWith(QStringLiteral("Subitems: 2<br>")));
}

// Ctrl+N in the outline creates an item named "New task". The status bar then advises a name that
// starts with a verb, for as long as the name is exactly the default.
void TestTaskEditor::recommendationForNewTask() {
    TEditorFixture f;
    // Key events and focus need a window that is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    f.Edit(QStringLiteral("Garden & house"));
    auto* hint = f.Find<QLabel>("StatusPanel2");
    const QString recommendation = QStringLiteral("Recommendation: Task description start by verb");
    QTest::keyClick(f.Find<TMarkupTreeView>("treeOutline"), Qt::Key_N, Qt::ControlModifier);
    TTask* item = f.Window->GetActiveTask();
    QCOMPARE(item->GetName(), QStringLiteral("New task"));
    QVERIFY2(hint->text().contains(recommendation), qPrintable(hint->text()));
    // The name box has the keyboard with the name selected, on the Item page.
    auto* edTask = f.Find<QLineEdit>("edTask");
    QCOMPARE(f.Find<QTabWidget>("pgrDetails")->currentWidget(), f.Find<QWidget>("pgTask"));
    QCOMPARE(edTask->selectedText(), QStringLiteral("New task"));
    QCOMPARE(f.Window->focusWidget(), edTask);
    // The name is selected, so the typed text replaces it.
    QTest::keyClicks(edTask, QStringLiteral("Call Bob"));
    QVERIFY(f.Commit());
    QCOMPARE(item->GetName(), QStringLiteral("Call Bob"));
    QVERIFY(!hint->text().contains(recommendation));
    // Back to exactly the default name: the hint again.
    f.Type(edTask, QStringLiteral("New task"));
    QVERIFY(f.Commit());
    QVERIFY(hint->text().contains(recommendation));
}

// The parent label shows the parent's name as a link, with & escaped in the markup. Clicking it
// switches the lists pager to page 0 and makes the parent active.
void TestTaskEditor::parentLinkShowsParentInOutline() {
    TEditorFixture f;
    f.Edit(Lawn);
    auto* label = f.Find<TMarkupLabel>("labParentTask");
    QCOMPARE(label->GetMarkup(), QStringLiteral("Importance<br> for project <a "
                                                "href=\"nil\"><b>Garden &amp; house</b></a>"));
    auto* lists = f.Find<QTabWidget>("pgrLists");
    lists->setCurrentIndex(2);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(lists->currentIndex(), 0);
    QCOMPARE(f.Window->GetActiveTask(), TaskNamed(QStringLiteral("Garden & house")));
    QCOMPARE(f.Find<QLineEdit>("edTask")->text(), QStringLiteral("Garden & house"));
}

// The next-repeat button must move the next date in one undo step. The fixture is fresh, so that
// step is the only one on the stack.
void TestTaskEditor::nextRepeatIsOneStep() {
    TEditorFixture f;
    TaskNamed(Lawn)->SetRepeatValue(1);
    TTask* lawn = f.Edit(Lawn);
    auto* button = f.Find<QPushButton>("btnNextRepeat");
    QVERIFY(!button->isHidden());
    const TDateTime date = lawn->GetNextDate();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(lawn->GetNextDate() != date);
    QCOMPARE(f.Find<QDateTimeEdit>("dtNextDate")->dateTime(), lawn->GetNextDate().ToDateTime());
    QCOMPARE(f.Stack()->count(), 1);
    f.Action("mnUndo")->trigger();
    QCOMPARE(lawn->GetNextDate(), date);
}

// A name and note full of URL-reserved characters, line breaks and a non-ASCII letter must still
// produce one valid mailto link. The link must have exactly the subject and body parameters, and
// their decoded values must equal the stored texts.
void TestTaskEditor::hostileNameGivesEncodedMailLink() {
    TEditorFixture f;
    TTask* seeds = f.Edit(Seeds); // a task of Jane, a person, by due date
    const QString name = QStringLiteral("A&B?c#d %25 &cc=evil@x.org&bcc=spy@x.org\nnext line +ž");
    f.Find<QLineEdit>("edTask")->setText(name);
    f.Find<QPlainTextEdit>("memNotes")->setPlainText(QStringLiteral("a%b\nc/d & ?=#"));
    QVERIFY(f.Commit());
    auto* button = f.Find<QPushButton>("btnSendEmail");
    QVERIFY(!button->isHidden());
    // Clears the recorded URLs, so the click below must open exactly one.
    Dialogs().Clear();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(Dialogs().Urls().size(), 1);
    const QUrl url(Dialogs().Urls().first(), QUrl::StrictMode);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QStringLiteral("jane@example.org"));
    const QUrlQuery query(url);
    QStringList keys;
    for (const auto& item : query.queryItems())
        keys << item.first;
    QCOMPARE(keys, (QStringList{QStringLiteral("subject"), QStringLiteral("body")}));
    // The single-line edit drops the line break, so the expected subject is built from the stored
    // name rather than the literal.
    const QString stored = seeds->GetName(); // the line edit keeps one line
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Task assignation: ") + stored);
    const QString due = TRegionalSettings::DateToStr(seeds->GetNextDate().Date());
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("Task: ") + stored + QStringLiteral("\r\nDue date: ") + due +
                 QStringLiteral("\r\nNote:\r\na%b\r\nc/d & ?=#\r\n"));
    // Body lines are joined by CR LF, which must appear percent-encoded in the raw URL.
    QVERIFY(Dialogs().Urls().first().contains(QStringLiteral("%0D%0A")));
    // Accomplished once: no due-date line.
    f.Find<QComboBox>("cboxAccomplish")->setCurrentIndex(0);
    QVERIFY(f.Commit());
    // EmailLink returns the link without opening it.
    QVERIFY(!QUrlQuery(f.Editor->EmailLink())
                 .queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded)
                 .contains(QStringLiteral("Due date")));
}

// The mail button shows only for a task whose context is a person. A place context hides it, and
// so does a project type.
void TestTaskEditor::mailButtonOnlyForPersonContext() {
    TEditorFixture f;
    TTask* seeds = f.Edit(Seeds);
    auto* button = f.Find<QPushButton>("btnSendEmail");
    QVERIFY(!button->isHidden());
    // The same task in a place: no button.
    const TOrvContext* office = nullptr;
    for (int i = 0; i < Core->GetContexts()->Count(); ++i)
        if (Core->GetContexts()->GetContext(i)->GetName() == QLatin1String("Office"))
            office = Core->GetContexts()->GetContext(i);
    QVERIFY(office);
    auto* contexts = f.Find<QComboBox>("cboxTaskContext");
    // Context rows are found by their combo markup text, not by the plain name.
    contexts->setCurrentIndex(contexts->findText(office->GetComboHtmlText()));
    QVERIFY(f.Commit());
    QCOMPARE(seeds->GetContextID(), office->GetID());
    QVERIFY(button->isHidden());
    // A project of a person: no button either.
    f.Action("mnUndo")->trigger();
    QVERIFY(!button->isHidden());
    f.Find<QComboBox>("cboxTaskType")->setCurrentIndex(1);
    QVERIFY(f.Commit());
    QVERIFY(button->isHidden());
}

// Switching language must write a pending edit and refill the captions and rows, without changing
// the selected values or starting a new edit.
void TestTaskEditor::captionsFollowLanguage() {
    TEditorFixture f;
    TTask* lawn = f.Edit(Lawn);
    f.Type(f.Find<QLineEdit>("edTask"), QStringLiteral("Cut grass"));
    f.Action("mnCzech")->trigger();
    QCOMPARE(lawn->GetName(), QStringLiteral("Cut grass"));
    const QTabWidget* pager = f.Find<QTabWidget>("pgrDetails");
    QCOMPARE(pager->tabText(0), QStringLiteral("Položka"));
    QCOMPARE(pager->tabText(2), QStringLiteral("Info"));
    QCOMPARE(f.Find<QLabel>("labTaskType")->text(), QStringLiteral("Typ"));
    QCOMPARE(f.Find<QLabel>("labTaskName")->text(), QStringLiteral("Úkol"));
    QCOMPARE(f.Find<QCheckBox>("chkDependOnPreviousItem")->text(),
             QStringLiteral("Závisí na předchozí položce"));
    QCOMPARE(f.Find<QComboBox>("cboxRepeatType")->itemText(1), QStringLiteral("týdnů"));
    // The rows were refilled without losing the item's values or making an edit.
    QCOMPARE(f.Find<QComboBox>("cboxAccomplish")->currentIndex(), int(atRoutinely));
    QVERIFY(!f.Editor->IsEditPending());
    // Puts English back, because later tests compare English captions.
    f.Action("mnEnglish")->trigger();
    QCOMPARE(f.Find<QLabel>("labTime")->text(), QStringLiteral("Start time"));
}

// The colour menu has a default entry, 40 colour buttons and a free-colour entry. Each choice must
// be written, while a cancelled free choice must change nothing.
void TestTaskEditor::colorEntries() {
    TEditorFixture f;
    TTask* seeds = f.Edit(Seeds);
    f.Find<QComboBox>("cboxAccomplish")->setCurrentIndex(3); // the colour is shown
    QVERIFY(f.Commit());
    auto* selector = f.Find<TColorSelector>("csCalendarColor");
    QVERIFY(!selector->isHidden());
    QCOMPARE(selector->text(), QStringLiteral("Calendar color"));
    const QList<QAction*> entries = selector->GetMenu()->actions();
    QCOMPARE(entries.first()->text(), QStringLiteral("Default"));
    QCOMPARE(entries.last()->text(), QStringLiteral("More colors ..."));
    QCOMPARE(entries.last()->toolTip(), QStringLiteral("More colors ..."));
    QCOMPARE(selector->GetMenu()->findChildren<QToolButton*>().size(), 40);
    // A palette colour, a free colour, and back to the default: each written.
    QTest::mouseClick(selector->GetMenu()->findChild<QToolButton*>(QStringLiteral("entryColor1")),
                      Qt::LeftButton);
    QVERIFY(f.Commit());
    QCOMPARE(seeds->GetCalendarColor(), TColorSelector::PaletteColor(0));
    // Replaces the colour dialog with a stub, so no window opens.
    selector->SetFreeColorChooser([](const QColor&) { return QColor(0x10, 0x20, 0x30); });
    entries.last()->trigger();
    QVERIFY(f.Commit());
    // The stub's red 0x10, green 0x20 and blue 0x30 are stored with red in the lowest byte:
    // 0x302010.
    QCOMPARE(seeds->GetCalendarColor(), qint32(0x302010));
    // A cancelled choice changes nothing.
    selector->SetFreeColorChooser([](const QColor&) { return QColor(); });
    entries.last()->trigger();
    QVERIFY(!f.Editor->IsEditPending());
    entries.first()->trigger();
    QVERIFY(f.Commit());
    QCOMPARE(seeds->GetCalendarColor(), DefaultCalendarColor);
}

// Focusing the context box puts a hint in the status bar, and a letter key picks the first context
// with that letter. Focus moving elsewhere clears the hint.
void TestTaskEditor::contextBoxHintAndFirstLetter() {
    TEditorFixture f;
    f.Window->activateWindow();
    // Focus changes only reach widgets of an active window.
    QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
    TTask* lawn = f.Edit(Lawn);
    auto* hint = f.Find<QLabel>("StatusPanel2");
    auto* contexts = f.Find<QComboBox>("cboxTaskContext");
    contexts->setFocus();
    QVERIFY(
        hint->text().contains(QStringLiteral("Press first letter for quick context selection")));
    QTest::keyClick(contexts, Qt::Key_O);
    QVERIFY(contexts->currentText().endsWith(QStringLiteral("Office")));
    QVERIFY(f.Commit());
    QCOMPARE(Core->GetContexts()->GetContext(lawn->GetContextID())->GetName(),
             QStringLiteral("Office"));
    f.Find<QLineEdit>("edTask")->setFocus();
    QVERIFY(hint->text().isEmpty());
}

// While the tags box has focus a hint shows. Leaving the box writes the tags at once, without
// waiting for the timer, and the tag cloud then lists them.
void TestTaskEditor::tagFieldHintAndCloud() {
    TEditorFixture f;
    f.Window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
    f.Edit(Lawn);
    auto* tags = f.Find<QLineEdit>("edTags");
    f.Type(tags, QStringLiteral("zebra"));
    QVERIFY(f.Find<QLabel>("StatusPanel2")
                ->text()
                .contains(QStringLiteral("More tags can be separated by comma")));
    QVERIFY(!Core->GetTagCloud()->GetMarkup().contains(QStringLiteral("zebra")));
    // Leaving the field writes the tags and shows them in the cloud.
    f.Find<QLineEdit>("edTask")->setFocus();
    QVERIFY(!f.Editor->IsEditPending());
    QVERIFY(Core->GetTagCloud()->GetMarkup().contains(QStringLiteral("zebra")));
}

// The inbox item shows no details pager; a normal item shows it again.
void TestTaskEditor::inboxHidesTheDetails() {
    TEditorFixture f;
    auto* pager = f.Find<QTabWidget>("pgrDetails");
    f.Edit(QStringLiteral("Inbox"));
    QVERIFY(pager->isHidden());
    f.Edit(Lawn);
    QVERIFY(!pager->isHidden());
}

// For both languages, and for the routine and appointment layouts, each visible direct child of
// the Item page must lie inside the page, be at least as wide as it needs, and overlap no other
// child.
void TestTaskEditor::controlsFitWithoutOverlap() {
    TEditorFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    f.Edit(Seeds);
    for (const bool czech : {false, true}) {
        f.Action(czech ? "mnCzech" : "mnEnglish")->trigger();
        for (const int accomplish : {1, 3}) {
            f.Find<QComboBox>("cboxAccomplish")->setCurrentIndex(accomplish);
            f.Editor->AdjustControls();
            QWidget* page = f.Find<QWidget>("pgTask");
            // Pending events and an explicit layout pass give the widgets their final geometry
            // before it is measured.
            QCoreApplication::processEvents();
            page->layout()->activate();
            // ORVANTA_SCREENSHOTS names a folder for pictures a person can look at.
            if (const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOTS");
                !folder.isEmpty())
                f.Window->grab().save(
                    QStringLiteral("%1/editor-%2-%3.png")
                        .arg(folder, czech ? QStringLiteral("cs") : QStringLiteral("en"))
                        .arg(accomplish));
            QList<QWidget*> shown;
            // Only direct children are compared, so widgets nested inside containers are checked
            // only through their container.
            for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (w->isVisible())
                    shown << w;
            for (QWidget* w : shown) {
                QVERIFY2(page->rect().contains(w->geometry()), qPrintable(w->objectName()));
                // A widget passes if its width reaches the smaller of its minimum size hint and
                // its size hint.
                QVERIFY2(w->width() >= qMin(w->minimumSizeHint().width(), w->sizeHint().width()),
                         qPrintable(w->objectName()));
                // Every pair is compared both ways, and the message names both widgets.
                for (QWidget* other : shown)
                    QVERIFY2(w == other || !w->geometry().intersects(other->geometry()),
                             qPrintable(w->objectName() + QLatin1Char('/') + other->objectName()));
            }
        }
    }
    // The last pass ran in Czech, so English is put back for later tests.
    f.Action("mnEnglish")->trigger();
}

ORV_TEST_CLASS(TestTaskEditor)

#include "taskeditor_test.moc"
