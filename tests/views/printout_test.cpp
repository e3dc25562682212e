/*
 * Checks the printout: how it pages the rows from the core's print sources, which objects each row
 * holds for the outline, to-do and list types, choosing a type by its name, and the ink a drawn
 * page leaves. Every test calls SetType, then Initialize with the page size and resolution.
 * Generate comes next, before any rows are read; the paging counts are read after Initialize
 * alone. Describe reduces a row to position:content pairs, so a single string compares a whole
 * row.
 */
#include "listfixture.h"
#include "testmain.h"

#include "model/contexts.h"
#include "ui/core.h"
#include "views/printout.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace OrvTest;

namespace {

// An A4 page at 600 dots per inch: 7016 pixels high.
const QSize A4At600(4961, 7016);

// An icon is written as icon plus its type number and text is written in quotes, so a box at 0 and
// a name at 3 read 0:icon<n> 3:"Name".
QString Describe(const TPrintOutRow& Row) {
    QStringList parts;
    for (const TPrintOutObject& o : Row.Objects)
        parts << QStringLiteral("%1:%2")
                     .arg(o.LeftPosition)
                     .arg(o.ObjectType == poIcon ? QStringLiteral("icon%1").arg(int(o.IconType))
                                                 : QLatin1Char('"') + o.Text + QLatin1Char('"'));
    return parts.join(QLatin1Char(' '));
}

QString Icon(TIconType Type) {
    return QStringLiteral("icon%1").arg(int(Type));
}

} // namespace

class TestPrintOut : public QObject {
    Q_OBJECT
private slots:
    void rowsAndPages_data();
    void rowsAndPages();
    void outlineRowsByDepth();
    void toDoColumns();
    void listColumns_data();
    void listColumns();
    void typeByLocalisedName();
    void pageShowsHeaderRowsAndFooter();
};

// Pages are the row count divided by 66 rows a page, rounded up, and the root counts as a row. 65
// items make 66 rows and one page, 66 make 67 rows and two pages, and 299 make 300 rows and five
// pages.
void TestPrintOut::rowsAndPages_data() {
    QTest::addColumn<int>("items"); // beneath the root, which is a row too
    QTest::addColumn<int>("pages");
    QTest::newRow("only the root") << 0 << 1;
    QTest::newRow("66 rows") << 65 << 1;
    QTest::newRow("67 rows") << 66 << 2;
    QTest::newRow("300 rows") << 299 << 5;
}

void TestPrintOut::rowsAndPages() {
    QFETCH(int, items);
    QFETCH(int, pages);
    TListFixture f(false);
    for (int i = 0; i < items; ++i)
        f.Add(f.Root, QStringLiteral("Item %1").arg(i));
    TPrintOut p(Core->GetPrintSources());
    p.SetType(ptOutline);
    p.Initialize(A4At600, 600);
    // At 600 dots per inch the area is 7016 less 440, that is 6576 pixels, and it holds 66 rows.
    QCOMPARE(p.GetPrintAreaHeight(), 7016 - 20 - 200 - 200 - 20);
    QCOMPARE(p.GetRowsOnPage(), 66);
    QCOMPARE(p.GetRowsTotal(), items + 1);
    QCOMPARE(p.GetPagesTotal(), pages);
    // On the last page the footer names that page and the total, which are the same number here.
    QCOMPARE(p.FooterText(pages), QStringLiteral("Page %1 from %2").arg(pages).arg(pages));
}

// Each level indents a row by three positions: the box sits at 3 per level, the icon two after it
// and the text two after that. The root has no box, so its row starts with its icon at 2.
void TestPrintOut::outlineRowsByDepth() {
    TListFixture f(false);
    TTask* project = f.Add(f.Root, QStringLiteral("Project"), ttProject);
    f.Add(project, QStringLiteral("Deep task"));
    TPrintOut p(Core->GetPrintSources());
    p.SetType(ptOutline);
    p.Initialize(A4At600, 600);
    p.Generate();
    const std::vector<TPrintOutRow>& rows = p.GetRows();
    QCOMPARE(int(rows.size()), 3);
    // An area has no done box.
    QCOMPARE(Describe(rows[0]), QStringLiteral("2:%1 4:\"Root\"").arg(Icon(icArea)));
    QCOMPARE(Describe(rows[1]),
             QStringLiteral("3:%1 5:%2 7:\"Project\"").arg(Icon(icUnchecked), Icon(icProject)));
    QCOMPARE(Describe(rows[2]),
             QStringLiteral("6:%1 8:%2 10:\"Deep task\"").arg(Icon(icUnchecked), Icon(icTask)));
}

// Two tasks sit directly under the root. The second is made a weekly routine with a next date;
// that fills the text at 75 and sets the routine icon at 82.
void TestPrintOut::toDoColumns() {
    TListFixture f(false);
    TTask* once = f.AddTask(f.Root, QStringLiteral("Call mom"), 90);
    TTask* routine = f.AddTask(f.Root, QStringLiteral("Water plants"), 50);
    routine->SetAccomplishType(atRoutinely);
    routine->SetRepeatType(gtWeek);
    routine->SetRepeatValue(1);
    routine->SetNextDate(TDateTime::FromDate(QDate(2026, 3, 14)));
    routine->RefreshNodes();
    Q_UNUSED(once);
    TPrintOut p(Core->GetPrintSources());
    p.SetType(ptToDo);
    p.Initialize(A4At600, 600);
    p.Generate();
    // Neither task is given a context, so both rows end with the anywhere context's name at 85.
    const QString anywhere = Core->GetContexts()->GetAnywhereContext()->GetName();
    QCOMPARE(p.GetRowsTotal(), 2);
    // A to-do row has a box at 0, the name at 3, a date text at 75 that is empty for the one-off
    // task, an icon at 82 and the context at 85. The root is not among the rows, as the total of 2
    // shows.
    QCOMPARE(Describe(p.GetRows()[0]), QStringLiteral("0:%1 3:\"Call mom\" 75:\"\" 82:%2 85:\"%3\"")
                                           .arg(Icon(icUnchecked), Icon(icBlank), anywhere));
    QCOMPARE(Describe(p.GetRows()[1]),
             QStringLiteral("0:%1 3:\"Water plants\" 75:\"%2\" 82:%3 85:\"%4\"")
                 .arg(Icon(icUnchecked), routine->GetNextDateStr(), Icon(icRegular), anywhere));
}

// Each list type picks one item built in listColumns and prints it as the only row. Projects and
// goals add a child count at 90: two for the project, none for the goal. The done list shows a
// ticked box.
void TestPrintOut::listColumns_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("row");
    const QString box = Icon(icUnchecked);
    QTest::newRow("projects: children")
        << int(ptProjects)
        << QStringLiteral("0:%1 2:%2 4:\"Trip\" 90:\"2\"").arg(box, Icon(icProject));
    QTest::newRow("goals: children")
        << int(ptGoals) << QStringLiteral("0:%1 2:%2 4:\"Fit\" 90:\"0\"").arg(box, Icon(icGoal));
    QTest::newRow("done: ticked box")
        << int(ptDone) << QStringLiteral("0:%1 2:%2 4:\"Paid\"").arg(Icon(icChecked), Icon(icTask));
    QTest::newRow("ideas") << int(ptIdeas)
                           << QStringLiteral("0:%1 2:%2 4:\"Boat\"").arg(box, Icon(icIdea));
}

void TestPrintOut::listColumns() {
    QFETCH(int, type);
    QFETCH(QString, row);
    TListFixture f(false);
    TTask* trip = f.Add(f.Root, QStringLiteral("Trip"), ttProject);
    f.AddTask(trip, QStringLiteral("Book"));
    f.AddTask(trip, QStringLiteral("Pack"));
    f.Add(f.Root, QStringLiteral("Fit"), ttGoal)->RefreshNodes();
    TTask* paid = f.AddTask(f.Root, QStringLiteral("Paid"));
    paid->SetChecked(true);
    paid->RefreshNodes();
    f.Add(f.Root, QStringLiteral("Boat"), ttIdea)->RefreshNodes();
    // The project is refreshed after its two children exist, and its row counts both of them.
    trip->RefreshNodes();
    TPrintOut p(Core->GetPrintSources());
    p.SetType(TPrintOutType(type));
    p.Initialize(A4At600, 600);
    p.Generate();
    QCOMPARE(p.GetRowsTotal(), 1);
    QCOMPARE(Describe(p.GetRows()[0]), row);
}

// Names gives the six type names. SetType with a name returns false for a name not among them and
// keeps the type set before; the title follows the type.
void TestPrintOut::typeByLocalisedName() {
    TListFixture f(false);
    TPrintOut p(Core->GetPrintSources());
    QCOMPARE(TPrintOut::Names(),
             QStringList({"Outline", "To do", "Projects", "Goals", "Ideas", "Done"}));
    QVERIFY(p.SetType(QStringLiteral("Ideas")));
    QCOMPARE(p.GetType(), ptIdeas);
    QCOMPARE(p.GetTitle(), QStringLiteral("Ideas"));
    QVERIFY(!p.SetType(QStringLiteral("Calendar")));
    QCOMPARE(p.GetType(), ptIdeas); // unchanged
}

void TestPrintOut::pageShowsHeaderRowsAndFooter() {
    // The page drawn small on a picture, as the preview does: the title's ink at the top,
    // the rows' ink below it, and the footer's at the bottom; nothing beneath the footer.
    TListFixture f(false);
    for (int i = 0; i < 70; ++i)
        f.Add(f.Root, QStringLiteral("Item %1").arg(i));
    TPrintOut p(Core->GetPrintSources());
    p.SetType(ptOutline);
    p.Initialize(A4At600, 600);
    p.Generate();
    QCOMPARE(p.GetPagesTotal(), 2);
    // The picture keeps the page's proportions at 1131 pixels high. That makes the zoom about 6.2
    // page pixels per picture pixel, and the painter is scaled down by it before page 2 is drawn.
    QImage picture(800, 1131, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        const double zoom = 7016.0 / picture.height();
        painter.scale(1 / zoom, 1 / zoom);
        p.PrintPage(painter, 2);
    }
    const double zoom = 7016.0 / picture.height();
    // Counts dark pixels between two page heights by turning them into picture rows and stopping
    // at the picture's bottom. For example, 20 to 220 becomes rows 3 to 35.
    const auto inkIn = [&](int TopPx, int BottomPx) {
        int ink = 0;
        for (int y = int(TopPx / zoom); y < int(BottomPx / zoom) && y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ink += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
        return ink;
    };
    // 70 items and the root make 71 rows: 66 on page 1 and 5 on page 2. With rows taken as 100
    // page pixels each, as these bands do, the band from the sixth slot down to 6800 must be
    // blank.
    QVERIFY(inkIn(20, 220) > 0);             // the title
    QVERIFY(inkIn(220, 220 + 5 * 100) > 0);  // page 2's five rows
    QCOMPARE(inkIn(220 + 6 * 100, 6800), 0); // no more rows on the last page
    QVERIFY(inkIn(6805, 7016) > 0);          // the footer
}

ORV_TEST_CLASS(TestPrintOut)
#include "printout_test.moc"
