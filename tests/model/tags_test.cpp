/*
 * Checks the tag rules. Tag texts are cut at commas into pieces, and only some pieces are counted
 * as tags. Two tag texts are the same tag when they differ only in ASCII letter case. TTags counts
 * tag uses across items and gives each tag a cloud font size by the rank of its count. The
 * splitting rows feed both the free functions and the per-item active-tag test, so both must cut
 * text the same way. Each test starts from a reset environment.
 */
#include "modelfixture.h"
#include "testenv.h"
#include "testmain.h"

#include "model/tags.h"
#include "views/markup.h"

#include <QTest>

using namespace OrvTest;

namespace {

// Copies the views to strings so QCOMPARE can compare them with the expected list.
QStringList toList(const QList<QStringView>& Views) {
    QStringList list;
    for (const QStringView v : Views)
        list << v.toString();
    return list;
}

// These three helpers read one field of each tag in list order, which is the order tags were first
// met.
QStringList names(const TTags& Tags) {
    QStringList list;
    for (const TTag& t : Tags.GetItems())
        list << t.Name;
    return list;
}

QList<int> counts(const TTags& Tags) {
    QList<int> list;
    for (const TTag& t : Tags.GetItems())
        list << t.HowMuch;
    return list;
}

QList<int> sizes(const TTags& Tags) {
    QList<int> list;
    for (const TTag& t : Tags.GetItems())
        list << t.FontSize;
    return list;
}

} // namespace

// The tag list: tag identity, splitting of tag texts, counting and cloud sizes.
class TestTags : public QObject {
    Q_OBJECT
private slots:
    // Resets the shared environment before each test, so counts and dialogs from earlier tests do
    // not leak in.
    void init() { ResetEnvironment(); }

    void splitting_data();
    void splitting();
    void fitActiveTagUsesTheSamePieces_data();
    void fitActiveTagUsesTheSamePieces();
    void identity_data();
    void identity();
    void addIfNotExists();
    void refreshFromTagsCountsOverAllItems();
    void refreshFromTagsStartsAfresh();
    void fontSizes_data();
    void fontSizes();
};

void TestTags::splitting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces"); // after cutting and the one leading space
    QTest::addColumn<QStringList>("tags");   // what the tag list counts

    QTest::newRow("plain") << "home" << QStringList{"home"} << QStringList{"home"};
    // Empty text gives neither pieces nor tags.
    QTest::newRow("empty") << "" << QStringList{} << QStringList{};
    QTest::newRow("empty pieces dropped")
        << "a,,b," << QStringList{"a", "b"} << QStringList{"a", "b"};
    QTest::newRow("one leading space dropped")
        << "a, b" << QStringList{"a", "b"} << QStringList{"a", "b"};
    QTest::newRow("second leading space stays")
        << "a,  b" << QStringList{"a", " b"} << QStringList{"a", " b"};
    QTest::newRow("trailing space stays")
        << "a ,b" << QStringList{"a ", "b"} << QStringList{"a ", "b"};
    QTest::newRow("two commas first") << ",,x" << QStringList{"x"} << QStringList{"x"};
    // Empty pieces are dropped before the one leading space is cut. So " , ,,  " keeps two pieces
    // that became empty and one single space, and none of them is counted as a tag.
    QTest::newRow("spaces and commas only")
        << " , ,,  " << QStringList{"", "", " "} << QStringList{};
    // Pieces made only of control characters and spaces are not counted, but a tab inside a tag
    // stays.
    QTest::newRow("control characters only")
        << "\t,a,\x01 " << QStringList{"\t", "a", "\x01 "} << QStringList{"a"};
    QTest::newRow("tab inside stays") << "a\tb" << QStringList{"a\tb"} << QStringList{"a\tb"};
    QTest::newRow("letter case kept")
        << "Home, home" << QStringList{"Home", "home"} << QStringList{"Home", "home"};
    QTest::newRow("no trimming of other blanks")
        << "x , y " << QStringList{"x ", "y "} << QStringList{"x ", "y "};
}

void TestTags::splitting() {
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    QFETCH(QStringList, tags);
    QCOMPARE(toList(TagPieces(text)), pieces);
    QCOMPARE(SplitTags(text), tags);
}

void TestTags::fitActiveTagUsesTheSamePieces_data() {
    // Reuses the splitting rows so the active-tag test sees exactly the same pieces.
    splitting_data();
}

void TestTags::fitActiveTagUsesTheSamePieces() {
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    TModelFixture f;
    TTask* t = f.Add(nullptr, QStringLiteral("Item"));
    t->SetTags(text);
    // Every piece matches, blank ones included, since the item test works on pieces rather than
    // counted tags.
    for (const QString& piece : pieces)
        QVERIFY2(t->GetFitActiveTag(piece), qPrintable(piece));
    // Every counted tag is found by the active-tag test, and nothing else is.
    for (const QString& tag : SplitTags(text))
        QVERIFY(t->GetFitActiveTag(tag));
    QVERIFY(!t->GetFitActiveTag(QStringLiteral("zz")));
    // The empty string matches only when cutting produced an empty piece.
    if (!pieces.contains(QString()))
        QVERIFY(!t->GetFitActiveTag(QString()));
}

void TestTags::identity_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    // Only A-Z are folded. Accented and Czech capitals, a trailing blank and ß against SS all keep
    // tags apart.
    QTest::newRow("A-Z folded") << "Home"
                                << "home" << true;
    QTest::newRow("all capitals") << "WORK"
                                  << "work" << true;
    QTest::newRow("with blanks") << "To Read"
                                 << "to read" << true;
    QTest::newRow("Czech capital differs")
        << QString::fromUtf8("Č") << QString::fromUtf8("č") << false;
    QTest::newRow("accented capital differs")
        << QString::fromUtf8("Écrire") << QString::fromUtf8("écrire") << false;
    QTest::newRow("trailing blank differs") << "work "
                                            << "work" << false;
    QTest::newRow("sharp s is no ss") << QString::fromUtf8("straße") << "STRASSE" << false;
    QTest::newRow("digits and signs exact") << "R&D-1"
                                            << "r&d-1" << true;
}

void TestTags::identity() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(SameTag(a, b), same);
    QCOMPARE(SameTag(b, a), same);
    // TagIdentity must be a key that agrees with SameTag in both directions.
    QCOMPARE(TagIdentity(a) == TagIdentity(b), same);
}

void TestTags::addIfNotExists() {
    TTags tags;
    tags.AddIfNotExists(QStringLiteral("Home"));
    tags.AddIfNotExists(QStringLiteral(" home")); // one leading space dropped, same tag
    tags.AddIfNotExists(QStringLiteral("  x"));   // a tag made of a space and x
    tags.AddIfNotExists(QStringLiteral("   "));   // blank: ignored
    tags.AddIfNotExists(QStringLiteral("\t\n"));
    tags.AddIfNotExists(QString());
    tags.AddIfNotExists(QString::fromUtf8("Č"));
    tags.AddIfNotExists(QString::fromUtf8("č"));
    // The first spelling is kept and " home" adds to its count. Blank, whitespace-only and empty
    // texts add nothing.
    QCOMPARE(names(tags),
             (QStringList{"Home", " x", QString::fromUtf8("Č"), QString::fromUtf8("č")}));
    QCOMPARE(counts(tags), (QList<int>{2, 1, 1, 1}));
    QVERIFY(tags.Find(QStringLiteral("HOME")) == &tags.GetItems()[0]);
    // Find folds case but does not drop a leading space, so "x" misses the tag " x".
    QVERIFY(tags.Find(QStringLiteral("x")) == nullptr);
    QVERIFY(tags.Find(QStringLiteral(" x")) == &tags.GetItems()[1]);
}

void TestTags::refreshFromTagsCountsOverAllItems() {
    TModelFixture f;
    TTask* root = f.Blank();
    root->SetTags(QStringLiteral("Home"));
    // Counts come out as Home 2 (root and a), work 3 (a, b, c), a 3 (e twice and f), b 1 and " b"
    // 1. A repeat within one item counts each time.
    f.Add(root, QStringLiteral("a"))->SetTags(QStringLiteral("work, home"));
    f.Add(root, QStringLiteral("b"))->SetTags(QStringLiteral("Work"));
    f.Add(root, QStringLiteral("c"))->SetTags(QStringLiteral("work"));
    f.Add(root, QStringLiteral("d"))->SetTags(QStringLiteral(" , ,"));
    f.Add(root, QStringLiteral("e"))->SetTags(QStringLiteral("a, a,,b,"));
    f.Add(root, QStringLiteral("f"))->SetTags(QStringLiteral("a,  b"));
    TTags* tags = Core->GetTags();
    tags->RefreshFromTags();
    // Names keep the spelling first met in item order, so "Home" and "work" win over later
    // spellings.
    QCOMPARE(names(*tags), (QStringList{"Home", "work", "a", "b", " b"}));
    QCOMPARE(counts(*tags), (QList<int>{2, 3, 3, 1, 1}));
    // M1..M4 = 3, 3, 2, 1.
    QCOMPARE(sizes(*tags), (QList<int>{10, 12, 12, 9, 9}));
    // The list counts exactly the tags the splitting rule gives.
    QStringList all;
    for (const TTask* t : f.Tasks()->GetItems())
        all += SplitTags(t->GetTags());
    int entries = 0;
    for (const TTag& t : tags->GetItems())
        entries += t.HowMuch;
    QCOMPARE(entries, all.size());
}

void TestTags::refreshFromTagsStartsAfresh() {
    TModelFixture f;
    TTask* root = f.Blank();
    TTask* a = f.Add(root, QStringLiteral("a"));
    a->SetTags(QStringLiteral("x, y"));
    TTags* tags = Core->GetTags();
    tags->RefreshFromTags();
    // A second refresh gives the same counts, so each refresh starts from an empty list rather
    // than adding.
    tags->RefreshFromTags();
    QCOMPARE(counts(*tags), (QList<int>{1, 1}));
    a->SetTags(QStringLiteral("y"));
    tags->RefreshFromTags();
    QCOMPARE(names(*tags), QStringList{"y"});
    // With no items left the list empties.
    f.Tasks()->Clear();
    tags->RefreshFromTags();
    QCOMPARE(tags->Count(), 0);
}

void TestTags::fontSizes_data() {
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("sizes");

    QTest::newRow("none") << QList<int>{} << QList<int>{};
    QTest::newRow("one") << QList<int>{4} << QList<int>{12};
    QTest::newRow("six ascending")
        << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{8, 8, 9, 10, 11, 12};
    QTest::newRow("five ascending") << QList<int>{1, 2, 3, 4, 5} << QList<int>{8, 9, 10, 11, 12};
    QTest::newRow("three equal") << QList<int>{7, 7, 7} << QList<int>{12, 12, 12};
    // The rows follow one rule. Sort the counts in descending order and take the first four, M1 to
    // M4. A count reaching M1 gets 12, M2 gets 11, M3 gets 10 and M4 gets 9, and anything lower
    // gets 8. With 5, 3 and 7 the values are M1 = 7 and M2 = 5, so 5 gets 11 and 3 gets 10.
    QTest::newRow("5 3 7") << QList<int>{5, 3, 7} << QList<int>{11, 10, 12};
    QTest::newRow("3 1 2") << QList<int>{3, 1, 2} << QList<int>{12, 10, 11};
    QTest::newRow("equal counts fill ranks")
        << QList<int>{2, 2, 1, 1, 1} << QList<int>{12, 12, 10, 10, 10};
    QTest::newRow("four equal push the rest to 8")
        << QList<int>{5, 5, 5, 5, 4} << QList<int>{12, 12, 12, 12, 8};
    QTest::newRow("descending") << QList<int>{9, 8, 7, 6, 5, 4} << QList<int>{12, 11, 10, 9, 8, 8};
}

void TestTags::fontSizes() {
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, sizes);
    const std::vector<int> result = RankFontSizes(std::vector<int>(counts.begin(), counts.end()));
    QCOMPARE(QList<int>(result.begin(), result.end()), sizes);
    // The same through the tag list.
    TTags tags;
    for (qsizetype i = 0; i < counts.size(); ++i)
        for (int n = 0; n < counts[i]; ++n)
            tags.AddIfNotExists(QStringLiteral("t%1").arg(i));
    tags.RefreshFontSizes();
    // The global qualifier reaches the helper, which the local sizes list hides.
    QCOMPARE(::sizes(tags), sizes);
}

ORV_TEST_CLASS(TestTags)
#include "tags_test.moc"
