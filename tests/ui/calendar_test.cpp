/*
 * Drives the calendar page of the sample window through its planner, date picker and column spin
 * box, and checks what each action stores in the tasks and the undo stack. TCalendarFixture builds
 * the page and three appointments, then clears the undo stack and the changed flag, so each test
 * counts only the steps it takes itself. Blocks are found through BlockRect and aimed at through
 * PointAt(column, time), so the checks do not depend on pixel sizes. Mouse and Drag send raw
 * viewport events, which lets a test hold a drag open, for example to press Escape before the
 * release.
 */
#include "samplewindow.h"
#include "testenv.h"
#include "testmain.h"
#include "windowfixture.h"

#include "model/document.h"
#include "model/task.h"
#include "model/tasks.h"
#include "storage/datafile.h"
#include "ui/core.h"
#include "ui/mainform.h"
#include "ui/taskeditor.h"
#include "views/plannerview.h"
#include "widgets/colorselector.h"
#include "widgets/dayplanner.h"

#include "../widgets/pixels.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using namespace OrvTest;

namespace {

// Builds a time on a given day of May 2026, the month every fixture date falls in; for example
// At(3, 14) is 3 May at 14:00.
QDateTime At(int Day, int Hour, int Minute = 0) {
    return QDateTime(QDate(2026, 5, Day), QTime(Hour, Minute));
}

// The sample window at 1024 x 768 on its calendar page, showing 1 to 3 May 2026 (picked in
// the date picker and the spin box) with three appointments: two overlapping on 1 May and
// one on 3 May. Appointments are entered as the file would hold them, not as steps.
struct TCalendarFixture : TSampleWindow {
    // The order matters: the page is made current before the widgets are looked up and the date is
    // set. The appointments are added after the date and column count, and the undo stack and
    // changed flag are reset last, so setup leaves no undoable step and no unsaved change.
    TCalendarFixture() {
        Window->show();
        Window->resize(1024, 768);
        Find<QTabWidget>("pgrLists")->setCurrentWidget(Find<QWidget>("pgCalendar"));
        Planner = Find<TDayPlanner>("Planner");
        Date = Find<QDateEdit>("dtCalendarDate");
        Columns = Find<QSpinBox>("spCalendarCols");
        Date->setDate(QDate(2026, 5, 1));
        Columns->setValue(3);
        Dentist = Appointment(QStringLiteral("Dentist"), At(1, 9), 60);
        Call = Appointment(QStringLiteral("Call the bank"), At(1, 9, 30), 60);
        Meeting = Appointment(QStringLiteral("Meet Jane"), At(3, 14), 90);
        Planner->SetTopRow(16); // 8:00
        Core->GetDocument()->GetUndoStack()->clear();
        Core->GetDocument()->SetChanged(false);
        QApplication::processEvents();
    }
    // Adds a calendar task straight under the root with a fixed colour, without pushing undo
    // commands. With the 0x00BBGGRR layout checked in blocksTakeTheirColours, 0x0080C0FF gives red
    // FF, green C0 and blue 80. RefreshNodes is called last so the views pick up all the new
    // values at once.
    TTask* Appointment(const QString& Name, const QDateTime& Start, int Minutes) {
        TTask* t = Core->GetTasks()->AddTask(Core->GetTasks()->GetRootTask());
        t->SetName(Name);
        t->SetTaskType(ttTask);
        t->SetAccomplishType(atCalendar);
        t->SetNextDate(TDateTime::FromDateTime(Start));
        t->SetDuration(Minutes);
        t->SetCalendarColor(0x0080C0FF);
        t->RefreshNodes();
        return t;
    }
    // A mouse event on the planner's viewport, with the button held during moves.
    void Mouse(QEvent::Type Type, QPoint Point, Qt::KeyboardModifiers Modifiers = {}) {
        // The held buttons are empty only on the release. The acting button is LeftButton on a
        // press or release and NoButton on a move, as for a real left-button drag.
        const Qt::MouseButtons held =
            Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(Type, Point, Planner->viewport()->mapToGlobal(Point),
                          Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Modifiers);
        QApplication::sendEvent(Planner->viewport(), &event);
    }
    // The press carries no modifiers; only the moves and the release do, so Shift acts while
    // dragging. The midpoint move gives the planner a move between press and release even when
    // From equals To.
    void Drag(QPoint From, QPoint To, Qt::KeyboardModifiers Modifiers = {}) {
        Mouse(QEvent::MouseButtonPress, From);
        Mouse(QEvent::MouseMove, (From + To) / 2, Modifiers);
        Mouse(QEvent::MouseMove, To, Modifiers);
        Mouse(QEvent::MouseButtonRelease, To, Modifiers);
    }
    QUndoStack* Stack() const { return Core->GetDocument()->GetUndoStack(); }

    TDayPlanner* Planner = nullptr;
    QDateEdit* Date = nullptr;
    QSpinBox* Columns = nullptr;
    TTask* Dentist = nullptr;
    TTask* Call = nullptr;
    TTask* Meeting = nullptr;
};

} // namespace

class TestCalendarPage : public QObject {
    Q_OBJECT
private slots:
    void pageAndControls();
    void blocksStandInTheirDaysAndTimes();
    void blocksTakeTheirColours();
    void clickAndKeysMakeTheItemActive();
    void dragIsOneUndoableStep();
    void stretchStoresTheLength_data();
    void stretchStoresTheLength();
    void keysMoveStretchAndStepDays();
    void activeAppointmentAndEditorShowTheirDay();
    void columnsAndTopRowSurviveARestart();
};

// Checks where the tab sits, how the controls are labelled in both languages, and that the planner
// fits the page.
void TestCalendarPage::pageAndControls() {
    TCalendarFixture f;
    auto* pager = f.Find<QTabWidget>("pgrLists");
    const int calendar = pager->indexOf(f.Find<QWidget>("pgCalendar"));
    // The calendar tab must sit right after the goals tab and right before the ideas tab.
    QCOMPARE(calendar, pager->indexOf(f.Find<QWidget>("pgGoals")) + 1);
    QCOMPARE(calendar + 1, pager->indexOf(f.Find<QWidget>("pgIdeas")));
    QCOMPARE(pager->tabText(calendar), QStringLiteral("Calendar"));
    auto* mode = f.Find<QComboBox>("cboxCalendarMode");
    // The mode box is shown with three entries and Day selected, but it is disabled.
    QVERIFY(!mode->isEnabled());
    QCOMPARE(mode->count(), 3);
    QCOMPARE(mode->currentText(), QStringLiteral("Day"));
    QCOMPARE(f.Find<QLabel>("labCalendarCols")->text(), QStringLiteral("Columns:"));
    // The first header is empty; after it comes one header per shown day in d.M.yyyy form, three
    // here because the spin box was set to 3.
    QCOMPARE(Core->GetPlannerView()->Headers(),
             QStringList({QString(), "1.5.2026", "2.5.2026", "3.5.2026"}));
    // The controls sit above the planner and all of it fits the page.
    QVERIFY(f.Date->geometry().bottom() < f.Planner->geometry().top());
    QVERIFY(f.Find<QWidget>("pgCalendar")->rect().contains(f.Planner->geometry()));

    f.Action("mnCzech")->trigger();
    QCOMPARE(pager->tabText(calendar), QStringLiteral("Kalendář"));
    QCOMPARE(mode->itemText(0), QStringLiteral("Den"));
    QCOMPARE(mode->itemText(2), QStringLiteral("Měsíc"));
    QCOMPARE(f.Find<QLabel>("labCalendarCols")->text(), QStringLiteral("Sloupce:"));
    QCOMPARE(f.Planner->GetNextButton()->toolTip(), QStringLiteral("Následující den"));

    // A screenshot is saved only when ORVANTA_SCREENSHOTS names a folder, so normal runs write
    // nothing.
    const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOTS");
    if (!folder.isEmpty())
        f.Window->grab().save(folder + QStringLiteral("/calendar.png"));
}

// Checks through PointAt(column, time) that each block covers its start and length. Column 0 is
// the first shown day.
void TestCalendarPage::blocksStandInTheirDaysAndTimes() {
    TCalendarFixture f;
    TDayPlanner* p = f.Planner;
    const QRect meeting = p->BlockRect(f.Meeting);
    // The meeting runs from 14:00 for 90 minutes, so 14:10 and 15:20 fall inside it and 15:40 does
    // not. 14:30 in column 1 (2 May) is the wrong day.
    QVERIFY(meeting.contains(p->PointAt(2, QTime(14, 10))));
    QVERIFY(meeting.contains(p->PointAt(2, QTime(15, 20))));
    QVERIFY(!meeting.contains(p->PointAt(2, QTime(15, 40))));
    QVERIFY(!meeting.contains(p->PointAt(1, QTime(14, 30))));
    // Overlapping blocks share their day side by side.
    const QRect dentist = p->BlockRect(f.Dentist);
    const QRect call = p->BlockRect(f.Call);
    QVERIFY(!dentist.intersects(call));
    // Dentist runs 9:00 to 10:00 and Call 9:30 to 10:30, so each gets about half the day's width.
    // The +2 allows for rounding, and Call, ending later, reaches lower.
    QVERIFY(dentist.right() < call.left());
    QVERIFY(dentist.width() < meeting.width() / 2 + 2);
    QVERIFY(call.bottom() > dentist.bottom());

    // Done, suspended or moved out of the days: the block goes.
    f.Meeting->SetChecked(true);
    f.Meeting->RefreshNodes();
    QVERIFY(p->BlockRect(f.Meeting).isEmpty());
    // The next day shows 2 to 4 May: Dentist is gone, the meeting has moved left.
    f.Meeting->SetChecked(false);
    f.Meeting->RefreshNodes();
    // The next button moves the first shown day forward by one, so 2 May becomes column 0 and 3
    // May column 1.
    QTest::mouseClick(p->GetNextButton(), Qt::LeftButton);
    QCOMPARE(f.Date->date(), QDate(2026, 5, 2));
    QVERIFY(p->BlockRect(f.Dentist).isEmpty());
    QVERIFY(p->BlockRect(f.Meeting).contains(p->PointAt(1, QTime(14, 30))));
    QTest::mouseClick(p->GetPreviousButton(), Qt::LeftButton);
    QCOMPARE(f.Date->date(), QDate(2026, 5, 1));
    QVERIFY(!p->BlockRect(f.Dentist).isEmpty());
}

// The colour conversion is checked on its own first, with a default palette, and then on the
// pixels the planner paints.
void TestCalendarPage::blocksTakeTheirColours() {
    // Stored colours: plain ones as 0x00BBGGRR, system ones as the palette's of that purpose.
    const QPalette colors;
    QCOMPARE(TColorSelector::ToQColor(0x00336699, colors), QColor(0x99, 0x66, 0x33));
    // These three stored values have the top byte set and are mapped to the Button, Base and
    // Highlight palette roles.
    QCOMPARE(TColorSelector::ToQColor(qint32(0xFF000004), colors), colors.color(QPalette::Button));
    QCOMPARE(TColorSelector::ToQColor(qint32(0xFF000005), colors), colors.color(QPalette::Base));
    QCOMPARE(TColorSelector::ToQColor(qint32(0xFF00000D), colors),
             colors.color(QPalette::Highlight));

    TCalendarFixture f;
    f.Dentist->SetCalendarColor(qint32(0xFF000004)); // the default
    f.Dentist->RefreshNodes();
    // Grabbed once after the colour change, so both blocks are measured in the same picture.
    const QImage picture = f.Planner->viewport()->grab().toImage();
    // Gives the share of the block's pixels that countNear reports within 8 of the colour. Above
    // half means the fill, not just the border, took that colour.
    const auto share = [&](const TTask* Task, const QColor& Color) {
        const QRect rect = f.Planner->BlockRect(Task);
        return double(countNear(picture, rect, Color, 8)) / (rect.width() * rect.height());
    };
    QVERIFY(share(f.Meeting, QColor(0xFF, 0xC0, 0x80)) > 0.5);
    QVERIFY(share(f.Dentist, f.Planner->palette().color(QPalette::Button)) > 0.5);
}

// A click activates an item, arrow keys only move the selection, and Return turns the selection
// into the active item.
void TestCalendarPage::clickAndKeysMakeTheItemActive() {
    TCalendarFixture f;
    QTest::mouseClick(f.Planner->viewport(), Qt::LeftButton, {},
                      f.Planner->BlockRect(f.Meeting).center());
    QCOMPARE(f.Window->GetActiveTask(), f.Meeting);
    QCOMPARE(f.Planner->GetSelectedTask(), f.Meeting);
    QVERIFY(!f.Stack()->canUndo()); // a click is no change

    f.Planner->setFocus();
    // From the meeting (3 May, 14:00), Left goes to 1 May, the only earlier day with blocks. There
    // Call at 9:30 is nearer to 14:00 than Dentist at 9:00.
    QTest::keyClick(f.Planner, Qt::Key_Left); // the nearest in time on the closest day
    QCOMPARE(f.Planner->GetSelectedTask(), f.Call);
    QCOMPARE(f.Window->GetActiveTask(), f.Meeting); // arrows only select
    QTest::keyClick(f.Planner, Qt::Key_Up);
    QCOMPARE(f.Planner->GetSelectedTask(), f.Dentist);
    QTest::keyClick(f.Planner, Qt::Key_Up); // nothing above
    QCOMPARE(f.Planner->GetSelectedTask(), f.Dentist);
    QTest::keyClick(f.Planner, Qt::Key_Return);
    QCOMPARE(f.Window->GetActiveTask(), f.Dentist);

    // Making an item active elsewhere selects its block.
    f.Window->SetActiveTask(f.Call);
    QCOMPARE(f.Planner->GetSelectedTask(), f.Call);
    f.Window->SetActiveTask(TaskNamed(QStringLiteral("Pond")));
    QCOMPARE(f.Planner->GetSelectedTask(), nullptr);
}

// One drag must change only the start, become exactly one undo command, and be undone back to the
// exact old place.
void TestCalendarPage::dragIsOneUndoableStep() {
    TCalendarFixture f;
    TDayPlanner* p = f.Planner;
    // Taken 10 minutes below its start, dropped 10 minutes below 10:30 of the second day.
    const QRect before = p->BlockRect(f.Dentist);
    // The grab point is 10 minutes below the start, and the drop is at 10:42 on the second day.
    // The start becomes 10:32, which is stored as 10:30, so the drop snaps to the grid.
    const QPoint from(p->BlockRect(f.Dentist).center().x(), p->PointAt(0, QTime(9, 10)).y());
    f.Drag(from, p->PointAt(1, QTime(10, 42)));
    QCOMPARE(f.Dentist->GetNextDate().ToDateTime(), At(2, 10, 30));
    QCOMPARE(f.Window->GetActiveTask(), f.Dentist);
    // The last-modified stamp comes from the test clock (FixedNow), so it can be compared exactly.
    QCOMPARE(f.Dentist->GetLastModified().ToDateTime(), FixedNow());
    QVERIFY(Core->GetDocument()->IsChanged());
    QCOMPARE(f.Stack()->count(), 1);
    QVERIFY(p->BlockRect(f.Dentist).contains(p->PointAt(1, QTime(10, 45))));
    // With the other block gone, the call has its day to itself.
    QCOMPARE(p->BlockRect(f.Call).width(), p->BlockRect(f.Meeting).width());

    f.Stack()->undo();
    QCOMPARE(f.Dentist->GetNextDate().ToDateTime(), At(1, 9));
    QCOMPARE(p->BlockRect(f.Dentist), before);
    // Undoing the only step also clears the changed flag, since the document is back to its saved
    // state.
    QVERIFY(!Core->GetDocument()->IsChanged());
    f.Stack()->redo();
    QCOMPARE(f.Dentist->GetNextDate().ToDateTime(), At(2, 10, 30));

    // A click without a drag, and a drag ending where it began, change nothing.
    f.Stack()->clear();
    const QPoint inside = p->BlockRect(f.Meeting).center();
    f.Drag(inside, inside);
    // A 4-pixel move is too small to shift the start to another slot, so neither drag pushes a
    // command.
    f.Drag(inside, inside + QPoint(0, 4));
    QCOMPARE(f.Stack()->count(), 0);
    // Escape drops a drag under way.
    f.Mouse(QEvent::MouseButtonPress, inside);
    f.Mouse(QEvent::MouseMove, p->PointAt(0, QTime(18, 0)));
    QTest::keyClick(p, Qt::Key_Escape);
    // The release after Escape must not drop the block at 18:00 on day 0; the meeting keeps its 3
    // May 14:00 start.
    f.Mouse(QEvent::MouseButtonRelease, p->PointAt(0, QTime(18, 0)));
    QCOMPARE(f.Meeting->GetNextDate().ToDateTime(), At(3, 14));
}

// Each row stretches the 14:00 to 15:30 meeting to the end time "to" and gives the stored duration
// value and unit. Rows show whole-hour rounding (16:05 gives 2 hours), finer minutes with Shift
// (14:46 gives 45 minutes), and a half-hour floor when dragged above the start.
void TestCalendarPage::stretchStoresTheLength_data() {
    QTest::addColumn<QTime>("to");
    QTest::addColumn<bool>("fine");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("type");
    QTest::newRow("60 minutes") << QTime(15, 0) << false << 1.0 << int(dtHours);
    QTest::newRow("2 hours") << QTime(16, 5) << false << 2.0 << int(dtHours);
    QTest::newRow("45 minutes, Shift") << QTime(14, 46) << true << 45.0 << int(dtMinutes);
    QTest::newRow("at least half an hour") << QTime(13, 0) << false << 0.5 << int(dtHours);
}

void TestCalendarPage::stretchStoresTheLength() {
    QFETCH(QTime, to);
    QFETCH(bool, fine);
    QFETCH(double, value);
    QFETCH(int, type);
    TCalendarFixture f;
    TDayPlanner* p = f.Planner;
    // Two pixels above the block's bottom edge and 10 in from its left, so the press takes the
    // resize edge rather than the body.
    const QPoint edge = p->BlockRect(f.Meeting).bottomLeft() + QPoint(10, -2);
    f.Drag(edge, p->PointAt(2, to), fine ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(f.Meeting->GetDurationValue(), value);
    QCOMPARE(int(f.Meeting->GetDurationType()), type);
    QCOMPARE(f.Meeting->GetNextDate().ToDateTime(), At(3, 14)); // the start stays
    QCOMPARE(f.Stack()->count(), 1);
    QVERIFY(Core->GetDocument()->IsChanged());
    f.Stack()->undo();
    // Undo must bring back both the value and the unit, 1.5 hours, not just the number.
    QCOMPARE(f.Meeting->GetDurationValue(), 1.5);
    QCOMPARE(f.Meeting->GetDurationType(), dtHours);
    f.Stack()->redo();
    QCOMPARE(f.Meeting->GetDurationValue(), value);
}

// Alt+arrows move the active block by a row or a day, Shift+Down stretches it, and Ctrl+arrows
// step the shown days. Each move or stretch is one undo step.
void TestCalendarPage::keysMoveStretchAndStepDays() {
    TCalendarFixture f;
    TDayPlanner* p = f.Planner;
    f.Window->SetActiveTask(f.Meeting);
    p->setFocus();
    // Alt+Down moves the start 30 minutes later (14:00 to 14:30), and Alt+Left moves it a day
    // earlier. Shift+Down adds 30 minutes to the length (1.5 to 2.0 hours).
    QTest::keyClick(p, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(f.Meeting->GetNextDate().ToDateTime(), At(3, 14, 30));
    QTest::keyClick(p, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(f.Meeting->GetNextDate().ToDateTime(), At(2, 14, 30));
    QTest::keyClick(p, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(f.Meeting->GetDurationValue(), 2.0);
    QCOMPARE(f.Stack()->count(), 3);
    // Beyond the shown days a block does not move.
    QTest::keyClick(p, Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(p, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(f.Meeting->GetNextDate().ToDateTime(), At(1, 14, 30));
    QCOMPARE(f.Stack()->count(), 4);
    QTest::keyClick(p, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(f.Date->date(), QDate(2026, 5, 2));
    QCOMPARE(p->GetSelectedTask(), nullptr); // its block left the days shown
    QTest::keyClick(p, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(f.Date->date(), QDate(2026, 5, 1));
    QCOMPARE(p->GetSelectedTask(), f.Meeting); // and came back
}

// Making an item active, or committing its date in the editor, moves the date picker only when the
// block would otherwise fall outside the shown days.
void TestCalendarPage::activeAppointmentAndEditorShowTheirDay() {
    TCalendarFixture f;
    TTask* later = f.Appointment(QStringLiteral("Haircut"), At(10, 11), 30);
    // Haircut on 10 May is outside 1 to 3 May, so activating it moves the picker to 10 May. 10 to
    // 12 May are then shown, which holds the 11 May date Pond gets below.
    f.Window->SetActiveTask(later);
    QCOMPARE(f.Date->date(), QDate(2026, 5, 10));
    QVERIFY(!f.Planner->BlockRect(later).isEmpty());
    QCOMPARE(f.Planner->GetSelectedTask(), later);
    // An active item that becomes an appointment in the shown days gets its block selected.
    TTask* pond = TaskNamed(QStringLiteral("Pond"));
    f.Window->SetActiveTask(pond);
    QCOMPARE(f.Planner->GetSelectedTask(), nullptr);
    pond->SetTaskType(ttTask);
    pond->SetAccomplishType(atCalendar);
    pond->SetNextDate(TDateTime::FromDateTime(At(11, 9)));
    pond->RefreshNodes();
    // Pond was already active, so its block is selected from the refresh alone, without another
    // SetActiveTask.
    QCOMPARE(f.Planner->GetSelectedTask(), pond);

    // A date committed in the details editor: 2 May lies in the days shown, 20 May does not.
    f.Date->setDate(QDate(2026, 5, 1));
    f.Window->SetActiveTask(f.Meeting);
    auto* picker = f.Find<QDateTimeEdit>("dtDeadline");
    QVERIFY(picker && picker->isVisible());
    picker->setDate(QDate(2026, 5, 2));
    // Commits the editor's pending value now, rather than waiting for focus to leave the picker.
    f.Window->GetTaskEditor()->CommitPendingEdit();
    QCOMPARE(f.Meeting->GetNextDate().ToDateTime(), At(2, 14));
    // 2 May is still shown, so the picker stays on 1 May and the block moves to column 1.
    QCOMPARE(f.Date->date(), QDate(2026, 5, 1));
    QVERIFY(f.Planner->BlockRect(f.Meeting).contains(f.Planner->PointAt(1, QTime(14, 30))));
    picker->setDate(QDate(2026, 5, 20));
    f.Window->GetTaskEditor()->CommitPendingEdit();
    QCOMPARE(f.Date->date(), QDate(2026, 5, 20));
}

// The column count must be written to the settings file as soon as it changes. The top row must be
// there after the window closes, and both must come back in a new window on the same file.
void TestCalendarPage::columnsAndTopRowSurviveARestart() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Orvanta.ini"));
    {
        auto window = MakeWindow(dir, false);
        window->findChild<QSpinBox*>(QStringLiteral("spCalendarCols"))->setValue(5);
        QCOMPARE(Core->GetPlannerView()->GetColumnCount(), 5);
        // Written at once, not only at close.
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value("Calendar/Columns").toInt(), 5);
        window->findChild<TDayPlanner*>(QStringLiteral("Planner"))->SetTopRow(18);
        window->close();
    }
    // The top row is read only after the first window has closed, so this checks what close
    // writes.
    QCOMPARE(QSettings(ini, QSettings::IniFormat).value("Calendar/GridTopRow").toInt(), 18);
    TfrmMainForm window(TStartOptions{ini, {}, false});
    // Core is pointed at the new window's modules, since later lookups such as GetPlannerView go
    // through it.
    Core = window.GetModules();
    QCOMPARE(window.findChild<QSpinBox*>(QStringLiteral("spCalendarCols"))->value(), 5);
    QCOMPARE(Core->GetPlannerView()->GetColumnCount(), 5);
    QCOMPARE(window.findChild<TDayPlanner*>(QStringLiteral("Planner"))->GetTopRow(), 18);
    // The shown date is not restored; a new window starts on the test clock's day.
    QCOMPARE(window.findChild<QDateEdit*>(QStringLiteral("dtCalendarDate"))->date(),
             FixedNow().date());
}

ORV_TEST_CLASS(TestCalendarPage)
#include "calendar_test.moc"
