/*
 * Checks the statistics page. ComposeStatistics turns counts and a text lookup into markup,
 * CountStatistics reads the counts from the task list, and the view puts the result into a markup
 * label through a TStatisticsBinding. The data tests pin the exact text for each language. The
 * fixture tests build task trees, call Refresh and read the label back as plain text. The last
 * tests cover ApplyLanguage and a binding whose label is gone, and init resets the environment
 * before each test.
 */
#include "corefixture.h"
#include "testenv.h"
#include "testmain.h"

#include "i18n/languagesengine.h"
#include "model/task.h"
#include "model/tasks.h"
#include "storage/config.h"
#include "ui/core.h"
#include "views/markup.h"
#include "views/outline.h"
#include "views/statsview.h"
#include "widgets/markuplabel.h"
#include "widgets/pagebindings.h"

#include <QHash>
#include <QTest>

using namespace OrvTest;

namespace {

// A core with English texts and a blank data file: the root, and the Inbox when quick add
// is on.
class TStatsFixture : public TCoreFixture {
public:
    // The language and the quick add setting are applied before Clear, and AdjustInbox runs once
    // the root exists. The blank file is then the root alone, or the root and the Inbox. The
    // binding is made last, on a label sized 300 by 200, so Refresh has a target from the start.
    explicit TStatsFixture(bool UseQuickAdd = false) {
        Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
        Core->GetConfig()->UseQuickAdd = UseQuickAdd;
        Core->ApplySettings();
        Core->GetTasks()->Clear();
        Root = Add(nullptr, ttArea);
        EXPECT_OK(Core->GetTasks()->AdjustInbox());
        Label.resize(300, 200);
        Binding = std::make_unique<TStatisticsBinding>(View(), &Label);
    }
    TStatisticsView* View() const { return Core->GetStatsView(); }
    TTask* Add(TTask* Parent, TTaskType Type) {
        TTask* t = Core->GetTasks()->AddTask(Parent);
        t->SetTaskType(Type);
        return t;
    }
    // Gives the label's markup as plain text: the <br> tags seen in compose come back here as
    // newlines.
    QString Shown() const { return MarkupToPlainText(Label.GetMarkup()); }

    TTask* Root = nullptr;
    TMarkupLabel Label;
    std::unique_ptr<TStatisticsBinding> Binding;
};

} // namespace

// The Statistics page: its text by language and counts, and the view that puts it into the
// page's label.
class TestStatsView : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetEnvironment(); }

    void compose_data();
    void compose();
    void createdByTheCore();
    void blankFile_data();
    void blankFile();
    void countsTheWholeList();
    void markingDoneMovesOneCount();
    void applyLanguageRetexts();
    void refreshWithoutLabelDoesNothing();
};

// Active is items less done, so 25 and 5 give 20. A blank file with the Inbox counts 2 items, both
// active.
void TestStatsView::compose_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QList<int>>("counts"); // items, done, tasks, projects, goals, ideas
    QTest::addColumn<QString>("text");

    QTest::newRow("English example")
        << "en" << QList<int>{25, 5, 10, 3, 2, 1}
        << "Items: 25 (20 active, 5 done)<br><br>Tasks: 10<br>Projects: 3<br>Goals: 2<br>"
           "Ideas: 1<br>";
    QTest::newRow("English blank file")
        << "en" << QList<int>{1, 0, 0, 0, 0, 0}
        << "Items: 1 (1 active, 0 done)<br><br>Tasks: 0<br>Projects: 0<br>Goals: 0<br>Ideas: "
           "0<br>";
    QTest::newRow("English all done")
        << "en" << QList<int>{4, 4, 3, 0, 0, 0}
        << "Items: 4 (0 active, 4 done)<br><br>Tasks: 3<br>Projects: 0<br>Goals: 0<br>Ideas: "
           "0<br>";
    QTest::newRow("Czech example")
        << "cs" << QList<int>{25, 5, 10, 3, 2, 1}
        << QString::fromUtf8("Položky: 25 (20 aktivních, 5 hotovo)<br><br>Úkoly: 10<br>"
                             "Projekty: 3<br>Cíle: 2<br>Nápady: 1<br>");
    QTest::newRow("Czech blank file with Inbox")
        << "cs" << QList<int>{2, 0, 0, 0, 0, 0}
        << QString::fromUtf8("Položky: 2 (2 aktivních, 0 hotovo)<br><br>Úkoly: 0<br>"
                             "Projekty: 0<br>Cíle: 0<br>Nápady: 0<br>");
    // Only the letters A-Z of the done word are lowered.
    QTest::newRow("done word lowered A-Z only")
        << "odd" << QList<int>{3, 1, 0, 0, 0, 0}
        << QString::fromUtf8("Items: 3 (2 active, 1 ÚspĚŠnĚ)<br><br>Tasks: 0<br>Projects: 0<br>"
                             "Goals: 0<br>Ideas: 0<br>");
}

void TestStatsView::compose() {
    QFETCH(QString, language);
    QFETCH(QList<int>, counts);
    QFETCH(QString, text);
    TLanguagesEngine engine;
    engine.SetActiveLanguage(language == u"cs" ? lnCzech : lnEnglish);
    // Looks texts up in the engine, except that the odd row swaps in an all-capitals done word, so
    // only that word tests the lowering. Any code other than cs reads English here, so the odd row
    // is English otherwise.
    const auto lng = [&](const QString& Key) {
        if (language == u"odd" && Key == u"Done")
            return QString::fromUtf8("ÚSPĚŠNĚ");
        return engine.GetString(Key);
    };
    // The six counts go in the order given on the counts column.
    const TStatisticsCounts c{counts[0], counts[1], counts[2], counts[3], counts[4], counts[5]};
    QCOMPARE(ComposeStatistics(c, lng), text);
}

void TestStatsView::createdByTheCore() {
    TCoreFixture f;
    QVERIFY(Core->GetStatsView() != nullptr);
    // Before any Refresh the view holds no composed markup.
    QCOMPARE(Core->GetStatsView()->GetMarkup(), QString()); // nothing composed yet
}

void TestStatsView::blankFile_data() {
    QTest::addColumn<bool>("quickAdd");
    QTest::addColumn<QString>("shown");
    QTest::newRow("without Inbox") << false
                                   << "Items: 1 (1 active, 0 done)\n\nTasks: 0\nProjects: 0\n"
                                      "Goals: 0\nIdeas: 0\n";
    QTest::newRow("with Inbox") << true
                                << "Items: 2 (2 active, 0 done)\n\nTasks: 0\nProjects: 0\n"
                                   "Goals: 0\nIdeas: 0\n";
}

void TestStatsView::blankFile() {
    QFETCH(bool, quickAdd);
    QFETCH(QString, shown);
    TStatsFixture f(quickAdd);
    // The Inbox exists exactly when quick add was on, and it adds the second active item.
    QCOMPARE(Core->GetTasks()->GetInbox() != nullptr, quickAdd);
    f.View()->Refresh();
    QCOMPARE(f.Shown(), shown);
    // The label itself holds markup, not the plain text Shown returns.
    QVERIFY(f.Label.text().contains(QStringLiteral("<br")));
}

void TestStatsView::countsTheWholeList() {
    TStatsFixture f;
    // The root and 24 more: 10 tasks, 3 projects, 2 goals, 1 idea and 8 areas; 5 done.
    QList<TTask*> items;
    const std::pair<TTaskType, int> kinds[] = {
        {ttTask, 10}, {ttProject, 3}, {ttGoal, 2}, {ttIdea, 1}, {ttArea, 8}};
    // Odd-numbered items of each kind go under the first task added and even ones under the root.
    // The tree has two levels, so the counts must cover both.
    for (const auto& [type, n] : kinds)
        for (int i = 0; i < n; ++i)
            items << f.Add(i % 2 ? items.value(0, f.Root) : f.Root, type);
    // The indexes follow the order of kinds: 0 and 1 are tasks, 10 is the first project, 15 the
    // idea and 20 an area, so the done items span several types.
    for (int i : {0, 1, 10, 15, 20})
        items[i]->SetChecked(true);
    QCOMPARE(Core->GetTasks()->Count(), 25);
    f.View()->Refresh();
    QCOMPARE(f.Shown(), QStringLiteral("Items: 25 (20 active, 5 done)\n\nTasks: 10\nProjects: "
                                       "3\nGoals: 2\nIdeas: 1\n"));
    // CountStatistics agrees with the task list's own counters.
    const TStatisticsCounts c = CountStatistics(*Core->GetTasks());
    QCOMPARE(c.Items, 25);
    QCOMPARE(c.Done, Core->GetTasks()->GetDoneTasksCount());
    QCOMPARE(c.Tasks, Core->GetTasks()->GetCountItems(ttTask));
    QCOMPARE(c.Projects, Core->GetTasks()->GetCountItems(ttProject));
    QCOMPARE(c.Goals, Core->GetTasks()->GetCountItems(ttGoal));
    QCOMPARE(c.Ideas, Core->GetTasks()->GetCountItems(ttIdea));
}

void TestStatsView::markingDoneMovesOneCount() {
    TStatsFixture f;
    TTask* task = f.Add(f.Root, ttTask);
    f.Add(f.Root, ttTask);
    f.View()->Refresh();
    QVERIFY(f.Shown().startsWith(QStringLiteral("Items: 3 (3 active, 0 done)\n\nTasks: 2\n")));
    // A finished status counts as done, like a ticked box: one active item moves to done while
    // Tasks stays at 2.
    task->SetStatusType(stFinished);
    f.View()->Refresh();
    QVERIFY(f.Shown().startsWith(QStringLiteral("Items: 3 (2 active, 1 done)\n\nTasks: 2\n")));
    // A done area counts among the done items too, without a line of its own.
    f.Root->SetChecked(true);
    f.View()->Refresh();
    QVERIFY(f.Shown().startsWith(QStringLiteral("Items: 3 (1 active, 2 done)\n\nTasks: 2\n")));
}

void TestStatsView::applyLanguageRetexts() {
    TStatsFixture f;
    f.View()->Refresh();
    Core->GetLngEngine()->SetActiveLanguage(lnCzech);
    // ApplyLanguage alone, with no further Refresh, rewrites the label in Czech, and switching
    // back restores English the same way.
    f.View()->ApplyLanguage();
    QCOMPARE(f.Label.GetMarkup(),
             QString::fromUtf8("Položky: 1 (1 aktivních, 0 hotovo)<br><br>Úkoly: 0<br>"
                               "Projekty: 0<br>Cíle: 0<br>Nápady: 0<br>"));
    Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
    f.View()->ApplyLanguage();
    QVERIFY(f.Shown().startsWith(QStringLiteral("Items: 1 (1 active, 0 done)")));
}

void TestStatsView::refreshWithoutLabelDoesNothing() {
    TStatsFixture f;
    // With the binding dropped, Refresh has no label to write to, so the label stays empty.
    f.Binding.reset();
    f.View()->Refresh();
    QCOMPARE(f.Label.GetMarkup(), QString());
    // A label that is gone is let go.
    auto* gone = new TMarkupLabel;
    f.Binding = std::make_unique<TStatisticsBinding>(f.View(), gone);
    // The label is deleted while the binding still holds it. The Refresh that follows must not
    // reach it, and the binding then reports no label.
    delete gone;
    f.View()->Refresh();
    QVERIFY(f.Binding->GetLabel() == nullptr);
}

ORV_TEST_CLASS(TestStatsView)
#include "statsview_test.moc"
