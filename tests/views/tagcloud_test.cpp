#include "listfixture.h"
#include "testenv.h"
#include "testmain.h"

#include "model/tags.h"
#include "views/markup.h"
#include "views/tagcloud.h"
#include "views/tagmarkup.h"
#include "widgets/markuplabel.h"
#include "widgets/pagebindings.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace OrvTest;

namespace {

// The list fixture with the tag cloud bound to a shown label, as the main window binds it.
class TCloudFixture : public TListFixture {
public:
    TCloudFixture() {
        Label.resize(420, 200);
        Binding = std::make_unique<TTagCloudBinding>(Cloud(), &Label);
        TagsTester = std::make_unique<QAbstractItemModelTester>(
            List(5)->GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    TTagCloud* Cloud() const { return Core->GetTagCloud(); }
    // The tags the cloud shows.
    TTags* CloudTags() const { return Core->GetTags(); }
    // A task that is not done, with its tag text.
    TTask* Tagged(const QString& Name, const QString& TagsStr, TTaskType Type = ttTask) {
        TTask* t = Add(Root, Name, Type);
        t->SetTags(TagsStr);
        return t;
    }
    void Rebuild() {
        EXPECT_OK(Tasks()->RefreshNodes());
        CloudTags()->RefreshFromTags();
        Cloud()->RefreshCloud();
    }
    bool Show() {
        Label.show();
        return QTest::qWaitForWindowExposed(&Label);
    }
    // Clicks the tag's anchor in the cloud label, as the user does.
    void ClickTag(const QString& Name) {
        const QRect rect = Label.AnchorRect(Name);
        QVERIFY2(!rect.isEmpty(), qPrintable(Name));
        QTest::mouseClick(&Label, Qt::LeftButton, {}, rect.center());
    }
    // The Tags list's item names, sorted (the list's own order is by score and name).
    QStringList TagsListed() const {
        QStringList names = Names(List(5));
        names.sort();
        return names;
    }

    TMarkupLabel Label;
    std::unique_ptr<TTagCloudBinding> Binding;
    std::unique_ptr<QAbstractItemModelTester> TagsTester;
};

} // namespace

// The tag cloud in its label: its markup, the click that picks the active tag (with tags
// that hold markup characters), and the rows that follow the active tag.
class TestTagCloud : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetEnvironment(); }

    void createdByTheCore();
    void cloudDrawnIntoTheLabel();
    void countsShownWhenConfigured();
    void noActiveTagListsNothing();
    void clickPicksTheTag_data();
    void clickPicksTheTag();
    void clickRefreshesEveryRow();
    void clickingAgainKeepsTheTag();
    void clickAnotherTagSwitches();
    void activeTagSurvivesRebuildAndNewFile();
    void rebindingMovesTheClickHandler();
    void labelGoneIsLetGo();
};

void TestTagCloud::createdByTheCore() {
    TCoreFixture f;
    QVERIFY(Core->GetTags() != nullptr);
    QVERIFY(Core->GetTagCloud() != nullptr);
    QVERIFY(Core->GetTagCloud()->GetTags() == Core->GetTags());
    QCOMPARE(Core->GetTags()->GetActiveTag(), QString());
    Core->GetTagCloud()->RefreshCloud(); // no label: the markup only
    QCOMPARE(Core->GetTagCloud()->GetMarkup(), Core->GetTagCloud()->GetCloudMarkup());
}

void TestTagCloud::cloudDrawnIntoTheLabel() {
    TCloudFixture f;
    f.Tagged(QStringLiteral("a"), QStringLiteral("Home"));
    f.Tagged(QStringLiteral("b"), QStringLiteral("work, home"));
    f.Tagged(QStringLiteral("c"), QStringLiteral("Work"));
    f.Tagged(QStringLiteral("d"), QStringLiteral("work"));
    QVERIFY(f.Binding->GetLabel() == &f.Label);
    QVERIFY(f.Binding->GetCloud() == f.Cloud());
    f.Rebuild();
    QCOMPARE(f.Label.GetMarkup(),
             QStringLiteral("<a href=\"Home\"><font  size=\"11\">Home</font></a>&nbsp;&nbsp;&nbsp;"
                            "\n<a href=\"work\"><font  size=\"12\">work</font></a>"
                            "&nbsp;&nbsp;&nbsp;"));
    QCOMPARE(f.Label.text(), MarkupToRichText(f.Label.GetMarkup()));
    // The label runs the lines on; the tags stand apart by blanks.
    QCOMPARE(MarkupToPlainText(f.Label.GetMarkup()), QStringLiteral("Home   \nwork   "));
}

void TestTagCloud::countsShownWhenConfigured() {
    TCloudFixture f;
    f.Tagged(QStringLiteral("a"), QStringLiteral("x, y, x"));
    f.Rebuild();
    QVERIFY(!f.Label.GetMarkup().contains(QStringLiteral("(2)")));
    Core->GetConfig()->SetShowCountInTagCloud(true);
    Core->ApplySettings();
    f.Cloud()->RefreshCloud();
    QCOMPARE(MarkupToPlainText(f.Label.GetMarkup()), QStringLiteral("x (2)     \ny (1)     "));
}

void TestTagCloud::noActiveTagListsNothing() {
    TCloudFixture f;
    // A blank piece after removing its one leading space is the empty tag: still nothing.
    f.Tagged(QStringLiteral("a"), QStringLiteral("x, "));
    f.Rebuild();
    QCOMPARE(f.CloudTags()->GetActiveTag(), QString());
    QCOMPARE(f.TagsListed(), QStringList());
}

void TestTagCloud::clickPicksTheTag_data() {
    QTest::addColumn<QString>("tag");
    QTest::newRow("plain") << "home";
    QTest::newRow("quote") << "say \"hi\"";
    QTest::newRow("markup-like") << "<b>x</b>";
    QTest::newRow("ampersand") << "R&D";
    QTest::newRow("entity text") << "&amp;";
    QTest::newRow("apostrophe") << "it's";
    QTest::newRow("accented") << QString::fromUtf8("Čtení");
    QTest::newRow("trailing blank") << "work ";
    QTest::newRow("leading blank") << " b";
}

void TestTagCloud::clickPicksTheTag() {
    QFETCH(QString, tag);
    TCloudFixture f;
    // One leading blank of a piece is dropped, so a blank before the tag keeps it whole.
    TTask* a = f.Tagged(QStringLiteral("Alpha"), QStringLiteral("other, ") + tag);
    f.Tagged(QStringLiteral("Beta"), QStringLiteral("other"));
    TTask* done = f.Tagged(QStringLiteral("Gamma"), QStringLiteral(" ") + tag);
    done->SetStatusType(stFinished);
    f.Tagged(QStringLiteral("Delta"), QStringLiteral(",, ") + tag + QStringLiteral(","), ttArea);
    f.Rebuild();
    QCOMPARE(f.CloudTags()->Count(), 2);
    QCOMPARE(f.CloudTags()->GetItems()[1].Name, tag);
    QVERIFY(f.Show());

    QSignalSpy clicks(&f.Label, &TMarkupLabel::anchorClicked);
    f.ClickTag(tag);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks[0][0].toString(), tag);
    QCOMPARE(f.CloudTags()->GetActiveTag(), tag);
    QCOMPARE(f.Tags()->GetActiveTag(), tag);
    // The clicked tag is red, the other one not.
    QCOMPARE(f.Label.GetMarkup(), ComposeTagCloud(f.CloudTags()->GetItems(), tag, false));
    const std::vector<TMarkupRun> runs = ParseMarkup(f.Label.GetMarkup());
    for (const TMarkupRun& run : runs)
        if (!run.Href.isEmpty())
            QCOMPARE(run.Color == MarkupColor(QStringLiteral("clRed")), run.Href == tag);
    // The Tags list holds the items that are not done and carry the tag, of any type.
    QCOMPARE(f.TagsListed(), (QStringList{"Alpha", "Delta"}));
    QVERIFY(Core->GetTagsView()->GetRow(a) != nullptr);
    QVERIFY(Core->GetTagsView()->GetRow(done) == nullptr);
}

void TestTagCloud::clickRefreshesEveryRow() {
    TCloudFixture f;
    TTask* t = f.Tagged(QStringLiteral("Call Bob"), QStringLiteral("phone"));
    f.Rebuild();
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList{"Call Bob"});
    // Renamed and moved out of the To do list without refreshing its rows.
    t->SetName(QStringLiteral("Call Alice"));
    t->SetTaskType(ttIdea);
    QVERIFY(f.Show());
    f.ClickTag(QStringLiteral("phone"));
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList());
    QCOMPARE(TListFixture::Names(f.List(3)), QStringList{"Call Alice"});
    QCOMPARE(f.TagsListed(), QStringList{"Call Alice"});
    QVERIFY(TListFixture::MainCells(f.List(5)).value(0).endsWith(QStringLiteral("Call Alice")));
}

void TestTagCloud::clickingAgainKeepsTheTag() {
    TCloudFixture f;
    f.Tagged(QStringLiteral("a"), QStringLiteral("home"));
    f.Rebuild();
    QVERIFY(f.Show());
    f.ClickTag(QStringLiteral("home"));
    const QString markup = f.Label.GetMarkup();
    f.ClickTag(QStringLiteral("home"));
    QCOMPARE(f.CloudTags()->GetActiveTag(), QStringLiteral("home"));
    QCOMPARE(f.Label.GetMarkup(), markup);
    QCOMPARE(f.TagsListed(), QStringList{"a"});
}

void TestTagCloud::clickAnotherTagSwitches() {
    TCloudFixture f;
    f.Tagged(QStringLiteral("a"), QStringLiteral("home"));
    f.Tagged(QStringLiteral("b"), QStringLiteral("work, Home"));
    f.Rebuild();
    QVERIFY(f.Show());
    f.ClickTag(QStringLiteral("home"));
    // The active tag is matched exactly: Home in b's text is not home.
    QCOMPARE(f.TagsListed(), QStringList{"a"});
    f.ClickTag(QStringLiteral("work"));
    QCOMPARE(f.CloudTags()->GetActiveTag(), QStringLiteral("work"));
    QCOMPARE(f.TagsListed(), QStringList{"b"});
    QCOMPARE(f.Label.GetMarkup(),
             QStringLiteral("<a href=\"home\"><font  size=\"12\">home</font></a>&nbsp;&nbsp;&nbsp;"
                            "\n<a href=\"work\"><font color=\"clRed\" size=\"11\">work</font></a>"
                            "&nbsp;&nbsp;&nbsp;"));
}

void TestTagCloud::activeTagSurvivesRebuildAndNewFile() {
    TCloudFixture f;
    TTask* a = f.Tagged(QStringLiteral("a"), QStringLiteral("home"));
    f.Rebuild();
    QVERIFY(f.Show());
    f.ClickTag(QStringLiteral("home"));
    // The tag leaves every item: the cloud loses it, the active tag stays.
    a->SetTags(QStringLiteral("work"));
    f.Rebuild();
    QCOMPARE(f.CloudTags()->GetActiveTag(), QStringLiteral("home"));
    QCOMPARE(f.TagsListed(), QStringList());
    QVERIFY(!f.Label.GetMarkup().contains(QStringLiteral("clRed")));
    // Another data file: the items go, the active tag stays and finds its tag again.
    f.Tasks()->Clear();
    TTask* root = f.Add(nullptr, QStringLiteral("Root"), ttArea);
    TTask* b = f.Add(root, QStringLiteral("b"), ttTask);
    b->SetTags(QStringLiteral("home"));
    f.Rebuild();
    QCOMPARE(f.CloudTags()->GetActiveTag(), QStringLiteral("home"));
    QVERIFY(f.Label.GetMarkup().contains(QStringLiteral("<font color=\"clRed\" size=\"12\">")));
    QCOMPARE(f.TagsListed(), QStringList{"b"});
}

void TestTagCloud::rebindingMovesTheClickHandler() {
    TCloudFixture f;
    f.Tagged(QStringLiteral("a"), QStringLiteral("home, work"));
    f.Rebuild();
    TMarkupLabel other;
    f.Binding = std::make_unique<TTagCloudBinding>(f.Cloud(), &other);
    f.Cloud()->RefreshCloud();
    QCOMPARE(other.GetMarkup(), f.Label.GetMarkup());
    // The old label no longer reaches the tag list.
    emit f.Label.anchorClicked(QStringLiteral("home"));
    QCOMPARE(f.CloudTags()->GetActiveTag(), QString());
    emit other.anchorClicked(QStringLiteral("work"));
    QCOMPARE(f.CloudTags()->GetActiveTag(), QStringLiteral("work"));
    QCOMPARE(f.TagsListed(), QStringList{"a"});
    QVERIFY(other.GetMarkup().contains(QStringLiteral("clRed")));
    QVERIFY(!f.Label.GetMarkup().contains(QStringLiteral("clRed")));
}

void TestTagCloud::labelGoneIsLetGo() {
    TCloudFixture f;
    f.Tagged(QStringLiteral("a"), QStringLiteral("home"));
    auto* label = new TMarkupLabel;
    f.Binding = std::make_unique<TTagCloudBinding>(f.Cloud(), label);
    delete label;
    QVERIFY(f.Binding->GetLabel() == nullptr);
    f.Rebuild(); // draws into no label
    f.Cloud()->OnCloudAnchorClick(QStringLiteral("home"));
    QCOMPARE(f.TagsListed(), QStringList{"a"});
}

ORV_TEST_CLASS(TestTagCloud)
#include "tagcloud_test.moc"
