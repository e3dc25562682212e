/*
 * Tests the context combo helpers and TContextRows on a list that holds Anywhere and three added
 * contexts. RefreshContextCombo fills a combo with each context's combo HTML text in list order,
 * optionally after a leading All contexts row, and selects row 0. SetContextComboIndex,
 * GetComboContext and QuickSelectContextInCombo then move between rows and contexts. Neither a
 * refill nor a selection from these helpers emits currentIndexChanged. TContextRows binds tree
 * items to contexts; renames write into bound items, while deleting or clearing contexts or
 * destroying the list drops the bindings.
 */
#include "corefixture.h"
#include "testmain.h"

#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "widgets/contextcombo.h"
#include "widgets/contextrows.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace OrvTest;

namespace {

// Expected English leading row; it carries the same image index as the Anywhere row.
const QString AllContextsRow = QStringLiteral("<img src=\"idx:12\" align=\"middle\"> All contexts");

// Appends a context via AddContext and gives it a name and type, ctPlace unless told otherwise.
TOrvContext* Add(TContexts& Contexts, const QString& Name, TContextType Type = ctPlace) {
    TOrvContext* c = Contexts.AddContext();
    c->SetName(Name);
    c->SetType(Type);
    return c;
}

// Every item text of the combo, in row order.
QStringList RowsOf(const QComboBox& Combo) {
    QStringList rows;
    for (int i = 0; i < Combo.count(); ++i)
        rows << Combo.itemText(i);
    return rows;
}

// An English core and a list Anywhere, Hobby, Home, Office.
struct TComboFixture : TCoreFixture {
    // The language is set before ClearContexts, so the one context left by the clear, Anywhere,
    // has its English name; the three added contexts make four in all.
    TComboFixture() {
        Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
        Contexts.ClearContexts();
        Hobby = Add(Contexts, QStringLiteral("Hobby"));
        Home = Add(Contexts, QStringLiteral("Home"), ctPerson);
        Office = Add(Contexts, QStringLiteral("Office"), ctComputer);
    }
    TContexts Contexts;
    TOrvContext* Hobby;
    TOrvContext* Home;
    TOrvContext* Office;
    // Unparented combo that is never shown; declared after Contexts, so it is destroyed first.
    QComboBox Combo;
};

} // namespace

class TestContextCombo : public QObject {
    Q_OBJECT
private slots:
    void refillWithAllContexts();
    void refillWithoutAllContexts();
    void refillIsSilentAndSelectsFirstRow();
    void allContextsInCurrentLanguage();
    void selectNoneSelectsFirstRow();
    void selectLastEqualRowWins();
    void selectWithoutMatchKeepsSelection();
    void selectInEmptyCombo();
    void escapedNamesMapToTheirRows();
    void quickSelect_data();
    void quickSelect();
    void quickSelectStepsThroughAndStops();
    void settingsRowsStartEmpty();
    void settingsRowsFollowRenames();
    void settingsRowsLeaveWithTheirContext();
    void settingsRowsOutliveTheirList();
};

void TestContextCombo::refillWithAllContexts() {
    TComboFixture f;
    RefreshContextCombo(f.Contexts, &f.Combo, true);
    QCOMPARE(RowsOf(f.Combo),
             (QStringList{AllContextsRow, "<img src=\"idx:12\" align=\"middle\"> Anywhere",
                          "<img src=\"idx:13\" align=\"middle\"> Hobby",
                          "<img src=\"idx:15\" align=\"middle\"> Home",
                          "<img src=\"idx:14\" align=\"middle\"> Office"}));
    // A refill selects the All contexts row.
    QCOMPARE(f.Combo.currentIndex(), 0);
    // Row i + 1 is the context at position i.
    for (int i = 0; i < f.Contexts.Count(); ++i)
        QCOMPARE(f.Combo.itemText(i + 1), f.Contexts.GetContext(i)->GetComboHtmlText());
}

void TestContextCombo::refillWithoutAllContexts() {
    TComboFixture f;
    RefreshContextCombo(f.Contexts, &f.Combo, false);
    // Anywhere plus the three added contexts; without the leading row, row i is context i.
    QCOMPARE(f.Combo.count(), 4);
    for (int i = 0; i < f.Contexts.Count(); ++i)
        QCOMPARE(f.Combo.itemText(i), f.Contexts.GetContext(i)->GetComboHtmlText());
    QCOMPARE(f.Combo.currentIndex(), 0);
    // Row 0 maps back to the Anywhere context.
    QCOMPARE(GetComboContext(f.Contexts, &f.Combo), f.Contexts.GetAnywhereContext());
}

void TestContextCombo::refillIsSilentAndSelectsFirstRow() {
    TComboFixture f;
    RefreshContextCombo(f.Contexts, &f.Combo, true);
    f.Combo.setCurrentIndex(3);
    // The spy starts after the manual selection, so it sees only changes made by the helpers
    // below.
    QSignalSpy changed(&f.Combo, &QComboBox::currentIndexChanged);
    Add(f.Contexts, QStringLiteral("Garden"));
    RefreshContextCombo(f.Contexts, &f.Combo, true);
    // All contexts, Anywhere and four contexts give 6; the refill moves the selection from 3 back
    // to 0.
    QCOMPARE(f.Combo.count(), 6);
    QCOMPARE(f.Combo.currentIndex(), 0);
    SetContextComboIndex(&f.Combo, f.Office);
    // Office is context 3, so its row is 3 + 1 with the leading row.
    QCOMPARE(f.Combo.currentIndex(), 4);
    // Both the refill's change from 3 to 0 and this selection were made without the signal.
    QCOMPARE(changed.count(), 0);
    // A null combo is accepted.
    RefreshContextCombo(f.Contexts, nullptr, true); // no combo: nothing to do
}

void TestContextCombo::allContextsInCurrentLanguage() {
    TComboFixture f;
    Core->GetLngEngine()->SetActiveLanguage(lnCzech);
    // ApplyLanguage renames Anywhere; the refill then takes the leading row's caption from the new
    // language.
    f.Contexts.ApplyLanguage();
    RefreshContextCombo(f.Contexts, &f.Combo, true);
    QCOMPARE(f.Combo.itemText(0),
             QStringLiteral("<img src=\"idx:12\" align=\"middle\"> Všechny kontexty"));
    QCOMPARE(f.Combo.itemText(1), QStringLiteral("<img src=\"idx:12\" align=\"middle\"> Kdekoli"));
}

void TestContextCombo::selectNoneSelectsFirstRow() {
    TComboFixture f;
    RefreshContextCombo(f.Contexts, &f.Combo, false);
    f.Combo.setCurrentIndex(2);
    // A null context selects row 0 even from row 2.
    SetContextComboIndex(&f.Combo, nullptr);
    QCOMPARE(f.Combo.currentIndex(), 0);
}

void TestContextCombo::selectLastEqualRowWins() {
    TComboFixture f;
    // Same name and type give identical row texts, so rows are matched by text.
    TOrvContext* twin1 = Add(f.Contexts, QStringLiteral("Jane"), ctPerson);
    TOrvContext* twin2 = Add(f.Contexts, QStringLiteral("Jane"), ctPerson);
    RefreshContextCombo(f.Contexts, &f.Combo, false);
    SetContextComboIndex(&f.Combo, twin1);
    // Matching keeps the last equal row: twin1 is context 4, but the selection lands on twin2's
    // row 5.
    QCOMPARE(f.Combo.currentIndex(), f.Contexts.GetIndex(twin2));
    // Mapping the row back gives the earlier of the two.
    QCOMPARE(GetComboContext(f.Contexts, &f.Combo), twin1);
    SetContextComboIndex(&f.Combo, f.Home);
    QCOMPARE(f.Combo.currentIndex(), 2);
    QCOMPARE(GetComboContext(f.Contexts, &f.Combo), f.Home);
    // The same type with another name is another row.
    Add(f.Contexts, QStringLiteral("Jane"), ctPlace);
    RefreshContextCombo(f.Contexts, &f.Combo, true);
    SetContextComboIndex(&f.Combo, twin2);
    // The new ctPlace "Jane" has a different image and so a different text; twin2 is context 5, so
    // with the leading row its row is 6.
    QCOMPARE(f.Combo.currentIndex(), f.Contexts.GetIndex(twin2) + 1);
}

void TestContextCombo::selectWithoutMatchKeepsSelection() {
    TComboFixture f;
    RefreshContextCombo(f.Contexts, &f.Combo, true);
    SetContextComboIndex(&f.Combo, f.Home);
    // Home is context 2, row 3 with the leading row.
    QCOMPARE(f.Combo.currentIndex(), 3);
    // A context added after the refill has no row.
    TOrvContext* late = Add(f.Contexts, QStringLiteral("Late"));
    SetContextComboIndex(&f.Combo, late);
    // No row has Late's text, so the current row 3 is kept.
    QCOMPARE(f.Combo.currentIndex(), 3);
    // Renamed since the refill: no row matches either.
    f.Office->SetName(QStringLiteral("Work"));
    SetContextComboIndex(&f.Combo, f.Office);
    // The combo still shows "Office", so the text built from "Work" matches no row.
    QCOMPARE(f.Combo.currentIndex(), 3);
    // No selection at all and no match: row 0.
    f.Combo.setCurrentIndex(-1);
    SetContextComboIndex(&f.Combo, late);
    // With no current row, a failed match falls back to row 0.
    QCOMPARE(f.Combo.currentIndex(), 0);
}

void TestContextCombo::selectInEmptyCombo() {
    TComboFixture f;
    // An empty combo stays at -1 both for a context and for null, and maps to no context.
    SetContextComboIndex(&f.Combo, f.Home);
    QCOMPARE(f.Combo.currentIndex(), -1);
    SetContextComboIndex(&f.Combo, nullptr);
    QCOMPARE(f.Combo.currentIndex(), -1);
    QCOMPARE(GetComboContext(f.Contexts, &f.Combo), nullptr);
    // A null combo is accepted.
    SetContextComboIndex(nullptr, f.Home);
}

void TestContextCombo::escapedNamesMapToTheirRows() {
    TComboFixture f;
    TOrvContext* tag = Add(f.Contexts, QStringLiteral("<b>Boss</b>"), ctPerson);
    TOrvContext* lt = Add(f.Contexts, QStringLiteral("a<b"));
    TOrvContext* entity = Add(f.Contexts, QStringLiteral("a&lt;b"));
    TOrvContext* quote = Add(f.Contexts, QStringLiteral("\"Q\" & co"));
    RefreshContextCombo(f.Contexts, &f.Combo, false);
    // Names are HTML-escaped in the row text, so markup in a name shows as text.
    QCOMPARE(f.Combo.itemText(f.Contexts.GetIndex(tag)),
             QStringLiteral("<img src=\"idx:15\" align=\"middle\"> &lt;b&gt;Boss&lt;/b&gt;"));
    // An already escaped name is escaped again, "&" to "&amp;", so "a&lt;b" and "a<b" get distinct
    // rows.
    QCOMPARE(f.Combo.itemText(f.Contexts.GetIndex(entity)),
             QStringLiteral("<img src=\"idx:13\" align=\"middle\"> a&amp;lt;b"));
    for (TOrvContext* c : {tag, lt, entity, quote}) {
        SetContextComboIndex(&f.Combo, c);
        // Without the leading row, each context's row equals its list index.
        QCOMPARE(f.Combo.currentIndex(), f.Contexts.GetIndex(c));
        QCOMPARE(GetComboContext(f.Contexts, &f.Combo), c);
    }
}

void TestContextCombo::quickSelect_data() {
    QTest::addColumn<bool>("allContexts");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expectedRow");
    // changed is the expected return value of QuickSelectContextInCombo.
    QTest::addColumn<bool>("changed");
    // Without "All contexts": Anywhere 0, Hobby 1, Home 2, Office 3.
    QTest::newRow("Hobby to Home") << false << 1 << int(Qt::Key_H) << 2 << true;
    // No later row starts with H, so the search does not wrap and the row stays 2.
    QTest::newRow("Home stays") << false << 2 << int(Qt::Key_H) << 2 << false;
    QTest::newRow("Anywhere to Hobby") << false << 0 << int(Qt::Key_H) << 1 << true;
    QTest::newRow("O") << false << 0 << int(Qt::Key_O) << 3 << true;
    QTest::newRow("no match") << false << 1 << int(Qt::Key_Q) << 1 << false;
    // A key that is not a letter changes nothing and returns false.
    QTest::newRow("not a letter") << false << 1 << int(Qt::Key_Down) << 1 << false;
    // With it: All contexts 0, Anywhere 1, Hobby 2, Home 3, Office 4.
    QTest::newRow("All contexts to Hobby") << true << 0 << int(Qt::Key_H) << 2 << true;
    QTest::newRow("All, Hobby to Home") << true << 2 << int(Qt::Key_H) << 3 << true;
    QTest::newRow("All, Home stays") << true << 3 << int(Qt::Key_H) << 3 << false;
    // From Anywhere at 1, O skips to Office at 4.
    QTest::newRow("All, Anywhere to Office") << true << 1 << int(Qt::Key_O) << 4 << true;
}

void TestContextCombo::quickSelect() {
    QFETCH(bool, allContexts);
    QFETCH(int, startRow);
    QFETCH(int, key);
    QFETCH(int, expectedRow);
    QFETCH(bool, changed);
    TComboFixture f;
    RefreshContextCombo(f.Contexts, &f.Combo, allContexts);
    f.Combo.setCurrentIndex(startRow);
    QSignalSpy spy(&f.Combo, &QComboBox::currentIndexChanged);
    // The last argument is 1 when the All contexts row leads and 0 otherwise.
    QCOMPARE(QuickSelectContextInCombo(f.Contexts, &f.Combo, key, allContexts ? 1 : 0), changed);
    QCOMPARE(f.Combo.currentIndex(), expectedRow);
    // The row moves without currentIndexChanged.
    QCOMPARE(spy.count(), 0);
}

void TestContextCombo::quickSelectStepsThroughAndStops() {
    TComboFixture f;
    // Rows with the leading row: All contexts 0, Anywhere 1, Hobby 2, Home 3, Office 4, hall 5,
    // Hut 6.
    Add(f.Contexts, QStringLiteral("hall")); // lower case: never reached by H
    Add(f.Contexts, QStringLiteral("Hut"));
    RefreshContextCombo(f.Contexts, &f.Combo, true);
    QList<int> rows;
    for (int press = 0; press < 5; ++press) {
        QuickSelectContextInCombo(f.Contexts, &f.Combo, Qt::Key_H, 1);
        rows << f.Combo.currentIndex();
    }
    // H goes 0 to 2 to 3, skips hall at 5 to reach Hut at 6, then stays at 6 as no later row
    // matches.
    QCOMPARE(rows, (QList<int>{2, 3, 6, 6, 6}));
}

void TestContextCombo::settingsRowsStartEmpty() {
    TCoreFixture f;
    TContexts contexts;
    TContextRows rows(&contexts);
    TOrvContext* a = contexts.AddContext();
    // A context added after the rows index was made has no bound items.
    QVERIFY(!rows.GetListItemContext(a) && !rows.GetListItemSubContext(a));
    // Row lookups: none for no row.
    QCOMPARE(rows.GetContext(nullptr), nullptr);
    QCOMPARE(rows.GetContextBySub(nullptr), nullptr);
}

void TestContextCombo::settingsRowsFollowRenames() {
    TComboFixture f;
    TContextRows rows(&f.Contexts);
    QTreeWidget list;
    QTreeWidget subList;
    auto* row = new QTreeWidgetItem(&list);
    auto* subRow = new QTreeWidgetItem(&subList);
    rows.SetListItemContext(f.Home, row);
    rows.SetListItemSubContext(f.Home, subRow);
    QCOMPARE(rows.GetListItemContext(f.Home), row);
    QCOMPARE(rows.GetListItemSubContext(f.Home), subRow);
    rows.UpdateListItems(f.Home);
    // UpdateListItems writes the name to column 0 and the image index to ContextRowImageIndexRole;
    // Home, ctPerson, gives 15.
    QCOMPARE(row->text(0), QStringLiteral("Home"));
    QCOMPARE(row->data(0, ContextRowImageIndexRole).toInt(), 15);
    f.Home->SetName(QStringLiteral("<Home & Co>")); // plain-text rows show it unescaped
    // A rename reaches every bound item at once, unescaped, since tree items show plain text.
    QCOMPARE(row->text(0), QStringLiteral("<Home & Co>"));
    QCOMPARE(subRow->text(0), QStringLiteral("<Home & Co>"));
    f.Home->SetType(ctPhone);
    // A type change is not written into the items until UpdateListItems is called.
    QCOMPARE(row->data(0, ContextRowImageIndexRole).toInt(), 15); // the caller refreshes
    rows.UpdateListItems(f.Home);
    QCOMPARE(subRow->data(0, ContextRowImageIndexRole).toInt(), 16);
    // Rows map back to their context.
    QCOMPARE(rows.GetContext(row), f.Home);
    QCOMPARE(rows.GetContextBySub(subRow), f.Home);
    // Main-list and sub-list items are looked up separately: each lookup ignores items bound the
    // other way.
    QCOMPARE(rows.GetContext(subRow), nullptr);
    QCOMPARE(rows.GetContextBySub(row), nullptr);
    // The Anywhere context follows a language switch in its rows too.
    auto* anyRow = new QTreeWidgetItem(&subList);
    rows.SetListItemSubContext(f.Contexts.GetContext(0), anyRow);
    Core->GetLngEngine()->SetActiveLanguage(lnCzech);
    f.Contexts.ApplyLanguage();
    // ApplyLanguage's rename of Anywhere reaches its bound items too.
    QCOMPARE(anyRow->text(0), QStringLiteral("Kdekoli"));
    QCOMPARE(anyRow->data(0, ContextRowImageIndexRole).toInt(), 12);
    rows.SetListItemContext(f.Home, nullptr);
    rows.SetListItemSubContext(f.Home, nullptr);
    f.Home->SetName(QStringLiteral("Home"));
    // Binding null unbinds, so the later rename leaves the old text in the item.
    QCOMPARE(row->text(0), QStringLiteral("<Home & Co>"));
}

void TestContextCombo::settingsRowsLeaveWithTheirContext() {
    TComboFixture f;
    QTreeWidget list;
    auto* homeRow = new QTreeWidgetItem(&list);
    auto* officeRow = new QTreeWidgetItem(&list);
    auto* anyRow = new QTreeWidgetItem(&list);
    {
        // Scoped so the rows index is destroyed before the last rename below.
        TContextRows rows(&f.Contexts);
        rows.SetListItemContext(f.Home, homeRow);
        rows.SetListItemSubContext(f.Office, officeRow);
        rows.SetListItemContext(f.Contexts.GetContext(0), anyRow);
        // A deleted context's row no longer leads to it.
        f.Contexts.DeleteContext(f.Home, nullptr, nullptr);
        // Deleting Home unbinds its item while Office's binding stays.
        QCOMPARE(rows.GetContext(homeRow), nullptr);
        QCOMPARE(rows.GetContextBySub(officeRow), f.Office);
        // Clearing the list lets go of every row, the Anywhere context's too.
        f.Contexts.ClearContexts();
        // ClearContexts drops every binding, Anywhere's included.
        QCOMPARE(rows.GetContextBySub(officeRow), nullptr);
        QCOMPARE(rows.GetContext(anyRow), nullptr);
        TOrvContext* fresh = f.Contexts.AddContext();
        QVERIFY(!rows.GetListItemContext(fresh) && !rows.GetListItemSubContext(fresh));
        fresh->SetName(QStringLiteral("Garden"));
        // Binding alone writes no text, and after the clear the rename of fresh reaches no item,
        // so anyRow stays empty.
        QCOMPARE(anyRow->text(0), QString());
        rows.SetListItemContext(fresh, homeRow);
        fresh->SetName(QStringLiteral("Shed"));
        // Rebinding an item to a new context makes that context's renames reach it.
        QCOMPARE(homeRow->text(0), QStringLiteral("Shed"));
    }
    // The rows index is gone: renames reach no row.
    f.Contexts.GetContext(1)->SetName(QStringLiteral("Barn"));
    QCOMPARE(homeRow->text(0), QStringLiteral("Shed"));
}

void TestContextCombo::settingsRowsOutliveTheirList() {
    TCoreFixture f;
    auto contexts = std::make_unique<TContexts>();
    TContextRows rows(contexts.get());
    QTreeWidget list;
    auto* row = new QTreeWidgetItem(&list);
    TOrvContext* a = contexts->AddContext();
    rows.SetListItemContext(a, row);
    QCOMPARE(rows.GetContext(row), a);
    contexts.reset();
    // Destroying the contexts list empties the rows index that outlives it, so lookups by item and
    // by context give null.
    QCOMPARE(rows.GetContext(row), nullptr);
    QCOMPARE(rows.GetListItemContext(a), nullptr);
}

ORV_TEST_CLASS(TestContextCombo)

#include "contextcombo_test.moc"
