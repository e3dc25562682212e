/*
 * Tests the markup that draws the tag cloud and lists tag suggestions, and how the core's tag list
 * feeds it. TagCloudLine turns one tag into an anchor around a font element; the font is red when
 * the name equals the active tag, and the tag's count can follow. ComposeTagCloud joins such lines
 * with line feeds. ComposeSuggestions keeps tags whose names contain the typed text, folding only
 * A–Z, and gives nothing when the typed text already names a tag. It stops at a budget of 100 name
 * characters. TagSuggestions puts the tags icon and the active language's word in front of that
 * list.
 */
#include "../model/modelfixture.h"
#include "testenv.h"
#include "testmain.h"

#include "model/icontype.h"
#include "model/tags.h"
#include "views/markup.h"
#include "views/tagcloud.h"
#include "views/tagmarkup.h"

#include <QTest>

using namespace OrvTest;

namespace {

// Builds tags in the order of Names. Counts and Sizes may be shorter than Names: a missing count
// becomes 1 and a missing size 8, so makeTags({"a", "b"}, {4}) gives {a, 4, 8} and {b, 1, 8}.
std::vector<TTag> makeTags(const QStringList& Names, const QList<int>& Counts = {},
                           const QList<int>& Sizes = {}) {
    // Tags are pushed one by one, so the result follows the order of the names.
    std::vector<TTag> tags;
    // Each index past the end of Counts or Sizes falls back to the defaults below.
    for (qsizetype i = 0; i < Names.size(); ++i)
        tags.push_back(
            TTag{Names[i], i < Counts.size() ? Counts[i] : 1, i < Sizes.size() ? Sizes[i] : 8});
    // Returned by value.
    return tags;
}

// The expected markup of one suggestion: the anchor, then three no-break spaces, as in a cloud
// line without a count. Callers pass Href and Text already escaped.
QString anchor(const QString& Href, const QString& Text) {
    return QStringLiteral("<a href=\"%1\">%2</a>&nbsp;&nbsp;&nbsp;").arg(Href, Text);
}

} // namespace

// The markup of the tag cloud and of the suggestions for a tag being typed.
class TestTagMarkup : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test function, so each test starts from ResetEnvironment
    // rather than from settings or a language left by the test before.
    void init() { ResetEnvironment(); }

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

// Each row is one tag, the active tag and the count flag, with the exact line expected.
void TestTagMarkup::cloudLine_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("active");
    QTest::addColumn<bool>("showCount");
    QTest::addColumn<QString>("line");

    // With the count shown, it follows the anchor after one no-break space, and the gap after it
    // grows from three to five no-break spaces.
    QTest::newRow("active with count")
        << "home" << 3 << 12 << "home" << true
        << "<a href=\"home\"><font color=\"clRed\" size=\"12\">home</font></a>"
           "&nbsp;(3)&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    QTest::newRow("active without count")
        << "home" << 3 << 12 << "home" << false
        << "<a href=\"home\"><font color=\"clRed\" size=\"12\">home</font></a>&nbsp;&nbsp;&nbsp;";
    // A tag that is not active gets an empty colour attribute, which leaves two blanks between
    // "font" and "size"; the expected strings must keep both.
    QTest::newRow("not active: two spaces before size")
        << "work" << 1 << 10 << "home" << false
        << "<a href=\"work\"><font  size=\"10\">work</font></a>&nbsp;&nbsp;&nbsp;";
    QTest::newRow("not active with count")
        << "work" << 17 << 8 << "" << true
        << "<a href=\"work\"><font  size=\"8\">work</font></a>&nbsp;(17)&nbsp;&nbsp;&nbsp;&nbsp;"
           "&nbsp;";
    // The active tag is compared with letter case: home being active does not make Home red.
    QTest::newRow("active compared with letter case")
        << "Home" << 1 << 9 << "home" << false
        << "<a href=\"Home\"><font  size=\"9\">Home</font></a>&nbsp;&nbsp;&nbsp;";
    QTest::newRow("quote escaped")
        << "a\"b" << 1 << 8 << "a\"b" << false
        << "<a href=\"a&quot;b\"><font color=\"clRed\" size=\"8\">a&quot;b</font></a>"
           "&nbsp;&nbsp;&nbsp;";
    // A name that looks like markup is escaped in both the href and the text, so it reads back as
    // text and not as a bold element.
    QTest::newRow("tag-like name escaped")
        << "<b>x</b>" << 2 << 11 << "" << false
        << "<a href=\"&lt;b&gt;x&lt;/b&gt;\"><font  size=\"11\">&lt;b&gt;x&lt;/b&gt;</font></a>"
           "&nbsp;&nbsp;&nbsp;";
    QTest::newRow("ampersand escaped")
        << "R&D" << 1 << 8 << "" << false
        << "<a href=\"R&amp;D\"><font  size=\"8\">R&amp;D</font></a>&nbsp;&nbsp;&nbsp;";
    // The name "&nbsp;" has its ampersand escaped; left as it is, the reader would show a no-break
    // space instead of the name.
    QTest::newRow("entity text escaped")
        << "&nbsp;" << 1 << 8 << "" << false
        << "<a href=\"&amp;nbsp;\"><font  size=\"8\">&amp;nbsp;</font></a>&nbsp;&nbsp;&nbsp;";
}

// Beyond the exact string, the line is parsed back. This checks that escaping round-trips: the
// first run must report the raw name as both href and text, the size as its point size, and red
// just when the name equals the active tag.
void TestTagMarkup::cloudLine() {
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

// The lines keep the given order (b before a) and are not sorted; an empty tag list gives an empty
// cloud even with counts on.
void TestTagMarkup::cloudJoinsLinesInTagOrder() {
    const std::vector<TTag> tags = makeTags({"b", "a"}, {1, 2}, {11, 12});
    QCOMPARE(ComposeTagCloud(tags, QStringLiteral("a"), false),
             TagCloudLine(tags[0], QStringLiteral("a"), false) + u'\n' +
                 TagCloudLine(tags[1], QStringLiteral("a"), false));
    QCOMPARE(ComposeTagCloud({}, QStringLiteral("a"), true), QString());
}

// Goes through the core: "home, work, home" gives home a count of 2 and size 12, and work a count
// of 1 and size 11.
void TestTagMarkup::cloudMarkupFollowsCountSetting() {
    TModelFixture f;
    f.Blank()->SetTags(QStringLiteral("home, work, home"));
    TTags* tags = Core->GetTags();
    tags->RefreshFromTags();
    QCOMPARE(Core->GetTagCloud()->GetCloudMarkup(),
             QStringLiteral("<a href=\"home\"><font  size=\"12\">home</font></a>&nbsp;&nbsp;&nbsp;"
                            "\n<a href=\"work\"><font  size=\"11\">work</font></a>"
                            "&nbsp;&nbsp;&nbsp;"));
    // The count setting takes effect after ApplySettings; the tags are not refreshed again before
    // the next check.
    Core->GetConfig()->SetShowCountInTagCloud(true);
    Core->ApplySettings();
    QCOMPARE(Core->GetTagCloud()->GetCloudMarkup(),
             QStringLiteral("<a href=\"home\"><font  size=\"12\">home</font></a>&nbsp;(2)"
                            "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;\n<a href=\"work\"><font  size=\"11\">"
                            "work</font></a>&nbsp;(1)&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"));
    // No tags left: an empty cloud.
    f.Tasks()->Clear();
    // With the tasks cleared, the refresh finds no tags, and the cloud markup becomes empty.
    tags->RefreshFromTags();
    QCOMPARE(Core->GetTagCloud()->GetCloudMarkup(), QString());
}

// An active tag set on the tag list stays through RefreshFromTags, and the cloud's markup then
// equals ComposeTagCloud over the current items with that tag.
void TestTagMarkup::activeTagIsRedAndSurvivesRebuild() {
    TModelFixture f;
    f.Blank()->SetTags(QStringLiteral("home, work"));
    TTags* tags = Core->GetTags();
    tags->RefreshFromTags();
    tags->SetActiveTag(QStringLiteral("work"));
    QCOMPARE(tags->GetActiveTag(), QStringLiteral("work"));
    tags->RefreshFromTags();
    QCOMPARE(tags->GetActiveTag(), QStringLiteral("work"));
    QCOMPARE(Core->GetTagCloud()->GetCloudMarkup(),
             ComposeTagCloud(tags->GetItems(), QStringLiteral("work"), false));
    QVERIFY(Core->GetTagCloud()->GetCloudMarkup().contains(
        QStringLiteral("<font color=\"clRed\" size=\"12\">work")));
}

// Each row gives the known tags, the typed text and the full expected markup, prefix included.
void TestTagMarkup::suggestions_data() {
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");

    // "ho" matches home, phone and Hobby anywhere in the name, and they come out in list order;
    // work never matches.
    const QStringList hhp{"home", "phone", "Hobby", "work"};
    QTest::newRow("nothing typed") << hhp << ""
                                   << "";
    QTest::newRow("anywhere in the name, A-Z folded")
        << hhp << "ho"
        << "P: " + anchor("home", "home") + anchor("phone", "phone") + anchor("Hobby", "Hobby");
    QTest::newRow("typed capitals fold")
        << hhp << "HO"
        << "P: " + anchor("home", "home") + anchor("phone", "phone") + anchor("Hobby", "Hobby");
    // Typed text equal to a known tag, in any A–Z case, means the tag is complete, so nothing is
    // suggested.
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
    // Only A–Z are folded: a typed Č finds Čas but not čaj.
    QTest::newRow("Czech capital is not folded")
        << QStringList{QString::fromUtf8("čaj"), QString::fromUtf8("Čas")} << QString::fromUtf8("Č")
        << "P: " + anchor(QString::fromUtf8("Čas"), QString::fromUtf8("Čas"));
    // Matching uses the raw names: "&" finds R&D, but not a"b or <i>, even though their escaped
    // forms contain an ampersand.
    QTest::newRow("names escaped") << QStringList{"R&D", "a\"b", "<i>"} << "&"
                                   << "P: " + anchor("R&amp;D", "R&amp;D");
    QTest::newRow("quote and brackets escaped") << QStringList{"a\"b", "<i>"} << "\""
                                                << "P: " + anchor("a&quot;b", "a&quot;b");
    // A typed "<" matches only the name that contains it; the result is escaped.
    QTest::newRow("angle bracket typed") << QStringList{"<i>", "i"} << "<"
                                         << "P: " + anchor("&lt;i&gt;", "&lt;i&gt;");
}

// The prefix is used as given, and an empty result carries no prefix.
void TestTagMarkup::suggestions() {
    QFETCH(QStringList, tags);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QCOMPARE(ComposeSuggestions(makeTags(tags), typed, QStringLiteral("P: ")), result);
}

// Names are taken in list order while their lengths add up to at most 100. For example, 60+40 =
// 100 takes both, while 60+41 = 101 stops after the first.
void TestTagMarkup::suggestionsBudget_data() {
    QTest::addColumn<QList<int>>("lengths"); // of names that all contain "q"
    QTest::addColumn<int>("taken");

    QList<int> twentyTens;
    for (int i = 0; i < 20; ++i)
        twentyTens << 10;
    QTest::newRow("twenty of ten letters: ten taken") << twentyTens << 10;
    QTest::newRow("exactly 100") << QList<int>{60, 40} << 2;
    QTest::newRow("101 ends the list") << QList<int>{60, 41, 3} << 1;
    QTest::newRow("one name over budget: nothing") << QList<int>{101, 3} << 0;
    // The list ends at the first name that would pass the budget: 99+2 = 101, so the 3 after it is
    // not tried.
    QTest::newRow("short ones after a long one are not taken") << QList<int>{99, 2, 3} << 1;
}

// Builds names of the row's lengths, computes the expected suggestions from the first taken names,
// and checks again with a long name that does not match.
void TestTagMarkup::suggestionsBudget() {
    QFETCH(QList<int>, lengths);
    QFETCH(int, taken);
    QStringList tagNames;
    for (qsizetype i = 0; i < lengths.size(); ++i) {
        // Unique names of the wanted length, each containing "q".
        QString name = QStringLiteral("q%1").arg(i, 2, 10, QLatin1Char('0'));
        name = name.left(lengths[i]).leftJustified(lengths[i], u'x');
        tagNames << name;
    }
    // With nothing taken, the expected result is empty, without the prefix.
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
    // A 120-letter name without "q" comes first; the result stays the same, so names that do not
    // match use none of the budget.
    withOther.prepend(QString(120, u'z'));
    QCOMPARE(ComposeSuggestions(makeTags(withOther), QStringLiteral("q"), QStringLiteral("P: ")),
             expected);
}

// Each row is a language and the word that must lead its suggestions.
void TestTagMarkup::suggestionsPrefixByLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("word");
    QTest::newRow("English") << int(lnEnglish) << "Suggestions";
    QTest::newRow("Czech") << int(lnCzech) << QString::fromUtf8("Návrhy");
}

// TagSuggestions puts the tags icon's image code, a blank, the language's word and ": " before the
// anchors. "Home" names the known tag home when case is folded, and empty text gives nothing.
void TestTagMarkup::suggestionsPrefixByLanguage() {
    QFETCH(int, language);
    QFETCH(QString, word);
    TModelFixture f;
    Core->GetLngEngine()->SetActiveLanguage(TLanguage(language));
    f.Blank()->SetTags(QStringLiteral("home, work"));
    TTags* tags = Core->GetTags();
    tags->RefreshFromTags();
    QCOMPARE(TagSuggestions(*tags, QStringLiteral("ho")),
             QStringLiteral("<img src=\"idx:19\" align=\"middle\"> ") + word +
                 QStringLiteral(": ") + anchor("home", "home"));
    // Ties the "idx:19" in the expected string to icTags, so a change of the icon's index would
    // show up here.
    QCOMPARE(IconHtmlCode(icTags), QStringLiteral("<img src=\"idx:19\" align=\"middle\">"));
    QCOMPARE(TagSuggestions(*tags, QStringLiteral("Home")), QString());
    QCOMPARE(TagSuggestions(*tags, QString()), QString());
}

ORV_TEST_CLASS(TestTagMarkup)
#include "tagmarkup_test.moc"
