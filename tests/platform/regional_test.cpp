/*
 * Checks the regional date and text services: writing a date-time with a locale's formats and
 * reading it back, reading loosely typed date-time text, locale-aware comparison, and wall-clock
 * times inside a summer-time gap. Tests that install their own locale or formats through SetFixed
 * end with InstallFixedEnvironment, so the fixed environment that the other rows are parsed under
 * is in place again.
 */
#include "testenv.h"
#include "testmain.h"

#include "platform/regionalsettings.h"

#include <QTest>

namespace {
// The moment a text reads as, or an invalid one.
QDateTime parsed(const QString& Text) {
    QDate d;
    QTime t;
    // ParseDateTime fills the date and the time separately and reports success; on failure the
    // result is a default QDateTime, which equals the invalid value expected by the failure rows.
    return TRegionalSettings::ParseDateTime(Text, &d, &t) ? QDateTime(d, t) : QDateTime();
}
} // namespace

class TestRegionalSettings : public QObject {
    Q_OBJECT
private slots:
    void formatsReadBack_data();
    void formatsReadBack();
    void strToDateTime_data();
    void strToDateTime();
    void compareIsLocaleAware();
    void summerTimeGapKeptAsWritten();
    void namedMonthFormatReadsBack();
};

void TestRegionalSettings::formatsReadBack_data() {
    QTest::addColumn<QString>("localeName");
    QTest::newRow("cs_CZ") << "cs_CZ";
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("en_GB") << "en_GB";
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("C") << "C";
}

void TestRegionalSettings::formatsReadBack() {
    // Under the locale's own formats, every written date-time text reads back to the second.
    QFETCH(QString, localeName);
    TRegionalSettings::SetFixed(QLocale(localeName));
    const QString date = TRegionalSettings::ShortDateFormat();
    // A two-digit year would not read back to the same century, so every tested locale's short
    // date must carry yyyy.
    QVERIFY2(date.contains(QStringLiteral("yyyy")), qPrintable(date));
    // In a Qt format string t writes a time-zone name, so the long time format must not contain it
    // if the text is to hold only date and time fields.
    QVERIFY(!TRegionalSettings::LongTimeFormat().contains(QLatin1Char('t')));
    for (const QDateTime& m : {QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9)),
                               QDateTime(QDate(2031, 12, 31), QTime(0, 0, 0)),
                               QDateTime(QDate(1999, 1, 1), QTime(23, 59, 59))}) {
        const QString text = TRegionalSettings::DateTimeToStr(m);
        QCOMPARE(parsed(text), m);
    }
    // Puts the shared fixed environment back so this locale does not carry into later tests.
    OrvTest::InstallFixedEnvironment();
}

void TestRegionalSettings::strToDateTime_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    // m is 5 March 2009 14:07:09, and day is that date at midnight, which is what a text without a
    // time reads as.
    const QDateTime m(QDate(2009, 3, 5), QTime(14, 7, 9));
    const QDateTime day(QDate(2009, 3, 5), QTime(0, 0));
    QTest::newRow("regional") << "5.3.2009 14:07:09" << m;
    QTest::newRow("leading zeros") << "05.03.2009 14:07:09" << m;
    QTest::newRow("date only") << "5.3.2009" << day;
    QTest::newRow("no seconds") << "5.3.2009 14:07" << QDateTime(QDate(2009, 3, 5), QTime(14, 7));
    QTest::newRow("iso") << "2009-03-05T14:07:09" << m;
    // A slash-separated date reads month first, and 2 PM becomes hour 14.
    QTest::newRow("us long") << "3/5/2009 2:07:09 PM" << m;
    QTest::newRow("us short") << "3/5/2009 2:07 PM" << QDateTime(QDate(2009, 3, 5), QTime(14, 7));
    QTest::newRow("us date") << "3/5/2009" << day;
    QTest::newRow("blanks") << "  5.3.2009 14:07:09 " << m;
    QTest::newRow("garbage") << "yesterday" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
    // February has no day 31, so the whole text fails instead of rolling over into March.
    QTest::newRow("impossible day") << "31.2.2009" << QDateTime();
}

void TestRegionalSettings::strToDateTime() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    QCOMPARE(parsed(text), expected);
}

void TestRegionalSettings::compareIsLocaleAware() {
    // Czech collation: "ch" sorts after "h", and accents sort next to their base letter.
    QVERIFY(TRegionalSettings::CompareText(QStringLiteral("chata"), QStringLiteral("hrad"), true) >
            0);
    QVERIFY(TRegionalSettings::CompareText(QStringLiteral("čaj"), QStringLiteral("dům"), true) < 0);
    // The last argument selects case sensitivity: false makes abc equal ABC, and true keeps them
    // apart.
    QVERIFY(TRegionalSettings::CompareText(QStringLiteral("abc"), QStringLiteral("ABC"), false) ==
            0);
    QVERIFY(TRegionalSettings::CompareText(QStringLiteral("abc"), QStringLiteral("ABC"), true) !=
            0);
}

void TestRegionalSettings::summerTimeGapKeptAsWritten() {
    // 2:30 does not exist on 29 March 2026 in Prague; the wall-clock text still reads back.
    QDate d;
    QTime t;
    QVERIFY(TRegionalSettings::ParseDateTime(QStringLiteral("29.3.2026 2:30:00"), &d, &t));
    QCOMPARE(d, QDate(2026, 3, 29));
    QCOMPARE(t, QTime(2, 30));
}

void TestRegionalSettings::namedMonthFormatReadsBack() {
    // Explicit date and time formats replace the locale's own, and MMMM writes the full English
    // month name.
    TRegionalSettings::SetFixed(QLocale(QLocale::English), QStringLiteral("d MMMM yyyy"),
                                QStringLiteral("HH:mm:ss"));
    const QDateTime m(QDate(2009, 3, 5), QTime(4, 7, 9));
    QCOMPARE(TRegionalSettings::DateTimeToStr(m), QStringLiteral("5 March 2009 04:07:09"));
    QCOMPARE(parsed(TRegionalSettings::DateTimeToStr(m)), m);
    // Reading is looser than writing: an unpadded hour and missing seconds are still accepted
    // under the named-month format.
    QCOMPARE(parsed(QStringLiteral("5 March 2009 4:07")),
             QDateTime(QDate(2009, 3, 5), QTime(4, 7)));
    OrvTest::InstallFixedEnvironment();
}

ORV_TEST_CLASS(TestRegionalSettings)

#include "regional_test.moc"
