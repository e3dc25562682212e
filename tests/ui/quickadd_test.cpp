/*
 * Checks quick add: SplitQuickAddText turns pasted text into lines, and FileQuickAdd files those
 * lines into a new blank file under Inbox. In the cases shown, an unindented line followed by
 * indented lines becomes a project with tasks, and other lines become ideas. Items filed after the
 * ones already in the file are read back as parent>type:name and must have status unclear, have a
 * node in the outline, and leave the file changed.
 */
#include "corefixture.h"
#include "testenv.h"
#include "testmain.h"

#include "i18n/languagesengine.h"
#include "model/quickaddlines.h"
#include "model/task.h"
#include "model/tasks.h"
#include "storage/datafile.h"
#include "views/itemactions.h"

#include <QTest>

using namespace OrvTest;

class TestQuickAddFiling : public QObject {
    Q_OBJECT
private slots:
    void splitsText_data();
    void splitsText();
    void filesByGrammar_data();
    void filesByGrammar();
};

// CRLF counts as one break and a final break adds no line, but empty lines in between and leading
// blanks are kept; "\n" alone gives one empty line.
void TestQuickAddFiling::splitsText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("one") << "Call mom" << QStringList{"Call mom"};
    QTest::newRow("final line break adds nothing") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("only a line break") << "\n" << QStringList{""};
    QTest::newRow("crlf") << "a\r\n b\r\n" << QStringList{"a", " b"};
    QTest::newRow("empty line kept") << "a\n\nb" << QStringList{"a", "", "b"};
}

void TestQuickAddFiling::splitsText() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitQuickAddText(text), lines);
}

void TestQuickAddFiling::filesByGrammar_data() {
    // Each filed item as "type:name" under its parent's name, in outline order.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("filed");
    QTest::newRow("project with tasks and an idea")
        << QStringList{"Trip", " Book hotel", " Pack", "Call mom"}
        << QStringList{"Inbox>Project:Trip", "Trip>Task:Book hotel", "Trip>Task:Pack",
                       "Inbox>Idea:Call mom"};
    QTest::newRow("sub-line at the top")
        << QStringList{"   Early", "Later"} << QStringList{"Inbox>Idea:Early", "Inbox>Idea:Later"};
    QTest::newRow("empty line between")
        << QStringList{"One", "", "Two"}
        << QStringList{"Inbox>Idea:One", "Inbox>Idea:", "Inbox>Idea:Two"};
    // An empty line is filed as an item with an empty name. Followed by an indented line it
    // becomes a project, and " b" is filed under that unnamed project.
    QTest::newRow("empty line ends the project")
        << QStringList{"P", " a", "", " b"}
        << QStringList{"Inbox>Project:P", "P>Task:a", "Inbox>Project:", ">Task:b"};
    // Blanks are trimmed from names, and a top-level line is not treated as indented.
    QTest::newRow("blanks around names") << QStringList{"  x  "} << QStringList{"Inbox>Idea:x"};
}

void TestQuickAddFiling::filesByGrammar() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, filed);
    TCoreFixture f;
    // English makes the type names read as Project, Task and Idea.
    Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
    EXPECT_OK(Core->GetDataFile()->CreateNewBlankFile());
    // New items are appended after this count, so the loop below sees only the filed ones.
    // FileQuickAdd must return one entry for each filed item.
    const int before = Core->GetTasks()->Count();
    QCOMPARE(Core->GetItemActions()->FileQuickAdd(lines).size(), size_t(filed.size()));
    QStringList seen;
    const auto& items = Core->GetTasks()->GetItems();
    for (size_t i = size_t(before); i < items.size(); ++i) {
        const TTask* t = items[i];
        seen << t->GetParent()->GetName() + QLatin1Char('>') + t->GetTaskTypeStr() +
                    QLatin1Char(':') + t->GetName();
        QCOMPARE(t->GetStatusType(), stUnclear);
        QVERIFY(Core->GetOutline()->NodeOf(t));
    }
    QCOMPARE(seen, filed);
    QVERIFY(Core->GetDataFile()->GetChanged());
}

ORV_TEST_CLASS(TestQuickAddFiling)

#include "quickadd_test.moc"
