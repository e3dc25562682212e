/*
 * Checks how list columns and cells are built: the header, width and stretch of each column kind,
 * the columns each of the six views carries, how its bound list shows them, and the HTML text each
 * cell of an item's row holds. Cell tests build items through a fixture with no bound lists and
 * call ListCellText directly. wholeToDoRow then checks that ComposeRow joins those cells only once
 * the view's columns exist. The last two tests check that RunReportingErrors runs its function
 * once, logs a failure with the class name, and raises it again as EOrvError.
 */
#include "listfixture.h"
#include "testenv.h"
#include "testmain.h"

#include "platform/errors.h"
#include "views/listrows.h"

#include <QTest>

using namespace OrvTest;

// Lets QFETCH carry the column kind itself as a data column in columnType_data.
Q_DECLARE_METATYPE(TOrvViewColumnType)

namespace {

// Markup for the image with the given index, as the cells embed it; the tests compare against it
// instead of repeating the string.
QString img(int Index) {
    return QStringLiteral("<img src=\"idx:%1\" align=\"middle\">").arg(Index);
}

// A local date and time; hour and minute default to midnight.
TDateTime at(int Y, int Mo, int D, int H = 0, int Mi = 0) {
    return TDateTime::FromDate(QDate(Y, Mo, D), QTime(H, Mi));
}

} // namespace

// Column kinds, the columns of each view, and what each cell of a row shows.
class TestListCells : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before every test function, so each one starts from the same environment.
    void init() { ResetEnvironment(); }

    void columnType_data();
    void columnType();
    void columnHeaderInCzech();
    void viewColumns_data();
    void viewColumns();
    void addColumnReturnsIt();

    void doneBox();
    void mainCell_data();
    void mainCell();
    void inboxIcon();
    void noteIcon_data();
    void noteIcon();
    void contextCell();
    void subItemsCountsDirectChildrenDoneIncluded();
    void scoreAndDateCells();
    void wholeToDoRow();

    void reportingErrorsLogsAndRaisesAgain();
    void reportingErrorsQuietWhenNothingFails();
};

void TestListCells::columnType_data() {
    QTest::addColumn<TOrvViewColumnType>("type");
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("stretch");
    QTest::newRow("done box") << ctDoneCheckBox << "" << 25 << false;
    QTest::newRow("main") << ctMain << "Item" << 300 << true;
    QTest::newRow("date") << ctAccomplishDate << "Due date" << 90 << false;
    QTest::newRow("note") << ctNoteIcon << "Notes" << 60 << false;
    QTest::newRow("context") << ctContext << "Context" << 110 << false;
    QTest::newRow("subitems") << ctSubItemsCount << "Subitems" << 60 << false;
    // The score column has no header and a default width of zero.
    QTest::newRow("score") << ctScore << "" << 0 << false;
}

void TestListCells::columnType() {
    QFETCH(TOrvViewColumnType, type);
    QFETCH(QString, header);
    QFETCH(int, width);
    QFETCH(bool, stretch);
    TListFixture f(false);
    TOrvViewColumn column;
    // Because the main kind is set first, a row passes only if SetColumnType overwrites the fields
    // that a fresh column would already hold.
    column.SetColumnType(ctMain); // every field is set anew
    column.SetColumnType(type);
    QCOMPARE(column.ColumnType, type);
    QCOMPARE(column.Header, header);
    QCOMPARE(column.DefaultWidth, width);
    QCOMPARE(column.AutoStretch, stretch);
}

void TestListCells::columnHeaderInCzech() {
    TListFixture f(false);
    // The language changes after the fixture chose English, and both headers must come out in
    // Czech.
    Core->GetLngEngine()->SetActiveLanguage(lnCzech);
    TOrvViewColumn column;
    column.SetColumnType(ctAccomplishDate);
    QCOMPARE(column.Header, QStringLiteral("Termín"));
    column.SetColumnType(ctMain);
    QCOMPARE(column.Header, QStringLiteral("Položka"));
}

void TestListCells::viewColumns_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("headers");
    // Rows are indexed in the order of Core->ListViews(). The score and done-box columns lead
    // every view, and the note icon closes it.
    QTest::newRow("to do") << 0 << "ToDo"
                           << QList<int>{ctScore,          ctDoneCheckBox, ctMain,
                                         ctAccomplishDate, ctContext,      ctNoteIcon}
                           << QStringList{"", "", "Item", "Due date", "Context", "Notes"};
    QTest::newRow("projects") << 1 << "Projects"
                              << QList<int>{ctScore, ctDoneCheckBox, ctMain, ctSubItemsCount,
                                            ctNoteIcon}
                              << QStringList{"", "", "Item", "Subitems", "Notes"};
    QTest::newRow("goals") << 2 << "Goals"
                           << QList<int>{ctScore, ctDoneCheckBox, ctMain, ctSubItemsCount,
                                         ctNoteIcon}
                           << QStringList{"", "", "Item", "Subitems", "Notes"};
    QTest::newRow("ideas") << 3 << "Ideas"
                           << QList<int>{ctScore, ctDoneCheckBox, ctMain, ctNoteIcon}
                           << QStringList{"", "", "Item", "Notes"};
    QTest::newRow("done") << 4 << "Done"
                          << QList<int>{ctScore, ctDoneCheckBox, ctMain, ctContext, ctNoteIcon}
                          << QStringList{"", "", "Item", "Context", "Notes"};
    QTest::newRow("tags") << 5 << "Tags" << QList<int>{ctScore,          ctDoneCheckBox, ctMain,
                                                       ctAccomplishDate, ctContext,      ctNoteIcon}
                          << QStringList{"", "", "Item", "Due date", "Context", "Notes"};
}

void TestListCells::viewColumns() {
    QFETCH(int, view);
    QFETCH(QString, name);
    QFETCH(QList<int>, types);
    QFETCH(QStringList, headers);
    TListFixture f;
    // The view index is used both for ListViews and for the fixture's lists and bindings, which
    // the fixture builds in the same order.
    TOrvView* v = Core->ListViews().at(size_t(view));
    QCOMPARE(v->GetName(), name);
    QCOMPARE(f.Binding(view)->GetView(), v);
    QCOMPARE(f.Binding(view)->GetList(), f.List(view));
    QList<int> actual;
    for (const auto& column : v->GetColumns())
        actual << int(column->ColumnType);
    QCOMPARE(actual, types);
    // The list shows the same columns; the score column leads, hidden.
    TMarkupTreeList* list = f.List(view);
    QCOMPARE(list->ColumnCount(), int(types.size()));
    for (int c = 0; c < headers.size(); ++c)
        QCOMPARE(list->GetModel()->headerData(c, Qt::Horizontal).toString(), headers[c]);
    // The first column is the score, which the list keeps hidden; the second is the done box at
    // its default width of 25.
    QVERIFY(list->isColumnHidden(0));
    QCOMPARE(list->columnWidth(1), 25);
    QCOMPARE(list->columnWidth(int(types.size()) - 1), 60); // the note icon closes every row
}

void TestListCells::addColumnReturnsIt() {
    TListFixture f(false);
    TTodoView view(Core->GetDocument());
    // AddColumn hands back the column it stored, so a caller can adjust it in place.
    TOrvViewColumn* column = view.AddColumn(ctContext);
    QCOMPARE(view.GetColumns().size(), size_t(1));
    QCOMPARE(view.GetColumns()[0].get(), column);
    QCOMPARE(column->Header, QStringLiteral("Context"));
    QCOMPARE(view.ColumnOf(ctContext), 0);
    // A kind the view lacks gives -1.
    QCOMPARE(view.ColumnOf(ctMain), -1);
}

void TestListCells::doneBox() {
    TListFixture f(false);
    TTask* t = f.AddTask(f.Root, "Task");
    // The done box is an image wrapped in a link with href done. Checking the item swaps the image
    // index from 5 to 6 and keeps the link.
    QCOMPARE(ListCellText(*t, ctDoneCheckBox), "<a href=\"done\">" + img(5) + "</a>");
    t->SetChecked(true);
    QCOMPARE(ListCellText(*t, ctDoneCheckBox), "<a href=\"done\">" + img(6) + "</a>");
}

void TestListCells::mainCell_data() {
    QTest::addColumn<bool>("icons");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Each item type has its own icon, followed by one blank and then the name.
    QTest::newRow("task") << true << int(ttTask) << "Buy milk" << img(0) + " Buy milk";
    QTest::newRow("project") << true << int(ttProject) << "House" << img(1) + " House";
    QTest::newRow("goal") << true << int(ttGoal) << "Fit" << img(2) + " Fit";
    QTest::newRow("area") << true << int(ttArea) << "Home" << img(3) + " Home";
    QTest::newRow("idea") << true << int(ttIdea) << "Boat" << img(4) + " Boat";
    // With outline icons off, the icon goes but the blank before the name stays.
    QTest::newRow("icons off keep the blank") << false << int(ttTask) << "Buy milk"
                                              << " Buy milk";
    // Every markup character of the name is escaped, so a name cannot add tags or links to the
    // cell.
    QTest::newRow("markup in a name is text")
        << true << int(ttTask) << "<b>Tea</b> & \"cake\" <a href=\"x\">"
        << img(0) + " &lt;b&gt;Tea&lt;/b&gt; &amp; &quot;cake&quot; &lt;a href=&quot;x&quot;&gt;";
    QTest::newRow("empty name") << true << int(ttTask) << "" << img(0) + " ";
}

void TestListCells::mainCell() {
    QFETCH(bool, icons);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TListFixture f(false);
    // ApplySettings follows the config change, so the display settings the cells read carry the
    // new icon choice.
    Core->GetConfig()->SetShowOutlineIcons(icons);
    Core->ApplySettings();
    TTask* t = f.Add(f.Root, name, TTaskType(type));
    const TDisplaySettings& display = Core->GetDisplaySettings();
    // ItemIconHtml alone gives the icon part of the main cell, and is empty when icons are off.
    QCOMPARE(ItemIconHtml(*t, display), icons ? img(IconIndex(t->GetIconType())) : QString());
    QCOMPARE(ListCellText(*t, ctMain, display), expected);
}

void TestListCells::inboxIcon() {
    TListFixture f(false);
    Core->GetConfig()->UseQuickAdd = true;
    Core->ApplySettings();
    // With quick add on, AdjustInbox must leave an inbox item; its main cell uses image index 10
    // and the name Inbox.
    EXPECT_OK(f.Tasks()->AdjustInbox());
    TTask* inbox = f.Tasks()->GetInbox();
    QVERIFY(inbox);
    QCOMPARE(ListCellText(*inbox, ctMain), img(10) + " Inbox");
}

void TestListCells::noteIcon_data() {
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("icon");
    QTest::newRow("empty") << "" << false;
    // A note of only blanks, tabs and line breaks counts as empty and shows no icon.
    QTest::newRow("blanks and line breaks") << "  \r\n\t \n " << false;
    QTest::newRow("text") << "call first" << true;
    QTest::newRow("text among blanks") << "\n  x  \n" << true;
}

void TestListCells::noteIcon() {
    QFETCH(QString, note);
    QFETCH(bool, icon);
    TListFixture f(false);
    TTask* t = f.AddTask(f.Root, "Task");
    t->SetNote(note);
    QCOMPARE(ListCellText(*t, ctNoteIcon), icon ? img(7) : QString());
}

void TestListCells::contextCell() {
    TListFixture f(false);
    TTask* t = f.AddTask(f.Root, "Task");
    // A new task shows Anywhere, and a context name is escaped like an item name.
    QCOMPARE(ListCellText(*t, ctContext), QStringLiteral("Anywhere"));
    TOrvContext* c = f.AddContext("Home & <Garden>");
    t->SetContextID(c->GetID());
    QCOMPARE(ListCellText(*t, ctContext), QStringLiteral("Home &amp; &lt;Garden&gt;"));
    // An identifier that matches no context shows nothing.
    t->SetContextID(NewGUID());
    QCOMPARE(ListCellText(*t, ctContext), QString());
}

void TestListCells::subItemsCountsDirectChildrenDoneIncluded() {
    TListFixture f(false);
    TTask* p = f.Add(f.Root, "House", ttProject);
    // A project without children shows 0, not an empty cell.
    QCOMPARE(ListCellText(*p, ctSubItemsCount), QStringLiteral("0"));
    f.AddTask(p, "Walls");
    TTask* roof = f.AddTask(p, "Roof");
    f.AddTask(roof, "Tiles"); // a grandchild does not count
    TTask* done = f.AddTask(p, "Plans");
    done->SetCheckedAndAdjustStatus(true);
    // Only direct children count, done ones included: Walls, Roof and Plans make 3, while Tiles
    // under Roof is left out.
    QCOMPARE(ListCellText(*p, ctSubItemsCount), QStringLiteral("3"));
}

void TestListCells::scoreAndDateCells() {
    TListFixture f(false);
    TTask* t = f.AddTask(f.Root, "Task", 80);
    // Importance 80 gives the score text 920000, and wholeToDoRow expects 950000 for importance
    // 50.
    QCOMPARE(ListCellText(*t, ctScore), QStringLiteral("920000"));
    // A task done once has no date to show.
    QCOMPARE(ListCellText(*t, ctAccomplishDate), QString());
    t->SetAccomplishType(atDueDate);
    t->SetNextDate(at(2026, 3, 15, 18));
    // A due date shows the day only, without the hour, inside a font tag coloured clGreen.
    QCOMPARE(ListCellText(*t, ctAccomplishDate),
             QStringLiteral("<font color=\"clGreen\">15.3.2026</font>"));
    t->SetAccomplishType(atRoutinely);
    t->SetNextDate(at(2026, 3, 20));
    // A routine date is followed by a blank and image 8, with no colour tag.
    QCOMPARE(ListCellText(*t, ctAccomplishDate), "20.3.2026 " + img(8));
}

void TestListCells::wholeToDoRow() {
    TListFixture f(false);
    TTask* t = f.AddTask(f.Root, "Call Jane", 50);
    t->SetNote("number in the card");
    const QStringList row = f.ToDo()->ComposeRow(*t);
    // ComposeRow builds one cell per column of the view, so before InitializeColumns it returns an
    // empty list.
    QCOMPARE(row, QStringList()); // no columns before the view is bound
    f.ToDo()->InitializeColumns();
    // After InitializeColumns the cells follow the To do columns: score, done box, main, the date
    // left empty, context and note icon.
    QCOMPARE(f.ToDo()->ComposeRow(*t),
             QStringList({"950000", "<a href=\"done\">" + img(5) + "</a>", img(0) + " Call Jane",
                          "", "Anywhere", img(7)}));
}

void TestListCells::reportingErrorsLogsAndRaisesAgain() {
    TListFixture f(false);
    bool raised = false;
    try {
        // A standard exception is caught, logged and raised again as EOrvError carrying the same
        // message.
        RunReportingErrors("TTask", [] { throw std::runtime_error("row gone"); });
    } catch (const EOrvError& e) {
        raised = true;
        QCOMPARE(e.Message(), QStringLiteral("row gone"));
    }
    QVERIFY(raised);
    // The log line names the class passed in and quotes the message.
    QCOMPARE(f.LogLines().value(0), QStringLiteral("Exception \"row gone\" in class TTask"));
    raised = false;
    try {
        RunReportingErrors("TTask", [] { throw EOrvError("bad \"date\""); });
    } catch (const EOrvError& e) {
        raised = e.Message() == QStringLiteral("bad \"date\"");
    }
    QVERIFY(raised);
    // Quotes inside the message go to the log as they are, so the line holds quotes within quotes.
    QCOMPARE(f.LogLines().value(0), QStringLiteral("Exception \"bad \"date\"\" in class TTask"));
}

void TestListCells::reportingErrorsQuietWhenNothingFails() {
    TListFixture f(false);
    const int lines = f.LogLines().size();
    int runs = 0;
    RunReportingErrors("TTask", [&] { ++runs; });
    QCOMPARE(runs, 1);
    // A function that throws nothing runs exactly once and adds no log line.
    QCOMPARE(f.LogLines().size(), lines);
}

ORV_TEST_CLASS(TestListCells)
#include "listcells_test.moc"
