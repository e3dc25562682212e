/*
 * Checks the rules that decide which items each of the six lists holds, through the BelongsIn
 * functions of the list membership code. Each test builds a fresh fixture without bound lists,
 * adds one item under the root area, sets the fields a rule reads, and compares the verdict with a
 * table row. The To do rules are split by what they read: the chosen context, status and type, the
 * date window, and dependence on the previous sibling. The other lists are checked together, while
 * the Projects sub-item filter and the Tags list each get their own tests.
 */
#include "listfixture.h"
#include "testenv.h"
#include "testmain.h"

#include "views/listmembership.h"

#include <QTest>

using namespace OrvTest;

// Lets a TDateTime sit in a QTest data column for the date window rows.
Q_DECLARE_METATYPE(TDateTime)

namespace {

TDateTime at(int Y, int Mo, int D, int H = 0, int Mi = 0) {
    return TDateTime::FromDate(QDate(Y, Mo, D), QTime(H, Mi));
}

// Home with its sub-context Garden, whose own sub-context is Pond; Office apart.
struct TContextTree {
    // Relations are direct only: Home holds Garden and Garden holds Pond, with no link from Home
    // to Pond.
    explicit TContextTree(TListFixture& F) {
        Home = F.AddContext("Home");
        Garden = F.AddContext("Garden");
        Pond = F.AddContext("Pond");
        Office = F.AddContext("Office");
        Core->GetSubContexts()->AddRelation(Home, Garden);
        Core->GetSubContexts()->AddRelation(Garden, Pond);
    }
    // Maps a table's context name to the context. Anywhere is the built-in context, and any other
    // name gives null.
    TOrvContext* ByName(const QString& Name) const {
        if (Name == "Home")
            return Home;
        if (Name == "Garden")
            return Garden;
        if (Name == "Pond")
            return Pond;
        if (Name == "Office")
            return Office;
        if (Name == "Anywhere")
            return Core->GetContexts()->GetAnywhereContext();
        return nullptr;
    }
    TOrvContext* Home;
    TOrvContext* Garden;
    TOrvContext* Pond;
    TOrvContext* Office;
};

} // namespace

// Which items each of the six lists holds.
class TestListMembership : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetEnvironment(); }

    void toDoContext_data();
    void toDoContext();
    void toDoStatusAndType_data();
    void toDoStatusAndType();
    void toDoDateWindow_data();
    void toDoDateWindow();
    void toDoDependency_data();
    void toDoDependency();
    void firstChildIsNeverHeldBack();

    void otherLists_data();
    void otherLists();
    void projectsWithoutSubItems();
    void tags_data();
    void tags();
};

void TestListMembership::toDoContext_data() {
    QTest::addColumn<QString>("selected"); // "" for "All contexts"
    QTest::addColumn<bool>("withSub");
    QTest::addColumn<QString>("itemContext"); // "unknown": an ID no context has
    QTest::addColumn<bool>("listed");
    const QStringList all{"Home", "Garden", "Pond", "Office", "Anywhere", "unknown"};
    for (const QString& c : all)
        QTest::addRow("all contexts, %s", qPrintable(c)) << "" << false << c << true;
    // Home alone lists the items in Home and in Anywhere.
    const QList<QPair<QString, bool>> homeOnly{{"Home", true},     {"Garden", false},
                                               {"Pond", false},    {"Office", false},
                                               {"Anywhere", true}, {"unknown", false}};
    for (const auto& [c, listed] : homeOnly)
        QTest::addRow("Home without sub-contexts, %s", qPrintable(c))
            << "Home" << false << c << listed;
    // With sub-contexts on, Home also lists Garden, but Pond, two levels down, stays out.
    const QList<QPair<QString, bool>> homeWithSub{{"Home", true},     {"Garden", true},
                                                  {"Pond", false},    {"Office", false},
                                                  {"Anywhere", true}, {"unknown", false}};
    for (const auto& [c, listed] : homeWithSub)
        QTest::addRow("Home with sub-contexts, %s", qPrintable(c)) << "Home" << true << c << listed;
    QTest::newRow("Garden with sub-contexts, Pond") << "Garden" << true << "Pond" << true;
    QTest::newRow("Garden with sub-contexts, Home") << "Garden" << true << "Home" << false;
    // Choosing Anywhere lists Anywhere items but not those of Home.
    QTest::newRow("Anywhere chosen, Home") << "Anywhere" << true << "Home" << false;
    QTest::newRow("Anywhere chosen, Anywhere") << "Anywhere" << false << "Anywhere" << true;
}

void TestListMembership::toDoContext() {
    QFETCH(QString, selected);
    QFETCH(bool, withSub);
    QFETCH(QString, itemContext);
    QFETCH(bool, listed);
    TListFixture f(false);
    TContextTree tree(f);
    TTask* t = f.AddTask(f.Root, "Task");
    // The unknown case gets a fresh GUID that no context holds.
    t->SetContextID(itemContext == "unknown" ? NewGUID() : tree.ByName(itemContext)->GetID());
    const TOrvContext* chosen = selected.isEmpty() ? nullptr : tree.ByName(selected);
    // The task is otherwise listable, so BelongsInToDo must agree with the context test alone.
    QCOMPARE(IsInToDoContext(*t, *f.Contexts(), chosen, withSub), listed);
    QCOMPARE(BelongsInToDo(*t, *f.Contexts(), chosen, withSub), listed);
}

void TestListMembership::toDoStatusAndType_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("listed");
    QTest::newRow("active task") << int(ttTask) << int(stActive) << false << true;
    QTest::newRow("delegated task") << int(ttTask) << int(stDelegated) << false << true;
    // Unclear and Suspended keep a task out, while Active and Delegated let it in.
    QTest::newRow("unclear task") << int(ttTask) << int(stUnclear) << false << false;
    QTest::newRow("suspended task") << int(ttTask) << int(stSuspended) << false << false;
    // A finished status alone does not keep a task out; the done mark does.
    QTest::newRow("finished, not done") << int(ttTask) << int(stFinished) << false << true;
    QTest::newRow("done task") << int(ttTask) << int(stActive) << true << false;
    // Every other item type stays out, whatever its status.
    QTest::newRow("project") << int(ttProject) << int(stActive) << false << false;
    QTest::newRow("goal") << int(ttGoal) << int(stActive) << false << false;
    QTest::newRow("area") << int(ttArea) << int(stActive) << false << false;
    QTest::newRow("idea") << int(ttIdea) << int(stActive) << false << false;
}

void TestListMembership::toDoStatusAndType() {
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(bool, checked);
    QFETCH(bool, listed);
    TListFixture f(false);
    TTask* t = f.Add(f.Root, "Item", TTaskType(type));
    t->SetStatusType(StatusTypeToStr(TStatusType(status))); // leaves the done mark
    t->SetChecked(checked);
    QCOMPARE(BelongsInToDo(*t, *f.Contexts(), nullptr, false), listed);
}

void TestListMembership::toDoDateWindow_data() {
    // Now is Sunday 15 March 2026, 10:30.
    QTest::addColumn<int>("accomplish");
    QTest::addColumn<TDateTime>("next");
    QTest::addColumn<int>("lead");
    QTest::addColumn<int>("leadType");
    QTest::addColumn<bool>("listed");
    // A task done once is listed however far away its next date lies.
    QTest::newRow("once, far ahead") << int(atOnce) << at(2027, 1, 1) << 0 << int(gtDay) << true;
    // With a two-day lead, these rows pin the edge of the due window: a date four days and some
    // hours ahead is still in, and one five days ahead is out.
    QTest::newRow("due, lead 2 days, 4 days and hours")
        << int(atDueDate) << at(2026, 3, 19, 15) << 2 << int(gtDay) << true;
    QTest::newRow("due, lead 2 days, 5 days")
        << int(atDueDate) << at(2026, 3, 20, 15) << 2 << int(gtDay) << false;
    // A date already past stays listed.
    QTest::newRow("due yesterday") << int(atDueDate) << at(2026, 3, 14) << 0 << int(gtDay) << true;
    QTest::newRow("due today, no lead")
        << int(atDueDate) << at(2026, 3, 15, 23) << 0 << int(gtDay) << true;
    // A routine with no lead is listed from midnight of its day, not the day before.
    QTest::newRow("routine tomorrow, no lead")
        << int(atRoutinely) << at(2026, 3, 16) << 0 << int(gtDay) << false;
    QTest::newRow("routine today 00:00")
        << int(atRoutinely) << at(2026, 3, 15) << 0 << int(gtDay) << true;
    // A lead of one week takes in a routine 14 days ahead but not one 15 days ahead.
    QTest::newRow("routine, lead 1 week, 14 days")
        << int(atRoutinely) << at(2026, 3, 29) << 1 << int(gtWeek) << true;
    QTest::newRow("routine, lead 1 week, 15 days")
        << int(atRoutinely) << at(2026, 3, 30) << 1 << int(gtWeek) << false;
    // A calendar entry later today stays out even with a five-day lead, and so does one earlier
    // today at 09:00. Only the 00:00 entry of today and one from yesterday are listed.
    QTest::newRow("calendar today 14:00")
        << int(atCalendar) << at(2026, 3, 15, 14) << 5 << int(gtDay) << false;
    QTest::newRow("calendar today 09:00")
        << int(atCalendar) << at(2026, 3, 15, 9) << 0 << int(gtDay) << false;
    QTest::newRow("calendar today 00:00")
        << int(atCalendar) << at(2026, 3, 15) << 0 << int(gtDay) << true;
    QTest::newRow("calendar yesterday 14:00")
        << int(atCalendar) << at(2026, 3, 14, 14) << 0 << int(gtDay) << true;
}

void TestListMembership::toDoDateWindow() {
    QFETCH(int, accomplish);
    QFETCH(TDateTime, next);
    QFETCH(int, lead);
    QFETCH(int, leadType);
    QFETCH(bool, listed);
    TListFixture f(false);
    // AddTask makes an active task in Anywhere, so only the date fields decide.
    TTask* t = f.AddTask(f.Root, "Task");
    t->SetAccomplishType(TAccomplishType(accomplish));
    t->SetNextDate(next);
    t->SetLeadValue(lead);
    t->SetLeadType(TPeriodType(leadType));
    QCOMPARE(BelongsInToDo(*t, *f.Contexts(), nullptr, false), listed);
}

void TestListMembership::toDoDependency_data() {
    QTest::addColumn<bool>("previousDone");
    QTest::addColumn<int>("previousChilds"); // 0, or 1 sub-item
    QTest::addColumn<bool>("lastChildDone");
    QTest::addColumn<bool>("depends");
    QTest::addColumn<bool>("listed");
    // When the previous sibling has no sub-items, its own done mark decides.
    QTest::newRow("previous done") << true << 0 << false << true << true;
    QTest::newRow("previous not done") << false << 0 << false << true << false;
    // When it has a sub-item, the rows expect that sub-item's done mark to decide and the
    // sibling's own mark to be ignored.
    QTest::newRow("previous done, its sub-item not") << true << 1 << false << true << false;
    QTest::newRow("previous and its sub-item done") << true << 1 << true << true << true;
    QTest::newRow("previous not done, its sub-item done") << false << 1 << true << true << true;
    QTest::newRow("no dependency") << false << 0 << false << false << true;
}

void TestListMembership::toDoDependency() {
    QFETCH(bool, previousDone);
    QFETCH(int, previousChilds);
    QFETCH(bool, lastChildDone);
    QFETCH(bool, depends);
    QFETCH(bool, listed);
    TListFixture f(false);
    // Both tasks are siblings under one project, Plans before Walls, so Plans is the previous item
    // of Walls.
    TTask* project = f.Add(f.Root, "House", ttProject);
    TTask* previous = f.AddTask(project, "Plans");
    previous->SetChecked(previousDone);
    if (previousChilds > 0)
        f.AddTask(previous, "Sketch")->SetChecked(lastChildDone);
    TTask* t = f.AddTask(project, "Walls");
    t->SetDependOnPrevious(depends);
    QCOMPARE(BelongsInToDo(*t, *f.Contexts(), nullptr, false), listed);
}

void TestListMembership::firstChildIsNeverHeldBack() {
    TListFixture f(false);
    TTask* project = f.Add(f.Root, "House", ttProject);
    TTask* first = f.AddTask(project, "Plans");
    // The first child has no previous sibling, so asking it to depend on one does not hold it
    // back.
    first->SetDependOnPrevious(true);
    QVERIFY(BelongsInToDo(*first, *f.Contexts(), nullptr, false));
}

void TestListMembership::otherLists_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("project");
    QTest::addColumn<bool>("goal");
    QTest::addColumn<bool>("idea");
    QTest::addColumn<bool>("done");
    // Among these rows, Projects holds only the active project and Goals only the delegated goal,
    // while Ideas takes both the suspended and the unclear idea.
    QTest::newRow("active project")
        << int(ttProject) << int(stActive) << false << true << false << false << false;
    QTest::newRow("suspended project")
        << int(ttProject) << int(stSuspended) << false << false << false << false << false;
    QTest::newRow("unclear project")
        << int(ttProject) << int(stUnclear) << false << false << false << false << false;
    // A done item goes to Done and leaves its type's list.
    QTest::newRow("done project") << int(ttProject) << int(stFinished) << true << false << false
                                  << false << true;
    QTest::newRow("delegated goal")
        << int(ttGoal) << int(stDelegated) << false << false << true << false << false;
    QTest::newRow("unclear goal") << int(ttGoal) << int(stUnclear) << false << false << false
                                  << false << false;
    QTest::newRow("suspended idea")
        << int(ttIdea) << int(stSuspended) << false << false << false << true << false;
    QTest::newRow("unclear idea") << int(ttIdea) << int(stUnclear) << false << false << false
                                  << true << false;
    QTest::newRow("done idea") << int(ttIdea) << int(stFinished) << true << false << false << false
                               << true;
    // Done takes a done area even when its status is suspended.
    QTest::newRow("done area, suspended")
        << int(ttArea) << int(stSuspended) << true << false << false << false << true;
    // An active task belongs in none of these lists.
    QTest::newRow("active task") << int(ttTask) << int(stActive) << false << false << false << false
                                 << false;
}

void TestListMembership::otherLists() {
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(bool, checked);
    QFETCH(bool, project);
    QFETCH(bool, goal);
    QFETCH(bool, idea);
    QFETCH(bool, done);
    TListFixture f(false);
    TTask* t = f.Add(f.Root, "Item", TTaskType(type));
    t->SetStatusType(StatusTypeToStr(TStatusType(status)));
    t->SetChecked(checked);
    // The false argument keeps projects that have sub-items in the Projects list.
    QCOMPARE(BelongsInProjects(*t, false), project);
    QCOMPARE(BelongsInGoals(*t), goal);
    QCOMPARE(BelongsInIdeas(*t), idea);
    QCOMPARE(BelongsInDone(*t), done);
}

void TestListMembership::projectsWithoutSubItems() {
    TListFixture f(false);
    TTask* p = f.Add(f.Root, "House", ttProject);
    // With true, Projects holds only projects without sub-items.
    QVERIFY(BelongsInProjects(*p, true));
    TTask* sub = f.AddTask(p, "Plans");
    sub->SetCheckedAndAdjustStatus(true); // a done sub-item counts too
    QVERIFY(BelongsInProjects(*p, false));
    QVERIFY(!BelongsInProjects(*p, true));
    // Deleting the only sub-item brings the project back under the true filter.
    f.Tasks()->DeleteTask(sub);
    QVERIFY(BelongsInProjects(*p, true));
}

void TestListMembership::tags_data() {
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QString>("active");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("listed");
    // The active tag is matched against the comma-separated tags with letter case kept.
    QTest::newRow("carries it") << "home, work"
                                << "work" << false << true;
    QTest::newRow("letter case differs") << "home, Work"
                                         << "work" << false << false;
    // A done item drops out even when it carries the tag.
    QTest::newRow("done") << "work"
                          << "work" << true << false;
    QTest::newRow("not carried") << "home"
                                 << "work" << false << false;
    // A blank after a tag stays part of it, so work followed by a blank does not match work.
    QTest::newRow("blank before the comma kept") << "work ,home"
                                                 << "work" << false << false;
    // Empty entries from leading commas do not stop work from matching.
    QTest::newRow("two commas first") << ",,work"
                                      << "work" << false << true;
    // An empty active tag matches nothing, not even the blank entry after the trailing comma.
    QTest::newRow("no active tag") << "home, "
                                   << "" << false << false;
    QTest::newRow("no tags, no active tag") << ""
                                            << "" << false << false;
}

void TestListMembership::tags() {
    QFETCH(QString, tags);
    QFETCH(QString, active);
    QFETCH(bool, checked);
    QFETCH(bool, listed);
    TListFixture f(false);
    // Any type and status: an area on hold.
    TTask* t = f.Add(f.Root, "Item", ttArea);
    t->SetStatusType(stSuspended);
    t->SetTags(tags);
    t->SetChecked(checked);
    // Only the tags, the active tag and the done mark decide the result.
    QCOMPARE(BelongsInTags(*t, active), listed);
}

ORV_TEST_CLASS(TestListMembership)
#include "listmembership_test.moc"
