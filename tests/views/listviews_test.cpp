/*
 * Drives the six list views through their bound list widgets and checks rows, cells, order and
 * widget state against the items behind them. Each test builds a TListFixture, which holds the
 * lists, the bindings between views and lists, the To do options with their context combo and
 * check box, and the Projects filter combo. The test adds items through the fixture, refreshes
 * them and reads the result back. Lists are reached by position 0 to 5 in the core's view order.
 * Where a test creates TModelTesters, model changes are checked by QAbstractItemModelTester while
 * it runs. Clicks, key presses and tooltip events go to shown widgets, so the checks follow the
 * same route as the user's actions.
 */
#include "listfixture.h"
#include "testenv.h"
#include "testmain.h"

#include "platform/scripteddialogservice.h"
#include "storage/datafile.h"
#include "views/outlinemodel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace OrvTest;

namespace {

// Builds a TDateTime from a calendar date and a wall-clock time, so routine dates in the tests
// read as year, month, day and hour; hour and minute default to zero.
TDateTime at(int Y, int Mo, int D, int H = 0, int Mi = 0) {
    return TDateTime::FromDate(QDate(Y, Mo, D), QTime(H, Mi));
}

// Watches every list's model for the life of a test.
struct TModelTesters {
    // Attaches one tester to each list's model, positions 0 to 5. In the QtTest reporting mode, a
    // model that reports inconsistent rows or data fails the running test instead of aborting the
    // program.
    explicit TModelTesters(const TListFixture& F) {
        for (int v = 0; v < 6; ++v)
            Testers.push_back(std::make_unique<QAbstractItemModelTester>(
                F.List(v)->GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    // Owns the testers, so they watch the models for as long as this struct lives, which is to the
    // end of the test that declares it.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> Testers;
};

// Clicks the done box of Row in List, as the user does.
void clickDoneBox(TMarkupTreeList* List, TListRow* Row) {
    // The box is found through the anchor named done in column 1 of the row's markup. An empty
    // rect means no such anchor was laid out; QVERIFY then fails and returns before the click.
    const QRect box = List->AnchorRect(Row, 1, QStringLiteral("done"));
    QVERIFY(!box.isEmpty());
    // Clicking the viewport at the anchor's centre runs the list's own mouse handling, so the done
    // action is reached as it is for the user, not called directly.
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, box.center());
}

} // namespace

// The six lists driven by their views: rows following the items, order, the done box,
// columns, language, suspension and clearing; the To do view's context choice and the
// Projects filter.
class TestListViews : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each starts from ResetEnvironment's state instead of
    // whatever the previous test left.
    void init() { ResetEnvironment(); }

    void viewsInCoreOrder();
    void rowFollowsTheItem();
    void typeChangeMovesRowBetweenLists();
    void rowMapsBackToItem();
    void hintShowsAsTooltip();
    void orderByScoreThenName();
    void sevenDigitScoreFirst();
    void mixedListsOrderByTypeIconThenName();
    void reSortedWhenACellChanges();

    void doneBoxClickMarksDone();
    void doneBoxClickAsksAboutSubItems_data();
    void doneBoxClickAsksAboutSubItems();
    void doneBoxClickAdvancesRoutine_data();
    void doneBoxClickAdvancesRoutine();
    void doneListClickReopens();

    void autoStretch();
    void applyLanguageKeepsSelectedRow();
    void clearViewsRemovesEveryRow();
    void deleteTaskRemovesRows();
    void suspendedRefreshShowsOnResume();
    void rowsOutliveTheirList();
    void bindingFollowsSuspension();
    void viewWithoutListKeepsRows();
    void dormantViewKeepsNoRows();

    void contextComboRows();
    void selectContext();
    void userContextChoiceRefreshes();
    void subContextsCheckBoxRefreshes();
    void firstLetterSelectsContext();
    void applyLanguageKeepsContextRow();

    void projectsFilter();
    void projectsFilterLanguage();
    void tagsFollowActiveTag();
};

// Fixes the positions the other tests rely on, such as f.List(3) for Ideas and f.List(4) for Done.
// Also checks that the To do options and the Projects filter hold the fixture's own combo and
// check boxes.
void TestListViews::viewsInCoreOrder() {
    TListFixture f;
    QStringList names;
    for (TOrvView* v : Core->ListViews())
        names << v->GetName();
    QCOMPARE(names, QStringList({"ToDo", "Projects", "Goals", "Ideas", "Done", "Tags"}));
    QCOMPARE(static_cast<TOrvView*>(Core->GetIdeasView()), Core->ListViews()[3]);
    QCOMPARE(f.ToDoOptions->GetView(), f.ToDo());
    QCOMPARE(f.ToDoOptions->GetContextCombo(), f.ContextBox.get());
    QCOMPARE(f.ToDoOptions->GetIncludedContextsCheckBox(), f.SubContexts.get());
    QCOMPARE(f.ProjectsFilter->GetView(), f.Projects());
    QCOMPARE(f.ProjectsFilter->GetFilterCombo(), f.FilterBox.get());
}

void TestListViews::rowFollowsTheItem() {
    TListFixture f;
    TModelTesters testers(f);
    TTask* area = f.Add(f.Root, "Home", ttArea);
    TTask* t = f.AddTask(area, "Buy milk", 80);
    QVERIFY(Core->GetToDo()->GetRow(t));
    QCOMPARE(f.List(0)->LiveRowCount(), 1);
    // The main column, cell 2, holds the item's image markup, a space and then the name. Other
    // tests compare names from this cell.
    QCOMPARE(Core->GetToDo()->GetRow(t)->GetCell(2),
             QStringLiteral("<img src=\"idx:0\" align=\"middle\"> "
                            "Buy milk"));
    QCOMPARE(Core->GetToDo()->GetRow(t)->GetCell(0), QStringLiteral("920000")); // 80 under 100
    QCOMPARE(f.ToDo()->GetHint(Core->GetToDo()->GetRow(t)),
             QStringLiteral("Root >>> Home >>> Buy milk"));
    // Every refresh of a member rewrites all its cells.
    TListRow* row = Core->GetToDo()->GetRow(t);
    // Changing name and note and refreshing updates the existing row in place: the row pointer
    // stays the same, and the name and note cells are rewritten.
    t->SetName("Buy oat milk");
    t->SetNote("2 litres");
    t->RefreshNodes();
    QCOMPARE(Core->GetToDo()->GetRow(t), row);
    QVERIFY(row->GetCell(2).endsWith(" Buy oat milk"));
    QCOMPARE(row->GetCell(5), QStringLiteral("<img src=\"idx:7\" align=\"middle\">"));
    QCOMPARE(f.ToDo()->GetHint(row), QStringLiteral("Root >>> Home >>> Buy oat milk"));
    // A rename above the item shows in its hint without a refresh of its row.
    area->SetName("House");
    QCOMPARE(f.ToDo()->GetHint(row), QStringLiteral("Root >>> House >>> Buy oat milk"));
    // Suspended: it leaves the list.
    t->SetStatusType(stSuspended);
    t->RefreshNodes();
    QCOMPARE(Core->GetToDo()->GetRow(t), nullptr);
    QCOMPARE(f.List(0)->LiveRowCount(), 0);
    // Once the row has left the list, the old row pointer no longer maps back to an item.
    QCOMPARE(f.ToDo()->GetTask(row), nullptr);
    // Not a member and no row: nothing happens.
    t->RefreshNodes();
    QCOMPARE(f.List(0)->LiveRowCount(), 0);
}

// The item's type picks its list: task in To do, idea in Ideas (3), project in Projects (1), goal
// in Goals (2). Each refresh removes the row from the old list and adds it to the new one, so
// lists 1 to 3 hold one row between them at the end.
void TestListViews::typeChangeMovesRowBetweenLists() {
    TListFixture f;
    TModelTesters testers(f);
    TTask* t = f.AddTask(f.Root, "Boat");
    QVERIFY(Core->GetToDo()->GetRow(t));
    QVERIFY(!Core->GetIdeasView()->GetRow(t));
    t->SetTaskType(ttIdea);
    t->RefreshNodes();
    QVERIFY(!Core->GetToDo()->GetRow(t));
    QVERIFY(Core->GetIdeasView()->GetRow(t));
    QCOMPARE(TListFixture::Names(f.List(3)), QStringList{"Boat"});
    QCOMPARE(f.List(0)->LiveRowCount(), 0);
    t->SetTaskType(ttProject);
    t->RefreshNodes();
    QVERIFY(!Core->GetIdeasView()->GetRow(t));
    QVERIFY(Core->GetProjectsView()->GetRow(t));
    t->SetTaskType(ttGoal);
    t->RefreshNodes();
    QVERIFY(!Core->GetProjectsView()->GetRow(t));
    QVERIFY(Core->GetGoalsView()->GetRow(t));
    QCOMPARE(f.List(1)->LiveRowCount() + f.List(2)->LiveRowCount() + f.List(3)->LiveRowCount(), 1);
}

void TestListViews::rowMapsBackToItem() {
    TListFixture f;
    TTask* a = f.AddTask(f.Root, "A");
    TTask* b = f.AddTask(f.Root, "B");
    // GetTask maps a row back to its item only for rows of this view's own list.
    QCOMPARE(f.ToDo()->GetTask(Core->GetToDo()->GetRow(a)), a);
    QCOMPARE(f.ToDo()->GetTask(Core->GetToDo()->GetRow(b)), b);
    QCOMPARE(f.ToDo()->GetTask(Core->GetToDo()->GetRow(b)), b);
    // A row of another list is not this list's.
    b->SetTaskType(ttIdea);
    b->RefreshNodes();
    QCOMPARE(f.ToDo()->GetTask(Core->GetIdeasView()->GetRow(b)), nullptr);
    QCOMPARE(f.Ideas()->GetTask(Core->GetIdeasView()->GetRow(b)), b);
}

void TestListViews::hintShowsAsTooltip() {
    TListFixture f;
    TTask* area = f.Add(f.Root, "Home & <b>Garden</b>", ttArea);
    TTask* t = f.AddTask(area, "Mow");
    TMarkupTreeList* list = f.List(0);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    // The tooltip event is aimed at the centre of the row's main cell, in viewport coordinates
    // with the matching global position, as a hover would produce it.
    const QRect cell = list->visualRect(list->IndexForRow(Core->GetToDo()->GetRow(t), 2));
    QHelpEvent help(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
    QCoreApplication::sendEvent(list->viewport(), &help);
    // QTRY_VERIFY polls until the tooltip shows or the timeout passes.
    QTRY_VERIFY(QToolTip::isVisible());
    // The user's text shows as typed: the markup in the name is escaped for the tooltip.
    QVERIFY(QToolTip::text().contains("Root &gt;&gt;&gt; Home &amp; &lt;b&gt;Garden&lt;/b&gt; "
                                      "&gt;&gt;&gt; Mow"));
    // Below the rows there is no hint.
    const QPoint below(10, list->viewport()->height() - 5);
    QHelpEvent none(QEvent::ToolTip, below, list->viewport()->mapToGlobal(below));
    QCoreApplication::sendEvent(list->viewport(), &none);
    QTRY_VERIFY(!QToolTip::isVisible());
    // A null row gives an empty hint rather than a path.
    QCOMPARE(f.ToDo()->GetHint(nullptr), QString());
}

void TestListViews::orderByScoreThenName() {
    TListFixture f;
    TModelTesters testers(f);
    // Equal scores fall back to the names in Czech order: C, Č, H, Ch.
    for (const char* name : {"Chata", "Hrad", "Čaj", "Cukr"})
        f.AddTask(f.Root, QString::fromUtf8(name), 80);
    // Importance 90 gives a smaller score text than 80, so Zebra leads whatever its name. Anchor,
    // at 10, ends the list.
    f.AddTask(f.Root, "Zebra", 90);
    f.AddTask(f.Root, "Anchor", 10);
    QCOMPARE(TListFixture::Names(f.List(0)),
             QStringList({"Zebra", "Cukr", QString::fromUtf8("Čaj"), "Hrad", "Chata", "Anchor"}));
}

// Worked numbers from the expected cells: importance 100 gives 900000 and importance 0 gives
// 1000000. Nap has 100 but sits under an area of importance 0 and also scores 1000000, so the
// parent's importance enters the score. Compared as text, 1000000 sorts before 900000 because 1
// precedes 9, and the tie between Nap and Zero falls to name order.
void TestListViews::sevenDigitScoreFirst() {
    TListFixture f;
    f.AddTask(f.Root, "Top", 100);
    f.AddTask(f.Root, "Zero", 0);
    TTask* underZero = f.Add(f.Root, "Dreams", ttArea);
    underZero->SetImportance(0);
    f.AddTask(underZero, "Nap", 100);
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList({"Nap", "Zero", "Top"}));
    QCOMPARE(TListFixture::MainCells(f.List(0), 0), QStringList({"1000000", "1000000", "900000"}));
}

void TestListViews::mixedListsOrderByTypeIconThenName() {
    TListFixture f;
    TModelTesters testers(f);
    // The Tags list shows only items carrying the active tag, so the tag is set before the three
    // items are tagged and refreshed.
    f.Tags()->SetActiveTag("x");
    TTask* task = f.Add(f.Root, "Zeta", ttTask);
    TTask* project = f.Add(f.Root, "Alpha", ttProject);
    TTask* idea = f.Add(f.Root, "Beta", ttIdea);
    for (TTask* t : {task, project, idea}) {
        t->SetTags("x");
        t->RefreshNodes();
    }
    // Task (image 0), project (1), idea (4), whatever their names.
    QCOMPARE(TListFixture::Names(f.List(5)), QStringList({"Zeta", "Alpha", "Beta"}));
    // Without item icons, by name.
    Core->GetConfig()->SetShowOutlineIcons(false);
    // ApplySettings alone does not reorder the rows; the refresh of all items that follows
    // rewrites the main cells without images.
    Core->ApplySettings();
    EXPECT_OK(f.Tasks()->RefreshNodes());
    QCOMPARE(TListFixture::Names(f.List(5)), QStringList({"Alpha", "Beta", "Zeta"}));
    // Without the image, the main cell still starts with the space that followed it, so the
    // comparison reaches the names directly.
    QVERIFY(TListFixture::MainCells(f.List(5)).first().startsWith(' '));
}

void TestListViews::reSortedWhenACellChanges() {
    TListFixture f;
    TModelTesters testers(f);
    f.AddTask(f.Root, "Apple");
    TTask* b = f.AddTask(f.Root, "Banana");
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList({"Apple", "Banana"}));
    b->SetImportance(50);   // a lower score text moves it down...
    b->SetName("Aardvark"); // ...whatever its name
    // One refresh rewrites the cells and re-sorts the row, so the new score moves it below Apple
    // even though Aardvark would come first by name.
    b->RefreshNodes();
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList({"Apple", "Aardvark"}));
}

void TestListViews::doneBoxClickMarksDone() {
    TListFixture f;
    TModelTesters testers(f);
    TTask* t = f.AddTask(f.Root, "Call Jane");
    f.AddTask(f.Root, "Water plants");
    f.List(0)->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.List(0)));
    // The data file starts unchanged, so the later check proves that the click itself marked it
    // changed.
    QVERIFY(!Core->GetDataFile()->GetChanged());
    clickDoneBox(f.List(0), Core->GetToDo()->GetRow(t));
    // The click checks the item and sets it Finished. It moves the row from To do to Done, where
    // cell 1 shows the done box with another image. No question is asked, since the item has no
    // subitems.
    QVERIFY(t->GetChecked());
    QCOMPARE(t->GetStatusType(), stFinished);
    QCOMPARE(Core->GetToDo()->GetRow(t), nullptr);
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList{"Water plants"});
    QVERIFY(Core->GetDoneView()->GetRow(t));
    QCOMPARE(Core->GetDoneView()->GetRow(t)->GetCell(1),
             QStringLiteral("<a href=\"done\"><img src=\"idx:6\" align=\"middle\"></a>"));
    QVERIFY(Core->GetOutline()->GetNodeChecked(t));
    QVERIFY(Core->GetDataFile()->GetChanged());
    QVERIFY(Dialogs().Questions().isEmpty());
}

void TestListViews::doneBoxClickAsksAboutSubItems_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes marks all") << true;
    QTest::newRow("no marks the project only") << false;
}

void TestListViews::doneBoxClickAsksAboutSubItems() {
    QFETCH(bool, yes);
    TListFixture f;
    TModelTesters testers(f);
    TTask* p = f.Add(f.Root, "House", ttProject);
    // The refresh after the type change gives the project its row in Projects before subitems are
    // added under it.
    p->RefreshNodes();
    TTask* walls = f.AddTask(p, "Walls");
    TTask* roof = f.AddTask(p, "Roof");
    // Tiles is a grandchild, and the question counts 3 subitems, so every item below the project
    // is counted, not just its children.
    TTask* tiles = f.AddTask(roof, "Tiles");
    roof->SetStatusType(stDelegated);
    f.List(1)->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.List(1)));
    // The scripted answer is queued before the click, because the question is asked during the
    // click's handling.
    yes ? Dialogs().AnswerYes() : Dialogs().AnswerNo();
    clickDoneBox(f.List(1), Core->GetProjectsView()->GetRow(p));
    QCOMPARE(Dialogs().Questions(), QStringList{"Mark all 3 subitems as done?"});
    QCOMPARE(f.List(1)->LiveRowCount(), 0);
    QVERIFY(Core->GetDoneView()->GetRow(p));
    for (TTask* sub : {walls, roof, tiles}) {
        QCOMPARE(sub->GetChecked(), yes);
        QCOMPARE(Core->GetDoneView()->GetRow(sub) != nullptr, yes);
        QCOMPARE(Core->GetToDo()->GetRow(sub) == nullptr, yes);
    }
    QCOMPARE(roof->GetStatusType(), stDelegated); // only the clicked item becomes Finished
    // Worked count: with yes, Done holds the project and its 3 subitems, 4 rows; with no, only the
    // project.
    QCOMPARE(f.List(4)->LiveRowCount(), yes ? 4 : 1);
    QVERIFY(Core->GetDataFile()->GetChanged());
}

void TestListViews::doneBoxClickAdvancesRoutine_data() {
    QTest::addColumn<int>("lead"); // days
    QTest::addColumn<bool>("stays");
    // A weekly routine due today moves to 22 March: 7 whole days ahead.
    QTest::newRow("lead 4 days: 8 days of window") << 4 << true;
    QTest::newRow("lead 3 days: 6 days of window") << 3 << false;
}

void TestListViews::doneBoxClickAdvancesRoutine() {
    QFETCH(int, lead);
    QFETCH(bool, stays);
    TListFixture f;
    TModelTesters testers(f);
    TTask* t = f.Add(f.Root, "Clean windows", ttTask);
    t->SetAccomplishType(atRoutinely);
    t->SetRepeatType(gtWeek);
    t->SetRepeatValue(1);
    t->SetLeadValue(lead);
    // Due on 15 March at 8:00. The click must move this one week on to 22 March at 8:00, leave the
    // item unchecked and Active, and keep it out of Done.
    t->SetNextDate(at(2026, 3, 15, 8));
    t->RefreshNodes();
    QVERIFY(Core->GetToDo()->GetRow(t));
    f.List(0)->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.List(0)));
    clickDoneBox(f.List(0), Core->GetToDo()->GetRow(t));
    QCOMPARE(t->GetNextDate(), at(2026, 3, 22, 8));
    QVERIFY(!t->GetChecked());
    QCOMPARE(t->GetStatusType(), stActive);
    // Whether the row stays in To do depends on the lead from the data rows: an 8-day window
    // reaches the new date 7 days ahead, a 6-day window does not.
    QCOMPARE(Core->GetToDo()->GetRow(t) != nullptr, stays);
    if (stays)
        QCOMPARE(Core->GetToDo()->GetRow(t)->GetCell(3),
                 QStringLiteral("22.3.2026 <img src=\"idx:8\" align=\"middle\">"));
    QVERIFY(!Core->GetDoneView()->GetRow(t));
    QVERIFY(Core->GetDataFile()->GetChanged());
}

void TestListViews::doneListClickReopens() {
    TListFixture f;
    TModelTesters testers(f);
    TTask* t = f.AddTask(f.Root, "Call Jane");
    t->SetStatusType(stDelegated);
    // Delegated and then checked, the item sits in Done and not in To do before the click.
    t->SetChecked(true, true);
    QVERIFY(Core->GetDoneView()->GetRow(t));
    QVERIFY(!Core->GetToDo()->GetRow(t));
    f.List(4)->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.List(4)));
    clickDoneBox(f.List(4), Core->GetDoneView()->GetRow(t));
    QVERIFY(!t->GetChecked());
    // Reopening from Done makes the item Active rather than returning it to Delegated. It also
    // clears the check on its outline node.
    QCOMPARE(t->GetStatusType(), stActive);
    QCOMPARE(f.List(4)->LiveRowCount(), 0);
    QVERIFY(Core->GetToDo()->GetRow(t));
    QVERIFY(!Core->GetOutline()->GetNodeChecked(t));
    // The change is marked, so that it is saved like any other.
    QVERIFY(Core->GetDataFile()->GetChanged());
    QVERIFY(Dialogs().Questions().isEmpty());
}

void TestListViews::autoStretch() {
    TListFixture f;
    TMarkupTreeList* list = f.List(0);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    // The fixed columns keep their widths: at least the default, wider where the header or
    // a date with its time needs it.
    const int widths[] = {25, list->columnWidth(3), list->columnWidth(4), list->columnWidth(5)};
    QCOMPARE(list->columnWidth(1), 25);
    QVERIFY(widths[1] >= 90 && widths[2] >= 110 && widths[3] >= 60);
    // A date and time late in the year with two-digit day, hour and minute serves as a wide sample
    // text. Column 3 must be wider than it is drawn.
    const QDateTime latest(QDate(2026, 12, 28), QTime(23, 59));
    QVERIFY(widths[1] > list->fontMetrics().horizontalAdvance(
                            latest.toString(QStringLiteral("d.M.yyyy H:mm"))));
    QVERIFY(widths[3] > list->header()->fontMetrics().horizontalAdvance(
                            list->model()->headerData(5, Qt::Horizontal).toString()));
    const int fixed = widths[0] + widths[1] + widths[2] + widths[3];
    // Worked rule: the main column equals the viewport width minus the sum of the four fixed
    // columns.
    QCOMPARE(list->columnWidth(2), list->viewport()->width() - fixed);
    // Narrower: only the main column shrinks.
    list->resize(500, 300);
    // After the resize, the binding's stretch recomputes the main column from the new viewport
    // width while the fixed columns keep their widths.
    f.Binding(0)->AutoStretchSelectedColumn();
    QCOMPARE(list->columnWidth(2), list->viewport()->width() - fixed);
    QCOMPARE(list->columnWidth(1), widths[0]);
    QCOMPARE(list->columnWidth(3), widths[1]);
    QCOMPARE(list->columnWidth(4), widths[2]);
    QCOMPARE(list->columnWidth(5), widths[3]);
    QVERIFY(list->isColumnHidden(0));
    // Narrower than the fixed columns: the main column keeps a usable width.
    list->resize(200, 300);
    f.Binding(0)->AutoStretchSelectedColumn();
    QCOMPARE(list->columnWidth(2), TMarkupTreeList::MinStretchWidth);
    QCOMPARE(list->columnWidth(4), widths[2]);
}

void TestListViews::applyLanguageKeepsSelectedRow() {
    TListFixture f;
    TModelTesters testers(f);
    f.AddTask(f.Root, "Apple");
    TTask* b = f.AddTask(f.Root, "Banana");
    f.AddTask(f.Root, "Cherry");
    TMarkupTreeList* list = f.List(0);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    // The user clicks the name of the second row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->IndexForRow(Core->GetToDo()->GetRow(b), 2)).center());
    QCOMPARE(list->GetSelectedRow(), Core->GetToDo()->GetRow(b));
    // The spy starts after the click, so it counts only selection changes caused by the language
    // switch.
    QSignalSpy selection(list->selectionModel(), &QItemSelectionModel::selectionChanged);
    Core->GetLngEngine()->SetActiveLanguage(lnCzech);
    f.ToDo()->ApplyLanguage();
    f.Projects()->ApplyLanguage();
    f.Goals()->ApplyLanguage();
    f.Ideas()->ApplyLanguage();
    f.Done()->ApplyLanguage();
    f.Tags()->ApplyLanguage();
    QCOMPARE(list->GetModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Položka"));
    QCOMPARE(list->GetModel()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Termín"));
    QCOMPARE(list->GetSelectedRow(), Core->GetToDo()->GetRow(b));
    QVERIFY(
        list->selectionModel()->isRowSelected(list->IndexForRow(Core->GetToDo()->GetRow(b)).row()));
    // No selectionChanged was emitted, so the selection was kept rather than cleared and set again
    // while the headers were retranslated.
    QCOMPARE(selection.count(), 0);
    QCOMPARE(list->columnWidth(4), 110);
    QVERIFY(list->isColumnHidden(0));
    // All six views share the translated main column header.
    for (TOrvView* v : Core->ListViews())
        QCOMPARE(v->GetColumns()[2]->Header, QStringLiteral("Položka"));
}

void TestListViews::clearViewsRemovesEveryRow() {
    TListFixture f;
    TModelTesters testers(f);
    TTask* t = f.AddTask(f.Root, "Task");
    TTask* done = f.AddTask(f.Root, "Done");
    done->SetChecked(true, true);
    TTask* p = f.Add(f.Root, "House", ttProject);
    p->RefreshNodes();
    // The outline is cleared before the views, and the loop below checks that no item keeps a node
    // or a row in any of the checked lists.
    Core->GetOutline()->Clear();
    for (TOrvView* view : Core->ListViews())
        view->Clear();
    for (int v = 0; v < 6; ++v)
        QCOMPARE(f.List(v)->LiveRowCount(), 0);
    for (TTask* item : {t, done, p}) {
        QVERIFY(!Core->GetOutline()->NodeOf(item));
        QVERIFY(!Core->GetToDo()->GetRow(item));
        QVERIFY(!Core->GetDoneView()->GetRow(item));
        QVERIFY(!Core->GetProjectsView()->GetRow(item));
    }
    // Clearing the item list for another file goes through the same.
    f.Tasks()->Clear();
    QCOMPARE(f.Tasks()->Count(), 0);
}

void TestListViews::deleteTaskRemovesRows() {
    TListFixture f;
    TModelTesters testers(f);
    TTask* p = f.Add(f.Root, "House", ttProject);
    p->RefreshNodes();
    TTask* walls = f.AddTask(p, "Walls");
    // The row pointer is kept so it can be mapped again after the deletion.
    TListRow* wallsRow = Core->GetToDo()->GetRow(walls);
    f.AddTask(p, "Roof")->SetChecked(true, true);
    TTask* other = f.AddTask(f.Root, "Other");
    // To do holds Walls and Other; Roof is checked and sits in Done.
    QCOMPARE(f.List(0)->LiveRowCount(), 2);
    QCOMPARE(f.List(4)->LiveRowCount(), 1);
    // Deleting the project also removes the rows of its subitems: To do keeps only Other, and Done
    // is left empty.
    f.Tasks()->DeleteTask(p);
    QCOMPARE(f.List(1)->LiveRowCount(), 0);
    QCOMPARE(f.List(4)->LiveRowCount(), 0);
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList{"Other"});
    QCOMPARE(f.ToDo()->GetTask(wallsRow), nullptr);
    QCOMPARE(f.ToDo()->GetTask(Core->GetToDo()->GetRow(other)), other);
}

void TestListViews::suspendedRefreshShowsOnResume() {
    TListFixture f;
    TModelTesters testers(f);
    TTask* a = f.AddTask(f.Root, "Apple");
    // Two nested suspensions; the display resumes only after the matching second EndUpdateViews.
    Core->BeginUpdateViews();
    Core->BeginUpdateViews();
    TTask* b = f.AddTask(f.Root, "Banana");
    a->SetImportance(10);
    a->RefreshNodes();
    QVERIFY(Core->GetToDo()->GetRow(b));
    // The view already has Banana's row, but the model still shows one row, because the list does
    // not take new rows while suspended.
    QCOMPARE(f.List(0)->GetModel()->rowCount(), 1); // not shown while suspended
    QVERIFY(!f.List(0)->updatesEnabled());
    Core->EndUpdateViews();
    QVERIFY(Core->IsUpdating()); // suspensions nest
    QVERIFY(!f.List(0)->updatesEnabled());
    Core->EndUpdateViews();
    QVERIFY(f.List(0)->updatesEnabled());
    // After the last resume, Banana, still at its default importance, sorts above Apple, lowered
    // to 10.
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList({"Banana", "Apple"}));
    // An unmatched resume does nothing.
    Core->EndUpdateViews();
    QVERIFY(f.List(0)->updatesEnabled());
    // Refreshing all items runs suspended and ends in order.
    b->SetImportance(5);
    // After this refresh, Banana at 5 falls below Apple at 10, and the list is painted again.
    EXPECT_OK(f.Tasks()->RefreshNodes());
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList({"Apple", "Banana"}));
    QVERIFY(f.List(0)->updatesEnabled());
}

void TestListViews::rowsOutliveTheirList() {
    TListFixture f;
    TTask* t = f.AddTask(f.Root, "Task");
    TListRow* row = Core->GetToDo()->GetRow(t);
    QVERIFY(row);
    // The list is destroyed while suspended; the binding then reports no list, and the rows stay
    // with the view.
    Core->BeginUpdateViews();
    f.Lists[0].reset();
    QCOMPARE(f.Binding(0)->GetList(), nullptr);
    // The rows are the view's: they stay, and follow the item without any list.
    QCOMPARE(Core->GetToDo()->GetRow(t), row);
    t->SetName(QStringLiteral("Renamed"));
    t->RefreshNodes();
    Core->EndUpdateViews();
    QCOMPARE(TListFixture::Names(f.ToDo()->GetRows()), QStringList{"Renamed"});
    // A new list shows them at once, in order, suspended or not.
    TMarkupTreeList list;
    // A binding to a fresh list fills it at once from the view's rows object, which becomes the
    // list's model.
    f.Bindings[0] = std::make_unique<TListViewBinding>(f.ToDo(), &list);
    QCOMPARE(list.LiveRowCount(), 1);
    QCOMPARE(list.GetModel(), f.ToDo()->GetRows());
    QCOMPARE(list.RowForIndex(list.GetModel()->index(0, 0)), row);
    // Moving to another list leaves the first showing its own, empty rows.
    TMarkupTreeList second;
    // The new binding is built before the assignment destroys the old one, so the view moves to
    // the second list. The first list is left with its own empty model.
    f.Bindings[0] = std::make_unique<TListViewBinding>(f.ToDo(), &second);
    QCOMPARE(list.LiveRowCount(), 0);
    QCOMPARE(second.LiveRowCount(), 1);
    QCOMPARE(Core->GetToDo()->GetRow(t), row);
    // Releasing the last binding leaves the second list empty as well.
    f.Bindings[0].reset();
    QCOMPARE(second.LiveRowCount(), 0);
}

void TestListViews::bindingFollowsSuspension() {
    TListFixture f;
    TTask* p = f.Add(f.Root, "House", ttProject);
    p->RefreshNodes();
    Core->BeginUpdateViews();
    // A list bound while the document is suspended is not painted until it resumes.
    TMarkupTreeList list;
    // A binding made during a suspension leaves the list unpainted but still gives it one column
    // per view column.
    auto binding = std::make_unique<TListViewBinding>(f.Projects(), &list);
    QVERIFY(!list.updatesEnabled());
    QCOMPARE(list.ColumnCount(), int(f.Projects()->GetColumns().size()));
    Core->EndUpdateViews();
    QVERIFY(list.updatesEnabled());
    QCOMPARE(TListFixture::Names(&list), QStringList{"House"});
    // A list let go while suspended shows its own rows and is painted again at once.
    Core->BeginUpdateViews();
    // Releasing the binding during the suspension re-enables painting of this list at once. The
    // fixture's own Projects list stays suspended until EndUpdateViews.
    binding.reset();
    QVERIFY(list.updatesEnabled());
    QCOMPARE(list.LiveRowCount(), 0);
    QVERIFY(!f.List(1)->updatesEnabled()); // the other list of the view stays suspended
    Core->EndUpdateViews();
    QVERIFY(f.List(1)->updatesEnabled());
    // The view no longer reaches the list: new columns leave it alone.
    const int columns = list.ColumnCount();
    Core->GetLngEngine()->SetActiveLanguage(lnCzech);
    f.Projects()->ApplyLanguage();
    // After the release, the language switch changes only the fixture's list, whose header below
    // shows the Czech text.
    QCOMPARE(list.ColumnCount(), columns);
    QCOMPARE(f.List(1)->GetModel()->headerData(3, Qt::Horizontal).toString(),
             QString::fromUtf8("Podpoložky"));
}

void TestListViews::viewWithoutListKeepsRows() {
    // The rows here are read only through the view's GetRows, without any list widget.
    TListFixture f(false);
    TTask* t = f.AddTask(f.Root, "Task");
    t->SetChecked(true, true);
    t->RefreshNodes();
    // What the command line and print-outs read: the rows without any widget.
    QVERIFY(!Core->GetToDo()->GetRow(t));
    QVERIFY(Core->GetDoneView()->GetRow(t));
    QCOMPARE(TListFixture::Names(Core->GetDoneView()->GetRows()), QStringList{"Task"});
    // The rows object carries no headers until InitializeColumns copies one per view column.
    QCOMPARE(Core->GetDoneView()->GetRows()->GetHeaders().size(), 0); // no columns chosen yet
    Core->GetDoneView()->InitializeColumns();
    QCOMPARE(Core->GetDoneView()->GetRows()->GetHeaders().size(),
             qsizetype(Core->GetDoneView()->GetColumns().size()));
    for (TOrvView* view : Core->ListViews())
        view->Clear();
}

void TestListViews::dormantViewKeepsNoRows() {
    TListFixture f;
    TModelTesters testers(f);
    TTask* t = f.AddTask(f.Root, "Task");
    TTask* done = f.AddTask(f.Root, "Done");
    done->SetChecked(true, true);
    QCOMPARE(f.List(0)->LiveRowCount(), 1);
    // Going dormant drops the rows; refreshes add none, and other views go on.
    f.ToDo()->SetDormant(true);
    QCOMPARE(f.List(0)->LiveRowCount(), 0);
    QVERIFY(!Core->GetToDo()->GetRow(t));
    EXPECT_OK(f.Tasks()->RefreshNodes());
    f.AddTask(f.Root, "Later");
    QCOMPARE(f.List(0)->LiveRowCount(), 0);
    QCOMPARE(TListFixture::Names(f.List(4)), QStringList{"Done"});
    // Awake again, a refresh of all rows fills it.
    f.ToDo()->SetDormant(false);
    EXPECT_OK(f.Tasks()->RefreshNodes());
    // Later and Task share the default importance, so name order decides.
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList({"Later", "Task"}));
}

void TestListViews::contextComboRows() {
    TListFixture f;
    f.AddContext("Office", ctComputer);
    f.AddContext("Jane & <Co>", ctPerson);
    f.ToDo()->RefreshContexts();
    QComboBox* box = f.ContextBox.get();
    // Four entries: All contexts, Anywhere, then Office and the escaped person context in the
    // order they were added.
    QCOMPARE(box->count(), 4);
    QCOMPARE(box->itemText(0),
             QStringLiteral("<img src=\"idx:12\" align=\"middle\"> All contexts"));
    QVERIFY(box->itemText(1).endsWith(" Anywhere"));
    QVERIFY(box->itemText(3).endsWith(" Jane &amp; &lt;Co&gt;"));
    QCOMPARE(box->currentIndex(), 0);
    QVERIFY(f.ToDo()->IsAllContextsSelected());
    QCOMPARE(f.ToDo()->GetActiveContext(), nullptr);
}

void TestListViews::selectContext() {
    TListFixture f;
    TOrvContext* home = f.AddContext("Home");
    TOrvContext* office = f.AddContext("Office");
    QSignalSpy changes(f.ContextBox.get(), &QComboBox::currentIndexChanged);
    f.ToDo()->SelectContext(office);
    // Index 3 follows from the layout: 0 All contexts, 1 Anywhere, 2 Home, 3 Office.
    QCOMPARE(f.ContextBox->currentIndex(), 3);
    QCOMPARE(f.ToDo()->GetActiveContext(), office);
    QVERIFY(!f.ToDo()->IsAllContextsSelected());
    f.ToDo()->SelectContext(f.Contexts()->GetAnywhereContext());
    QCOMPARE(f.ContextBox->currentIndex(), 1);
    QCOMPARE(f.ToDo()->GetActiveContext(), f.Contexts()->GetAnywhereContext());
    // A context that is not in the list leaves "All contexts".
    TContexts other;
    // A context from another TContexts has no entry in this combo, so selecting it falls back to
    // index 0.
    TOrvContext* stranger = other.AddContext();
    f.ToDo()->SelectContext(home);
    f.ToDo()->SelectContext(stranger);
    QCOMPARE(f.ContextBox->currentIndex(), 0);
    f.ToDo()->SelectContext(nullptr);
    QVERIFY(f.ToDo()->IsAllContextsSelected());
    QCOMPARE(changes.count(), 0); // selecting by program refreshes nothing by itself
}

void TestListViews::userContextChoiceRefreshes() {
    TListFixture f;
    TModelTesters testers(f);
    TOrvContext* home = f.AddContext("Home");
    TOrvContext* office = f.AddContext("Office");
    f.ToDo()->RefreshContexts();
    TTask* dishes = f.AddTask(f.Root, "Dishes");
    dishes->SetContextID(home->GetID());
    TTask* report = f.AddTask(f.Root, "Report");
    report->SetContextID(office->GetID());
    f.AddTask(f.Root, "Breathe");
    EXPECT_OK(f.Tasks()->RefreshNodes());
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList({"Breathe", "Dishes", "Report"}));
    f.ContextBox->setCurrentIndex(2); // the user picks Home
    // Report is in Office and drops out. Breathe has no context and shows as Anywhere in cell 4,
    // so it stays under any chosen context.
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList({"Breathe", "Dishes"}));
    QCOMPARE(TListFixture::MainCells(f.List(0), 4), QStringList({"Anywhere", "Home"}));
    f.ContextBox->setCurrentIndex(0);
    QCOMPARE(f.List(0)->LiveRowCount(), 3);
}

void TestListViews::subContextsCheckBoxRefreshes() {
    TListFixture f;
    TOrvContext* home = f.AddContext("Home");
    TOrvContext* garden = f.AddContext("Garden");
    TOrvContext* pond = f.AddContext("Pond");
    // A chain: Home contains Garden, which contains Pond.
    Core->GetSubContexts()->AddRelation(home, garden);
    Core->GetSubContexts()->AddRelation(garden, pond);
    TTask* mow = f.AddTask(f.Root, "Mow");
    mow->SetContextID(garden->GetID());
    TTask* fish = f.AddTask(f.Root, "Feed fish");
    fish->SetContextID(pond->GetID());
    f.ToDo()->SelectContext(home);
    EXPECT_OK(f.Tasks()->RefreshNodes());
    // With Home selected and sub contexts not included, neither Mow in Garden nor Feed fish in
    // Pond shows.
    QCOMPARE(f.List(0)->LiveRowCount(), 0);
    f.SubContexts->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.SubContexts.get()));
    // The user's click toggles the check box, which turns on sub contexts and refreshes the list.
    QTest::mouseClick(f.SubContexts.get(), Qt::LeftButton, {}, f.SubContexts->rect().center());
    QVERIFY(f.ToDo()->GetInclSubContexts());
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList{"Mow"}); // one level only
}

void TestListViews::firstLetterSelectsContext() {
    TListFixture f;
    for (const char* name : {"Hobby", "Home", "Office", "hut"})
        f.AddContext(name);
    f.ToDo()->RefreshContexts();
    TTask* t = f.AddTask(f.Root, "Paint");
    t->SetContextID(f.Contexts()->GetContext(2)->GetID()); // Home
    QCOMPARE(f.List(0)->LiveRowCount(), 1);
    QComboBox* box = f.ContextBox.get();
    // From All contexts, H moves to the first following context that starts with H, Hobby at index
    // 2. The Paint row, in Home, leaves at once.
    QTest::keyClick(box, Qt::Key_H);
    QCOMPARE(box->currentIndex(), 2);       // Hobby
    QCOMPARE(f.List(0)->LiveRowCount(), 0); // refreshed at once
    QTest::keyClick(box, Qt::Key_H);
    QCOMPARE(box->currentIndex(), 3); // Home
    QCOMPARE(f.List(0)->LiveRowCount(), 1);
    QTest::keyClick(box, Qt::Key_H); // no further context starts with H ("hut" is lower case)
    QCOMPARE(box->currentIndex(), 3);
    QTest::keyClick(box, Qt::Key_O);
    QCOMPARE(box->currentIndex(), 4);
    // OnContextKeyDown returns false when no context starts with the key, and the index stays.
    QVERIFY(!f.ToDoOptions->OnContextKeyDown(Qt::Key_X));
    QCOMPARE(box->currentIndex(), 4);
}

void TestListViews::applyLanguageKeepsContextRow() {
    TListFixture f;
    TOrvContext* home = f.AddContext("Home");
    f.ToDo()->SelectContext(home);
    QCOMPARE(f.ContextBox->currentIndex(), 2);
    Core->GetLngEngine()->SetActiveLanguage(lnCzech);
    // Contexts are retranslated before the view, so the view rebuilds its combo from the new names
    // and keeps index 2 with Home active.
    f.Contexts()->ApplyLanguage();
    f.ToDo()->ApplyLanguage();
    QCOMPARE(f.ContextBox->currentIndex(), 2);
    QVERIFY(f.ContextBox->itemText(0).endsWith(QString::fromUtf8(" Všechny kontexty")));
    QVERIFY(f.ContextBox->itemText(1).endsWith(" Kdekoli"));
    QCOMPARE(f.ToDo()->GetActiveContext(), home);
}

void TestListViews::projectsFilter() {
    TListFixture f;
    TModelTesters testers(f);
    QComboBox* box = f.FilterBox.get();
    // Two fixed entries, with index 0, All projects, chosen at the start.
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QStringLiteral("All projects"));
    QCOMPARE(box->itemText(1), QStringLiteral("Projects without subitems"));
    QCOMPARE(box->currentIndex(), 0);
    TTask* house = f.Add(f.Root, "House", ttProject);
    TTask* plans = f.AddTask(house, "Plans");
    plans->SetChecked(true, true);
    TTask* garden = f.Add(f.Root, "Garden", ttProject);
    EXPECT_OK(f.Tasks()->RefreshNodes());
    QCOMPARE(TListFixture::Names(f.List(1)), QStringList({"Garden", "House"}));
    // Cell 3 counts subitems, including the checked one: House shows 1.
    QCOMPARE(Core->GetProjectsView()->GetRow(house)->GetCell(3), QStringLiteral("1"));
    box->setCurrentIndex(1); // the user's choice refreshes at once
    QVERIFY(f.Projects()->GetFilterOnlyWithoutSubItems());
    // House is hidden even though its only subitem is done, because the subitem count is still 1.
    QCOMPARE(TListFixture::Names(f.List(1)), QStringList{"Garden"});
    f.Tasks()->DeleteTask(plans);
    // Once Plans is deleted, refreshing House brings it back, ordered by name after Garden.
    house->RefreshNodes();
    QCOMPARE(TListFixture::Names(f.List(1)), QStringList({"Garden", "House"}));
    Q_UNUSED(garden);
}

void TestListViews::projectsFilterLanguage() {
    TListFixture f;
    // The filter is set before the spy, so the spy counts only changes caused by retranslation.
    f.FilterBox->setCurrentIndex(1);
    QSignalSpy changes(f.FilterBox.get(), &QComboBox::currentIndexChanged);
    Core->GetLngEngine()->SetActiveLanguage(lnCzech);
    f.Projects()->ApplyLanguage();
    QCOMPARE(f.FilterBox->currentIndex(), 1);
    QCOMPARE(f.FilterBox->itemText(0), QString::fromUtf8("Všechny projekty"));
    QCOMPARE(f.FilterBox->itemText(1), QString::fromUtf8("Projekty bez podpoložek"));
    // Retranslating the entries kept index 1 without emitting currentIndexChanged.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(f.List(1)->GetModel()->headerData(3, Qt::Horizontal).toString(),
             QString::fromUtf8("Podpoložky"));
}

void TestListViews::tagsFollowActiveTag() {
    TListFixture f;
    TModelTesters testers(f);
    TTask* area = f.Add(f.Root, "Home", ttArea);
    area->SetTags("family, work");
    TTask* t = f.AddTask(area, "Report");
    t->SetTags("work");
    TTask* done = f.AddTask(area, "Old report");
    done->SetTags("work");
    done->SetChecked(true, true);
    EXPECT_OK(f.Tasks()->RefreshNodes());
    // With no active tag the Tags list stays empty, although items carry tags.
    QCOMPARE(f.List(5)->LiveRowCount(), 0); // no active tag
    f.Tags()->SetActiveTag("work");
    EXPECT_OK(f.Tasks()->RefreshNodes());
    // Both the area and the open task carry work; Old report is checked, and it is left out.
    QCOMPARE(TListFixture::Names(f.List(5)), QStringList({"Report", "Home"}));
    area->SetTags("family");
    area->RefreshNodes();
    // Dropping work from the area's tags and refreshing only the area removes its row, while the
    // active tag stays the same.
    QCOMPARE(TListFixture::Names(f.List(5)), QStringList{"Report"});
    QCOMPARE(f.Tags()->GetActiveTag(), QStringLiteral("work"));
}

ORV_TEST_CLASS(TestListViews)
#include "listviews_test.moc"
