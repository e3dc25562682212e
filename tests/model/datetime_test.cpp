/*
 * Checks that TDateTime maps local wall-clock dates and times to a day count from 30 Dec 1899 and
 * back. Whole days give the date. The fraction gives the time of day, and below zero it counts
 * away from zero. The cases cover rounding to the millisecond, summer-time shifts, text formatting
 * and parsing, and month and day arithmetic. They also cover day differences, ordering, and values
 * with no date. The expected offsets and clock readings assume the test environment's local zone
 * and fixed clock.
 */
#include "testenv.h"
#include "testmain.h"

#include "model/datetime.h"
#include "platform/clock.h"

#include <QTest>
#include <QTimeZone>

using namespace OrvTest;

// Values in days since 1899-12-30 for a few wall-clock times.
static double days(qint64 Serial, int H, int M, int S = 0, int Ms = 0) {
    const double f = (H * 3600000.0 + M * 60000.0 + S * 1000.0 + Ms) / 86400000.0;
    return Serial >= 0 ? double(Serial) + f : double(Serial) - f;
}

class TestDateTime : public QObject {
    Q_OBJECT
private slots:
    void conversion_data();
    void conversion();
    void roundsToMillisecondAndCarries();
    void summerTimeKeepsWallClock();
    void springGapMovesForward();
    void nowAndToday();
    void toString_data();
    void toString();
    void tryParse_data();
    void tryParse();
    void addMonths_data();
    void addMonths();
    void addDaysAcrossZeroKeepsTime();
    void daysBetween_data();
    void daysBetween();
    void comparisonFollowsTimeBelowZero();
    void outOfRangeIsNoDate();
};

// Each row is a wall-clock date and time with its expected value. For example, 10:30 is 10.5 / 24
// = 0.4375 of a day, and the summer-time rows keep plain 24-hour fractions.
void TestDateTime::conversion_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("value");
    QTest::newRow("epoch") << QDate(1899, 12, 30) << QTime(0, 0) << 0.0;
    QTest::newRow("fixed now") << QDate(2026, 3, 15) << QTime(10, 30) << 46096.4375;
    QTest::newRow("2000") << QDate(2000, 1, 1) << QTime(0, 0) << 36526.0;
    QTest::newRow("noon after epoch") << QDate(1899, 12, 30) << QTime(12, 0) << 0.5;
    // Below zero the fraction counts downward, so 06:00 on day -1 is -1.25 rather than -0.75.
    QTest::newRow("day before epoch 06:00") << QDate(1899, 12, 29) << QTime(6, 0) << -1.25;
    QTest::newRow("day before epoch 18:00") << QDate(1899, 12, 29) << QTime(18, 0) << -1.75;
    QTest::newRow("weeks before epoch") << QDate(1899, 12, 1) << QTime(12, 0) << -29.5;
    QTest::newRow("before summer time") << QDate(2026, 3, 29) << QTime(1, 30) << days(46110, 1, 30);
    QTest::newRow("after summer time") << QDate(2026, 3, 29) << QTime(3, 30) << days(46110, 3, 30);
    QTest::newRow("doubled hour in autumn")
        << QDate(2026, 10, 25) << QTime(2, 30) << days(46320, 2, 30);
    QTest::newRow("last millisecond")
        << QDate(2000, 1, 1) << QTime(23, 59, 59, 999) << days(36526, 23, 59, 59, 999);
    QTest::newRow("leap day") << QDate(2008, 2, 29) << QTime(8, 15, 30) << days(39507, 8, 15, 30);
}

// Converts each way and compares. This covers FromDate, the value constructor, a local QDateTime
// through FromDateTime, and DateOnly, which must keep the date and drop the time to midnight.
void TestDateTime::conversion() {
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(double, value);
    const TDateTime dt = TDateTime::FromDate(date, time);
    QCOMPARE(dt.Value(), value);
    QCOMPARE(dt.Date(), date);
    QCOMPARE(dt.Time(), time);
    const TDateTime back = TDateTime(value);
    QCOMPARE(back.Date(), date);
    QCOMPARE(back.Time(), time);
    QCOMPARE(TDateTime::FromDateTime(QDateTime(date, time)).Value(), value);
    QCOMPARE(back.DateOnly().Date(), date);
    QCOMPARE(back.DateOnly().Time(), QTime(0, 0));
}

// 0.0004 / 86400 of a day is 0.4 ms, which rounds to 0. 0.0006 / 86400 is 0.6 ms, which rounds to
// 1 ms.
void TestDateTime::roundsToMillisecondAndCarries() {
    // 0.4 ms rounds down, 0.6 ms up.
    QCOMPARE(TDateTime(46096 + 0.0004 / 86400).Time(), QTime(0, 0, 0, 0));
    QCOMPARE(TDateTime(46096 + 0.0006 / 86400).Time(), QTime(0, 0, 0, 1));
    // Less than half a millisecond before midnight is the next day's midnight.
    const TDateTime late(46096 + (86400000 - 0.3) / 86400000.0);
    QCOMPARE(late.Date(), QDate(2026, 3, 16));
    QCOMPARE(late.Time(), QTime(0, 0));
    // The same below zero: 29 Dec 1899 23:59:59.9997 is 30 Dec 1899.
    const TDateTime lateNegative(-1 - (86400000 - 0.3) / 86400000.0);
    QCOMPARE(lateNegative.Date(), QDate(1899, 12, 30));
    QCOMPARE(lateNegative.Time(), QTime(0, 0));
}

// AddDays(1) adds exactly 1.0 across the spring change. The wall clock stays at 10:00 while the
// UTC offset goes from +1 h to +2 h.
void TestDateTime::summerTimeKeepsWallClock() {
    // Day counts are wall-clock: the summer-time day still has 24 "hours" of fraction.
    const TDateTime before = TDateTime::FromDate(QDate(2026, 3, 28), QTime(10, 0));
    const TDateTime after = before.AddDays(1);
    QCOMPARE(after.Date(), QDate(2026, 3, 29));
    QCOMPARE(after.Time(), QTime(10, 0));
    QCOMPARE(after.Value() - before.Value(), 1.0);
    const QDateTime local = after.ToDateTime();
    QCOMPARE(local.time(), QTime(10, 0));
    QCOMPARE(local.offsetFromUtc(), 7200);
    QCOMPARE(before.ToDateTime().offsetFromUtc(), 3600);
    // Real time between them is only 23 hours.
    QCOMPARE(before.ToDateTime().secsTo(local), 23 * 3600);
    // A moment given in UTC becomes local wall-clock time.
    const QDateTime utc(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC);
    // 01:30 UTC at +2 h is 03:30 local.
    QCOMPARE(TDateTime::FromDateTime(utc).Time(), QTime(3, 30));
    // The doubled hour in autumn: both real moments read as the same wall-clock value.
    const QDateTime first(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC);
    const QDateTime second(QDate(2026, 10, 25), QTime(1, 30), Qt::UTC);
    QCOMPARE(TDateTime::FromDateTime(first).Value(), TDateTime::FromDateTime(second).Value());
    QCOMPARE(TDateTime::FromDateTime(first).Time(), QTime(2, 30));
}

void TestDateTime::springGapMovesForward() {
    // 02:30 does not exist on 29 March 2026 in Prague; the value keeps it, the local
    // QDateTime shows the moment after the jump.
    const TDateTime gap(days(46110, 2, 30));
    QCOMPARE(gap.Time(), QTime(2, 30));
    const QDateTime local = gap.ToDateTime();
    QVERIFY(local.isValid());
    QCOMPARE(local.date(), QDate(2026, 3, 29));
    QCOMPARE(local.time(), QTime(3, 30));
}

// The first two checks expect the test environment's fixed clock to read 15 Mar 2026 10:30. Today
// keeps only the whole day.
void TestDateTime::nowAndToday() {
    QCOMPARE(TDateTime::Now().Value(), 46096.4375);
    QCOMPARE(TDateTime::Today().Value(), 46096.0);
    // Moves the fixed clock to 03:15 on the summer-time day. Both Now and Today must follow it.
    TClock::SetFixed(QDateTime(QDate(2026, 3, 29), QTime(3, 15)));
    QCOMPARE(TDateTime::Now().Value(), days(46110, 3, 15));
    QCOMPARE(TDateTime::Today().Value(), 46110.0);
    // Puts back the shared fixed clock so that later tests see the usual time.
    TClock::SetFixed(FixedNow());
}

// Shows the day.month.year and H:mm:ss form without zero padding on day, month or hour. The time
// part is left off when the value shows midnight to the second, including 400 ms past midnight and
// a value that rounds up to the next day.
void TestDateTime::toString_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("date and time") << 46096.4375 << "15.3.2026 10:30:00";
    QTest::newRow("midnight has no time") << 46096.0 << "15.3.2026";
    QTest::newRow("midnight to the second") << days(46096, 0, 0, 0, 400) << "15.3.2026";
    QTest::newRow("one second past midnight") << days(46096, 0, 0, 1) << "15.3.2026 0:00:01";
    QTest::newRow("before epoch") << -1.25 << "29.12.1899 6:00:00";
    QTest::newRow("carry to next day") << 46096 + (86400000 - 0.3) / 86400000.0 << "16.3.2026";
    QTest::newRow("summer time day") << days(46110, 3, 30) << "29.3.2026 3:30:00";
}

void TestDateTime::toString() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(TDateTime(value).ToString(), text);
    // DateToString must equal the part of ToString before the first blank.
    QCOMPARE(TDateTime(value).DateToString(), text.section(QLatin1Char(' '), 0, 0));
}

// Failing rows carry 0.0 only as a placeholder, because tryParse checks that the result is
// untouched on failure. The accepted forms include trimmed blanks, missing seconds, zero padding,
// ISO and US forms. A time inside the spring gap or the doubled hour is stored as the written wall
// clock.
void TestDateTime::tryParse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("date and time") << "15.3.2026 10:30:00" << true << 46096.4375;
    QTest::newRow("date only") << "15.3.2026" << true << 46096.0;
    QTest::newRow("blanks around") << "  15.3.2026 10:30:00 " << true << 46096.4375;
    QTest::newRow("without seconds") << "15.3.2026 10:30" << true << 46096.4375;
    QTest::newRow("zero padded") << "05.03.2026 07:05:09" << true << days(46086, 7, 5, 9);
    QTest::newRow("inside the spring gap") << "29.3.2026 2:30:00" << true << days(46110, 2, 30);
    QTest::newRow("doubled hour") << "25.10.2026 2:30:00" << true << days(46320, 2, 30);
    QTest::newRow("before epoch") << "29.12.1899 18:00:00" << true << -1.75;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("words") << "tomorrow" << false << 0.0;
    QTest::newRow("no such day") << "32.3.2026" << false << 0.0;
    QTest::newRow("no such hour") << "15.3.2026 25:00:00" << false << 0.0;
    QTest::newRow("trailing text") << "15.3.2026 10:30:00 x" << false << 0.0;
    // Files moved from other regional settings keep their dates.
    QTest::newRow("iso") << "2026-03-15T10:30:00" << true << 46096.4375;
    QTest::newRow("iso with blank") << "2026-03-15 10:30:00" << true << 46096.4375;
    QTest::newRow("us form") << "3/15/2026 10:30:00 AM" << true << 46096.4375;
}

void TestDateTime::tryParse() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // Starts from -7, a value no row expects, so a failed parse can be seen to leave the output
    // alone.
    TDateTime result(-7);
    QCOMPARE(TDateTime::TryParse(text, &result), ok);
    if (ok)
        QCOMPARE(result.Value(), value);
    else
        QCOMPARE(result.Value(), -7.0); // untouched
}

// AddMonths keeps the time and clamps the day to the target month's length. For example, 31 Jan
// becomes 28 Feb, or 29 Feb in a leap year, and 29 Feb 2008 plus 12 months becomes 28 Feb 2009.
// The month step also holds below zero and across it.
void TestDateTime::addMonths_data() {
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDateTime>("result");
    QTest::newRow("31 Jan to common February") << QDateTime(QDate(2026, 1, 31), QTime(10, 15)) << 1
                                               << QDateTime(QDate(2026, 2, 28), QTime(10, 15));
    QTest::newRow("31 Jan to leap February")
        << QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)) << 1
        << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
    QTest::newRow("leap day plus a year") << QDateTime(QDate(2008, 2, 29), QTime(7, 0)) << 12
                                          << QDateTime(QDate(2009, 2, 28), QTime(7, 0));
    QTest::newRow("back over the year") << QDateTime(QDate(2026, 3, 15), QTime(10, 30)) << -3
                                        << QDateTime(QDate(2025, 12, 15), QTime(10, 30));
    QTest::newRow("into summer time") << QDateTime(QDate(2026, 2, 28), QTime(2, 30)) << 1
                                      << QDateTime(QDate(2026, 3, 28), QTime(2, 30));
    QTest::newRow("below zero") << QDateTime(QDate(1899, 11, 29), QTime(6, 0)) << 1
                                << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
    QTest::newRow("across zero") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << 1
                                 << QDateTime(QDate(1900, 1, 29), QTime(6, 0));
}

void TestDateTime::addMonths() {
    QFETCH(QDateTime, start);
    QFETCH(int, months);
    QFETCH(QDateTime, result);
    const TDateTime moved = TDateTime::FromDate(start.date(), start.time()).AddMonths(months);
    QCOMPARE(moved.Date(), result.date());
    QCOMPARE(moved.Time(), result.time());
}

// Adding 3 to the raw -2.25 would give 0.75, which is 30 Dec 18:00. The expected 1.25 (31 Dec
// 06:00) shows that AddDays moves the date and keeps the time, and -3 returns to -2.25.
void TestDateTime::addDaysAcrossZeroKeepsTime() {
    const TDateTime start = TDateTime::FromDate(QDate(1899, 12, 28), QTime(6, 0));
    QCOMPARE(start.Value(), -2.25);
    const TDateTime moved = start.AddDays(3);
    QCOMPARE(moved.Date(), QDate(1899, 12, 31));
    QCOMPARE(moved.Time(), QTime(6, 0));
    QCOMPARE(moved.Value(), 1.25);
    QCOMPARE(moved.AddDays(-3).Value(), -2.25);
}

// Counts whole days between two moments in either order, dropping any part day. From -1.75 (29 Dec
// 18:00) to 0.25 (30 Dec 06:00) is 12 hours, so 0. From -1.25 to 1.5 is 29 Dec 06:00 to 31 Dec
// 12:00, so 2.
void TestDateTime::daysBetween_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<qint64>("days");
    QTest::newRow("same moment") << 46096.4375 << 46096.4375 << qint64(0);
    QTest::newRow("less than a day") << 46096.0 << 46096.9 << qint64(0);
    QTest::newRow("seven days and hours") << 46096.0 << 46103.25 << qint64(7);
    QTest::newRow("order does not matter") << 46103.25 << 46096.0 << qint64(7);
    QTest::newRow("across zero") << -1.75 << 0.25 << qint64(0);
    QTest::newRow("across zero, two days") << -1.25 << 1.5 << qint64(2);
}

void TestDateTime::daysBetween() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(qint64, days);
    QCOMPARE(DaysBetween(TDateTime(a), TDateTime(b)), days);
}

// Comparison follows the moment, not the raw double. -1.25 is smaller in time than -1.75 even
// though it is the larger number.
void TestDateTime::comparisonFollowsTimeBelowZero() {
    // 29 Dec 1899 06:00 (-1.25) comes before 18:00 (-1.75) of the same day.
    QVERIFY(TDateTime(-1.25) < TDateTime(-1.75));
    QVERIFY(TDateTime(-1.75) < TDateTime(0.0));
    QVERIFY(TDateTime(-2.9) < TDateTime(-1.1));
    QVERIFY(TDateTime(46096.5) > TDateTime(46096.25));
    QVERIFY(TDateTime(-0.5) == TDateTime(0.5)); // both 30 Dec 1899 12:00
}

// Values far out of range, and NaN, must give an invalid QDate and an invalid QDateTime, and an
// empty string from ToString.
void TestDateTime::outOfRangeIsNoDate() {
    QVERIFY(!TDateTime(1e300).Date().isValid());
    QVERIFY(!TDateTime(std::numeric_limits<double>::quiet_NaN()).Date().isValid());
    QVERIFY(!TDateTime(1e300).ToDateTime().isValid());
    QCOMPARE(TDateTime(1e300).ToString(), QString());
}

// Registers the class with the shared test runner. The moc include after it is needed because
// TestDateTime declares Q_OBJECT in this source file.
ORV_TEST_CLASS(TestDateTime)
#include "datetime_test.moc"
