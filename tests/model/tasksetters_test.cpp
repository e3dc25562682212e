/*
 * Tests the task setters that take text, as the data-file reader calls them, alongside the enum
 * setters and the text each field reads back as. Each test makes a fixture, adds one task with
 * AddTask(nullptr), sets fields and compares the getters. stringSetters is data-driven: each row
 * in stringSetters_data names a setter, the text to give it and the expected text form. The same
 * name picks the setter in stringSetters and the getter in fieldText. The tests show, per field,
 * whether unreadable text leaves the value as it was, gives a fixed fallback or throws.
 */
#include "modelfixture.h"
#include "testenv.h"
#include "testmain.h"

#include "platform/errors.h"

#include <QTest>

using namespace OrvTest;

// The setters the data-file reader uses, with their exact fallbacks.
class TestTaskSetters : public QObject {
    Q_OBJECT
private slots:
    void statusSetters();
    void enumStringForms();
    void stringSetters_data();
    void stringSetters();
    void durationValueReadsEitherSeparator_data();
    void durationValueReadsEitherSeparator();
    void dateSetters();
    void idSetters();
    void contextIdSetter();
};

// The enum form of SetStatusType keeps the done mark in step with the status. The text form only
// stores a status whose English name matches exactly.
void TestTaskSetters::statusSetters() {
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    // Finished sets the checked mark and Suspended clears it, so the enum setter drives the mark
    // both ways.
    t->SetStatusType(stFinished);
    QVERIFY(t->GetChecked());
    t->SetStatusType(stSuspended);
    QVERIFY(!t->GetChecked());
    // The text form stores a known status and never touches the done mark.
    t->SetStatusType(QStringLiteral("Finished"));
    QCOMPARE(t->GetStatusType(), stFinished);
    QVERIFY(!t->GetChecked());
    // The mark is set by hand before the text setter runs, so the GetChecked check after it shows
    // the text form left the mark alone.
    t->SetChecked(true);
    t->SetStatusType(QStringLiteral("Active"));
    QCOMPARE(t->GetStatusType(), stActive);
    QVERIFY(t->GetChecked());
    // Matching is case-sensitive and takes only the English names. These two texts leave the
    // status at Active, the value it already had before them.
    t->SetStatusType(QStringLiteral("finished"));
    QCOMPARE(t->GetStatusType(), stActive);
    t->SetStatusType(QStringLiteral("Aktivní"));
    QCOMPARE(t->GetStatusType(), stActive);
}

// Each loop casts its index to the enum, so every list must follow the enum's order from zero. For
// example, Task is index 3, so TTaskType(3) must read back as "Task".
void TestTaskSetters::enumStringForms() {
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    const QStringList types{"Area", "Goal", "Project", "Task", "Idea"};
    for (int i = 0; i < types.size(); ++i) {
        t->SetTaskType(TTaskType(i));
        QCOMPARE(t->GetTaskTypeStr(), types[i]);
    }
    const QStringList statuses{"Unclear", "Active", "Delegated", "Suspended", "Finished"};
    for (int i = 0; i < statuses.size(); ++i) {
        t->SetStatusType(TStatusType(i));
        QCOMPARE(t->GetStatusTypeStr(), statuses[i]);
    }
    const QStringList accomplish{"Once", "Routinely", "By due date", "By calendar"};
    for (int i = 0; i < accomplish.size(); ++i) {
        t->SetAccomplishType(TAccomplishType(i));
        QCOMPARE(t->GetAccomplishTypeStr(), accomplish[i]);
    }
    const QStringList periods{"days", "weeks", "months", "years"};
    for (int i = 0; i < periods.size(); ++i) {
        t->SetRepeatType(TPeriodType(i));
        // Lead runs through the periods in reverse while repeat runs forward. The two fields then
        // hold different values in each pass (days against years, weeks against months), so a
        // getter reading the wrong field would fail.
        t->SetLeadType(TPeriodType(3 - i));
        QCOMPARE(t->GetRepeatTypeStr(), periods[i]);
        QCOMPARE(t->GetLeadTypeStr(), periods[3 - i]);
    }
    t->SetDurationType(dtMinutes);
    QCOMPARE(t->GetDurationTypeStr(), QStringLiteral("minutes"));
    t->SetDurationType(dtHours);
    QCOMPARE(t->GetDurationTypeStr(), QStringLiteral("hours"));
}

// Each row: which setter, the text, and the field's text form afterwards. The field starts
// from a value that no fallback gives, so "unchanged" is visible.
void TestTaskSetters::stringSetters_data() {
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("type known") << "TaskType"
                                << "Project"
                                << "Project";
    // Unknown, wrongly cased or empty type text leaves the type unchanged. The result is the
    // starting Goal, not a fallback.
    QTest::newRow("type lower case") << "TaskType"
                                     << "project"
                                     << "Goal";
    QTest::newRow("type translated") << "TaskType"
                                     << "Projekt"
                                     << "Goal";
    QTest::newRow("type empty") << "TaskType"
                                << ""
                                << "Goal";
    QTest::newRow("accomplish routinely") << "Accomplish"
                                          << "Routinely"
                                          << "Routinely";
    QTest::newRow("accomplish due") << "Accomplish"
                                    << "By due date"
                                    << "By due date";
    QTest::newRow("accomplish calendar") << "Accomplish"
                                         << "By calendar"
                                         << "By calendar";
    QTest::newRow("accomplish once") << "Accomplish"
                                     << "Once"
                                     << "Once";
    // Accomplish text falls back to Once. Rows ending in "Once" prove the fallback, because the
    // field starts at By due date.
    QTest::newRow("accomplish unknown") << "Accomplish"
                                        << "sometimes"
                                        << "Once";
    QTest::newRow("accomplish case") << "Accomplish"
                                     << "routinely"
                                     << "Once";
    QTest::newRow("repeat years") << "RepeatType"
                                  << "years"
                                  << "years";
    QTest::newRow("repeat months") << "RepeatType"
                                   << "months"
                                   << "months";
    QTest::newRow("repeat weeks") << "RepeatType"
                                  << "weeks"
                                  << "weeks";
    QTest::newRow("repeat days") << "RepeatType"
                                 << "days"
                                 << "days";
    // Period text falls back to days from a start of years. "Weeks" with a capital is not read.
    QTest::newRow("repeat empty") << "RepeatType"
                                  << ""
                                  << "days";
    QTest::newRow("repeat Weeks") << "RepeatType"
                                  << "Weeks"
                                  << "days";
    QTest::newRow("lead months") << "LeadType"
                                 << "months"
                                 << "months";
    QTest::newRow("lead unknown") << "LeadType"
                                  << "fortnights"
                                  << "days";
    QTest::newRow("duration minutes") << "DurationType"
                                      << "minutes"
                                      << "minutes";
    QTest::newRow("duration hours") << "DurationType"
                                    << "hours"
                                    << "hours";
    // Duration text falls back to hours from a start of minutes.
    QTest::newRow("duration other") << "DurationType"
                                    << "Minutes"
                                    << "hours";
    QTest::newRow("duration empty") << "DurationType"
                                    << ""
                                    << "hours";
    QTest::newRow("repeat value") << "RepeatValue"
                                  << "12"
                                  << "12";
    // A negative integer is stored as it stands. Text, an empty string, a fraction and a number
    // beyond the int range all give 1 instead of the starting 77.
    QTest::newRow("repeat value negative") << "RepeatValue"
                                           << "-3"
                                           << "-3";
    QTest::newRow("repeat value text") << "RepeatValue"
                                       << "abc"
                                       << "1";
    QTest::newRow("repeat value empty") << "RepeatValue"
                                        << ""
                                        << "1";
    QTest::newRow("repeat value fraction") << "RepeatValue"
                                           << "1,5"
                                           << "1";
    QTest::newRow("repeat value overflow") << "RepeatValue"
                                           << "99999999999"
                                           << "1";
    QTest::newRow("lead value") << "Leadvalue"
                                << "4"
                                << "4";
    QTest::newRow("lead value text") << "Leadvalue"
                                     << "x4"
                                     << "1";
    QTest::newRow("colour") << "CalendarColor"
                            << "255"
                            << "255";
    // A negative colour number is stored as given. Text that is not a number, or a value beyond
    // the int range such as 4294967295, gives the fixed fallback shown in these rows rather than
    // the starting 77.
    QTest::newRow("colour system") << "CalendarColor"
                                   << "-16777201"
                                   << "-16777201";
    QTest::newRow("colour text") << "CalendarColor"
                                 << "red"
                                 << "-16777212";
    QTest::newRow("colour too large") << "CalendarColor"
                                      << "4294967295"
                                      << "-16777212";
}

// Maps a setter name from the data rows to the getter of the same field, as text. Any name not
// listed falls through to the calendar colour, as the setter chain in stringSetters does. The
// spelling "Leadvalue" must therefore match in all three places.
static QString fieldText(const TTask* t, const QString& Setter) {
    if (Setter == "TaskType")
        return t->GetTaskTypeStr();
    if (Setter == "Accomplish")
        return t->GetAccomplishTypeStr();
    if (Setter == "RepeatType")
        return t->GetRepeatTypeStr();
    if (Setter == "LeadType")
        return t->GetLeadTypeStr();
    if (Setter == "DurationType")
        return t->GetDurationTypeStr();
    if (Setter == "RepeatValue")
        return QString::number(t->GetRepeatValue());
    if (Setter == "Leadvalue")
        return QString::number(t->GetLeadValue());
    return t->GetCalendarColorStr();
}

// Every field first gets a value that none of its fallbacks produces (Goal, By due date, years,
// minutes, 77). A result equal to the start then means "unchanged", and a different one means
// "fallback".
void TestTaskSetters::stringSetters() {
    QFETCH(QString, setter);
    QFETCH(QString, text);
    QFETCH(QString, result);
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    t->SetTaskType(ttGoal);
    t->SetAccomplishType(atDueDate);
    t->SetRepeatType(gtYear);
    t->SetLeadType(gtYear);
    t->SetDurationType(dtMinutes);
    t->SetRepeatValue(77);
    t->SetLeadValue(77);
    t->SetCalendarColor(77);
    if (setter == "TaskType")
        t->SetTaskType(text);
    else if (setter == "Accomplish")
        t->SetAccomplishType(text);
    else if (setter == "RepeatType")
        t->SetRepeatType(text);
    else if (setter == "LeadType")
        t->SetLeadType(text);
    else if (setter == "DurationType")
        t->SetDurationType(text);
    else if (setter == "RepeatValue")
        t->SetRepeatValue(text);
    else if (setter == "Leadvalue")
        t->SetLeadValue(text);
    else
        t->SetCalendarColor(text);
    QCOMPARE(fieldText(t, setter), result);
}

// Duration values accept a comma or a point as the decimal separator. Surrounding blanks and
// leading zeros are allowed, and anything unreadable gives 1.0.
void TestTaskSetters::durationValueReadsEitherSeparator_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "2" << 2.0;
    QTest::newRow("whole with blanks and zeros") << " 0030 " << 30.0;
    QTest::newRow("long whole number") << "1234567890" << 1234567890.0;
    QTest::newRow("decimal comma") << "1,5" << 1.5;
    // Written under other regional settings: either separator reads.
    QTest::newRow("decimal point") << "1.5" << 1.5;
    // Mixing both separators rejects the whole text, giving 1.0 rather than the 1.5 read up to the
    // second separator.
    QTest::newRow("two separators") << "1,5.2" << 1.0;
    // A blank inside the number is not taken as a thousands separator, so the whole text fails and
    // gives 1.0.
    QTest::newRow("group separators are not read") << "1 500,5" << 1.0;
    QTest::newRow("text") << "long" << 1.0;
    QTest::newRow("empty") << "" << 1.0;
    QTest::newRow("infinity") << "inf" << 1.0;
    QTest::newRow("negative") << "-0,25" << -0.25;
}

void TestTaskSetters::durationValueReadsEitherSeparator() {
    QFETCH(QString, text);
    QFETCH(double, value);
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    t->SetDurationValue(text);
    // For doubles, QCOMPARE uses Qt's fuzzy comparison, so values like -0.25 need not match to the
    // last bit.
    QCOMPARE(t->GetDurationValue(), value);
}

// Dates are read day first, as in "1.4.2026" for 1 April 2026. A date without a time gives
// midnight, which is what FromDate with no time builds.
void TestTaskSetters::dateSetters() {
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    t->SetNextDate(QStringLiteral("1.4.2026 9:15:00"));
    QCOMPARE(t->GetNextDate().Date(), QDate(2026, 4, 1));
    QCOMPARE(t->GetNextDate().Time(), QTime(9, 15));
    t->SetCreated(QStringLiteral("2.1.2020"));
    QCOMPARE(t->GetCreated(), TDateTime::FromDate(QDate(2020, 1, 2)));
    t->SetLastModified(QStringLiteral("3.1.2020 0:00:01"));
    QCOMPARE(t->GetLastModified(), TDateTime::FromDate(QDate(2020, 1, 3), QTime(0, 0, 1)));
    // Not a date: now.
    t->SetNextDate(QStringLiteral("someday"));
    QCOMPARE(t->GetNextDate(), TDateTime::Now());
    t->SetCreated(QString());
    QCOMPARE(t->GetCreated(), TDateTime::Now());
    // A day and month without a year is not a date, so the field falls back to now like the other
    // unreadable texts.
    t->SetLastModified(QStringLiteral("1.4."));
    QCOMPARE(t->GetLastModified(), TDateTime::Now());
    // A date in another common form is still read.
    t->SetLastModified(QStringLiteral("2026-04-01"));
    QCOMPARE(t->GetLastModified(), TDateTime::FromDate(QDate(2026, 4, 1)));
}

// SetID accepts lower-case hex and reads back through GUIDToString in the upper-case braced form.
// GetTask then finds the task by its new ID.
void TestTaskSetters::idSetters() {
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    const QString id = QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    t->SetID(id.toLower());
    QCOMPARE(GUIDToString(t->GetID()), id);
    QCOMPARE(f.Tasks()->GetTask(id), t);
    const TGUID before = t->GetID();
    // Text that is not a GUID throws EOrvError and leaves the old ID in place.
    QVERIFY_THROWS_EXCEPTION(EOrvError, t->SetID(QStringLiteral("not a guid")));
    QCOMPARE(t->GetID(), before);
    try {
        t->SetID(QStringLiteral("{123}"));
        QFAIL("no error");
    } catch (const EOrvError& e) {
        // The message quotes the rejected text inside single quotes.
        QCOMPARE(e.Message(), QStringLiteral("'{123}' is not a valid GUID value"));
    }
}

// Unlike SetID, the context setter neither throws nor changes anything on unreadable or empty
// text. The earlier context ID stays after both calls.
void TestTaskSetters::contextIdSetter() {
    TModelFixture f;
    TTask* t = f.Tasks()->AddTask(nullptr);
    const QString id = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    t->SetContextID(id);
    QCOMPARE(GUIDToString(t->GetContextID()), id);
    t->SetContextID(QStringLiteral("garbage"));
    QCOMPARE(GUIDToString(t->GetContextID()), id);
    t->SetContextID(QString());
    QCOMPARE(GUIDToString(t->GetContextID()), id);
}

ORV_TEST_CLASS(TestTaskSetters)
#include "tasksetters_test.moc"
