/*
 * Checks the scheduling rules of items against a fixed clock of 15 March 2026, 10:30. The rules
 * covered are advancing dates by periods, lead times, the window in which an item counts as
 * actionable, half-even rounding, to-do scores and their sortable texts, and duration display. It
 * also covers the coloured next-date HTML, ticking a subtree with a confirmation question, and
 * holding an item back behind its predecessor. Most tests call the free function first and then
 * the matching task method on an item from a fresh TModelFixture, so both paths must agree.
 */
#include "modelfixture.h"
#include "testenv.h"
#include "testmain.h"

#include "model/schedule.h"
#include "platform/clock.h"
#include "platform/scripteddialogservice.h"

#include <QTest>

using namespace OrvTest;

// Registering these types lets QTest data columns and QFETCH carry them.
Q_DECLARE_METATYPE(TDateTime)
Q_DECLARE_METATYPE(TPeriodType)
Q_DECLARE_METATYPE(TAccomplishType)

namespace {

// Builds a local date and time. Hour and minute default to midnight, which the date-window and
// HTML rows rely on.
TDateTime at(int Y, int Mo, int D, int H = 0, int Mi = 0) {
    return TDateTime::FromDate(QDate(Y, Mo, D), QTime(H, Mi));
}

// Expected HTML fragments: a date is wrapped in a red or green font tag. Routine items get the
// Regular image after the date, and appointments get the Calendar image.
const QString Red = QStringLiteral("<font color=\"clRed\">");
const QString Green = QStringLiteral("<font color=\"clGreen\">");
const QString End = QStringLiteral("</font>");
const QString Regular = QStringLiteral(" <img src=\"idx:8\" align=\"middle\">");
const QString Calendar = QStringLiteral(" <img src=\"idx:21\" align=\"middle\">");

} // namespace

class TestSchedule : public QObject {
    Q_OBJECT
private slots:
    void advance_data();
    void advance();
    void advanceMovesOnePeriodOnly();
    void leadingDays_data();
    void leadingDays();
    void dateWindow_data();
    void dateWindow();
    void appointmentReachesToDoNextDay();
    void roundHalfEven_data();
    void roundHalfEven();
    void score_data();
    void score();
    void scoreWithMissingParent();
    void scoreText_data();
    void scoreText();
    void scoreTextsSort();
    void duration_data();
    void duration();
    void nextDateHtml_data();
    void nextDateHtml();
    void markSubtreeAnswerYes();
    void markSubtreeAnswerNo();
    void markWithoutChildrenAsksNothing();
    void unmarkMakesActiveAndLeavesChildren();
    void heldBack();
};

void TestSchedule::advance_data() {
    QTest::addColumn<TDateTime>("start");
    QTest::addColumn<TPeriodType>("period");
    QTest::addColumn<int>("count");
    QTest::addColumn<TDateTime>("result");
    QTest::newRow("3 days") << at(2026, 3, 15, 10, 30) << gtDay << 3 << at(2026, 3, 18, 10, 30);
    QTest::newRow("2 weeks") << at(2026, 3, 15, 8) << gtWeek << 2 << at(2026, 3, 29, 8);
    QTest::newRow("zero") << at(2026, 3, 15, 8) << gtMonth << 0 << at(2026, 3, 15, 8);
    QTest::newRow("zero days") << at(2026, 3, 15, 8) << gtDay << 0 << at(2026, 3, 15, 8);
    // Months clamp to the last day of the target month. 31 January plus one month is 28 February
    // in 2026, 29 February in 2024, and the time of day is kept.
    QTest::newRow("31 Jan, common year")
        << at(2026, 1, 31, 10, 15) << gtMonth << 1 << at(2026, 2, 28, 10, 15);
    QTest::newRow("31 Jan, leap year")
        << at(2024, 1, 31, 10, 15) << gtMonth << 1 << at(2024, 2, 29, 10, 15);
    QTest::newRow("31 Mar to 30 Apr") << at(2026, 3, 31, 7) << gtMonth << 1 << at(2026, 4, 30, 7);
    QTest::newRow("3 months over year end")
        << at(2026, 11, 30, 23, 59) << gtMonth << 3 << at(2027, 2, 28, 23, 59);
    // A yearly step from 29 February lands on 28 February, but four years land on the next 29
    // February.
    QTest::newRow("29 Feb 2008 yearly")
        << at(2008, 2, 29, 6, 45) << gtYear << 1 << at(2009, 2, 28, 6, 45);
    QTest::newRow("29 Feb 2008 four years")
        << at(2008, 2, 29, 6, 45) << gtYear << 4 << at(2012, 2, 29, 6, 45);
    // Across a clock change the wall-clock time stays the same, rather than the elapsed hours.
    QTest::newRow("daily over summer time")
        << at(2026, 3, 28, 10) << gtDay << 1 << at(2026, 3, 29, 10);
    QTest::newRow("weekly into winter time")
        << at(2026, 10, 20, 2, 30) << gtWeek << 1 << at(2026, 10, 27, 2, 30);
}

void TestSchedule::advance() {
    QFETCH(TDateTime, start);
    QFETCH(TPeriodType, period);
    QFETCH(int, count);
    QFETCH(TDateTime, result);
    // Only the raw values are compared, so the free function is checked apart from any equality
    // operator of TDateTime.
    QCOMPARE(AdvanceDate(start, period, count).Value(), result.Value());
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    t->SetAccomplishType(atRoutinely);
    t->SetNextDate(start);
    t->SetRepeatType(period);
    t->SetRepeatValue(count);
    // Besides moving the date, advancing a routine unticks the item and makes it active again.
    t->AdvanceNextDate();
    QCOMPARE(t->GetNextDate().Date(), result.Date());
    QCOMPARE(t->GetNextDate().Time(), result.Time());
    QVERIFY(!t->GetChecked());
    QCOMPARE(t->GetStatusType(), stActive);
}

// A date years in the past moves by a single period and does not catch up to today: 1 January 2020
// weekly becomes 8 January 2020.
void TestSchedule::advanceMovesOnePeriodOnly() {
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    t->SetAccomplishType(atRoutinely);
    t->SetNextDate(at(2020, 1, 1, 9));
    t->SetRepeatType(gtWeek);
    t->SetRepeatValue(1);
    t->AdvanceNextDate();
    QCOMPARE(t->GetNextDate(), at(2020, 1, 8, 9));
}

void TestSchedule::leadingDays_data() {
    QTest::addColumn<TPeriodType>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("days");
    QTest::newRow("days") << gtDay << 3 << 3;
    QTest::newRow("weeks") << gtWeek << 2 << 14;
    // A month of lead counts as 30 days and a year as 365, and a value of zero gives no lead
    // whatever the type.
    QTest::newRow("months") << gtMonth << 2 << 60;
    QTest::newRow("years") << gtYear << 1 << 365;
    QTest::newRow("none") << gtYear << 0 << 0;
}

void TestSchedule::leadingDays() {
    QFETCH(TPeriodType, type);
    QFETCH(int, value);
    QFETCH(int, days);
    QCOMPARE(LeadingDays(type, value), days);
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    t->SetLeadType(type);
    t->SetLeadValue(value);
    QCOMPARE(t->GetLeadingDays(), days);
}

// Today is 15 March 2026 (the fixed clock says 10:30).
void TestSchedule::dateWindow_data() {
    QTest::addColumn<TAccomplishType>("accomplish");
    QTest::addColumn<TDateTime>("next");
    QTest::addColumn<TPeriodType>("leadType");
    QTest::addColumn<int>("lead");
    QTest::addColumn<bool>("actionable");
    // An item done once is in the window even years ahead.
    QTest::newRow("once, far ahead") << atOnce << at(2030, 1, 1) << gtDay << 0 << true;
    // The due-date rows set the boundary at twice the lead in whole days, with hours ignored. A
    // lead of 3 days reaches 21 March, six days ahead, but not 22 March. A week's lead reaches 29
    // March, 14 days ahead, but not 30 March.
    QTest::newRow("due 7 days and hours ahead, lead 3")
        << atDueDate << at(2026, 3, 22, 5) << gtDay << 3 << false;
    QTest::newRow("due 6 days and hours ahead, lead 3")
        << atDueDate << at(2026, 3, 21, 5) << gtDay << 3 << true;
    QTest::newRow("due 6 days ahead exactly, lead 3")
        << atDueDate << at(2026, 3, 21) << gtDay << 3 << true;
    QTest::newRow("routine today 00:00") << atRoutinely << at(2026, 3, 15) << gtDay << 0 << true;
    QTest::newRow("routine later today")
        << atRoutinely << at(2026, 3, 15, 20) << gtDay << 0 << true;
    // A routine is in the window up to its lead ahead. It covers today at any hour and anything
    // overdue, and with a lead of 1 also tomorrow.
    QTest::newRow("routine tomorrow, no lead")
        << atRoutinely << at(2026, 3, 16) << gtDay << 0 << false;
    QTest::newRow("routine tomorrow, lead 1")
        << atRoutinely << at(2026, 3, 16) << gtDay << 1 << true;
    QTest::newRow("routine long overdue") << atRoutinely << at(2025, 1, 1) << gtDay << 0 << true;
    QTest::newRow("lead 1 week: 14 days ahead")
        << atDueDate << at(2026, 3, 29, 12) << gtWeek << 1 << true;
    QTest::newRow("lead 1 week: 15 days ahead")
        << atDueDate << at(2026, 3, 30, 12) << gtWeek << 1 << false;
    // An appointment enters the window only once today's midnight has reached its time. Today at
    // 00:00 and yesterday count. Today at 09:00 does not, though the clock says 10:30, and a lead
    // is ignored.
    QTest::newRow("appointment today 09:00")
        << atCalendar << at(2026, 3, 15, 9) << gtDay << 0 << false;
    QTest::newRow("appointment today 00:00") << atCalendar << at(2026, 3, 15) << gtDay << 0 << true;
    QTest::newRow("appointment yesterday")
        << atCalendar << at(2026, 3, 14, 9) << gtDay << 0 << true;
    QTest::newRow("appointment tomorrow, lead ignored")
        << atCalendar << at(2026, 3, 16) << gtDay << 5 << false;
}

void TestSchedule::dateWindow() {
    QFETCH(TAccomplishType, accomplish);
    QFETCH(TDateTime, next);
    QFETCH(TPeriodType, leadType);
    QFETCH(int, lead);
    QFETCH(bool, actionable);
    // Today() is the midnight of the fixed date, which is why an appointment at 00:00 today passes
    // and one at 09:00 does not.
    QCOMPARE(IsInDateWindow(accomplish, next, LeadingDays(leadType, lead), TDateTime::Today()),
             actionable);
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    t->SetAccomplishType(accomplish);
    t->SetNextDate(next);
    t->SetLeadType(leadType);
    t->SetLeadValue(lead);
    QCOMPARE(t->IsInDateWindow(), actionable);
}

void TestSchedule::appointmentReachesToDoNextDay() {
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    t->SetAccomplishType(atCalendar);
    t->SetNextDate(at(2026, 3, 15, 9));
    QVERIFY(!t->IsInDateWindow());
    // Moving the clock to the next midnight brings yesterday's appointment into the window.
    TClock::SetFixed(QDateTime(QDate(2026, 3, 16), QTime(0, 0)));
    QVERIFY(t->IsInDateWindow());
    // The fixed clock is shared by the later tests, so it must be put back.
    TClock::SetFixed(FixedNow());
}

void TestSchedule::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    // Exact halves go to the nearest even integer, 0.5 to 0, 2.5 to 2 and -2.5 to -2. Anything off
    // the half rounds normally.
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("62.5") << 62.5 << 62.0;
    QTest::newRow("187.5") << 187.5 << 188.0;
    QTest::newRow("2.4999") << 2.4999 << 2.0;
    QTest::newRow("2.6") << 2.6 << 3.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("whole") << 7.0 << 7.0;
}

void TestSchedule::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(RoundHalfEven(value), rounded);
}

void TestSchedule::score_data() {
    QTest::addColumn<int>("importance");
    QTest::addColumn<int>("parentImportance"); // -1: no parent
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("text");
    // The rows fit score = 1000000 - round(priority × 1000), with priority = importance / 100 ×
    // the parent's importance. 33 under 77 gives 0.33 × 77 = 25.41, so 1000000 - 25410 = 974590. A
    // root has no parent factor, so 37 gives 0.37 and 999630.
    QTest::newRow("100 under 100") << 100 << 100 << 900000 << "900000";
    QTest::newRow("50 under 1") << 50 << 1 << 999500 << "999500";
    QTest::newRow("0 under 100") << 0 << 100 << 1000000 << "1000000";
    QTest::newRow("33 under 77") << 33 << 77 << 974590 << "974590";
    QTest::newRow("root 100") << 100 << -1 << 999000 << "999000";
    QTest::newRow("root 0") << 0 << -1 << 1000000 << "1000000";
    QTest::newRow("root 37") << 37 << -1 << 999630 << "999630";
}

void TestSchedule::score() {
    QFETCH(int, importance);
    QFETCH(int, parentImportance);
    QFETCH(int, score);
    QFETCH(QString, text);
    TModelFixture f;
    TTask* parent = f.Add(nullptr);
    // With no parent the first item itself is scored as a root.
    TTask* t = parentImportance >= 0 ? f.Add(parent) : parent;
    if (parentImportance >= 0)
        parent->SetImportance(parentImportance);
    t->SetImportance(importance);
    QCOMPARE(t->GetToDoScore(), score);
    QCOMPARE(t->GetToDoScoreStr(), text);
    const double p = t->GetPriority();
    // With a parent the priority can reach 100. A root's is at most 1.
    QVERIFY(p >= 0 && p <= (parentImportance >= 0 ? 100 : 1));
}

void TestSchedule::scoreWithMissingParent() {
    TModelFixture f;
    TTask* t = f.Add(nullptr);
    t->SetImportance(50);
    QCOMPARE(t->GetPriority(), 0.5);
    // The parent is found by identity: an identity without item drops the factor.
    TTask* parent = f.Add(nullptr);
    parent->SetImportance(10);
    t->SetParent(parent);
    QCOMPARE(t->GetPriority(), 5.0);
    parent->SetID(NewGUID());
    QCOMPARE(t->GetPriority(), 0.5);
    // The restored priority 0.5 scores 1000000 - 500 = 999500.
    QCOMPARE(t->GetToDoScore(), 999500);
    // Exact halves round to even.
    QCOMPARE(ToDoScore(0.0625), 999938);
    // 0.1875 × 1000 = 187.5 rounds up to the even 188, while 62.5 rounds down to 62.
    QCOMPARE(ToDoScore(0.1875), 999812);
}

void TestSchedule::scoreText_data() {
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("text");
    // Scores of six or seven digits come back unchanged. Shorter ones come back with nines in
    // front, as the rows show.
    QTest::newRow("5000") << 5000 << "995000";
    QTest::newRow("50") << 50 << "999950";
    QTest::newRow("5") << 5 << "9999995";
    QTest::newRow("0") << 0 << "9999990";
    QTest::newRow("100000") << 100000 << "100000";
    QTest::newRow("900000") << 900000 << "900000";
    QTest::newRow("1000000") << 1000000 << "1000000";
}

void TestSchedule::scoreText() {
    QFETCH(int, score);
    QFETCH(QString, text);
    QCOMPARE(ToDoScoreStr(score), text);
}

void TestSchedule::scoreTextsSort() {
    // The seven-character text of importance 0 sorts before every six-digit score text.
    QVERIFY(ToDoScoreStr(1000000) < ToDoScoreStr(900000));
    QVERIFY(ToDoScoreStr(1000000) < ToDoScoreStr(999999));
    QVERIFY(ToDoScoreStr(900000) < ToDoScoreStr(999000));
}

void TestSchedule::duration_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("type");
    // Whole and half hours, zero included, show as hours. 45 and 100 minutes are not multiples of
    // 30 and stay in minutes.
    QTest::newRow("60") << 60 << 1.0 << "hours";
    QTest::newRow("90") << 90 << 1.5 << "hours";
    QTest::newRow("30") << 30 << 0.5 << "hours";
    QTest::newRow("45") << 45 << 45.0 << "minutes";
    QTest::newRow("100") << 100 << 100.0 << "minutes";
    QTest::newRow("0") << 0 << 0.0 << "hours";
}

void TestSchedule::duration() {
    QFETCH(int, minutes);
    QFETCH(double, value);
    QFETCH(QString, type);
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    t->SetDuration(minutes);
    QCOMPARE(t->GetDurationValue(), value);
    QCOMPARE(t->GetDurationTypeStr(), type);
}

// Now is 15.3.2026 10:30.
void TestSchedule::nextDateHtml_data() {
    QTest::addColumn<TAccomplishType>("accomplish");
    QTest::addColumn<TDateTime>("next");
    QTest::addColumn<QString>("html");
    // An item done once shows no date at all.
    QTest::newRow("once") << atOnce << at(2026, 3, 14) << "";
    // Before today is red and today is green, whether or not the hour has passed. Due dates show
    // the date without the time.
    QTest::newRow("due yesterday") << atDueDate << at(2026, 3, 14, 12) << Red + "14.3.2026" + End;
    QTest::newRow("due today") << atDueDate << at(2026, 3, 15, 23) << Green + "15.3.2026" + End;
    QTest::newRow("due today, passed")
        << atDueDate << at(2026, 3, 15, 8) << Green + "15.3.2026" + End;
    // A future date carries no colour tag.
    QTest::newRow("due tomorrow") << atDueDate << at(2026, 3, 16) << "16.3.2026";
    QTest::newRow("routine yesterday")
        << atRoutinely << at(2026, 3, 14) << Red + "14.3.2026" + End + Regular;
    QTest::newRow("routine today")
        << atRoutinely << at(2026, 3, 15) << Green + "15.3.2026" + End + Regular;
    QTest::newRow("routine next week")
        << atRoutinely << at(2026, 3, 22, 9) << "22.3.2026" + Regular;
    // An appointment earlier today gets both colours, red nested inside green.
    QTest::newRow("appointment passed today")
        << atCalendar << at(2026, 3, 15, 9)
        << Green + Red + "15.3.2026 9:00" + End + End + Calendar;
    QTest::newRow("appointment later today")
        << atCalendar << at(2026, 3, 15, 11, 45) << Green + "15.3.2026 11:45" + End + Calendar;
    QTest::newRow("appointment yesterday")
        << atCalendar << at(2026, 3, 14, 9) << Red + "14.3.2026 9:00" + End + Calendar;
    QTest::newRow("appointment tomorrow")
        << atCalendar << at(2026, 3, 16, 14, 5) << "16.3.2026 14:05" + Calendar;
    // An appointment at midnight shows the date alone.
    QTest::newRow("appointment at midnight")
        << atCalendar << at(2026, 3, 17) << "17.3.2026" + Calendar;
}

void TestSchedule::nextDateHtml() {
    QFETCH(TAccomplishType, accomplish);
    QFETCH(TDateTime, next);
    QFETCH(QString, html);
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    t->SetAccomplishType(accomplish);
    t->SetNextDate(next);
    QCOMPARE(t->GetNextDateHtml(), html);
}

namespace {

// A project with two tasks, the second with one sub-task.
struct TProjectTree {
    TTask* Root;
    TTask* Project;
    TTask* First;
    TTask* Second;
    TTask* Sub;
    // Second is delegated so the tests can see that ticking a subtree leaves child statuses alone.
    explicit TProjectTree(TModelFixture& F) {
        Root = F.Add(nullptr);
        Project = F.Add(Root, QStringLiteral("Move house"));
        Project->SetTaskType(ttProject);
        First = F.Add(Project);
        Second = F.Add(Project);
        Sub = F.Add(Second);
        Second->SetStatusType(stDelegated);
    }
};

} // namespace

void TestSchedule::markSubtreeAnswerYes() {
    TModelFixture f;
    TProjectTree tree(f);
    // The scripted dialog service answers the next question with yes and records every dialog it
    // is shown.
    Dialogs().AnswerYes();
    // The question comes before the edit, which then marks the whole subtree.
    Core->GetItemActions()->ClickDoneBox(tree.Project);
    QCOMPARE(Dialogs().Records.size(), 1);
    QCOMPARE(Dialogs().Records[0].Kind, QStringLiteral("question"));
    QCOMPARE(Dialogs().Records[0].Caption, QStringLiteral("Confirmation"));
    // Three subitems: First, Second and Sub, counted over the whole subtree.
    QCOMPARE(Dialogs().Records[0].Text, QStringLiteral("Mark all 3 subitems as done?"));
    for (TTask* t : {tree.Project, tree.First, tree.Second, tree.Sub}) {
        QVERIFY(t->GetChecked());
        // The rows were refreshed: every box is ticked.
        QVERIFY(f.Outline()->GetNodeChecked(t));
    }
    // Only the clicked item becomes finished. The children are just ticked and keep their
    // statuses.
    QCOMPARE(tree.Project->GetStatusType(), stFinished);
    QCOMPARE(tree.First->GetStatusType(), stActive);
    QCOMPARE(tree.Second->GetStatusType(), stDelegated);
    QCOMPARE(tree.Sub->GetStatusType(), stActive);
    QVERIFY(!tree.Root->GetChecked());
}

void TestSchedule::markSubtreeAnswerNo() {
    TModelFixture f;
    TProjectTree tree(f);
    // The question text follows the active language, so the Czech wording is checked too.
    Core->GetLngEngine()->SetActiveLanguage(lnCzech);
    Dialogs().AnswerNo();
    Core->GetItemActions()->ClickDoneBox(tree.Project);
    QCOMPARE(Dialogs().Questions(),
             QStringList{QStringLiteral("Označit všech 3 podpoložek jako hotové?")});
    // Answering no still ticks and finishes the clicked item. Only the children stay unticked.
    QVERIFY(tree.Project->GetChecked());
    QCOMPARE(tree.Project->GetStatusType(), stFinished);
    QVERIFY(!tree.First->GetChecked() && !tree.Second->GetChecked() && !tree.Sub->GetChecked());
}

void TestSchedule::markWithoutChildrenAsksNothing() {
    TModelFixture f;
    TProjectTree tree(f);
    // An item without children is ticked and finished without a question.
    tree.Sub->SetCheckedAndAdjustStatus(true);
    QVERIFY(Dialogs().Records.isEmpty());
    QVERIFY(tree.Sub->GetChecked());
    QCOMPARE(tree.Sub->GetStatusType(), stFinished);
}

void TestSchedule::unmarkMakesActiveAndLeavesChildren() {
    TModelFixture f;
    TProjectTree tree(f);
    // Ticks Second together with its child, as the check on Sub shows.
    tree.Second->SetChecked(true, true);
    QVERIFY(tree.Sub->GetChecked());
    QCOMPARE(tree.Second->GetStatusType(), stDelegated); // SetChecked leaves statuses
    // Unticking asks nothing, makes the item active again and leaves the child ticked.
    tree.Second->SetCheckedAndAdjustStatus(false);
    QVERIFY(Dialogs().Records.isEmpty());
    QVERIFY(!tree.Second->GetChecked());
    QCOMPARE(tree.Second->GetStatusType(), stActive);
    QVERIFY(tree.Sub->GetChecked());
}

void TestSchedule::heldBack() {
    TModelFixture f;
    TTask* root = f.Add(nullptr);
    TTask* a = f.Add(root, QStringLiteral("A"));
    TTask* b = f.Add(root, QStringLiteral("B"));
    b->SetDependOnPrevious(true);
    // A first child has no preceding item, so its flag has no effect.
    a->SetDependOnPrevious(true);
    // A first child is never held back.
    QVERIFY(a->GetPrecedingTask() == nullptr);
    QVERIFY(!a->IsHeldBack());
    QCOMPARE(b->GetPrecedingTask(), a);
    QVERIFY(b->IsHeldBack());
    // Once the preceding item is ticked, B is free.
    a->SetChecked(true);
    QVERIFY(!b->IsHeldBack());
    // With sub-items, the item just before B is A's last, deepest descendant.
    TTask* a1 = f.Add(a, QStringLiteral("A1"));
    TTask* a2 = f.Add(a, QStringLiteral("A2"));
    TTask* a21 = f.Add(a2, QStringLiteral("A21"));
    QCOMPARE(b->GetPrecedingTask(), a21);
    // A is ticked, yet B is held back again because only its new preceding item, A21, counts.
    QVERIFY(b->IsHeldBack());
    a21->SetChecked(true);
    QVERIFY(!b->IsHeldBack());
    // A1 is not the item just before B, so unticking it changes nothing.
    a1->SetChecked(false);
    QVERIFY(!b->IsHeldBack());
    // Without the flag nothing holds an item back.
    a21->SetChecked(false);
    b->SetDependOnPrevious(false);
    QVERIFY(!b->IsHeldBack());
    // The outline order decides: moving B first frees it.
    b->SetDependOnPrevious(true);
    QVERIFY(b->IsHeldBack());
    // Moving B in front of A makes it the first child, so nothing precedes it and A now follows
    // it.
    QVERIFY(f.Tasks()->MoveTask(b, a->GetParent(), a));
    QVERIFY(!b->IsHeldBack());
    QCOMPARE(a->GetPrecedingTask(), b);
}

ORV_TEST_CLASS(TestSchedule)
#include "schedule_test.moc"
