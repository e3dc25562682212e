/*
 * Tests the languages engine and its string table. The built-in table pairs each key's Czech row
 * with its English row. GetString tries an exact key in the active language first, then a pass
 * that folds only A-Z. A key found by neither pass is returned unchanged and logged to the debug
 * memo. One core fixture serves the whole class and its memo is cleared before each test, so
 * MemoLines counts only what that test logged. Small hand-built TLocalStrings tables pin down
 * FindExact, FindFolded and what happens with duplicate registrations.
 */
#include "testmain.h"

#include "corefixture.h"
#include "i18n/languagesengine.h"
#include "platform/debuglog.h"

#include <QSet>
#include <QTest>
#include <memory>

// Lets TLanguage be a column type in the data functions and be read back with QFETCH.
Q_DECLARE_METATYPE(TLanguage)

namespace {

// The keys whose English text is not the key itself, with their English and Czech texts.
struct TDifferingRow {
    const char* Key;
    // The English text GetString returns for Key; it is listed here because it is not Key itself.
    const char* English;
    const char* Czech;
};

// Twelve rows. englishTextIsTheKeyExceptListedRows reads only their keys, to know which English
// texts may differ from their key, while rowsGivenInFull checks all three texts through GetString.
const TDifferingRow DifferingRows[] = {
    {"NewTask", "New task", "Nový úkol"},
    {"Deadline", "Due date", "Termín"},
    {"Recommendation: Task description start by verb.",
     "Recommendation: Task description start by verb", "Doporučení: Popis úkolu začněte slovesem"},
    {"ErrorSave", "Error during saving file", "Při ukládání do souboru došlo k chybě"},
    {"ErrorOpen", "Error during opening file", "Při otevírání souboru došlo k chybě"},
    {"ErrorLoad", "Error during loading file", "Při načítání souboru došlo k chybě"},
    {"ErrorGeneral", "General application error", "Obecná chyba aplikace"},
    {"NewContext", "New context", "Nový kontext"},
    {"IncludingAllSubitems1", "including all", "včetně všech"},
    {"IncludingAllSubitems2", "subitems", "podpoložek"},
    {"FileChangedReload",
     "The file %1 has been changed by another program. Reload it and discard the changes made "
     "in this window?",
     "Soubor %1 byl změněn jiným programem. Načíst jej znovu a zahodit změny provedené v tomto "
     "okně?"},
    {"FileChangedOverwrite",
     "The file %1 has been changed by another program. Overwrite it with the data of this "
     "window? The other program's changes will be lost.",
     "Soubor %1 byl změněn jiným programem. Přepsat jej daty z tohoto okna? Změny provedené "
     "jiným programem budou ztraceny."},
};

// The test data holds Czech text as UTF-8 literals; this turns them into QString so they compare
// with what the engine returns.
QString U(const char* Text) {
    return QString::fromUtf8(Text);
}

} // namespace

class TestLanguages : public QObject {
    Q_OBJECT

private:
    // A core whose debug log is bound to a memo: the engine logs missing keys through it.
    std::unique_ptr<OrvTest::TCoreFixture> Fixture;

    // The memo's lines, newest first, time stamps included.
    QStringList MemoLines() const {
        const QString text = Fixture->Memo.toPlainText();
        // Splitting an empty text would give one empty line, so an empty memo is returned as no
        // lines and counts as zero.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

private slots:
    // One fixture for all test functions; the engines each test builds log through its debug memo.
    void initTestCase() { Fixture = std::make_unique<OrvTest::TCoreFixture>(); }
    void cleanupTestCase() { Fixture.reset(); }
    // QTest calls init before each test function and each data row, so every row's memo check
    // starts from an empty memo.
    void init() { Fixture->Memo.clear(); }

    // Walks the table two rows at a time: row i is Czech and row i+1 English for one key. The 420
    // rows therefore give 210 keys, and the set fails the test on a key seen in an earlier pair.
    void tableHoldsEveryKeyOnceCzechThenEnglish() {
        const TLanguagesEngine engine;
        const TLocalStrings& strings = engine.GetLocalStrings();
        QCOMPARE(strings.Count(), 420);
        QSet<QString> keys;
        for (int i = 0; i < strings.Count(); i += 2) {
            const TLocalString& czech = strings.At(i);
            const TLocalString& english = strings.At(i + 1);
            QCOMPARE(czech.Language, lnCzech);
            QCOMPARE(english.Language, lnEnglish);
            QCOMPARE(english.Ident, czech.Ident);
            QVERIFY2(!keys.contains(czech.Ident), qPrintable(czech.Ident));
            keys.insert(czech.Ident);
            // Each key's own rows are the ones its exact lookup reaches.
            QCOMPARE(strings.FindExact(czech.Ident, lnCzech), i);
            QCOMPARE(strings.FindExact(czech.Ident, lnEnglish), i + 1);
        }
        QCOMPARE(keys.size(), 210);
        // Pair 0 is Outline, and pair 188 (rows 376 and 377) is General application error. That
        // key is distinct from ErrorGeneral, whose English text happens to be the same words.
        QCOMPARE(strings.At(0).Ident, QStringLiteral("Outline"));
        QCOMPARE(strings.At(1).Ident, QStringLiteral("Outline"));
        QCOMPARE(strings.At(376).Ident, QStringLiteral("General application error"));
        QCOMPARE(strings.At(377).Ident, QStringLiteral("General application error"));
    }

    void englishTextIsTheKeyExceptListedRows() {
        QSet<QString> differing;
        for (const TDifferingRow& row : DifferingRows)
            differing.insert(U(row.Key));
        const TLanguagesEngine engine;
        const TLocalStrings& strings = engine.GetLocalStrings();
        for (int i = 0; i < strings.Count(); i += 2) {
            const TLocalString& czech = strings.At(i);
            const TLocalString& english = strings.At(i + 1);
            // Every Czech text is non-empty, so a Czech lookup never yields an empty string for a
            // known key.
            QVERIFY2(!czech.Text.isEmpty(), qPrintable(czech.Ident));
            // Every row is translated: no Czech text repeats its English one.
            QVERIFY2(czech.Text != english.Text, qPrintable(czech.Ident));
            // Listed keys must have an English text that differs from the key. Every other key
            // must read as itself in English, so a new differing row fails here until it is added
            // to DifferingRows.
            if (differing.contains(english.Ident))
                QVERIFY2(english.Text != english.Ident, qPrintable(english.Ident));
            else
                QCOMPARE(english.Text, english.Ident);
        }
    }

    void rowsGivenInFull_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("czech");
        for (const TDifferingRow& row : DifferingRows)
            QTest::newRow(row.Key) << U(row.Key) << U(row.English) << U(row.Czech);
        // This key's English text equals ErrorGeneral's but is its own key, so it is not in
        // DifferingRows; the row checks that both keys resolve separately.
        QTest::newRow("General application error")
            << QStringLiteral("General application error")
            << QStringLiteral("General application error") << U("Obecná chyba aplikace");
    }

    void rowsGivenInFull() {
        QFETCH(QString, key);
        QFETCH(QString, english);
        QFETCH(QString, czech);
        TLanguagesEngine engine;
        // A fresh engine starts in Czech, so the first lookup is Czech before the switch to
        // English.
        QCOMPARE(engine.GetString(key), czech);
        engine.SetActiveLanguage(lnEnglish);
        QCOMPARE(engine.GetString(key), english);
        // All these keys exist, so neither lookup logs anything.
        QCOMPARE(MemoLines().size(), 0);
    }

    void getString_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<TLanguage>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Outline cs") << "Outline" << lnCzech << U("Přehled");
        QTest::newRow("Outline en") << "Outline" << lnEnglish << "Outline";
        QTest::newRow("To do cs") << "To do" << lnCzech << U("Udělat");
        QTest::newRow("To do en") << "To do" << lnEnglish << "To do";
        QTest::newRow("is available cs") << "is available" << lnCzech << U("je dostupná");
        QTest::newRow("is available en") << "is available" << lnEnglish << "is available";
        // Keys are exact: punctuation and trailing blanks belong to them.
        QTest::newRow("Saving file ... cs")
            << "Saving file ..." << lnCzech << U("Ukládání souboru ...");
        QTest::newRow("Save As... en") << "Save As..." << lnEnglish << "Save As...";
        QTest::newRow("Enter new item. en") << "Enter new item." << lnEnglish << "Enter new item.";
        // An exact match beats the folded pass for keys that differ only in their first letter.
        QTest::newRow("day cs") << "day" << lnCzech << "den";
        QTest::newRow("Day cs") << "Day" << lnCzech << "Den";
        QTest::newRow("week cs") << "week" << lnCzech << U("týden");
        QTest::newRow("Week cs") << "Week" << lnCzech << U("Týden");
        QTest::newRow("month cs") << "month" << lnCzech << U("měsíc");
        QTest::newRow("Month cs") << "Month" << lnCzech << U("Měsíc");
        // Second pass: only A-Z folded, earliest folded match wins.
        QTest::newRow("To Do cs") << "To Do" << lnCzech << U("Udělat");
        // The folded match returns the table's own text, To do, not the caller's spelling To Do.
        QTest::newRow("To Do en") << "To Do" << lnEnglish << "To do";
        QTest::newRow("DAY cs") << "DAY" << lnCzech << "den";
        QTest::newRow("WEEK cs") << "WEEK" << lnCzech << U("týden");
        QTest::newRow("mONTH cs") << "mONTH" << lnCzech << U("měsíc");
        QTest::newRow("OUTLINE en") << "OUTLINE" << lnEnglish << "Outline";
        // deadline is found only by folding to the key Deadline, and the result is that row's
        // English text Due date, not the key.
        QTest::newRow("deadline en") << "deadline" << lnEnglish << "Due date";
        QTest::newRow("newtask cs") << "newtask" << lnCzech << U("Nový úkol");
    }

    void getString() {
        QFETCH(QString, key);
        QFETCH(TLanguage, language);
        QFETCH(QString, expected);
        TLanguagesEngine engine;
        engine.SetActiveLanguage(language);
        QCOMPARE(engine.GetString(key), expected);
        // Folded matches are not logged as missing; only a key that neither pass finds is logged.
        QCOMPARE(MemoLines().size(), 0);
    }

    void missingKeyShowsItselfAndIsLogged_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<TLanguage>("language");
        QTest::addColumn<QString>("languageName");
        // Confirmation is absent in both languages, so the logged line names whichever language is
        // active.
        QTest::newRow("Confirmation cs") << "Confirmation" << lnCzech << "Czech";
        QTest::newRow("Confirmation en") << "Confirmation" << lnEnglish << "English";
        QTest::newRow("Note") << "Note" << lnEnglish << "English";
        QTest::newRow("for idea") << "for idea" << lnCzech << "Czech";
        QTest::newRow("Bad server response") << "Bad server response" << lnEnglish << "English";
        QTest::newRow("Communication error") << "Communication error" << lnCzech << "Czech";
        // The folded pass changes only letters, so a trailing blank keeps Outline from matching in
        // either pass.
        QTest::newRow("trailing blank") << "Outline " << lnEnglish << "English";
        QTest::newRow("other dots") << "Saving file..." << lnCzech << "Czech";
        QTest::newRow("empty key") << "" << lnEnglish << "English";
        // Folding touches only A-Z: an accented capital stays different.
        QTest::newRow("accented capital") << U("ÚKOL") << lnCzech << "Czech";
    }

    void missingKeyShowsItselfAndIsLogged() {
        QFETCH(QString, key);
        QFETCH(TLanguage, language);
        QFETCH(QString, languageName);
        TLanguagesEngine engine;
        engine.SetActiveLanguage(language);
        // The expected line is the time stamp the fixture's log writes, then the key in quotes and
        // the active language's English name.
        const QString line = QStringLiteral("15.3.2026 10:30:00 String \"") + key +
                             QStringLiteral("\" was not found for ") + languageName;
        QCOMPARE(engine.GetString(key), key);
        QCOMPARE(MemoLines(), QStringList{line});
        // A repeated miss logs again: nothing remembers keys already reported, so two calls leave
        // two identical lines.
        QCOMPARE(engine.GetString(key), key);
        QCOMPARE(MemoLines(), (QStringList{line, line}));
    }

    void missingKeyWithoutTraceIsNotLogged() {
        // With no current TDebug the engine has nowhere to log, yet it still returns the key.
        TDebug* debug = TDebug::GetCurrent();
        TDebug::SetCurrent(nullptr);
        const TLanguagesEngine engine;
        const QString result = engine.GetString(QStringLiteral("Confirmation"));
        // The debug log is restored before the checks, because a failed QCOMPARE returns from this
        // function and would leave the shared fixture without its debug log.
        TDebug::SetCurrent(debug);
        QCOMPARE(result, QStringLiteral("Confirmation"));
        QCOMPARE(MemoLines().size(), 0);
    }

    void coreEngineStartsCzech() {
        // The engine that the global Core owns, as opposed to the fresh engines the other tests
        // build.
        const TLanguagesEngine* engine = Core->GetLngEngine();
        QVERIFY(engine);
        QCOMPARE(engine->GetActiveLanguage(), lnCzech);
        // The core's engine holds the same 420-row table as a fresh engine, and LngStr resolves
        // through it in Czech.
        QCOMPARE(engine->GetLocalStrings().Count(), 420);
        QCOMPARE(Core->LngStr(QStringLiteral("Outline")), U("Přehled"));
    }

    void activeLanguage_data() {
        QTest::addColumn<TLanguage>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("domainSuffix");
        QTest::newRow("Czech") << lnCzech << "Czech"
                               << "cz";
        QTest::newRow("English") << lnEnglish << "English"
                                 << "com";
    }

    void activeLanguage() {
        QFETCH(TLanguage, language);
        QFETCH(QString, name);
        QFETCH(QString, domainSuffix);
        TLanguagesEngine engine;
        // Every engine starts in Czech before any SetActiveLanguage call.
        QCOMPARE(engine.GetActiveLanguage(), lnCzech);
        engine.SetActiveLanguage(language);
        QCOMPARE(engine.GetActiveLanguage(), language);
        QCOMPARE(engine.GetActiveLanguageStr(), name);
        // Each language has a name and a domain suffix, cz for Czech and com for English.
        QCOMPARE(engine.GetActiveLanguageDomainSuffix(), domainSuffix);
    }

    void foldAsciiCase_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("ascii") << "To Do AZ az 09"
                               << "to do az az 09";
        QTest::newRow("accented capitals") << U("ÚKOL Čas Ýz") << U("Úkol Čas Ýz");
        // Full Unicode case mapping lowers the Kelvin sign to k, but it is not in A-Z, so it
        // stays.
        QTest::newRow("Kelvin sign") << U("\u212Aey") << U("\u212Aey");
        QTest::newRow("dotted I") << U("\u0130D") << U("\u0130d");
        QTest::newRow("empty") << ""
                               << "";
    }

    void foldAsciiCase() {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(FoldAsciiCase(text), folded);
    }

    void foldedLookup_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("exact");
        QTest::addColumn<int>("folded");
        QTest::newRow("same") << U("Čas") << 0 << 0;
        // ČAS fails the exact pass, but folding turns AS into as and leaves Č alone, which finds
        // row 0. čas and čAS differ in Č vs č, which folding never touches, so both passes fail.
        QTest::newRow("ascii case differs") << U("ČAS") << -1 << 0;
        QTest::newRow("accented case differs") << U("čas") << -1 << -1;
        QTest::newRow("both differ") << U("čAS") << -1 << -1;
    }

    void foldedLookup() {
        QFETCH(QString, key);
        QFETCH(int, exact);
        QFETCH(int, folded);
        TLocalStrings strings;
        strings.RegisterString(U("Čas"), lnCzech, QStringLiteral("time"));
        QCOMPARE(strings.FindExact(key, lnCzech), exact);
        QCOMPARE(strings.FindFolded(key, lnCzech), folded);
        // The key is registered only for Czech, so neither pass finds it under English.
        QCOMPARE(strings.FindExact(key, lnEnglish), -1);
        QCOMPARE(strings.FindFolded(key, lnEnglish), -1);
    }

    // Duplicates are all stored, but both lookups return the earliest row that matches.
    void firstRegistrationWins() {
        TLocalStrings strings;
        strings.RegisterString(QStringLiteral("Key"), lnEnglish, QStringLiteral("first"));
        strings.RegisterString(QStringLiteral("KEY"), lnEnglish, QStringLiteral("upper"));
        strings.RegisterString(QStringLiteral("Key"), lnEnglish, QStringLiteral("second"));
        strings.RegisterString(QStringLiteral("Key"), lnCzech, QStringLiteral("czech"));
        QCOMPARE(strings.Count(), 4);
        // The second Key row stays in the table at index 2, yet no lookup ever returns it.
        QCOMPARE(strings.At(2).Text, QStringLiteral("second"));
        QCOMPARE(strings.FindExact(QStringLiteral("Key"), lnEnglish), 0);
        QCOMPARE(strings.FindExact(QStringLiteral("KEY"), lnEnglish), 1);
        QCOMPARE(strings.FindFolded(QStringLiteral("kEy"), lnEnglish), 0);
        // FindFolded returns row 0 even for KEY, whose exact row is 1. It takes the earliest
        // folded match and does not prefer an exact one, so only GetString's exact pass puts exact
        // rows first.
        QCOMPARE(strings.FindFolded(QStringLiteral("KEY"), lnEnglish), 0);
        QCOMPARE(strings.FindExact(QStringLiteral("Key"), lnCzech), 3);
        QCOMPARE(strings.FindFolded(QStringLiteral("key"), lnCzech), 3);
    }
};

ORV_TEST_CLASS(TestLanguages)
#include "languages_test.moc"
