/*
 * Checks the outline's row text and check boxes at two levels. The first level covers the pure
 * helpers: colour choice, note detection and composing a row's HTML from its parts, each driven by
 * a QtTest data table. The second level covers rows of real tasks in the core's outline, read back
 * from the outline and through its item model. Expected strings are assembled from the small HTML
 * helpers below, so every row reads icon, coloured name, optional star, optional gap and date,
 * then a fixed tail. Each TestOutlineRows case builds its own TRowsFixture, whose model tester
 * checks every model change made while the case runs.
 */
#include "corefixture.h"
#include "testenv.h"
#include "testmain.h"

#include "i18n/languagesengine.h"
#include "model/task.h"
#include "model/tasks.h"
#include "storage/config.h"
#include "views/markup.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "views/outlinetext.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace OrvTest;

namespace {

// Expected icon markup: an image whose source carries the given index, aligned to the middle. For
// example, icon(3) yields src="idx:3".
QString icon(int Index) {
    return QStringLiteral("<img src=\"idx:%1\" align=\"middle\">").arg(Index);
}

// Expected name markup. It starts with a blank, which is why a row without an icon still begins
// with a space.
QString named(const QString& Color, const QString& Name) {
    return QStringLiteral(" <font color=\"%1\">%2</font>").arg(Color, Name);
}

// The mark placed right after the name when the note holds visible text.
const QString Star = QStringLiteral(" <font size=\"6\">*</font>");
// Ten blanks that end every row text in these tests.
const QString Tail = QString(10, QLatin1Char(' '));
// Four blanks placed after the name (or the star) whenever dates are shown, even when there is no
// date text to follow.
const QString Gap = QString(4, QLatin1Char(' '));

// Wraps text in red font markup. The appointment row nests this inside green().
QString red(const QString& Text) {
    return QStringLiteral("<font color=\"clRed\">") + Text + QStringLiteral("</font>");
}

// Wraps text in green font markup, used for dates that fall on the fixed today.
QString green(const QString& Text) {
    return QStringLiteral("<font color=\"clGreen\">") + Text + QStringLiteral("</font>");
}

// A core with English texts and no Inbox, the outline checked by the model tester.
struct TRowsFixture : TCoreFixture {
    // Members are built before the constructor body runs, so the tester already watches the model
    // when the settings below are applied. QtTest reporting turns any break of the model contract
    // into a test failure.
    QAbstractItemModelTester Tester{Core->GetOutline()->GetModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest};
    // English makes default names such as the top-level item's and the Inbox's match the expected
    // strings. ApplySettings is needed for the language and quick-add changes to take effect.
    TRowsFixture() {
        Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
        Core->GetConfig()->UseQuickAdd = false;
        Core->ApplySettings();
    }
    // Adds a task under Parent, or at top level for nullptr. An empty Name keeps the default name,
    // which rootAndInbox relies on.
    TTask* Add(TTask* Parent, const QString& Name = QString()) {
        TTask* t = Core->GetTasks()->AddTask(Parent);
        if (!Name.isEmpty())
            t->SetName(Name);
        return t;
    }
    // Returns the text the outline holds for the task's node right now, without refreshing it.
    // Reading through Core lets it be static.
    static QString Text(const TTask* Task) { return Core->GetOutline()->NodeText(Task); }
};

} // namespace

// The pure rules of the node text.
class TestOutlineText : public QObject {
    Q_OBJECT
private slots:
    // Each _data slot fills a table, and QtTest runs the matching slot once per row.
    void color_data();
    void color();
    void noteText_data();
    void noteText();
    void compose_data();
    void compose();
};

// Silver is expected for ideas, suspended or unclear items, checked items and held-back items.
// Every other row in the table, delegated tasks included, is expected to be black.
void TestOutlineText::color_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("heldBack");
    QTest::addColumn<QString>("color");
    QTest::newRow("active task") << int(ttTask) << int(stActive) << false << false << "clBlack";
    QTest::newRow("delegated task")
        << int(ttTask) << int(stDelegated) << false << false << "clBlack";
    QTest::newRow("active area") << int(ttArea) << int(stActive) << false << false << "clBlack";
    QTest::newRow("active project")
        << int(ttProject) << int(stActive) << false << false << "clBlack";
    QTest::newRow("idea") << int(ttIdea) << int(stActive) << false << false << "clSilver";
    QTest::newRow("suspended") << int(ttTask) << int(stSuspended) << false << false << "clSilver";
    QTest::newRow("unclear") << int(ttGoal) << int(stUnclear) << false << false << "clSilver";
    QTest::newRow("done") << int(ttTask) << int(stActive) << true << false << "clSilver";
    QTest::newRow("finished") << int(ttTask) << int(stFinished) << true << false << "clSilver";
    QTest::newRow("held back") << int(ttTask) << int(stActive) << false << true << "clSilver";
}

void TestOutlineText::color() {
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(bool, checked);
    QFETCH(bool, heldBack);
    QFETCH(QString, color);
    // The table stores type and status as int, so they are cast back to their enums here.
    QCOMPARE(OutlineNodeColor(TTaskType(type), TStatusType(status), checked, heldBack), color);
}

// Only a note with at least one visible character earns the mark. Blanks, line breaks, control
// characters or a lone no-break space do not.
void TestOutlineText::noteText_data() {
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("mark");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("blanks and line breaks") << " \r\n \n\t " << false;
    QTest::newRow("control characters") << QStringLiteral("\x01\x1f ") << false;
    QTest::newRow("no-break space") << QStringLiteral("\u00a0") << false;
    QTest::newRow("text") << "x" << true;
    QTest::newRow("text among blanks") << "\n  call first \n" << true;
}

void TestOutlineText::noteText() {
    QFETCH(QString, note);
    QFETCH(bool, mark);
    QCOMPARE(HasNoteText(note), mark);
}

// Rows pin down the order icon, name, star, gap, date, tail, and the escaping of the name. Even
// entity-like text is escaped, so a&nbsp;b becomes a&amp;nbsp;b rather than a space.
void TestOutlineText::compose_data() {
    QTest::addColumn<QString>("iconHtml");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("noteMark");
    QTest::addColumn<bool>("showDate");
    QTest::addColumn<QString>("dateHtml");
    QTest::addColumn<QString>("text");
    QTest::newRow("icon and note") << icon(0) << "Call Bob" << true << false << ""
                                   << icon(0) + named("clBlack", "Call Bob") + Star + Tail;
    QTest::newRow("no icon") << ""
                             << "Call Bob" << false << false << ""
                             << named("clBlack", "Call Bob") + Tail;
    // With ShowDate set, DateHtml is inserted after the gap exactly as given.
    QTest::newRow("date") << icon(1) << "Plan" << false << true << "16.3.2026"
                          << icon(1) + named("clBlack", "Plan") + Gap + "16.3.2026" + Tail;
    // The gap is still written when DateHtml is empty.
    QTest::newRow("no date to show") << icon(1) << "Plan" << false << true << ""
                                     << icon(1) + named("clBlack", "Plan") + Gap + Tail;
    QTest::newRow("note before date")
        << ""
        << "Plan" << true << true << "x" << named("clBlack", "Plan") + Star + Gap + "x" + Tail;
    QTest::newRow("markup in the name")
        << icon(0) << "<b>Tom & \"Jerry\"</b> <font color=\"clRed\">" << false << false << ""
        << icon(0) +
               named("clBlack", "&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt; &lt;font "
                                "color=&quot;clRed&quot;&gt;") +
               Tail;
    QTest::newRow("entity in the name")
        << ""
        << "a&nbsp;b" << false << false << "" << named("clBlack", "a&amp;nbsp;b") + Tail;
}

void TestOutlineText::compose() {
    QFETCH(QString, iconHtml);
    QFETCH(QString, name);
    QFETCH(bool, noteMark);
    QFETCH(bool, showDate);
    QFETCH(QString, dateHtml);
    QFETCH(QString, text);
    // Color is fixed to clBlack, so every expected name in the table uses that colour.
    TOutlineNodeParts parts;
    parts.IconHtml = iconHtml;
    parts.Color = QStringLiteral("clBlack");
    parts.Name = name;
    parts.NoteMark = noteMark;
    parts.ShowDate = showDate;
    parts.DateHtml = dateHtml;
    QCOMPARE(ComposeOutlineNodeText(parts), text);
    // The user's text reads back whole, never as markup.
    QCOMPARE(MarkupToPlainText(text).trimmed().left(name.size()), name);
}

// The rows of real items in the core's outline.
class TestOutlineRows : public QObject {
    Q_OBJECT
private slots:
    void nodeText_data();
    void nodeText();
    void rootAndInbox();
    void checkBox_data();
    void checkBox();
    void renameShowsAtOnce();
    void heldBackByPreviousItem();
    void dependentFollowsPreviousMark();
    void settingsTakeEffectOnRefresh();
};

// Each row sets one item's type, status, check, note, accomplish type and next date, plus the icon
// and date display options. It then gives the full text expected for that item.
void TestOutlineRows::nodeText_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("accomplish");
    QTest::addColumn<QDateTime>("next");
    QTest::addColumn<bool>("icons");
    QTest::addColumn<bool>("dates");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // All dates derive from FixedNow, so the expected date strings follow from it. Yesterday,
    // todayMidnight and tomorrow all sit at midnight.
    const QDateTime now = FixedNow();
    const QDate today = now.date();
    const QDateTime yesterday(today.addDays(-1), QTime(0, 0));
    const QDateTime todayMidnight(today, QTime(0, 0));
    const QDateTime tomorrow(today.addDays(1), QTime(0, 0));
    const int task = ttTask;
    const int active = stActive;

    QTest::newRow("task with note, icons on, dates off")
        << task << active << false << "ring before noon" << int(atOnce) << now << true << false
        << "Call Bob" << icon(0) + named("clBlack", "Call Bob") + Star + Tail;
    QTest::newRow("icons off start with a blank")
        << task << active << false << "" << int(atOnce) << now << false << false << "Call Bob"
        << named("clBlack", "Call Bob") + Tail;
    QTest::newRow("done task") << task << active << true << "" << int(atOnce) << now << true
                               << false << "Paid" << icon(0) + named("clSilver", "Paid") + Tail;
    QTest::newRow("finished project")
        << int(ttProject) << int(stFinished) << true << "" << int(atOnce) << now << true << false
        << "Move" << icon(1) + named("clSilver", "Move") + Tail;
    QTest::newRow("suspended goal")
        << int(ttGoal) << int(stSuspended) << false << "" << int(atOnce) << now << true << false
        << "Fit" << icon(2) + named("clSilver", "Fit") + Tail;
    QTest::newRow("unclear task") << task << int(stUnclear) << false << "" << int(atOnce) << now
                                  << true << false << "Hm"
                                  << icon(0) + named("clSilver", "Hm") + Tail;
    QTest::newRow("delegated task")
        << task << int(stDelegated) << false << "" << int(atOnce) << now << true << false << "Ask"
        << icon(0) + named("clBlack", "Ask") + Tail;
    QTest::newRow("active idea is grey")
        << int(ttIdea) << active << false << "" << int(atOnce) << now << true << false << "Boat"
        << icon(4) + named("clSilver", "Boat") + Tail;
    QTest::newRow("area") << int(ttArea) << active << false << "" << int(atOnce) << now << true
                          << false << "Home" << icon(3) + named("clBlack", "Home") + Tail;
    QTest::newRow("note of blanks and line breaks")
        << task << active << false << "  \r\n\n  " << int(atOnce) << now << true << false << "A"
        << icon(0) + named("clBlack", "A") + Tail;
    // A routine whose date is already past shows the date in red, followed by a blank and an extra
    // icon.
    QTest::newRow("routine dated yesterday")
        << task << active << false << "" << int(atRoutinely) << yesterday << true << true << "Water"
        << icon(0) + named("clBlack", "Water") + Gap + red("14.3.2026") + " " + icon(8) + Tail;
    // The same routine with dates off shows neither the date nor the extra icon.
    QTest::newRow("routine dated yesterday, dates off")
        << task << active << false << "" << int(atRoutinely) << yesterday << true << false
        << "Water" << icon(0) + named("clBlack", "Water") + Tail;
    // A due date falling on today is shown in green, without a trailing icon.
    QTest::newRow("due today") << task << active << false << "" << int(atDueDate) << todayMidnight
                               << true << true << "Tax"
                               << icon(0) + named("clBlack", "Tax") + Gap + green("15.3.2026") +
                                      Tail;
    // With icons off and a note present, the star comes before the gap and the plain, uncoloured
    // date.
    QTest::newRow("due tomorrow with note")
        << task << active << false << "x" << int(atDueDate) << tomorrow << false << true << "Tax"
        << named("clBlack", "Tax") + Star + Gap + "16.3.2026" + Tail;
    // An appointment earlier today gets both wrappers, green outside red. Its date includes the
    // time and is followed by an extra icon.
    QTest::newRow("appointment passed today")
        << task << active << false << "" << int(atCalendar) << QDateTime(today, QTime(9, 0)) << true
        << true << "Dentist"
        << icon(0) + named("clBlack", "Dentist") + Gap + green(red("15.3.2026 9:00")) + " " +
               icon(21) + Tail;
    // An item done once shows the gap but no date, even with dates on.
    QTest::newRow("once item with dates on")
        << task << active << false << "" << int(atOnce) << yesterday << true << true << "Read"
        << icon(0) + named("clBlack", "Read") + Gap + Tail;
    QTest::newRow("markup in the name is escaped")
        << task << active << false << "" << int(atOnce) << now << true << false
        << "<b>Tom & Jerry</b>"
        << icon(0) + named("clBlack", "&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;") + Tail;
}

// Display options are applied before any item exists, and the name is set last. The first compare
// shows the text is current without an explicit refresh. The second shows that a refresh changes
// nothing, and the last shows that the model's display data returns the same string.
void TestOutlineRows::nodeText() {
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(bool, checked);
    QFETCH(QString, note);
    QFETCH(int, accomplish);
    QFETCH(QDateTime, next);
    QFETCH(bool, icons);
    QFETCH(bool, dates);
    QFETCH(QString, name);
    QFETCH(QString, text);
    TRowsFixture f;
    Core->GetConfig()->SetShowOutlineIcons(icons);
    Core->GetConfig()->SetShowDueDatesInOutline(dates);
    Core->ApplySettings();
    // The item is added under a named top-level item, and its type is set explicitly from the
    // table.
    TTask* root = f.Add(nullptr, QStringLiteral("Home"));
    TTask* item = f.Add(root);
    item->SetTaskType(TTaskType(type));
    item->SetStatusType(TStatusType(status));
    item->SetChecked(checked);
    item->SetNote(note);
    item->SetAccomplishType(TAccomplishType(accomplish));
    item->SetNextDate(TDateTime::FromDateTime(next));
    item->SetName(name);
    QCOMPARE(TRowsFixture::Text(item), text);
    item->RefreshNodes();
    QCOMPARE(TRowsFixture::Text(item), text);
    QCOMPARE(Core->GetOutline()
                 ->GetModel()
                 ->IndexForNode(Core->GetOutline()->NodeOf(item))
                 .data()
                 .toString(),
             text);
}

// Quick add is switched on here so that AdjustInbox creates an Inbox, unlike the fixture default.
// The unnamed top-level item keeps its default English name.
void TestOutlineRows::rootAndInbox() {
    TRowsFixture f;
    Core->GetConfig()->UseQuickAdd = true;
    Core->ApplySettings();
    TTask* root = f.Add(nullptr);
    EXPECT_OK(Core->GetTasks()->AdjustInbox());
    TTask* inbox = Core->GetTasks()->GetInbox();
    QVERIFY(inbox);
    QCOMPARE(TRowsFixture::Text(root), icon(3) + named("clBlack", "New area") + Tail);
    QCOMPARE(TRowsFixture::Text(inbox), icon(10) + named("clBlack", "Inbox") + Tail);
    // After icons are turned off and settings applied, only the refreshed Inbox is checked. Its
    // text drops the icon but keeps the leading blank of the name.
    Core->GetConfig()->SetShowOutlineIcons(false);
    Core->ApplySettings();
    inbox->RefreshNodes();
    QCOMPARE(TRowsFixture::Text(inbox), named("clBlack", "Inbox") + Tail);
}

// Areas never get a box, whether checked or not. Every other type gets a box that follows its
// checked flag.
void TestOutlineRows::checkBox_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("check");
    QTest::newRow("area") << int(ttArea) << false << int(TNodeCheck::None);
    QTest::newRow("done area") << int(ttArea) << true << int(TNodeCheck::None);
    QTest::newRow("goal") << int(ttGoal) << false << int(TNodeCheck::Unchecked);
    QTest::newRow("done goal") << int(ttGoal) << true << int(TNodeCheck::Checked);
    QTest::newRow("project") << int(ttProject) << false << int(TNodeCheck::Unchecked);
    QTest::newRow("done project") << int(ttProject) << true << int(TNodeCheck::Checked);
    QTest::newRow("task") << int(ttTask) << false << int(TNodeCheck::Unchecked);
    QTest::newRow("done task") << int(ttTask) << true << int(TNodeCheck::Checked);
    QTest::newRow("idea") << int(ttIdea) << false << int(TNodeCheck::Unchecked);
    QTest::newRow("done idea") << int(ttIdea) << true << int(TNodeCheck::Checked);
}

void TestOutlineRows::checkBox() {
    QFETCH(int, type);
    QFETCH(bool, checked);
    QFETCH(int, check);
    TRowsFixture f;
    TTask* root = f.Add(nullptr);
    TTask* item = f.Add(root);
    item->SetTaskType(TTaskType(type));
    item->SetChecked(checked);
    item->RefreshNodes();
    // The node's check state, GetNodeChecked, the model's CheckStateRole and the checkable flag
    // must all agree. The role is valid and the flag set only when there is a box.
    QCOMPARE(int(Core->GetOutline()->NodeOf(item)->GetCheck()), check);
    QCOMPARE(Core->GetOutline()->GetNodeChecked(item), check == int(TNodeCheck::Checked));
    const QModelIndex index =
        Core->GetOutline()->GetModel()->IndexForNode(Core->GetOutline()->NodeOf(item));
    const QVariant state = index.data(Qt::CheckStateRole);
    QCOMPARE(state.isValid(), check != int(TNodeCheck::None));
    QCOMPARE(bool(index.flags() & Qt::ItemIsUserCheckable), check != int(TNodeCheck::None));
    // The box follows the item, both ways.
    item->SetChecked(!checked);
    item->RefreshNodes();
    QCOMPARE(Core->GetOutline()->GetNodeChecked(item), type != int(ttArea) && !checked);
    // A null task reads as not checked.
    QVERIFY(!Core->GetOutline()->GetNodeChecked(nullptr));
}

// SetName alone must update the renamed row, with & escaped, while leaving the sibling's text as
// it was. The default child type shows icon(1), as in the other tests here.
void TestOutlineRows::renameShowsAtOnce() {
    TRowsFixture f;
    TTask* root = f.Add(nullptr);
    TTask* a = f.Add(root, QStringLiteral("Old"));
    TTask* b = f.Add(root, QStringLiteral("Other"));
    const QString other = TRowsFixture::Text(b);
    a->SetName(QStringLiteral("New & better"));
    QCOMPARE(TRowsFixture::Text(a), icon(1) + named("clBlack", "New &amp; better") + Tail);
    QCOMPARE(TRowsFixture::Text(b), other);
}

// Both children carry the flag, but only the second has an item before it, so only the second
// turns silver.
void TestOutlineRows::heldBackByPreviousItem() {
    TRowsFixture f;
    TTask* root = f.Add(nullptr);
    TTask* project = f.Add(root); // a project: its sub-items are tasks
    TTask* first = f.Add(project, QStringLiteral("First"));
    first->SetDependOnPrevious(true);
    TTask* second = f.Add(project, QStringLiteral("Second"));
    second->SetDependOnPrevious(true);
    first->RefreshNodes();
    second->RefreshNodes();
    // A first child is never held back; the second waits for the first.
    QCOMPARE(TRowsFixture::Text(first), icon(0) + named("clBlack", "First") + Tail);
    QCOMPARE(TRowsFixture::Text(second), icon(0) + named("clSilver", "Second") + Tail);
    // With sub-items the first one's last, deepest sub-item is the item before.
    TTask* sub = f.Add(first, QStringLiteral("Sub"));
    TTask* subsub = f.Add(sub, QStringLiteral("Subsub"));
    first->SetChecked(true);
    second->RefreshNodes();
    QCOMPARE(TRowsFixture::Text(second), icon(0) + named("clSilver", "Second") + Tail);
    // Checking subsub, the last and deepest sub-item before second, turns second black after its
    // refresh.
    subsub->SetChecked(true);
    second->RefreshNodes();
    QCOMPARE(TRowsFixture::Text(second), icon(0) + named("clBlack", "Second") + Tail);
    // Without the flag nothing waits.
    second->SetDependOnPrevious(false);
    // With the flag cleared, unchecking subsub no longer greys second.
    subsub->SetChecked(false);
    second->RefreshNodes();
    QCOMPARE(TRowsFixture::Text(second), icon(0) + named("clBlack", "Second") + Tail);
}

// GetDependentTask(x) returns the flagged item that directly follows x in outline order. B sits at
// top level after the project's whole subtree, so A1 is the item before it.
void TestOutlineRows::dependentFollowsPreviousMark() {
    TRowsFixture f;
    TTask* root = f.Add(nullptr);
    TTask* project = f.Add(root);
    TTask* a = f.Add(project, QStringLiteral("A"));
    TTask* a1 = f.Add(a, QStringLiteral("A1"));
    TTask* b = f.Add(root, QStringLiteral("B")); // after the project's whole subtree
    b->SetDependOnPrevious(true);
    b->RefreshNodes();
    QCOMPARE(Core->GetOutline()->GetDependentTask(a1), b);
    // A has a sub-item, so A1 lies between A and B, and A gets no dependent.
    QVERIFY(Core->GetOutline()->GetDependentTask(a) == nullptr); // a has sub-items
    QVERIFY(Core->GetOutline()->GetDependentTask(b) == nullptr); // last in the outline
    QCOMPARE(TRowsFixture::Text(b), icon(1) + named("clSilver", "B") + Tail);
    // Marking the item before, by whatever way, ungreys the waiting item with it.
    a1->SetChecked(true, true);
    QCOMPARE(TRowsFixture::Text(b), icon(1) + named("clBlack", "B") + Tail);
    // After unchecking through SetCheckedAndAdjustStatus and refreshing A1 alone, B must read grey
    // again.
    a1->SetCheckedAndAdjustStatus(false);
    a1->RefreshNodes();
    QCOMPARE(TRowsFixture::Text(b), icon(1) + named("clSilver", "B") + Tail);
}

// The due date lies two days after the fixed today. With dates off at first, the row shows only
// the icon and the name.
void TestOutlineRows::settingsTakeEffectOnRefresh() {
    TRowsFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Home"));
    TTask* t = f.Add(root, QStringLiteral("Pay"));
    t->SetAccomplishType(atDueDate);
    t->SetNextDate(TDateTime::FromDate(FixedNow().date().addDays(2)));
    t->RefreshNodes();
    const QString before = TRowsFixture::Text(t);
    QCOMPARE(before, icon(1) + named("clBlack", "Pay") + Tail);
    // Changing and applying the settings must leave existing rows untouched until they are
    // refreshed.
    Core->GetConfig()->SetShowOutlineIcons(false);
    Core->GetConfig()->SetShowDueDatesInOutline(true);
    Core->ApplySettings();
    QCOMPARE(TRowsFixture::Text(t), before); // until the next refresh
    // Refreshing all tasks applies the new settings to every row: icons go and dates appear. The
    // root has no date, so it shows the gap and nothing after it.
    EXPECT_OK(Core->GetTasks()->RefreshNodes());
    QCOMPARE(TRowsFixture::Text(t), named("clBlack", "Pay") + Gap + "17.3.2026" + Tail);
    QCOMPARE(TRowsFixture::Text(root), named("clBlack", "Home") + Gap + Tail); // done once
}

// Both Q_OBJECT classes are declared in this .cpp file, which is why the moc output is included at
// its end.
ORV_TEST_CLASS(TestOutlineText)
ORV_TEST_CLASS(TestOutlineRows)
#include "outlinerows_test.moc"
