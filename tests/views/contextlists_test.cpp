/*
 * Checks the helpers behind the context editing screens: which contexts each list offers, and how
 * the parameter box of each context type is set up. The first test builds two contexts, links Home
 * to Garden and to Anywhere, then reads each list back by name. The second runs one row per
 * context type through the parameter box and the row tables.
 */
#include "corefixture.h"
#include "testmain.h"

#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "model/subcontexts.h"
#include "views/contextlists.h"

#include <QTest>

using namespace OrvTest;

namespace {

// Flattens a context list to its names in order, so a whole list can be checked with one
// comparison.
QStringList names(const std::vector<TOrvContext*>& Contexts) {
    QStringList all;
    for (const TOrvContext* c : Contexts)
        all << c->GetName();
    return all;
}

} // namespace

class TestContextLists : public QObject {
    Q_OBJECT
private slots:
    void listsLeaveOutWhatTheyMust();
    void parameterBox_data();
    void parameterBox();
};

void TestContextLists::listsLeaveOutWhatTheyMust() {
    TCoreFixture f;
    Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
    TContexts contexts;
    TSubContexts relations(&contexts);
    TOrvContext* home = contexts.AddContext();
    home->SetName(QStringLiteral("Home"));
    TOrvContext* garden = contexts.AddContext();
    garden->SetName(QStringLiteral("Garden"));
    relations.AddRelation(home, garden);
    relations.AddRelation(home, contexts.GetAnywhereContext());
    // The edited list has no Anywhere context; the replacements have all but the deleted one.
    QCOMPARE(names(EditableContexts(contexts)), QStringList({"Home", "Garden"}));
    // Deleting Home leaves Anywhere, listed ahead of Garden, as the possible replacements.
    QCOMPARE(names(ReplacementContexts(contexts, home)), QStringList({"Anywhere", "Garden"}));
    // The included contexts of Home: everything but Home, with the relations checked.
    QStringList shown;
    for (const TSubContextEntry& e : SubContextEntries(contexts, relations, home))
        shown << e.Context->GetName() + (e.Included ? QStringLiteral("+") : QString());
    QCOMPARE(shown, QStringList({"Anywhere+", "Garden+"}));
    // Without a context to edit there are no entries at all.
    QVERIFY(SubContextEntries(contexts, relations, nullptr).empty());
}

void TestContextLists::parameterBox_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("row");
    QTest::newRow("place") << int(ctPlace) << true << false << "GPS coordinates" << 0;
    QTest::newRow("person") << int(ctPerson) << true << true << "Email address" << 1;
    QTest::newRow("computer") << int(ctComputer) << false << false << "" << 2;
    QTest::newRow("phone") << int(ctPhone) << false << false << "" << 3;
}

void TestContextLists::parameterBox() {
    QFETCH(int, type);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(QString, label);
    QFETCH(int, row);
    // A place shows its box read only, a person lets it be edited, and a computer or phone hides
    // it and has no label.
    const TParameterBox box = ParameterBoxFor(TContextType(type));
    QCOMPARE(box.Visible, visible);
    QCOMPARE(box.Enabled, enabled);
    QCOMPARE(box.LabelKey, label);
    QCOMPARE(ContextTypeRow(TContextType(type)), row);
    // ContextTypeRow and ContextTypeRows must be inverses, so a type survives a trip to its combo
    // row and back.
    QCOMPARE(ContextTypeRows[row], TContextType(type));
}

ORV_TEST_CLASS(TestContextLists)
#include "contextlists_test.moc"
