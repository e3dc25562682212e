/*
 * Checks how the planner view turns calendar appointments into day-column blocks, and how its
 * editing calls write back to the tasks. Each test builds a fresh TPlannerFixture, which sets
 * three columns and a start day and then adds one appointment, so that appointment's block exists
 * from the start. Blocks are read back through BlockOf and GetBlocks after task changes,
 * RefreshNodes, navigation, MoveBlock and ResizeBlock. The drag, stretch and delete tests then
 * walk the document's undo stack to check that each edit is reversed as one step.
 */
#include "listfixture.h"
#include "testmain.h"

#include "model/document.h"
#include "platform/clock.h"
#include "platform/scripteddialogservice.h"
#include "storage/datafile.h"
#include "views/plannerview.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using namespace OrvTest;

namespace {

// The calendar over three days from 1 May 2026 and one appointment in them.
struct TPlannerFixture : TListFixture {
    // The column count and start day are set before the appointment is added, so the meeting's
    // block is placed in that three-day window.
    TPlannerFixture() : TListFixture(false) {
        Planner()->SetColumnCount(3);
        Planner()->SetStartDate(QDate(2026, 5, 1));
        Meeting = Appointment(QStringLiteral("Meet Jane"),
                              QDateTime(QDate(2026, 5, 3), QTime(14, 0)), 90);
    }
    TPlannerView* Planner() const { return Core->GetPlannerView(); }
    // Builds a task the planner shows: calendar accomplish type, the start as its next date and a
    // length in minutes. RefreshNodes comes last; it is the call that makes the view emit
    // BlockChanged, so the block carries every field set before it.
    TTask* Appointment(const QString& Name, const QDateTime& Start, int Minutes) {
        TTask* t = Add(Root, Name, ttTask);
        t->SetAccomplishType(atCalendar);
        t->SetNextDate(TDateTime::FromDateTime(Start));
        t->SetDuration(Minutes);
        t->SetCalendarColor(0x00FF8000);
        t->RefreshNodes();
        return t;
    }
    TTask* Meeting = nullptr;
};

} // namespace

class TestPlannerView : public QObject {
    Q_OBJECT
private slots:
    void appointmentInTheThirdColumn();
    void onlyOpenAppointmentsInTheShownDays_data();
    void onlyOpenAppointmentsInTheShownDays();
    void alignStartDate_data();
    void alignStartDate();
    void navigationAndHeaders();
    void dragIsOneUndoableStep();
    void stretchStoresTheLength_data();
    void stretchStoresTheLength();
    void blocksFollowLoadAndDelete();
};

// Columns count from zero at the start day, so the third shown day is column 2. The end is the
// start plus 90 minutes, 14:00 to 15:30. The caption is the start written as day.month.year with
// seconds.
void TestPlannerView::appointmentInTheThirdColumn() {
    TPlannerFixture f;
    const TPlannerBlock* block = f.Planner()->BlockOf(f.Meeting);
    QVERIFY(block);
    QCOMPARE(block->Column, 2);
    QCOMPARE(block->Start, QDateTime(QDate(2026, 5, 3), QTime(14, 0)));
    QCOMPARE(block->End, QDateTime(QDate(2026, 5, 3), QTime(15, 30)));
    QCOMPARE(block->Caption, QStringLiteral("3.5.2026 14:00:00"));
    QCOMPARE(block->Text, QStringLiteral("Meet Jane"));
    QCOMPARE(block->Color, qint32(0x00FF8000));
    QCOMPARE(f.Planner()->GetBlocks().size(), size_t(1));
}

// Each row changes one thing about the meeting, and shown tells whether it should keep a block.
// The two date rows fall one day after the last column and one minute before the first. Of the
// statuses, only delegated keeps the block, and a project or a due-date task has none.
void TestPlannerView::onlyOpenAppointmentsInTheShownDays_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("shown");
    QTest::newRow("as it is") << "" << true;
    QTest::newRow("on 4 May") << "4 May" << false;
    QTest::newRow("on 30 April") << "30 April" << false;
    QTest::newRow("done") << "done" << false;
    QTest::newRow("suspended") << "suspended" << false;
    QTest::newRow("unclear") << "unclear" << false;
    QTest::newRow("delegated") << "delegated" << true;
    QTest::newRow("a project") << "project" << false;
    QTest::newRow("by due date") << "due date" << false;
}

void TestPlannerView::onlyOpenAppointmentsInTheShownDays() {
    QFETCH(QString, change);
    QFETCH(bool, shown);
    TPlannerFixture f;
    TTask* t = f.Meeting;
    if (change == QLatin1String("4 May"))
        t->SetNextDate(TDateTime::FromDate(QDate(2026, 5, 4), QTime(9, 0)));
    else if (change == QLatin1String("30 April"))
        t->SetNextDate(TDateTime::FromDate(QDate(2026, 4, 30), QTime(23, 59)));
    else if (change == QLatin1String("done"))
        t->SetChecked(true);
    else if (change == QLatin1String("suspended"))
        t->SetStatusType(stSuspended);
    else if (change == QLatin1String("unclear"))
        t->SetStatusType(stUnclear);
    else if (change == QLatin1String("delegated"))
        t->SetStatusType(stDelegated);
    else if (change == QLatin1String("project"))
        t->SetTaskType(ttProject);
    else if (change == QLatin1String("due date"))
        t->SetAccomplishType(atDueDate);
    // The spy is attached after the change, so it counts only the signal RefreshNodes emits,
    // whether the block stays, goes or never appears.
    QSignalSpy changed(f.Planner(), &TPlannerView::BlockChanged);
    t->RefreshNodes();
    QCOMPARE(f.Planner()->BlockOf(t) != nullptr, shown);
    QCOMPARE(changed.count(), 1);
}

// Each date is checked against the window of the start day and the two after it. A day inside the
// window leaves the start alone; a day after or before it becomes the new start.
void TestPlannerView::alignStartDate_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("start");
    QTest::newRow("10 May moves the start") << QDate(2026, 5, 10) << QDate(2026, 5, 10);
    QTest::newRow("2 May is shown already") << QDate(2026, 5, 2) << QDate(2026, 5, 1);
    QTest::newRow("the last day shown") << QDate(2026, 5, 3) << QDate(2026, 5, 1);
    QTest::newRow("the day before") << QDate(2026, 4, 30) << QDate(2026, 4, 30);
}

void TestPlannerView::alignStartDate() {
    QFETCH(QDate, date);
    QFETCH(QDate, start);
    TPlannerFixture f;
    // The 8:15 time of day does not enter the start, which GetStartDate returns as a plain date.
    f.Planner()->AlignStartDate(TDateTime::FromDate(date, QTime(8, 15)));
    QCOMPARE(f.Planner()->GetStartDate(), start);
}

// Headers has an empty first entry ahead of one entry per column, so three columns give four. Each
// Next moves the start by one day. Two of them put the meeting's day first, at column 0; a third
// scrolls it out, and Previous brings it back.
void TestPlannerView::navigationAndHeaders() {
    TPlannerFixture f;
    QCOMPARE(f.Planner()->Headers(), QStringList({QString(), "1.5.2026", "2.5.2026", "3.5.2026"}));
    f.Planner()->Next();
    f.Planner()->Next();
    QCOMPARE(f.Planner()->GetStartDate(), QDate(2026, 5, 3));
    QCOMPARE(f.Planner()->BlockOf(f.Meeting)->Column, 0);
    f.Planner()->Next();
    QVERIFY(!f.Planner()->BlockOf(f.Meeting));
    f.Planner()->Previous();
    QVERIFY(f.Planner()->BlockOf(f.Meeting));
    // 1 to 7 days; more or fewer are held to the range.
    f.Planner()->SetColumnCount(12);
    QCOMPARE(f.Planner()->GetColumnCount(), TPlannerView::MaxColumns);
    f.Planner()->SetColumnCount(0);
    QCOMPARE(f.Planner()->GetColumnCount(), 1);
    // One column gives the empty entry plus a single day header.
    QCOMPARE(f.Planner()->Headers().size(), 2);
}

void TestPlannerView::dragIsOneUndoableStep() {
    TPlannerFixture f;
    // This second appointment sits in column 0 at 9:00 for 30 minutes.
    TTask* early =
        f.Appointment(QStringLiteral("Dentist"), QDateTime(QDate(2026, 5, 1), QTime(9, 0)), 30);
    QUndoStack* stack = Core->GetDocument()->GetUndoStack();
    // The changed flag is cleared and the stack marked clean first. That lets the test see that
    // the move alone sets the flag, and that undoing back to the clean point clears it again.
    Core->GetDataFile()->SetChanged(false);
    stack->setClean();
    const TDateTime modified = early->GetLastModified();
    // The clock runs a minute ahead during the move, so the new last-modified stamp is later than
    // the one saved above; it is set back right after.
    TClock::SetFixed(FixedNow().addSecs(60));
    // From the first column at 9:00 to the second at 10:30.
    QVERIFY(f.Planner()->MoveBlock(early, 1, QTime(10, 30)));
    TClock::SetFixed(FixedNow());
    QCOMPARE(early->GetNextDate().ToDateTime(), QDateTime(QDate(2026, 5, 2), QTime(10, 30)));
    // Moving keeps the length at 30 minutes.
    QCOMPARE(TPlannerView::DurationMinutes(*early), 30);
    QVERIFY(early->GetLastModified().Value() > modified.Value());
    QVERIFY(Core->GetDataFile()->GetChanged());
    QCOMPARE(f.Planner()->BlockOf(early)->Column, 1);
    // The move is one undo command with this text, and undo puts both the date and the column
    // back.
    QCOMPARE(stack->undoText(), QStringLiteral("Move appointment"));
    stack->undo();
    QCOMPARE(early->GetNextDate().ToDateTime(), QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    QCOMPARE(f.Planner()->BlockOf(early)->Column, 0);
    QVERIFY(!Core->GetDataFile()->GetChanged());
    stack->redo();
    QCOMPARE(f.Planner()->BlockOf(early)->Column, 1);
    // A drop where it was, or outside the days shown, is no step.
    const int steps = stack->count();
    // Each refused drop returns false: the same column and time, column 3 past the last of columns
    // 0 to 2, and the root, which is no appointment. The count check shows that none of them
    // pushed a command.
    QVERIFY(!f.Planner()->MoveBlock(early, 1, QTime(10, 30)));
    QVERIFY(!f.Planner()->MoveBlock(early, 3, QTime(10, 30)));
    QVERIFY(!f.Planner()->MoveBlock(f.Root, 0, QTime(10, 30)));
    QCOMPARE(stack->count(), steps);
}

// The stretched length is stored as a value with a unit. Here 60 and 150 minutes come back in
// hours, as 1 and 2.5, while 45 stays in minutes.
void TestPlannerView::stretchStoresTheLength_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("unit");
    QTest::newRow("60 minutes: 1 hour") << 60 << 1.0 << int(dtHours);
    QTest::newRow("45 minutes") << 45 << 45.0 << int(dtMinutes);
    QTest::newRow("150 minutes: 2.5 hours") << 150 << 2.5 << int(dtHours);
}

void TestPlannerView::stretchStoresTheLength() {
    QFETCH(int, minutes);
    QFETCH(double, value);
    QFETCH(int, unit);
    TPlannerFixture f;
    // The meeting keeps its column 2 and its 14:00 start, and only the minutes change. End moves
    // with them, so 150 minutes gives 16:30.
    QVERIFY(f.Planner()->ResizeBlock(f.Meeting, 2, QTime(14, 0), minutes));
    QCOMPARE(f.Meeting->GetDurationValue(), value);
    QCOMPARE(int(f.Meeting->GetDurationType()), unit);
    QCOMPARE(f.Planner()->BlockOf(f.Meeting)->End,
             QDateTime(QDate(2026, 5, 3), QTime(14, 0)).addSecs(minutes * 60));
    // One undo brings back the fixture's 90 minutes.
    Core->GetDocument()->GetUndoStack()->undo();
    QCOMPARE(TPlannerView::DurationMinutes(*f.Meeting), 90);
}

void TestPlannerView::blocksFollowLoadAndDelete() {
    TPlannerFixture f;
    // Deleted, its block goes; undone, it comes back.
    Dialogs().AnswerYes();
    QVERIFY(Core->GetItemActions()->Delete(f.Meeting));
    QVERIFY(!f.Planner()->BlockOf(f.Meeting));
    Core->GetDocument()->GetUndoStack()->undo();
    QVERIFY(f.Planner()->BlockOf(f.Meeting));
    // A new blank file drops every block, not only the meeting's.
    EXPECT_OK(Core->GetDataFile()->CreateNewBlankFile());
    QVERIFY(f.Planner()->GetBlocks().empty());
}

ORV_TEST_CLASS(TestPlannerView)
#include "plannerview_test.moc"
