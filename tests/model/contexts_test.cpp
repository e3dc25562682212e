/*
 * Covers the context list TContexts, the context values in TOrvContext, the parent and child
 * relations in TSubContexts, and the quick-select helpers for jumping to a context by a typed
 * letter. A TContexts keeps the Anywhere context at index 0; AddContext appends, and
 * UpdatePosition moves a named context to its sorted place. Lookups work by ID, ID text, index and
 * combo HTML, and DeleteContext moves a context's items to a replacement and drops its relations.
 * A TSubContexts is built on a TContexts and keeps ordered parent and child pairs, which may have
 * null ends. Either list can be destroyed first. The quick-select tests feed key codes and row
 * name lists to free functions and compare the chosen row.
 */
#include "corefixture.h"
#include "testmain.h"

#include "i18n/languagesengine.h"
#include "model/contextletter.h"
#include "model/contexts.h"
#include "model/subcontexts.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/errors.h"

#include <QTest>

using namespace OrvTest;

namespace {

// Appends contexts the way the data-file reader does: add, name, sorted placement.
void LoadNames(TContexts& Contexts, const QStringList& Names) {
    for (const QString& name : Names) {
        TOrvContext* c = Contexts.AddContext();
        c->SetName(name);
        // Placing happens after SetName because the sorted position depends on the name.
        Contexts.UpdatePosition(c);
    }
}

// The result includes the Anywhere context at index 0; callers drop it with mid(1) or removeFirst
// when comparing only their own names.
QStringList NamesOf(const TContexts& Contexts) {
    QStringList names;
    for (int i = 0; i < Contexts.Count(); ++i)
        names << Contexts.GetContext(i)->GetName();
    return names;
}

// Appends without UpdatePosition, so contexts stay in call order after the Anywhere context, and
// tests can rely on indexes 1, 2 and so on.
TOrvContext* Add(TContexts& Contexts, const QString& Name, TContextType Type = ctPlace) {
    TOrvContext* c = Contexts.AddContext();
    c->SetName(Name);
    c->SetType(Type);
    return c;
}

// A core in English, for the localised names.
struct TEnglishCore : TCoreFixture {
    // Sets English as the active language so the localised names of the Anywhere context and new
    // contexts compare against English strings.
    TEnglishCore() { Core->GetLngEngine()->SetActiveLanguage(lnEnglish); }
};

} // namespace

class TestContexts : public QObject {
    Q_OBJECT
private slots:
    void freshListHoldsAnywhereAlone();
    void newContextDefaults();
    void typeStrings_data();
    void typeStrings();
    void typeRoundTrip();
    void setIdFromText();
    void lookupByIdText_data();
    void lookupByIdText();
    void comboHtmlText_data();
    void comboHtmlText();
    void firstLetterOfName_data();
    void firstLetterOfName();
    void sortedPlacement_data();
    void sortedPlacement();
    void updatePositionOfPlacedContext();
    void updatePositionIgnoresAnywhereAndStrangers();
    void lookups();
    void lookupFollowsChangedId();
    void lookupByHtmlTextFindsEarlier();
    void isContextIncluded_data();
    void isContextIncluded();
    void applyLanguageRenamesAnywhereOnly();
    void clearContextsDropsTheirRelations();
    void listsMayGoInEitherOrder();
    void deleteContextMovesItsItems();
    void deleteContextDropsItsRelations();
    void deleteContextGuards_data();
    void deleteContextGuards();
};

// ClearContexts must drop the added context and leave exactly one entry: the Anywhere context with
// its fixed ID, the ctAnywhere type and its localised name.
void TestContexts::freshListHoldsAnywhereAlone() {
    TEnglishCore f;
    TContexts contexts;
    Add(contexts, QStringLiteral("Home"));
    contexts.ClearContexts();
    QCOMPARE(contexts.Count(), 1);
    const TOrvContext* a = contexts.GetContext(0);
    // The same fixed ID text that GetAnywhereID returns.
    QCOMPARE(a->GetIDStr(), QStringLiteral("{AC378A1A-C28D-4D18-8C75-43BE352DB025}"));
    QCOMPARE(a->GetType(), ctAnywhere);
    QCOMPARE(a->GetName(), QStringLiteral("Anywhere"));
    QCOMPARE(a->GetTypeStr(), QStringLiteral("Anywhere"));
    QCOMPARE(TContexts::GetAnywhereID(), a->GetIDStr());
    QCOMPARE(contexts.GetAnywhereContext(), a);
    // The core's list exists from the start with the Anywhere context in place.
    QVERIFY(Core->GetContexts());
    QCOMPARE(Core->GetContexts()->Count(), 1);
    QCOMPARE(Core->GetContexts()->GetContext(0)->GetType(), ctAnywhere);
    QVERIFY(Core->GetSubContexts());
    // The core's context list reports the core's relation list as its attached relations.
    QCOMPARE(Core->GetContexts()->GetRelations(), Core->GetSubContexts());
}

// A new context is named "New context" in the active language, is a place, has an empty parameter
// and gets a fresh non-null ID that differs from every other, including the Anywhere ID.
void TestContexts::newContextDefaults() {
    TEnglishCore f;
    TContexts contexts;
    TOrvContext* a = contexts.AddContext();
    TOrvContext* b = contexts.AddContext();
    // Three entries: the Anywhere context plus the two added ones, appended in call order.
    QCOMPARE(contexts.Count(), 3);
    QCOMPARE(contexts.GetContext(2), b);
    QCOMPARE(a->GetName(), QStringLiteral("New context"));
    QCOMPARE(a->GetType(), ctPlace);
    QVERIFY(a->GetParameter().isEmpty());
    QVERIFY(!a->GetID().isNull());
    QVERIFY(a->GetID() != b->GetID());
    QVERIFY(a->GetIDStr() != TContexts::GetAnywhereID());
    // The parameter is stored as given.
    a->SetParameter(QStringLiteral("not an <address>"));
    QCOMPARE(a->GetParameter(), QStringLiteral("not an <address>"));
}

// StrToContextType accepts only the four exact, case-sensitive names; any other text, including
// "Anywhere", padded or empty text, is expected to give ctPlace.
void TestContexts::typeStrings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::newRow("Person") << "Person" << int(ctPerson);
    QTest::newRow("Computer") << "Computer" << int(ctComputer);
    QTest::newRow("Phone") << "Phone" << int(ctPhone);
    QTest::newRow("Place") << "Place" << int(ctPlace);
    // Type text never yields the Anywhere type, so it can only come from the list itself.
    QTest::newRow("Anywhere never loads") << "Anywhere" << int(ctPlace);
    QTest::newRow("lower-case place") << "place" << int(ctPlace);
    QTest::newRow("lower-case person") << "person" << int(ctPlace);
    QTest::newRow("padded") << " Phone" << int(ctPlace);
    QTest::newRow("empty") << "" << int(ctPlace);
}

void TestContexts::typeStrings() {
    QFETCH(QString, text);
    QFETCH(int, type);
    QCOMPARE(int(StrToContextType(text)), type);
    // Starting from ctPhone shows that unknown text overwrites the type with ctPlace instead of
    // keeping the old one.
    TOrvContext c;
    c.SetType(ctPhone);
    c.SetType(text);
    QCOMPARE(int(c.GetType()), type);
}

// The enum runs ctPlace, ctPerson, ctComputer, ctPhone, ctAnywhere, so t indexes both tables. Each
// type's text converts back to the same type, except Anywhere, whose text maps to ctPlace and is
// skipped.
void TestContexts::typeRoundTrip() {
    const QStringList expected{"Place", "Person", "Computer", "Phone", "Anywhere"};
    // Expected icon indexes, listed in enum order.
    const QList<int> icons{13, 15, 14, 16, 12};
    for (int t = ctPlace; t <= ctAnywhere; ++t) {
        QCOMPARE(ContextTypeToStr(TContextType(t)), expected.at(t));
        TOrvContext c;
        c.SetType(TContextType(t));
        QCOMPARE(c.GetIconIndex(), icons.at(t));
        if (t != ctAnywhere)
            QCOMPARE(int(StrToContextType(c.GetTypeStr())), t);
    }
}

// SetID parses braced GUID text in either case and GetIDStr returns it in upper case. Text that is
// not a GUID, or lacks braces, throws EOrvError and leaves the previous ID untouched.
void TestContexts::setIdFromText() {
    TOrvContext c;
    c.SetID(QStringLiteral("{0a1b2c3d-4e5f-6789-abcd-ef0123456789}"));
    QCOMPARE(c.GetIDStr(), QStringLiteral("{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}"));
    const TGUID before = c.GetID();
    QVERIFY_THROWS_EXCEPTION(EOrvError, c.SetID(QStringLiteral("not a guid")));
    QVERIFY_THROWS_EXCEPTION(EOrvError,
                             c.SetID(QStringLiteral("0A1B2C3D-4E5F-6789-ABCD-EF0123456789")));
    QCOMPARE(c.GetID(), before);
}

// Lookup by ID text needs the braced form, ignores the case of hex digits, and returns null for
// unknown or unparsable text.
void TestContexts::lookupByIdText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::newRow("registry form") << "{11111111-2222-3333-4444-555555555555}" << true;
    QTest::newRow("lower-case digits") << "{aaaaaaaa-2222-3333-4444-555555555555}" << true;
    QTest::newRow("no braces") << "11111111-2222-3333-4444-555555555555" << false;
    QTest::newRow("garbage") << "Home" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("unknown GUID") << "{99999999-2222-3333-4444-555555555555}" << false;
}

void TestContexts::lookupByIdText() {
    QFETCH(QString, text);
    QFETCH(bool, found);
    TContexts contexts;
    Add(contexts, QStringLiteral("One"))
        ->SetID(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    Add(contexts, QStringLiteral("Two"))
        ->SetID(QStringLiteral("{AAAAAAAA-2222-3333-4444-555555555555}"));
    TOrvContext* c = contexts.GetContext(text);
    QCOMPARE(c != nullptr, found);
    if (c)
        QCOMPARE(c->GetIDStr().toUpper(), text.toUpper());
    // The Anywhere ID text resolves to the entry at index 0.
    QCOMPARE(contexts.GetContext(TContexts::GetAnywhereID()), contexts.GetContext(0));
}

// The combo text is an image tag for the type's icon index, a space, and the name with HTML markup
// characters escaped; an empty name still keeps the tag and the space.
void TestContexts::comboHtmlText_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("html");
    QTest::newRow("person") << int(ctPerson) << "Jane"
                            << "<img src=\"idx:15\" align=\"middle\"> Jane";
    QTest::newRow("place") << int(ctPlace) << "Home"
                           << "<img src=\"idx:13\" align=\"middle\"> Home";
    QTest::newRow("computer") << int(ctComputer) << "PC"
                              << "<img src=\"idx:14\" align=\"middle\"> PC";
    QTest::newRow("phone") << int(ctPhone) << "Mobil"
                           << "<img src=\"idx:16\" align=\"middle\"> Mobil";
    QTest::newRow("empty name") << int(ctPlace) << ""
                                << "<img src=\"idx:13\" align=\"middle\"> ";
    QTest::newRow("accents kept") << int(ctPlace) << "Kuchyň"
                                  << "<img src=\"idx:13\" align=\"middle\"> Kuchyň";
    // Markup characters of the name are escaped, so the name shows as typed.
    QTest::newRow("angle brackets") << int(ctPlace) << "<b>Boss</b>"
                                    << "<img src=\"idx:13\" align=\"middle\"> "
                                       "&lt;b&gt;Boss&lt;/b&gt;";
    QTest::newRow("ampersand and quotes") << int(ctPerson) << "Tom & \"Jerry\""
                                          << "<img src=\"idx:15\" align=\"middle\"> "
                                             "Tom &amp; &quot;Jerry&quot;";
    // The ampersand of an entity is escaped too, so the entity shows as literal text rather than a
    // space.
    QTest::newRow("entity stays text") << int(ctPlace) << "a&nbsp;b"
                                       << "<img src=\"idx:13\" align=\"middle\"> a&amp;nbsp;b";
}

void TestContexts::comboHtmlText() {
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, html);
    TOrvContext c;
    c.SetType(TContextType(type));
    c.SetName(name);
    QCOMPARE(c.GetComboHtmlText(), html);
}

// FirstLetterOfName skips leading spaces and at signs only and returns the next character with its
// case kept, or an empty string when nothing is left.
void TestContexts::firstLetterOfName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("letter");
    QTest::newRow("plain") << "Home"
                           << "H";
    QTest::newRow("case kept") << "home"
                               << "h";
    QTest::newRow("space and at skipped") << " @bob"
                                          << "b";
    QTest::newRow("only at and spaces") << "@ @ "
                                        << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("accented") << "Čeněk"
                              << "Č";
    QTest::newRow("digit") << "2nd floor"
                           << "2";
    // Only the space is skipped; a tab counts as the letter.
    QTest::newRow("tab is not skipped") << "\tX"
                                        << "\t";
    QTest::newRow("other punctuation counts") << "#work"
                                              << "#";
    // A character outside the basic plane is returned whole, as both of its UTF-16 units.
    QTest::newRow("outside the basic plane") << "@\U0001F600x"
                                             << "\U0001F600";
}

void TestContexts::firstLetterOfName() {
    QFETCH(QString, name);
    QFETCH(QString, letter);
    QCOMPARE(FirstLetterOfName(name), letter);
    TOrvContext c;
    c.SetName(name);
    QCOMPARE(c.GetFirstLetterOfName(), letter);
}

// UpdatePosition sorts by name without regard to case, following the Czech collation of the test
// locale. The Anywhere context stays first whatever its name, and names that compare equal keep
// the order in which they were placed.
void TestContexts::sortedPlacement_data() {
    QTest::addColumn<QStringList>("fileOrder");
    QTest::addColumn<QStringList>("listOrder");
    QTest::newRow("case ignored") << QStringList{"zeta", "Alpha", "beta"}
                                  << QStringList{"Alpha", "beta", "zeta"};
    QTest::newRow("never before Anywhere")
        << QStringList{"Office", "Aardvark"} << QStringList{"Aardvark", "Office"};
    // "A" and "Auto" sort before the name "Anywhere", yet they still land after index 0.
    QTest::newRow("sorts before the localised Anywhere name")
        << QStringList{"Zahrada", "Auto", "A"} << QStringList{"A", "Auto", "Zahrada"};
    // In Czech collation "ch" is a letter of its own between h and i, so Chata follows Hana and
    // precedes Ivan.
    QTest::newRow("Czech ch after h") << QStringList{"Chata", "Ivan", "Hana", "Cyril"}
                                      << QStringList{"Cyril", "Hana", "Chata", "Ivan"};
    QTest::newRow("Czech caron letters")
        << QStringList{"Šimon", "Tomáš", "Sára", "Čeněk", "Cyril", "Dana"}
        << QStringList{"Cyril", "Čeněk", "Dana", "Sára", "Šimon", "Tomáš"};
    QTest::newRow("acute accents sort with their letter")
        << QStringList{"Ústí", "Eva", "Zbyněk", "Éra", "Ema"}
        << QStringList{"Ema", "Éra", "Eva", "Ústí", "Zbyněk"};
    // The three spellings of home compare equal, so only their file order decides.
    QTest::newRow("equal but for case keep file order")
        << QStringList{"home", "HOME", "Attic", "Home"}
        << QStringList{"Attic", "home", "HOME", "Home"};
    QTest::newRow("single") << QStringList{"Office"} << QStringList{"Office"};
    QTest::newRow("already sorted") << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"};
    QTest::newRow("reversed") << QStringList{"c", "b", "a"} << QStringList{"a", "b", "c"};
}

void TestContexts::sortedPlacement() {
    QFETCH(QStringList, fileOrder);
    QFETCH(QStringList, listOrder);
    TEnglishCore f; // the test locale is Czech (cs_CZ)
    TContexts contexts;
    LoadNames(contexts, fileOrder);
    QStringList names = NamesOf(contexts);
    // Index 0 is expected to stay the Anywhere context after every placement.
    QCOMPARE(contexts.GetContext(0)->GetType(), ctAnywhere);
    names.removeFirst();
    QCOMPARE(names, listOrder);
    // Positions and the ID index agree after the moves.
    for (int i = 0; i < contexts.Count(); ++i) {
        TOrvContext* c = contexts.GetContext(i);
        QCOMPARE(contexts.GetIndex(c), i);
        QCOMPARE(contexts.GetContext(c->GetID()), c);
    }
}

// Renaming alone leaves a context where it is; only UpdatePosition moves it. Bravo renamed Golf
// moves from index 1 to the end (Delta, Foxtrot, Golf). Foxtrot renamed Echo stays at index 2.
// Golf renamed Alfa moves from index 3 to index 1.
void TestContexts::updatePositionOfPlacedContext() {
    TEnglishCore f;
    TContexts contexts;
    LoadNames(contexts, {"Bravo", "Delta", "Foxtrot"});
    // A renamed context keeps its place until it is placed again.
    TOrvContext* bravo = contexts.GetContext(1);
    bravo->SetName(QStringLiteral("Golf"));
    QCOMPARE(contexts.GetIndex(bravo), 1);
    contexts.UpdatePosition(bravo);
    QCOMPARE(NamesOf(contexts).mid(1), (QStringList{"Delta", "Foxtrot", "Golf"}));
    TOrvContext* foxtrot = contexts.GetContext(2);
    foxtrot->SetName(QStringLiteral("Echo"));
    contexts.UpdatePosition(foxtrot);
    QCOMPARE(NamesOf(contexts).mid(1), (QStringList{"Delta", "Echo", "Golf"}));
    TOrvContext* golf = contexts.GetContext(3);
    golf->SetName(QStringLiteral("Alfa"));
    contexts.UpdatePosition(golf);
    QCOMPARE(NamesOf(contexts).mid(1), (QStringList{"Alfa", "Delta", "Echo"}));
    QCOMPARE(contexts.GetIndex(golf), 1);
}

// UpdatePosition leaves the list unchanged for the Anywhere context, for a context of another list
// and for null, and GetIndex reports -1 for the last two.
void TestContexts::updatePositionIgnoresAnywhereAndStrangers() {
    TEnglishCore f;
    TContexts contexts;
    LoadNames(contexts, {"Aa", "Bb"});
    TOrvContext* anywhere = contexts.GetContext(0);
    contexts.UpdatePosition(anywhere);
    QCOMPARE(contexts.GetContext(0), anywhere);
    TContexts other;
    TOrvContext* stranger = other.AddContext();
    contexts.UpdatePosition(stranger);
    contexts.UpdatePosition(nullptr);
    QCOMPARE(NamesOf(contexts), (QStringList{"Anywhere", "Aa", "Bb"}));
    QCOMPARE(contexts.GetIndex(stranger), -1);
    QCOMPARE(contexts.GetIndex(nullptr), -1);
}

// Index 0 holds the Anywhere context, so the two added contexts sit at 1 and 2. Out-of-range
// indexes, an unknown GUID and the null GUID all give null.
void TestContexts::lookups() {
    TContexts contexts;
    TOrvContext* home = Add(contexts, QStringLiteral("Home"));
    TOrvContext* office = Add(contexts, QStringLiteral("Office"));
    QCOMPARE(contexts.GetContext(home->GetID()), home);
    QCOMPARE(contexts.GetContext(office->GetIDStr()), office);
    QCOMPARE(contexts.GetContext(NewGUID()), nullptr);
    QCOMPARE(contexts.GetContext(TGUID()), nullptr);
    QCOMPARE(contexts.GetContext(1), home);
    QCOMPARE(contexts.GetContext(2), office);
    QCOMPARE(contexts.GetContext(-1), nullptr);
    QCOMPARE(contexts.GetContext(3), nullptr);
    QCOMPARE(contexts.GetIndex(office), 2);
    // Two contexts with one ID (a hand-edited file): the first wins.
    office->SetID(home->GetID());
    QCOMPARE(contexts.GetContext(home->GetID()), home);
}

// The lookup by ID follows a later SetID: once the ID changes the old value no longer finds the
// context and the new text does.
void TestContexts::lookupFollowsChangedId() {
    TContexts contexts;
    TOrvContext* c = Add(contexts, QStringLiteral("Home"));
    const TGUID oldId = c->GetID();
    QCOMPARE(contexts.GetContext(oldId), c); // index built
    c->SetID(QStringLiteral("{12345678-1234-1234-1234-123456789ABC}"));
    QCOMPARE(contexts.GetContext(oldId), nullptr);
    QCOMPARE(contexts.GetContext(QStringLiteral("{12345678-1234-1234-1234-123456789ABC}")), c);
}

// GetContextByHtmlText returns the first context whose combo text matches. Two persons named Jane
// give the first one, while the place named Jane differs by icon and is found itself. Bare name
// text without the image tag matches nothing.
void TestContexts::lookupByHtmlTextFindsEarlier() {
    TContexts contexts;
    TOrvContext* first = Add(contexts, QStringLiteral("Jane"), ctPerson);
    TOrvContext* second = Add(contexts, QStringLiteral("Jane"), ctPerson);
    TOrvContext* place = Add(contexts, QStringLiteral("Jane"), ctPlace);
    QCOMPARE(contexts.GetContextByHtmlText(second->GetComboHtmlText()), first);
    QCOMPARE(contexts.GetContextByHtmlText(place->GetComboHtmlText()), place);
    QCOMPARE(contexts.GetContextByHtmlText(QStringLiteral("Jane")), nullptr);
    // Names that differ only in markup characters map to their own contexts.
    TOrvContext* lt = Add(contexts, QStringLiteral("a<b"));
    TOrvContext* entity = Add(contexts, QStringLiteral("a&lt;b"));
    QCOMPARE(contexts.GetContextByHtmlText(lt->GetComboHtmlText()), lt);
    QCOMPARE(contexts.GetContextByHtmlText(entity->GetComboHtmlText()), entity);
    // The escaping keeps the two combo texts distinct, since "a<b" becomes an escaped entity and
    // "a&lt;b" has its ampersand escaped.
    QVERIFY(lt->GetComboHtmlText() != entity->GetComboHtmlText());
}

// A context is included when it is the chosen one, or, with withSub, when the chosen one is its
// direct parent. Only one level counts, so Shed, a grandchild of Home, is not included. The
// relation Garden > Home makes Home a child of Garden, and a null choice includes nothing.
void TestContexts::isContextIncluded_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("withSub");
    QTest::addColumn<bool>("included");
    // Relations: Home > Garden > Shed, Garden > Home (a cycle), Office alone.
    QTest::newRow("itself") << "Home"
                            << "Home" << false << true;
    QTest::newRow("itself with sub") << "Home"
                                     << "Home" << true << true;
    QTest::newRow("direct child") << "Garden"
                                  << "Home" << true << true;
    QTest::newRow("direct child without sub") << "Garden"
                                              << "Home" << false << false;
    QTest::newRow("grandchild") << "Shed"
                                << "Home" << true << false;
    QTest::newRow("parent is not a child") << "Home"
                                           << "Shed" << true << false;
    QTest::newRow("cycle one level") << "Home"
                                     << "Garden" << true << true;
    QTest::newRow("unrelated") << "Office"
                               << "Home" << true << false;
    QTest::newRow("none chosen") << "Home"
                                 << "" << true << false;
}

void TestContexts::isContextIncluded() {
    QFETCH(QString, item);
    QFETCH(QString, chosen);
    QFETCH(bool, withSub);
    QFETCH(bool, included);
    TContexts contexts;
    TSubContexts relations(&contexts);
    QHash<QString, TOrvContext*> c;
    for (const char* n : {"Home", "Garden", "Shed", "Office"})
        c.insert(QString::fromLatin1(n), Add(contexts, QString::fromLatin1(n)));
    relations.AddRelation(c["Home"], c["Garden"]);
    relations.AddRelation(c["Garden"], c["Shed"]);
    relations.AddRelation(c["Garden"], c["Home"]);
    // The empty name of the none chosen row is not in the map and yields null.
    const TOrvContext* chosenContext = c.value(chosen, nullptr);
    // The test expects the same answer from the default argument as from passing this relation
    // list.
    QCOMPARE(c[item]->IsContextIncluded(chosenContext, withSub), included);
    QCOMPARE(c[item]->IsContextIncluded(chosenContext, withSub, &relations), included);
    // Without relations only the context itself counts.
    QCOMPARE(c[item]->IsContextIncluded(chosenContext, withSub, nullptr), chosenContext == c[item]);
}

// ApplyLanguage renames the Anywhere context found by its type, not by its name, so a user's own
// context named "Anywhere" keeps its name. AddContext and ClearContexts use the active language
// too.
void TestContexts::applyLanguageRenamesAnywhereOnly() {
    TEnglishCore f;
    TContexts contexts;
    TOrvContext* named = Add(contexts, QStringLiteral("Anywhere")); // the user's own place
    QCOMPARE(contexts.GetContext(0)->GetName(), QStringLiteral("Anywhere"));
    Core->GetLngEngine()->SetActiveLanguage(lnCzech);
    contexts.ApplyLanguage();
    QCOMPARE(contexts.GetContext(0)->GetName(), QStringLiteral("Kdekoli"));
    QCOMPARE(named->GetName(), QStringLiteral("Anywhere"));
    QCOMPARE(contexts.AddContext()->GetName(), QStringLiteral("Nový kontext"));
    Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
    contexts.ApplyLanguage();
    QCOMPARE(contexts.GetContext(0)->GetName(), QStringLiteral("Anywhere"));
    // ClearContexts names the Anywhere context in the current language.
    Core->GetLngEngine()->SetActiveLanguage(lnCzech);
    contexts.ClearContexts();
    QCOMPARE(contexts.GetContext(0)->GetName(), QStringLiteral("Kdekoli"));
}

// ClearContexts is expected to drop every relation that has a cleared context at either end,
// including the Anywhere context at index 0 and a pair with one null end. A relation with no
// context at all stays, as the count of 1 at the end shows.
void TestContexts::clearContextsDropsTheirRelations() {
    TContexts contexts;
    TSubContexts relations(&contexts);
    TOrvContext* home = Add(contexts, QStringLiteral("Home"));
    TOrvContext* garden = Add(contexts, QStringLiteral("Garden"));
    relations.AddRelation(home, garden);
    relations.AddRelation(contexts.GetContext(0), home);
    relations.AddRelation(home, nullptr); // an unresolved end from a file
    contexts.ClearContexts();
    // Only the relation that names no freed context is left.
    QCOMPARE(relations.Count(), 0);
    TOrvContext* again = Add(contexts, QStringLiteral("Home"));
    // A new context with the old name is a new object, so no earlier relation applies to it.
    QVERIFY(!relations.GetRelation(again, nullptr));
    relations.AddRelation(nullptr, nullptr);
    contexts.ClearContexts();
    QCOMPARE(relations.Count(), 1);
}

// In the first block the context list goes first; the relation list then still clears and is
// destroyed. In the second block the relation list goes first; the context list reports null
// relations and DeleteContext still works without one.
void TestContexts::listsMayGoInEitherOrder() {
    {
        auto contexts = std::make_unique<TContexts>();
        auto relations = std::make_unique<TSubContexts>(contexts.get());
        relations->AddRelation(Add(*contexts, QStringLiteral("a")), contexts->GetContext(0));
        contexts.reset(); // relations first lose their list ...
        relations->Clear();
        relations.reset(); // ... and then go without touching it
    }
    {
        auto contexts = std::make_unique<TContexts>();
        auto relations = std::make_unique<TSubContexts>(contexts.get());
        relations.reset();
        QCOMPARE(contexts->GetRelations(), nullptr);
        // Deleting works without a relation list.
        TOrvContext* c = Add(*contexts, QStringLiteral("a"));
        // With null for both other arguments the context is still removed, leaving only the
        // Anywhere context.
        contexts->DeleteContext(c, nullptr, nullptr);
        QCOMPARE(contexts->Count(), 1);
    }
}

// Deleting Home with Garden as replacement moves both of Home's items, including b nested under a,
// to Garden. Items in other contexts keep theirs, and the root, never given a context, reads as
// the Anywhere ID. The contexts after Home each move down one index.
void TestContexts::deleteContextMovesItsItems() {
    TEnglishCore f;
    TContexts& contexts = *Core->GetContexts();
    TTasks& tasks = *Core->GetTasks();
    TOrvContext* home = Add(contexts, QStringLiteral("Home"));
    TOrvContext* office = Add(contexts, QStringLiteral("Office"));
    TOrvContext* garden = Add(contexts, QStringLiteral("Garden"));
    const TGUID homeID = home->GetID();
    const TGUID officeID = office->GetID();
    const TGUID gardenID = garden->GetID();
    // A null parent makes this a top-level task of the core's task list, which DeleteContext
    // reaches through the document.
    TTask* root = tasks.AddTask(nullptr);
    TTask* a = tasks.AddTask(root);
    TTask* b = tasks.AddTask(a);
    TTask* c = tasks.AddTask(root);
    TTask* d = tasks.AddTask(root);
    a->SetContextID(homeID);
    b->SetContextID(homeID);
    c->SetContextID(officeID);
    d->SetContextID(TGUID(AnywhereIDStr));
    contexts.DeleteContext(home, garden); // through the document's item list
    QCOMPARE(a->GetContextID(), gardenID);
    QCOMPARE(b->GetContextID(), gardenID);
    QCOMPARE(c->GetContextID(), officeID);
    QCOMPARE(d->GetContextID(), TGUID(AnywhereIDStr));
    QCOMPARE(root->GetContextID(), TGUID(AnywhereIDStr));
    QCOMPARE(contexts.Count(), 3);
    QCOMPARE(contexts.GetContext(homeID), nullptr);
    QCOMPARE(contexts.GetIndex(office), 1);
    QCOMPARE(contexts.GetIndex(garden), 2);
    QCOMPARE(contexts.GetContext(2), garden);
}

// Deleting Garden removes every pair with Garden at either end (Home>Garden, Garden>Shed,
// Anywhere>Garden), leaving Shed>Home and the null>Home pair. None of Garden's relations pass to
// Home, so neither Home>Shed nor Anywhere>Home appears.
void TestContexts::deleteContextDropsItsRelations() {
    TEnglishCore f;
    TContexts& contexts = *Core->GetContexts();
    TSubContexts& relations = *Core->GetSubContexts();
    TOrvContext* home = Add(contexts, QStringLiteral("Home"));
    TOrvContext* garden = Add(contexts, QStringLiteral("Garden"));
    TOrvContext* shed = Add(contexts, QStringLiteral("Shed"));
    relations.AddRelation(home, garden);
    relations.AddRelation(garden, shed);
    relations.AddRelation(shed, home);
    relations.AddRelation(contexts.GetContext(0), garden);
    relations.AddRelation(nullptr, home);
    contexts.DeleteContext(garden, home);
    QCOMPARE(relations.Count(), 2);
    for (int i = 0; i < relations.Count(); ++i) {
        QVERIFY(relations.At(i)->GetParent() != garden);
        QVERIFY(relations.At(i)->GetChild() != garden);
    }
    QVERIFY(relations.GetRelation(shed, home));
    QVERIFY(relations.GetRelation(nullptr, home));
    // The replacement gains no relations of the deleted context.
    QVERIFY(!relations.GetRelation(home, shed));
    QVERIFY(!home->IsContextIncluded(contexts.GetContext(0), true));
}

// Only a context of the core's own list other than the Anywhere context is deleted. A null
// replacement, the deleted context itself or a context of another list send its items to Anywhere.
// Deleting the Anywhere context, a foreign context or null leaves all three entries in place.
void TestContexts::deleteContextGuards_data() {
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("countAfter");
    QTest::addColumn<QString>("itemContextAfter"); // of the item that was in "deleted"
    QTest::newRow("usual") << "Home"
                           << "Office" << 2 << "Office";
    QTest::newRow("no replacement means Anywhere") << "Home"
                                                   << "" << 2 << "Anywhere";
    QTest::newRow("itself as replacement means Anywhere") << "Home"
                                                          << "Home" << 2 << "Anywhere";
    QTest::newRow("replacement from another list means Anywhere") << "Home"
                                                                  << "Stranger" << 2 << "Anywhere";
    QTest::newRow("the Anywhere context stays") << "Anywhere"
                                                << "Home" << 3 << "Anywhere";
    QTest::newRow("a context of another list stays") << "Stranger"
                                                     << "Home" << 3 << "Stranger";
    QTest::newRow("none to delete") << ""
                                    << "Home" << 3 << "";
}

void TestContexts::deleteContextGuards() {
    QFETCH(QString, deleted);
    QFETCH(QString, replacement);
    QFETCH(int, countAfter);
    QFETCH(QString, itemContextAfter);
    TEnglishCore f;
    TContexts& contexts = *Core->GetContexts();
    TContexts other;
    QHash<QString, TOrvContext*> c;
    c.insert(QStringLiteral("Anywhere"), contexts.GetContext(0));
    c.insert(QStringLiteral("Home"), Add(contexts, QStringLiteral("Home")));
    c.insert(QStringLiteral("Office"), Add(contexts, QStringLiteral("Office")));
    c.insert(QStringLiteral("Stranger"), Add(other, QStringLiteral("Stranger")));
    // Built before the delete, so an ID of a removed context still maps back to its name when the
    // item's context is read.
    QHash<TGUID, QString> nameOfID;
    for (auto it = c.cbegin(); it != c.cend(); ++it)
        nameOfID.insert(it.value()->GetID(), it.key());
    // The item is added to the core's task list so DeleteContext can move it.
    TTask* item = Core->GetTasks()->AddTask(nullptr);
    if (c.contains(deleted))
        item->SetContextID(c[deleted]->GetID());
    contexts.DeleteContext(c.value(deleted), c.value(replacement));
    QCOMPARE(contexts.Count(), countAfter);
    QCOMPARE(contexts.GetContext(0)->GetType(), ctAnywhere);
    // For the none to delete row the item was never given a context, so there is nothing to check.
    if (!deleted.isEmpty())
        QCOMPARE(nameOfID.value(item->GetContextID()), itemContextAfter);
}

ORV_TEST_CLASS(TestContexts)

class TestSubContexts : public QObject {
    Q_OBJECT
private slots:
    void addTwiceKeepsOne();
    void setRelation();
    void deleteRelationRemovesOnlyThatPair();
    void identityNotName();
    void removeRelationsOf();
};

// AddRelation ignores an exact duplicate pair, but the reverse direction is a separate pair.
void TestSubContexts::addTwiceKeepsOne() {
    TContexts contexts;
    TSubContexts relations(&contexts);
    TOrvContext* a = Add(contexts, QStringLiteral("a"));
    TOrvContext* b = Add(contexts, QStringLiteral("b"));
    relations.AddRelation(a, b);
    relations.AddRelation(a, b);
    QCOMPARE(relations.Count(), 1);
    QCOMPARE(relations.At(0)->GetParent(), a);
    QCOMPARE(relations.At(0)->GetChild(), b);
    QVERIFY(relations.GetRelation(a, b));
    QVERIFY(!relations.GetRelation(b, a)); // direction matters
    relations.AddRelation(b, a);
    QCOMPARE(relations.Count(), 2);
}

// SetRelation with true adds a missing pair and with false removes an existing one; either call on
// a pair already in that state changes nothing. A pair with a null end is kept, and repeating it
// still leaves one pair.
void TestSubContexts::setRelation() {
    TContexts contexts;
    TSubContexts relations(&contexts);
    TOrvContext* a = Add(contexts, QStringLiteral("a"));
    TOrvContext* b = Add(contexts, QStringLiteral("b"));
    relations.SetRelation(a, b, false); // missing: nothing happens
    QCOMPARE(relations.Count(), 0);
    relations.SetRelation(a, b, true);
    relations.SetRelation(a, b, true);
    QCOMPARE(relations.Count(), 1);
    relations.SetRelation(a, b, false);
    QCOMPARE(relations.Count(), 0);
    QVERIFY(!relations.GetRelation(a, b));
    // Unresolved ends from a file are kept as pairs of their own.
    relations.SetRelation(nullptr, b, true);
    relations.SetRelation(nullptr, b, true);
    QCOMPARE(relations.Count(), 1);
    QVERIFY(!relations.GetRelation(a, b));
    relations.Clear();
    QCOMPARE(relations.Count(), 0);
    QVERIFY(!relations.GetRelation(nullptr, b));
}

// DeleteRelation removes only the exact pair given and ignores a pair that is not there. The
// remaining pairs keep their order, and a re-added pair is appended at the end.
void TestSubContexts::deleteRelationRemovesOnlyThatPair() {
    TContexts contexts;
    TSubContexts relations(&contexts);
    TOrvContext* a = Add(contexts, QStringLiteral("a"));
    TOrvContext* b = Add(contexts, QStringLiteral("b"));
    TOrvContext* c = Add(contexts, QStringLiteral("c"));
    relations.AddRelation(a, b);
    relations.AddRelation(a, c);
    relations.AddRelation(c, b);
    relations.DeleteRelation(a, c);
    relations.DeleteRelation(b, a); // not there
    QCOMPARE(relations.Count(), 2);
    // The order of the rest is kept (the writer walks it).
    QCOMPARE(relations.At(0)->GetChild(), b);
    QCOMPARE(relations.At(1)->GetParent(), c);
    QVERIFY(!relations.GetRelation(a, c));
    relations.AddRelation(a, c);
    QCOMPARE(relations.At(2)->GetChild(), c);
}

// Relations match the context objects themselves: b shares a's name and ID but is not linked to p
// and is not included under it.
void TestSubContexts::identityNotName() {
    TContexts contexts;
    TSubContexts relations(&contexts);
    TOrvContext* a = Add(contexts, QStringLiteral("same"));
    TOrvContext* b = Add(contexts, QStringLiteral("same"));
    TOrvContext* p = Add(contexts, QStringLiteral("parent"));
    b->SetID(a->GetID());
    relations.AddRelation(p, a);
    QVERIFY(relations.GetRelation(p, a));
    QVERIFY(!relations.GetRelation(p, b));
    QVERIFY(a->IsContextIncluded(p, true));
    QVERIFY(!b->IsContextIncluded(p, true));
}

// RemoveRelationsOf(b) drops each pair with b at either end (a>b and b>c). Passing null removes
// nothing, so a>null stays, and a removed pair can be added again.
void TestSubContexts::removeRelationsOf() {
    TContexts contexts;
    TSubContexts relations(&contexts);
    TOrvContext* a = Add(contexts, QStringLiteral("a"));
    TOrvContext* b = Add(contexts, QStringLiteral("b"));
    TOrvContext* c = Add(contexts, QStringLiteral("c"));
    relations.AddRelation(a, b);
    relations.AddRelation(b, c);
    relations.AddRelation(c, a);
    relations.AddRelation(a, nullptr);
    relations.RemoveRelationsOf(b);
    QCOMPARE(relations.Count(), 2);
    QVERIFY(relations.GetRelation(c, a));
    QVERIFY(relations.GetRelation(a, nullptr));
    relations.RemoveRelationsOf(nullptr);
    QCOMPARE(relations.Count(), 2);
    // A removed pair can be added again.
    relations.AddRelation(a, b);
    QVERIFY(relations.GetRelation(a, b));
}

ORV_TEST_CLASS(TestSubContexts)

class TestContextQuickSelect : public QObject {
    Q_OBJECT
private slots:
    void keyText_data();
    void keyText();
    void selectRow_data();
    void selectRow();
    void stepsThroughAndStopsAtLast_data();
    void stepsThroughAndStopsAtLast();
};

// QuickSelectKeyText turns letter and digit keys into upper-case text, including accented letters
// and a lower-case character code. Space, the at sign, function and navigation keys and 0 give an
// empty string.
void TestContextQuickSelect::keyText_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << int(Qt::Key_H) << "H";
    QTest::newRow("Z") << int(Qt::Key_Z) << "Z";
    QTest::newRow("digit") << int(Qt::Key_7) << "7";
    QTest::newRow("accented letter") << int(Qt::Key_Eacute) << "É";
    QTest::newRow("lower-case code") << int('h') << "H";
    QTest::newRow("Czech caron") << int(0x010C) << "Č";
    QTest::newRow("space") << int(Qt::Key_Space) << "";
    QTest::newRow("at sign") << int(Qt::Key_At) << "";
    QTest::newRow("F1") << int(Qt::Key_F1) << "";
    QTest::newRow("escape") << int(Qt::Key_Escape) << "";
    QTest::newRow("down") << int(Qt::Key_Down) << "";
    QTest::newRow("none") << 0 << "";
}

void TestContextQuickSelect::keyText() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QCOMPARE(QuickSelectKeyText(key), text);
}

// Names are the row texts with the Anywhere context first; offset is the number of rows placed
// before them, and expected is the row chosen for the key.
void TestContextQuickSelect::selectRow_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected"); // -1: the selection stays
    const QStringList hho{"Anywhere", "Hobby", "Home", "Office"};
    // When the current name starts with the key, the choice moves to the next matching name after
    // it and stays put if there is none; otherwise it goes to the first matching name. From Hobby
    // at row 1, H gives Home at row 2. From Home no later H exists, so the selection stays. From
    // Office, H goes back to Hobby.
    QTest::newRow("from Hobby to Home") << hho << 0 << 1 << "H" << 2;
    QTest::newRow("Home stays") << hho << 0 << 2 << "H" << -1;
    QTest::newRow("from Anywhere to Hobby") << hho << 0 << 0 << "H" << 1;
    QTest::newRow("other letter from Home") << hho << 0 << 2 << "O" << 3;
    QTest::newRow("back to an earlier letter") << hho << 0 << 3 << "H" << 1;
    QTest::newRow("no match") << hho << 0 << 1 << "Z" << -1;
    // Matching is case-sensitive, so "hobby" has the letter h and never matches H.
    QTest::newRow("lower-case name never matches")
        << QStringList{"Anywhere", "hobby", "Home"} << 0 << 0 << "H" << 2;
    QTest::newRow("only lower-case names")
        << QStringList{"Anywhere", "hobby"} << 0 << 0 << "H" << -1;
    // Position 0 is never chosen, even when its name starts with the key.
    QTest::newRow("Anywhere itself skipped") << QStringList{"Home", "Hobby"} << 0 << -1 << "H" << 1;
    QTest::newRow("Anywhere in Czech shares the letter")
        << QStringList{"Kdekoli", "Kino", "Kuchyň"} << 0 << 0 << "K" << 1;
    // "@ @" has no first letter, while " @Bob" starts with B after the skipped space and at sign.
    QTest::newRow("name of blanks and at signs never reached")
        << QStringList{"Anywhere", "@ @", " @Bob"} << 0 << 0 << "B" << 2;
    QTest::newRow("digit") << QStringList{"Anywhere", "1st floor", "2nd floor"} << 0 << 1 << "2"
                           << 2;
    QTest::newRow("accented letter exact")
        << QStringList{"Anywhere", "Cyril", "Čeněk"} << 0 << 0 << "Č" << 2;
    QTest::newRow("no selection") << hho << 0 << -1 << "H" << 1;
    QTest::newRow("empty key") << hho << 0 << 0 << "" << -1;
    QTest::newRow("only Anywhere") << QStringList{"Anywhere"} << 0 << 0 << "A" << -1;
    // With the "All contexts" row first, position i is row i + 1 and row 0 has no context.
    QTest::newRow("All contexts selected") << hho << 1 << 0 << "H" << 2;
    QTest::newRow("All contexts, Hobby to Home") << hho << 1 << 2 << "H" << 3;
    QTest::newRow("All contexts, Home stays") << hho << 1 << 3 << "H" << -1;
    QTest::newRow("All contexts, Anywhere row") << hho << 1 << 1 << "O" << 4;
}

void TestContextQuickSelect::selectRow() {
    QFETCH(QStringList, names);
    QFETCH(int, offset);
    QFETCH(int, current);
    QFETCH(QString, key);
    QFETCH(int, expected);
    const std::optional<int> row = QuickSelectContextRow(names, current, key, offset);
    QCOMPARE(row.value_or(-1), expected);
}

void TestContextQuickSelect::stepsThroughAndStopsAtLast_data() {
    QTest::addColumn<int>("offset");
    QTest::newRow("details editor") << 0;
    QTest::newRow("To do view") << 1;
}

// Pressing H five times from row 0 over Garden, Hall, Hobby, Home and Office visits Hall, Hobby
// and Home. The choice then stays on Home because no later name starts with H. Every row is
// shifted by the offset.
void TestContextQuickSelect::stepsThroughAndStopsAtLast() {
    QFETCH(int, offset);
    const QStringList names{"Anywhere", "Garden", "Hall", "Hobby", "Home", "Office"};
    int row = 0; // Anywhere, or "All contexts" in the To do view
    QList<int> visited;
    for (int press = 0; press < 5; ++press) {
        const std::optional<int> next = QuickSelectContextRow(names, row, "H", offset);
        if (next)
            row = *next;
        visited << row;
    }
    QCOMPARE(visited, (QList<int>{2 + offset, 3 + offset, 4 + offset, 4 + offset, 4 + offset}));
}

ORV_TEST_CLASS(TestContextQuickSelect)

#include "contexts_test.moc"
