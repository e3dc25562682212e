#include "modelfixture.h"
#include "testenv.h"
#include "testmain.h"

#include "model/icontype.h"
#include "model/tags.h"
#include "views/markup.h"

#include <QTest>

using namespace OrvTest;

namespace {

QStringList toList(const QList<QStringView>& Views) {
    QStringList list;
    for (const QStringView v : Views)
        list << v.toString();
    return list;
}

std::vector<TTag> makeTags(const QStringList& Names, const QList<int>& Counts = {},
                           const QList<int>& Sizes = {}) {
    std::vector<TTag> tags;
    for (qsizetype i = 0; i < Names.size(); ++i)
        tags.push_back(
            TTag{Names[i], i < Counts.size() ? Counts[i] : 1, i < Sizes.size() ? Sizes[i] : 8});
    return tags;
}

QString anchor(const QString& Href, const QString& Text) {
    return QStringLiteral("<a href=\"%1\">%2</a>&nbsp;&nbsp;&nbsp;").arg(Href, Text);
}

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

// The tag list: tag identity, splitting of tag texts, counting, cloud sizes, the cloud's
// markup and the suggestions for a tag being typed.
class TestTags : public QObject {
    Q_OBJECT
private slots:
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
    void cloudLine_data();
    void cloudLine();
    void cloudJoinsLinesInTagOrder();
    void cloudMarkupFollowsCountSetting();
    void activeTagIsRedAndSurvivesRebuild();
    void suggestions_data();
    void suggestions();
    void suggestionsBudget_data();
    void suggestionsBudget();
    void suggestionsPrefixByLanguage_data();
    void suggestionsPrefixByLanguage();
};

void TestTags::splitting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces"); // after cutting and the one leading space
    QTest::addColumn<QStringList>("tags");   // what the tag list counts

    QTest::newRow("plain") << "home" << QStringList{"home"} << QStringList{"home"};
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
    QTest::newRow("spaces and commas only")
        << " , ,,  " << QStringList{"", "", " "} << QStringList{};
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
    splitting_data();
}

void TestTags::fitActiveTagUsesTheSamePieces() {
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    TModelFixture f;
    TTask* t = f.Add(nullptr, QStringLiteral("Item"));
    t->SetTags(text);
    for (const QString& piece : pieces)
        QVERIFY2(t->GetFitActiveTag(piece), qPrintable(piece));
    // Every counted tag is found by the active-tag test, and nothing else is.
    for (const QString& tag : SplitTags(text))
        QVERIFY(t->GetFitActiveTag(tag));
    QVERIFY(!t->GetFitActiveTag(QStringLiteral("zz")));
    if (!pieces.contains(QString()))
        QVERIFY(!t->GetFitActiveTag(QString()));
}

void TestTags::identity_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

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
    QCOMPARE(names(tags),
             (QStringList{"Home", " x", QString::fromUtf8("Č"), QString::fromUtf8("č")}));
    QCOMPARE(counts(tags), (QList<int>{2, 1, 1, 1}));
    QVERIFY(tags.Find(QStringLiteral("HOME")) == &tags.GetItems()[0]);
    QVERIFY(tags.Find(QStringLiteral("x")) == nullptr);
    QVERIFY(tags.Find(QStringLiteral(" x")) == &tags.GetItems()[1]);
}

void TestTags::refreshFromTagsCountsOverAllItems() {
    TModelFixture f;
    TTask* root = f.Blank();
    root->SetTags(QStringLiteral("Home"));
    f.Add(root, QStringLiteral("a"))->SetTags(QStringLiteral("work, home"));
    f.Add(root, QStringLiteral("b"))->SetTags(QStringLiteral("Work"));
    f.Add(root, QStringLiteral("c"))->SetTags(QStringLiteral("work"));
    f.Add(root, QStringLiteral("d"))->SetTags(QStringLiteral(" , ,"));
    f.Add(root, QStringLiteral("e"))->SetTags(QStringLiteral("a, a,,b,"));
    f.Add(root, QStringLiteral("f"))->SetTags(QStringLiteral("a,  b"));
    TTags* tags = Core->GetTags();
    tags->RefreshFromTags();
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
    tags->RefreshFromTags();
    QCOMPARE(counts(*tags), (QList<int>{1, 1}));
    a->SetTags(QStringLiteral("y"));
    tags->RefreshFromTags();
    QCOMPARE(names(*tags), QStringList{"y"});
    f.Tasks()->Clear();
    tags->RefreshFromTags();
    QCOMPARE(tags->Count(), 0);
    QCOMPARE(tags->GetCloudMarkup(), QString());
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
    QCOMPARE(::sizes(tags), sizes);
}

void TestTags::cloudLine_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("active");
    QTest::addColumn<bool>("showCount");
    QTest::addColumn<QString>("line");

    QTest::newRow("active with count")
        << "home" << 3 << 12 << "home" << true
        << "<a href=\"home\"><font color=\"clRed\" size=\"12\">home</font></a>"
           "&nbsp;(3)&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    QTest::newRow("active without count")
        << "home" << 3 << 12 << "home" << false
        << "<a href=\"home\"><font color=\"clRed\" size=\"12\">home</font></a>&nbsp;&nbsp;&nbsp;";
    QTest::newRow("not active: two spaces before size")
        << "work" << 1 << 10 << "home" << false
        << "<a href=\"work\"><font  size=\"10\">work</font></a>&nbsp;&nbsp;&nbsp;";
    QTest::newRow("not active with count")
        << "work" << 17 << 8 << "" << true
        << "<a href=\"work\"><font  size=\"8\">work</font></a>&nbsp;(17)&nbsp;&nbsp;&nbsp;&nbsp;"
           "&nbsp;";
    QTest::newRow("active compared with letter case")
        << "Home" << 1 << 9 << "home" << false
        << "<a href=\"Home\"><font  size=\"9\">Home</font></a>&nbsp;&nbsp;&nbsp;";
    QTest::newRow("quote escaped")
        << "a\"b" << 1 << 8 << "a\"b" << false
        << "<a href=\"a&quot;b\"><font color=\"clRed\" size=\"8\">a&quot;b</font></a>"
           "&nbsp;&nbsp;&nbsp;";
    QTest::newRow("tag-like name escaped")
        << "<b>x</b>" << 2 << 11 << "" << false
        << "<a href=\"&lt;b&gt;x&lt;/b&gt;\"><font  size=\"11\">&lt;b&gt;x&lt;/b&gt;</font></a>"
           "&nbsp;&nbsp;&nbsp;";
    QTest::newRow("ampersand escaped")
        << "R&D" << 1 << 8 << "" << false
        << "<a href=\"R&amp;D\"><font  size=\"8\">R&amp;D</font></a>&nbsp;&nbsp;&nbsp;";
    QTest::newRow("entity text escaped")
        << "&nbsp;" << 1 << 8 << "" << false
        << "<a href=\"&amp;nbsp;\"><font  size=\"8\">&amp;nbsp;</font></a>&nbsp;&nbsp;&nbsp;";
}

void TestTags::cloudLine() {
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(int, size);
    QFETCH(QString, active);
    QFETCH(bool, showCount);
    QFETCH(QString, line);
    QCOMPARE(TagCloudLine(TTag{name, count, size}, active, showCount), line);
    // The markup shows the name as it stands, and its anchor reports it.
    const std::vector<TMarkupRun> runs = ParseMarkup(line);
    QVERIFY(!runs.empty());
    QCOMPARE(runs.front().Href, name);
    QCOMPARE(runs.front().Text, name);
    QCOMPARE(runs.front().PointSize, size);
    QCOMPARE(runs.front().Color == MarkupColor(QStringLiteral("clRed")), name == active);
}

void TestTags::cloudJoinsLinesInTagOrder() {
    const std::vector<TTag> tags = makeTags({"b", "a"}, {1, 2}, {11, 12});
    QCOMPARE(ComposeTagCloud(tags, QStringLiteral("a"), false),
             TagCloudLine(tags[0], QStringLiteral("a"), false) + u'\n' +
                 TagCloudLine(tags[1], QStringLiteral("a"), false));
    QCOMPARE(ComposeTagCloud({}, QStringLiteral("a"), true), QString());
}

void TestTags::cloudMarkupFollowsCountSetting() {
    TModelFixture f;
    f.Blank()->SetTags(QStringLiteral("home, work, home"));
    TTags* tags = Core->GetTags();
    tags->RefreshFromTags();
    QCOMPARE(tags->GetCloudMarkup(),
             QStringLiteral("<a href=\"home\"><font  size=\"12\">home</font></a>&nbsp;&nbsp;&nbsp;"
                            "\n<a href=\"work\"><font  size=\"11\">work</font></a>"
                            "&nbsp;&nbsp;&nbsp;"));
    Core->GetConfig()->SetShowCountInTagCloud(true);
    QCOMPARE(tags->GetCloudMarkup(),
             QStringLiteral("<a href=\"home\"><font  size=\"12\">home</font></a>&nbsp;(2)"
                            "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;\n<a href=\"work\"><font  size=\"11\">"
                            "work</font></a>&nbsp;(1)&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"));
}

void TestTags::activeTagIsRedAndSurvivesRebuild() {
    TModelFixture f;
    f.Blank()->SetTags(QStringLiteral("home, work"));
    TTags* tags = Core->GetTags();
    tags->RefreshFromTags();
    tags->SetActiveTag(QStringLiteral("work"));
    QCOMPARE(tags->GetActiveTag(), QStringLiteral("work"));
    tags->RefreshFromTags();
    QCOMPARE(tags->GetActiveTag(), QStringLiteral("work"));
    QCOMPARE(tags->GetCloudMarkup(),
             ComposeTagCloud(tags->GetItems(), QStringLiteral("work"), false));
    QVERIFY(
        tags->GetCloudMarkup().contains(QStringLiteral("<font color=\"clRed\" size=\"12\">work")));
}

void TestTags::suggestions_data() {
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");

    const QStringList hhp{"home", "phone", "Hobby", "work"};
    QTest::newRow("nothing typed") << hhp << ""
                                   << "";
    QTest::newRow("anywhere in the name, A-Z folded")
        << hhp << "ho"
        << "P: " + anchor("home", "home") + anchor("phone", "phone") + anchor("Hobby", "Hobby");
    QTest::newRow("typed capitals fold")
        << hhp << "HO"
        << "P: " + anchor("home", "home") + anchor("phone", "phone") + anchor("Hobby", "Hobby");
    QTest::newRow("known tag suggests nothing") << hhp << "home"
                                                << "";
    QTest::newRow("known tag in other case suggests nothing") << hhp << "HOBBY"
                                                              << "";
    QTest::newRow("no match") << hhp << "xyz"
                              << "";
    QTest::newRow("middle of the name") << hhp << "on"
                                        << "P: " + anchor("phone", "phone");
    QTest::newRow("no tags at all") << QStringList{} << "a"
                                    << "";
    QTest::newRow("Czech capital is not folded")
        << QStringList{QString::fromUtf8("čaj"), QString::fromUtf8("Čas")} << QString::fromUtf8("Č")
        << "P: " + anchor(QString::fromUtf8("Čas"), QString::fromUtf8("Čas"));
    QTest::newRow("names escaped") << QStringList{"R&D", "a\"b", "<i>"} << "&"
                                   << "P: " + anchor("R&amp;D", "R&amp;D");
    QTest::newRow("quote and brackets escaped") << QStringList{"a\"b", "<i>"} << "\""
                                                << "P: " + anchor("a&quot;b", "a&quot;b");
    QTest::newRow("angle bracket typed") << QStringList{"<i>", "i"} << "<"
                                         << "P: " + anchor("&lt;i&gt;", "&lt;i&gt;");
}

void TestTags::suggestions() {
    QFETCH(QStringList, tags);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QCOMPARE(ComposeSuggestions(makeTags(tags), typed, QStringLiteral("P: ")), result);
}

void TestTags::suggestionsBudget_data() {
    QTest::addColumn<QList<int>>("lengths"); // of names that all contain "q"
    QTest::addColumn<int>("taken");

    QList<int> twentyTens;
    for (int i = 0; i < 20; ++i)
        twentyTens << 10;
    QTest::newRow("twenty of ten letters: ten taken") << twentyTens << 10;
    QTest::newRow("exactly 100") << QList<int>{60, 40} << 2;
    QTest::newRow("101 ends the list") << QList<int>{60, 41, 3} << 1;
    QTest::newRow("one name over budget: nothing") << QList<int>{101, 3} << 0;
    QTest::newRow("short ones after a long one are not taken") << QList<int>{99, 2, 3} << 1;
}

void TestTags::suggestionsBudget() {
    QFETCH(QList<int>, lengths);
    QFETCH(int, taken);
    QStringList tagNames;
    for (qsizetype i = 0; i < lengths.size(); ++i) {
        // Unique names of the wanted length, each containing "q".
        QString name = QStringLiteral("q%1").arg(i, 2, 10, QLatin1Char('0'));
        name = name.left(lengths[i]).leftJustified(lengths[i], u'x');
        tagNames << name;
    }
    QString expected;
    if (taken > 0) {
        expected = QStringLiteral("P: ");
        for (int i = 0; i < taken; ++i)
            expected += anchor(tagNames[i], tagNames[i]);
    }
    QCOMPARE(ComposeSuggestions(makeTags(tagNames), QStringLiteral("q"), QStringLiteral("P: ")),
             expected);

    // Names that do not match do not use the budget.
    QStringList withOther = tagNames;
    withOther.prepend(QString(120, u'z'));
    QCOMPARE(ComposeSuggestions(makeTags(withOther), QStringLiteral("q"), QStringLiteral("P: ")),
             expected);
}

void TestTags::suggestionsPrefixByLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("word");
    QTest::newRow("English") << int(lnEnglish) << "Suggestions";
    QTest::newRow("Czech") << int(lnCzech) << QString::fromUtf8("Návrhy");
}

void TestTags::suggestionsPrefixByLanguage() {
    QFETCH(int, language);
    QFETCH(QString, word);
    TModelFixture f;
    Core->GetLngEngine()->SetActiveLanguage(TLanguage(language));
    f.Blank()->SetTags(QStringLiteral("home, work"));
    TTags* tags = Core->GetTags();
    tags->RefreshFromTags();
    QCOMPARE(tags->GetSuggestions(QStringLiteral("ho")),
             QStringLiteral("<img src=\"idx:19\" align=\"middle\"> ") + word +
                 QStringLiteral(": ") + anchor("home", "home"));
    QCOMPARE(IconHtmlCode(icTags), QStringLiteral("<img src=\"idx:19\" align=\"middle\">"));
    QCOMPARE(tags->GetSuggestions(QStringLiteral("Home")), QString());
    QCOMPARE(tags->GetSuggestions(QString()), QString());
}

ORV_TEST_CLASS(TestTags)
#include "tags_test.moc"
