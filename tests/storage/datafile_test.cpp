#include "filefixture.h"
#include "testenv.h"
#include "testmain.h"

#include "orvversion.h"

#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "model/subcontexts.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "ui/filedialogs.h"
#include "views/outline.h"
#include "views/outlinemodel.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace OrvTest;

namespace {

// Where two texts first differ, with some context, for readable failures.
QString firstDifference(const QString& A, const QString& B) {
    int i = 0;
    while (i < A.size() && i < B.size() && A.at(i) == B.at(i))
        ++i;
    return QStringLiteral("at %1: actual ...%2... expected ...%3...")
        .arg(i)
        .arg(A.mid(qMax(0, i - 40), 100), B.mid(qMax(0, i - 40), 100));
}

// The outline as indented names, for comparing shapes.
QStringList outlineShape() {
    QStringList lines;
    const TOutlineModel* m = Core->GetOutline()->GetModel();
    std::function<void(const TOutlineNode*, int)> walk = [&](const TOutlineNode* n, int depth) {
        lines << QString(depth * 2, QLatin1Char(' ')) + n->GetTask()->GetName();
        for (int i = 0; i < n->ChildCount(); ++i)
            walk(n->Child(i), depth + 1);
    };
    for (int i = 0; i < m->TopLevelCount(); ++i)
        walk(m->TopLevelNode(i), 0);
    return lines;
}

} // namespace

class TestDataFile : public QObject {
    Q_OBJECT
private slots:
    void blankFileWrittenExactly();
    void sampleLoadsEveryField();
    void roundTripIsStable_data();
    void roundTripIsStable();
    void generatedDataRoundTrips();
    void readerFallbacks();
    void sectionsInAnyOrderAndChildBeforeParent();
    void headerMissingOrTasksEmpty();
    void loadFailureKeepsEverything_data();
    void loadFailureKeepsEverything();
    void failedLoadAtStartGivesBlankFile();
    void missingFileGivesBlankFileSilently();
    void failedSaveKeepsChangedAndReports();
    void failuresComeBackAsResults_data();
    void failuresComeBackAsResults();
    void datesFromOtherRegionalSettings();
    void backupRotation();
};

void TestDataFile::blankFileWrittenExactly() {
    TFileFixture f;
    TDataFile* file = Core->GetDataFile();
    EXPECT_OK(file->CreateNewBlankFile());
    const QString path = f.Dir.filePath(QStringLiteral("Tasks.orv"));
    file->SetFullPath(path);
    QVERIFY(file->Save());
    const QString root = GUIDToString(Core->GetTasks()->GetRootTask()->GetID());
    const QString fields = QStringLiteral(
        "<context_id>{AC378A1A-C28D-4D18-8C75-43BE352DB025}</context_id><name>%1</name>"
        "<importance>100</importance><effort>50</effort><note/><tasktype>Area</tasktype>"
        "<accomplishtype>Once</accomplishtype><repeattype>days</repeattype>"
        "<repeatvalue>0</repeatvalue><nextdate>15.3.2026 10:30:00</nextdate>"
        "<leadtype>days</leadtype><leadvalue>0</leadvalue><durationtype>minutes</durationtype>"
        "<durationvalue>0</durationvalue><status>Active</status>"
        "<calendarcolor>-16777212</calendarcolor><tags/>"
        "<created>15.3.2026 10:30:00</created><lastmodified>15.3.2026 10:30:00</lastmodified>"
        "<checked>false</checked><dependonprevious>false</dependonprevious>");
    const QString expected =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><document><header>"
                       "<application>Orvanta</application><appversion>" ORV_VERSION_STRING
                       "</appversion>"
                       "<fileversion>1</fileversion><saved>15.3.2026 10:30:00</saved>"
                       "<nextbackupno>0</nextbackupno></header><tasks><task><id>") +
        root + QStringLiteral("</id><parentid>root</parentid>") +
        fields.arg(QStringLiteral("New area")) +
        QStringLiteral("<expanded>true</expanded><sortorder>0</sortorder></task><task><id>"
                       "{79D15CE4-949B-4CE5-A9AD-80A7103FC958}</id><parentid>") +
        root + QStringLiteral("</parentid>") + fields.arg(QStringLiteral("Inbox")) +
        QStringLiteral("<parentexpanded>true</parentexpanded><expanded>false</expanded>"
                       "<sortorder>0</sortorder></task></tasks><contexts></contexts>"
                       "<subcontexts></subcontexts></document>");
    QString written = QString::fromUtf8(ReadAll(path));
    if (written.endsWith(QLatin1Char('\n')))
        written.chop(1);
    QVERIFY2(written == expected, qPrintable(firstDifference(written, expected)));
    QVERIFY(!file->GetChanged());
}

void TestDataFile::sampleLoadsEveryField() {
    TFileFixture f;
    const QString path = f.Copy(QStringLiteral("sample.orv"));
    QVERIFY(f.LoadPath(path));
    QCOMPARE(Dialogs().Records.size(), 0);
    QCOMPARE(outlineShape(),
             (QStringList{"Home", "  Inbox", "  Garden & house", "    Buy <seeds> \"bio\"",
                          "    Mow the lawn", "  Pond"}));
    TTask* seeds = f.Find(QStringLiteral("Buy <seeds> \"bio\""));
    QVERIFY(seeds);
    QCOMPARE(seeds->GetNote(), QString::fromUtf8("line one\nčeština & emoji \xF0\x9F\x98\x80"));
    QVERIFY(seeds->GetChecked());
    QCOMPARE(seeds->GetStatusType(), stFinished);
    QCOMPARE(seeds->GetAccomplishType(), atDueDate);
    QCOMPARE(seeds->GetNextDateStr(), QStringLiteral("6.3.2009"));
    TTask* mow = f.Find(QStringLiteral("Mow the lawn"));
    QCOMPARE(mow->GetNextDateStr(), QStringLiteral("7.3.2009 9:30:00"));
    QCOMPARE(mow->GetAccomplishType(), atRoutinely);
    QCOMPARE(f.Find(QStringLiteral("Garden & house"))->GetTags(), QStringLiteral("home, weekend"));
    QCOMPARE(f.Find(QStringLiteral("Pond"))->GetTaskType(), ttIdea);
    QVERIFY(Core->GetTasks()->GetInbox());
    // Contexts sorted by name after Anywhere; the relation between them.
    TContexts* contexts = Core->GetContexts();
    QCOMPARE(contexts->Count(), 3);
    QCOMPARE(contexts->GetContext(1)->GetName(), QStringLiteral("Jane"));
    QCOMPARE(contexts->GetContext(1)->GetParameter(), QStringLiteral("jane@example.org"));
    QCOMPARE(contexts->GetContext(2)->GetType(), ctPlace);
    QCOMPARE(seeds->GetContextID(), contexts->GetContext(1)->GetID());
    QVERIFY(Core->GetSubContexts()->GetRelation(contexts->GetContext(2), contexts->GetContext(1)));
    // Expansion as saved.
    QVERIFY(Core->GetOutline()->NodeOf(Core->GetTasks()->GetRootTask())->GetExpanded());
    QVERIFY(!Core->GetOutline()->NodeOf(f.Find(QStringLiteral("Pond")))->GetExpanded());
    // The header's counter 4 was read, then the automatic backup took number 5.
    QCOMPARE(Core->GetConfig()->GetNextBackupNo(), 5);
    QCOMPARE(ReadAll(TDataFile::BackupFileName(path, 5)), ReadAll(path));
    QVERIFY(!Core->GetDataFile()->GetChanged());
    QCOMPARE(Core->GetDataFile()->GetFileName(), QStringLiteral("sample.orv"));
}

void TestDataFile::roundTripIsStable_data() {
    QTest::addColumn<QString>("fixture");
    for (const char* name : {"sample.orv", "reordered.orv", "no-header.orv", "empty-tasks.orv",
                             "bom-crlf.orv", "fallbacks.orv"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDataFile::roundTripIsStable() {
    // Load, save, load, save: the two saved files are the same (the clock is fixed, so even
    // the saved stamp agrees).
    QFETCH(QString, fixture);
    TFileFixture f;
    Core->GetConfig()->SetAutoBackup(false);
    QVERIFY(f.LoadPath(f.Copy(fixture)));
    const QString first = f.Dir.filePath(QStringLiteral("first.orv"));
    const QString second = f.Dir.filePath(QStringLiteral("second.orv"));
    Core->GetDataFile()->SetFullPath(first);
    QVERIFY(Core->GetDataFile()->Save());
    const QStringList shape = outlineShape();
    QVERIFY(f.LoadPath(first));
    QCOMPARE(outlineShape(), shape);
    Core->GetDataFile()->SetFullPath(second);
    QVERIFY(Core->GetDataFile()->Save());
    QCOMPARE(ReadAll(second), ReadAll(first));
    QCOMPARE(Dialogs().Records.size(), 0);
}

void TestDataFile::generatedDataRoundTrips() {
    const QString generator = QStringLiteral(ORV_TEST_DATA_DIR "/../../bench/generate.py");
    TFileFixture f;
    Core->GetConfig()->SetAutoBackup(false);
    const QString generated = f.Dir.filePath(QStringLiteral("generated.orv"));
    QProcess python;
    python.start(QStringLiteral("python3"), {generator, QStringLiteral("600"), generated});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        QSKIP("python3 is not available to generate data");
    QVERIFY(f.LoadPath(generated));
    QCOMPARE(Core->GetTasks()->Count(), 600);
    const QString first = f.Dir.filePath(QStringLiteral("first.orv"));
    const QString second = f.Dir.filePath(QStringLiteral("second.orv"));
    Core->GetDataFile()->SetFullPath(first);
    QVERIFY(Core->GetDataFile()->Save());
    QVERIFY(f.LoadPath(first));
    Core->GetDataFile()->SetFullPath(second);
    QVERIFY(Core->GetDataFile()->Save());
    QCOMPARE(ReadAll(second), ReadAll(first));
}

void TestDataFile::readerFallbacks() {
    TFileFixture f;
    QVERIFY(f.LoadPath(f.Copy(QStringLiteral("fallbacks.orv"))));
    TTask* t = f.Find(QStringLiteral("Fallbacks"));
    QVERIFY(t);
    QCOMPARE(t->GetImportance(), 7);
    QCOMPARE(t->GetEffort(), 3);
    QCOMPARE(t->GetContextID(), TGUID(AnywhereIDStr)); // empty: the creation value
    QCOMPARE(t->GetTaskType(), ttProject);             // "task" is not a type word
    QCOMPARE(t->GetAccomplishType(), atOnce);
    QCOMPARE(t->GetRepeatType(), gtDay);
    QCOMPARE(t->GetRepeatValue(), 1);
    QCOMPARE(t->GetLeadType(), gtDay);
    QCOMPARE(t->GetLeadValue(), 1);
    QCOMPARE(t->GetDurationType(), dtHours); // "Minutes" is not "minutes"
    QCOMPARE(t->GetDurationValue(), 1.0);
    QCOMPARE(t->GetStatusType(), stActive); // "Done" is not a status word
    QCOMPARE(t->GetCalendarColor(), qint32(0xFF000004));
    QVERIFY(!t->GetChecked());          // "True"
    QVERIFY(!t->GetDependOnPrevious()); // "1"
    QVERIFY(!Core->GetOutline()->NodeOf(t)->GetExpanded());
    QCOMPARE(t->GetNextDateStr(), QStringLiteral("15.3.2026 10:30:00")); // now
    QCOMPARE(t->GetCreatedStr(), QStringLiteral("15.3.2026 10:30:00"));
    QCOMPARE(t->GetLastModifiedStr(), QStringLiteral("15.3.2026 10:30:00"));
}

void TestDataFile::sectionsInAnyOrderAndChildBeforeParent() {
    TFileFixture f;
    QVERIFY(f.LoadPath(f.Copy(QStringLiteral("reordered.orv"))));
    // The child listed before its parent became a top-level item; quick add placed the Inbox.
    QCOMPARE(outlineShape(), (QStringList{"Home", "  Inbox", "  Parent later", "Orphan first"}));
    QCOMPARE(Core->GetContexts()->Count(), 3);
    // The relation names an unknown parent: loaded with an empty end, gone after saving.
    QCOMPARE(Core->GetSubContexts()->Count(), 1);
    QVERIFY(!Core->GetSubContexts()->At(0)->GetParent());
    const QString saved = f.Dir.filePath(QStringLiteral("saved.orv"));
    Core->GetDataFile()->SetFullPath(saved);
    QVERIFY(Core->GetDataFile()->Save());
    QVERIFY(ReadAll(saved).contains("<subcontexts></subcontexts>"));
    QCOMPARE(Core->GetConfig()->GetNextBackupNo(), 5);
}

void TestDataFile::headerMissingOrTasksEmpty() {
    {
        TFileFixture f;
        QVERIFY(f.LoadPath(f.Copy(QStringLiteral("no-header.orv"))));
        QVERIFY(f.LogLines().contains(
            QStringLiteral("Unable to get NextBackupNo from data file - set to 1")));
        QCOMPARE(Core->GetConfig()->GetNextBackupNo(), 2); // then the backup took number 2
    }
    {
        TFileFixture f;
        Core->GetConfig()->UseQuickAdd = false;
        Core->ApplySettings();
        QVERIFY(f.LoadPath(f.Copy(QStringLiteral("empty-tasks.orv"))));
        QCOMPARE(Core->GetTasks()->Count(), 0);
        QVERIFY(f.LogLines().contains(QStringLiteral("NextBackupNo set to 4")));
    }
}

void TestDataFile::loadFailureKeepsEverything_data() {
    // Each row edits the sample file (every occurrence of each "from" text; "*" replaces the
    // whole file) and names a part of the message the user must see.
    QTest::addColumn<QByteArrayList>("from");
    QTest::addColumn<QByteArrayList>("to");
    QTest::addColumn<QString>("message");
    using L = QByteArrayList;
    const QByteArray doctype = "<document>";
    QTest::newRow("not well formed") << L{"</tasks>"} << L{"</task>"} << "tag mismatch";
    QTest::newRow("not xml") << L{"*"} << L{"plain text"} << "";
    QTest::newRow("empty file") << L{"*"} << L{""} << "the file is empty";
    QTest::newRow("byte order mark only") << L{"*"} << L{"\xEF\xBB\xBF\n"} << "the file is empty";
    QTest::newRow("tasks missing")
        << L{"tasks>"} << L{"tusks>"} << "the element 'tasks' is missing";
    QTest::newRow("contexts missing") << L{"<contexts>", "</contexts>"}
                                      << L{"<kontexts>", "</kontexts>"} << "'contexts' is missing";
    QTest::newRow("subcontexts missing")
        << L{"subcontexts>"} << L{"sub>"} << "'subcontexts' is missing";
    QTest::newRow("bad item id") << L{"<id>{31111111-2222-3333-4444-555555555555}</id>"}
                                 << L{"<id>31111111-2222</id>"}
                                 << "Item 5 (line 2): element 'id' has the value '31111111-2222'";
    QTest::newRow("bad importance")
        << L{"<importance>100</importance><effort>50</effort><note></note><tasktype>Idea"}
        << L{"<importance>high</importance><effort>50</effort><note></note><tasktype>Idea"}
        << "element 'importance' has the value 'high', which is not a whole number";
    QTest::newRow("missing effort") << L{"<effort>50</effort><note>line"} << L{"<note>line"}
                                    << "Item 4 (line 1): element 'effort' has the value ''";
    QTest::newRow("bad effort") << L{"<effort>50</effort>"} << L{"<effort>5.5</effort>"}
                                << "'effort'";
    QTest::newRow("bad context id")
        << L{"<id>{B1111111-2222-3333-4444-555555555555}</id><name>Jane"}
        << L{"<id>Jane</id><name>Jane"} << "Context 2";
    QTest::newRow("bad relation child")
        << L{"<childid>{B111"} << L{"<childid>{X111"} << "'childid'";
    QTest::newRow("bad relation parent")
        << L{"<parentid>{A111"} << L{"<parentid>{X111"} << "'parentid'";
    QTest::newRow("entity bomb")
        << L{doctype}
        << L{"<!DOCTYPE document [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;"
             "&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><document><x>&c;</x>"}
        << "line 1";
    QTest::newRow("external entity")
        << L{doctype}
        << L{"<!DOCTYPE document [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><document><x>&e;</x>"}
        << "document type declaration";
}

void TestDataFile::loadFailureKeepsEverything() {
    QFETCH(QByteArrayList, from);
    QFETCH(QByteArrayList, to);
    QFETCH(QString, message);
    TFileFixture f;
    const QString good = f.Copy(QStringLiteral("sample.orv"));
    QVERIFY(f.LoadPath(good));
    Core->GetDataFile()->SetChanged(true);
    const QStringList shape = outlineShape();
    const int backupNo = Core->GetConfig()->GetNextBackupNo();

    QByteArray bad = ReadAll(good);
    for (int i = 0; i < from.size(); ++i) {
        if (from[i] == "*") {
            bad = to[i];
            continue;
        }
        QVERIFY2(bad.contains(from[i]), from[i].constData());
        bad.replace(from[i], to[i]);
    }
    const QString badPath = f.Dir.filePath(QStringLiteral("bad.orv"));
    WriteAll(badPath, bad);
    Dialogs().Clear();
    QVERIFY(!f.LoadPath(badPath));

    QCOMPARE(Dialogs().Messages().size(), 1);
    const QString shown = Dialogs().Messages().first();
    QVERIFY2(shown.startsWith(QStringLiteral("Error during loading file | ") + badPath),
             qPrintable(shown));
    QVERIFY2(shown.contains(message), qPrintable(shown));
    // Nothing was replaced: data, name, changed flag and backup counter.
    QCOMPARE(outlineShape(), shape);
    QCOMPARE(Core->GetContexts()->Count(), 3);
    QCOMPARE(Core->GetSubContexts()->Count(), 1);
    QCOMPARE(Core->GetDataFile()->GetFileName(), QStringLiteral("sample.orv"));
    QVERIFY(Core->GetDataFile()->GetChanged());
    QCOMPARE(Core->GetConfig()->GetNextBackupNo(), backupNo);
    QVERIFY(!QFile::exists(TDataFile::BackupFileName(badPath, backupNo + 1)));
    QVERIFY(!Core->IsUpdating());
}

void TestDataFile::failedLoadAtStartGivesBlankFile() {
    TFileFixture f;
    const QString bad = f.Dir.filePath(QStringLiteral("broken.orv"));
    WriteAll(bad, "<document><tasks>");
    QVERIFY(!f.LoadPath(bad));
    QCOMPARE(Dialogs().Messages().size(), 1);
    QVERIFY(Core->GetDataFile()->IsUntitled());
    QCOMPARE(outlineShape(), (QStringList{"New area", "  Inbox"}));
    // Saving now asks for a name instead of overwriting the unreadable file; cancelling
    // that dialog keeps the changes.
    Core->GetDataFile()->SetChanged(true);
    Dialogs().AnswerYes();
    QVERIFY(!AskForSaveIfChanged(*Core->GetDataFile()));
    QCOMPARE(Dialogs().Records.last().Kind, QStringLiteral("save"));
    QVERIFY(Core->GetDataFile()->GetChanged());
    QCOMPARE(ReadAll(bad), QByteArray("<document><tasks>"));
}

void TestDataFile::missingFileGivesBlankFileSilently() {
    TFileFixture f;
    QVERIFY(f.LoadPath(f.Dir.filePath(QStringLiteral("missing.orv"))));
    QCOMPARE(Dialogs().Records.size(), 0);
    QVERIFY(Core->GetDataFile()->IsUntitled());
    QCOMPARE(Core->GetDataFile()->GetFileName(), QStringLiteral("Untitled"));
    QCOMPARE(outlineShape(), (QStringList{"New area", "  Inbox"}));
}

void TestDataFile::failedSaveKeepsChangedAndReports() {
    TFileFixture f;
    const QString good = f.Copy(QStringLiteral("sample.orv"));
    QVERIFY(f.LoadPath(good));
    const QByteArray before = ReadAll(good);
    Core->GetDataFile()->SetChanged(true);
    // A folder that cannot exist: below a regular file.
    Core->GetDataFile()->SetFullPath(good + QStringLiteral("/sub/Tasks.orv"));
    QVERIFY(!f.Save());
    QCOMPARE(Dialogs().Messages().size(), 1);
    QVERIFY(Dialogs().Messages().first().startsWith(QStringLiteral("Error during saving file | ")));
    QVERIFY(Core->GetDataFile()->GetChanged());
    QCOMPARE(ReadAll(good), before);
}

void TestDataFile::failuresComeBackAsResults_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("message");
    QTest::newRow("malformed file loaded") << false << "Error during loading file";
    QTest::newRow("saved into a folder that cannot exist") << true << "Error during saving file";
}

void TestDataFile::failuresComeBackAsResults() {
    QFETCH(bool, save);
    QFETCH(QString, message);
    TFileFixture f;
    const QString good = f.Copy(QStringLiteral("sample.orv"));
    QVERIFY(f.LoadPath(good));
    Dialogs().Clear();
    QString path;
    TResult result;
    if (save) {
        path = good + QStringLiteral("/sub/Tasks.orv"); // below a regular file
        Core->GetDataFile()->SetFullPath(path);
        result = Core->GetDataFile()->Save();
    } else {
        path = f.Dir.filePath(QStringLiteral("bad.orv"));
        WriteAll(path, "<document><tasks><task>");
        Core->GetDataFile()->SetFullPath(path);
        result = Core->GetDataFile()->Load();
    }
    // The storage layer shows nothing: the failure comes back to the caller.
    QCOMPARE(Dialogs().Records.size(), 0);
    QVERIFY(!result.Ok);
    QCOMPARE(result.Message, message);
    QVERIFY2(result.Details.startsWith(path + QStringLiteral(": ")), qPrintable(result.Details));
    QVERIFY2(result.Details.size() > path.size() + 2, qPrintable(result.Details)); // the reason
    // The interface shows it as one error box.
    QVERIFY(!Core->ReportResult(result));
    QCOMPARE(Dialogs().Records.size(), 1);
    QCOMPARE(Dialogs().Records.first().MsgKind, TMsgKind::Error);
    QCOMPARE(Dialogs().Messages(), QStringList{message + QStringLiteral(" | ") + result.Details});
}

void TestDataFile::datesFromOtherRegionalSettings() {
    // A file written under US settings keeps its dates when read under Czech ones.
    TFileFixture f;
    QByteArray text = ReadAll(DataPath(QStringLiteral("sample.orv")));
    text.replace("<nextdate>7.3.2009 9:30:00</nextdate>",
                 "<nextdate>3/7/2009 9:30:00 AM</nextdate>");
    text.replace("<nextdate>6.3.2009</nextdate>", "<nextdate>2009-03-06T00:00:00</nextdate>");
    const QString path = f.Dir.filePath(QStringLiteral("us.orv"));
    WriteAll(path, text);
    QVERIFY(f.LoadPath(path));
    QCOMPARE(f.Find(QStringLiteral("Mow the lawn"))->GetNextDateStr(),
             QStringLiteral("7.3.2009 9:30:00"));
    QCOMPARE(f.Find(QStringLiteral("Buy <seeds> \"bio\""))->GetNextDateStr(),
             QStringLiteral("6.3.2009"));
}

void TestDataFile::backupRotation() {
    TFileFixture f;
    QByteArray text = ReadAll(DataPath(QStringLiteral("sample.orv")));
    text.replace("<nextbackupno>4</nextbackupno>", "<nextbackupno>5</nextbackupno>");
    const QString path = f.Dir.filePath(QStringLiteral("Tasks.orv"));
    WriteAll(path, text);
    // Counter 5 of 5 backups: the next backup is number 1.
    QVERIFY(f.LoadPath(path));
    QCOMPARE(Core->GetConfig()->GetNextBackupNo(), 1);
    const QString first = f.Dir.filePath(QStringLiteral("Tasks.orv - backup 1.or~"));
    QCOMPARE(ReadAll(first), text);
    QVERIFY(f.LogLines().contains(QStringLiteral("Creating backup file ") + first));
    // Opening the unsaved file again reads the same counter and replaces the same backup.
    QFile::remove(first);
    WriteAll(first, "older backup");
    QVERIFY(f.LoadPath(path));
    QCOMPARE(Core->GetConfig()->GetNextBackupNo(), 1);
    QCOMPARE(ReadAll(first), text);
    // Saving stores the counter in the file; the next load moves on to number 2.
    Core->GetDataFile()->SetFullPath(path);
    QVERIFY(Core->GetDataFile()->Save());
    QVERIFY(f.LoadPath(path));
    QCOMPARE(Core->GetConfig()->GetNextBackupNo(), 2);
    QVERIFY(QFile::exists(f.Dir.filePath(QStringLiteral("Tasks.orv - backup 2.or~"))));
    // Without automatic backups nothing is copied.
    Core->GetConfig()->SetAutoBackup(false);
    QVERIFY(f.LoadPath(path));
    QVERIFY(!QFile::exists(f.Dir.filePath(QStringLiteral("Tasks.orv - backup 3.or~"))));
}

ORV_TEST_CLASS(TestDataFile)

#include "datafile_test.moc"
