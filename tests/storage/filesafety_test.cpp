// Nothing the user has is lost: saves that fail half-way, backups that cannot be made, files
// the program writes and must read back, two writers, settings files that are not files.
#include "filefixture.h"
#include "testenv.h"
#include "testmain.h"

#include "i18n/languagesengine.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/inifile.h"
#include "platform/safefile.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "storage/datafilelock.h"
#include "storage/datafilerecords.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTest>
#include <climits>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace OrvTest;

namespace {

// A save target that fails the way disks and file systems do.
enum class TFault { ShortWrite, FailingFlush, FailingReplace };

class TFaultyFile : public TSafeFile {
public:
    TFaultyFile(const QString& FileName, TFault Fault) : TSafeFile(FileName), Fault(Fault) {}

protected:
    // Takes 100 bytes in all, then nothing, without an error: a disk that filled up.
    qint64 WriteSome(const char* Data, qint64 Length) override {
        if (Fault != TFault::ShortWrite)
            return TSafeFile::WriteSome(Data, Length);
        const qint64 n = qMin(Length, Budget);
        Budget -= n;
        return n == 0 ? 0 : TSafeFile::WriteSome(Data, n);
    }
    bool FlushData() override { return Fault != TFault::FailingFlush && TSafeFile::FlushData(); }
    bool Replace() override { return Fault != TFault::FailingReplace && TSafeFile::Replace(); }

private:
    TFault Fault;
    qint64 Budget = 100;
};

// Installs faulty writers for the files whose names end with Suffix, for one scope.
struct TFaultScope {
    TFaultScope(TFault Fault, const QString& Suffix) {
        TSafeFile::SetFactory([=](const QString& Name) -> std::unique_ptr<TSafeFile> {
            if (Name.endsWith(Suffix))
                return std::make_unique<TFaultyFile>(Name, Fault);
            return std::make_unique<TSafeFile>(Name);
        });
    }
    ~TFaultScope() { TSafeFile::SetFactory(nullptr); }
};

// Limits the size of any file this process writes, as a full disk does: a write beyond the
// limit is cut short, and the next one fails.
struct TFileSizeLimit {
    explicit TFileSizeLimit(rlim_t Bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &Saved);
        rlimit limit = Saved;
        limit.rlim_cur = Bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &Saved); }
    rlimit Saved{};
};

struct TRead {
    bool Ok = false;
    QString Error;
    TDataFileRecords Records;
};

TRead readWith(const QByteArray& Doc, TXmlReaderChoice Choice) {
    QBuffer b;
    b.setData(Doc);
    b.open(QIODevice::ReadOnly);
    TRead r;
    r.Ok = ReadDataFileRecords(&b, &r.Records, &r.Error, Choice);
    return r;
}

} // namespace

class TestFileSafety : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TSafeFile::SetFactory(nullptr); }
    void failedSaveLeavesFileWhole_data();
    void failedSaveLeavesFileWhole();
    void fullDiskDuringSave();
    void failedBackupKeepsOlderBackup_data();
    void failedBackupKeepsOlderBackup();
    void settingsSurviveFailedWrite_data();
    void settingsSurviveFailedWrite();
    void settingsThatAreNotAFile_data();
    void settingsThatAreNotAFile();
    void extremeValuesRoundTrip_data();
    void extremeValuesRoundTrip();
    void messagesPointAtTheFault_data();
    void messagesPointAtTheFault();
    void byteOrderMarkInTextsReadAlike_data();
    void byteOrderMarkInTextsReadAlike();
    void backupNumberKeptInRange_data();
    void backupNumberKeptInRange();
    void decimalCommaFromOtherMachines();
    void lockKeepsSecondWriterOut();
    void staleLockIsRecovered();
    void changedOnDiskSeesOtherWriters();
};

void TestFileSafety::failedSaveLeavesFileWhole_data() {
    QTest::addColumn<TFault>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("short write") << TFault::ShortWrite << "is the disk full?";
    QTest::newRow("failing flush") << TFault::FailingFlush << "flushed";
    QTest::newRow("failing replace") << TFault::FailingReplace << "replace";
}

void TestFileSafety::failedSaveLeavesFileWhole() {
    QFETCH(TFault, fault);
    QFETCH(QString, message);
    TFileFixture f;
    const QString path = f.Copy(QStringLiteral("sample.orv"));
    QVERIFY(f.LoadPath(path));
    const QByteArray before = ReadAll(path);
    const QStringList entries = f.Entries();
    Core->GetTasks()->GetInbox()->SetName(QStringLiteral("Renamed Inbox"));
    Core->GetDataFile()->SetChanged(true);
    Dialogs().Clear();
    {
        const TFaultScope faulty(fault, QStringLiteral(".orv"));
        QVERIFY(!f.Save());
    }
    QCOMPARE(ReadAll(path), before);
    QCOMPARE(f.Entries(), entries); // no temporary file left
    QVERIFY(Core->GetDataFile()->GetChanged());
    QCOMPARE(Dialogs().Messages().size(), 1);
    const QString shown = Dialogs().Messages().first();
    QVERIFY2(shown.startsWith(QStringLiteral("Error during saving file | ") + path),
             qPrintable(shown));
    QVERIFY2(shown.contains(message), qPrintable(shown));
    // The next save that works writes the change.
    QVERIFY(Core->GetDataFile()->Save());
    QVERIFY(ReadAll(path).contains("<name>Renamed Inbox</name>"));
}

void TestFileSafety::fullDiskDuringSave() {
    // A real short write: files of this process may not grow beyond ten bytes less than the
    // new file needs, so the save's last write is cut short without an error, the way a disk
    // that fills up cuts it.
    TFileFixture f;
    const QString path = f.Copy(QStringLiteral("sample.orv"));
    QVERIFY(f.LoadPath(path));
    const QByteArray before = ReadAll(path);
    Core->GetTasks()->GetInbox()->SetNote(QString(300 * 1024, QLatin1Char('n')));
    Core->GetDataFile()->SetChanged(true);
    QBuffer planned;
    planned.open(QIODevice::WriteOnly);
    QVERIFY(Core->GetDataFile()->WriteTo(&planned));
    Dialogs().Clear();
    {
        const TFileSizeLimit limit(rlim_t(planned.size() - 10));
        QVERIFY(!f.Save());
    }
    QCOMPARE(ReadAll(path), before);
    QVERIFY(Core->GetDataFile()->GetChanged());
    QCOMPARE(Dialogs().Messages().size(), 1);
    QVERIFY(f.LoadPath(path));
}

void TestFileSafety::failedBackupKeepsOlderBackup_data() {
    QTest::addColumn<TFault>("fault");
    QTest::newRow("short write") << TFault::ShortWrite;
    QTest::newRow("failing flush") << TFault::FailingFlush;
    QTest::newRow("failing replace") << TFault::FailingReplace;
}

void TestFileSafety::failedBackupKeepsOlderBackup() {
    QFETCH(TFault, fault);
    TFileFixture f;
    const QString path = f.Copy(QStringLiteral("sample.orv"), QStringLiteral("Tasks.orv"));
    // The sample's header counter is 4: this load's backup is number 5.
    const QString backup = TDataFile::BackupFileName(path, 5);
    WriteAll(backup, "older backup");
    Dialogs().Clear();
    {
        const TFaultScope faulty(fault, QStringLiteral(".or~"));
        Core->GetDataFile()->SetFullPath(path);
        const TResult loaded = Core->GetDataFile()->Load();
        QVERIFY(loaded.Ok); // the data itself is read
        // The storage layer shows nothing; the window shows the failed backup.
        QCOMPARE(Dialogs().Records.size(), 0);
        QVERIFY(Core->ReportResult(loaded));
    }
    QCOMPARE(ReadAll(backup), QByteArray("older backup"));
    QCOMPARE(Core->GetConfig()->GetNextBackupNo(), 4); // the rotation does not move on
    QCOMPARE(Dialogs().Messages().size(), 1);
    QVERIFY2(Dialogs().Messages().first().startsWith(
                 QStringLiteral("Error creating backup file | ") + backup),
             qPrintable(Dialogs().Messages().first()));
    QVERIFY(f.Find(QStringLiteral("Mow the lawn")));
    // Once the disk is fine again the backup is made.
    QVERIFY(f.LoadPath(path));
    QCOMPARE(ReadAll(backup), ReadAll(path));
}

void TestFileSafety::settingsSurviveFailedWrite_data() {
    QTest::addColumn<int>("fault"); // -1: a real size limit
    QTest::newRow("short write") << int(TFault::ShortWrite);
    QTest::newRow("failing flush") << int(TFault::FailingFlush);
    QTest::newRow("failing replace") << int(TFault::FailingReplace);
    QTest::newRow("full disk") << -1;
}

void TestFileSafety::settingsSurviveFailedWrite() {
    QFETCH(int, fault);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Orvanta.ini"));
    QByteArray before = "[Data]\nFileName=/home/me/Tasks.orv\n[Environment]\n";
    for (int i = 0; i < 2000; ++i)
        before += "Key" + QByteArray::number(i) + "=" + QByteArray(40, 'v') + "\n";
    WriteAll(path, before);
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("Preferences"), QStringLiteral("Language"),
                    QStringLiteral("Czech"));
    bool written = true;
    if (fault < 0) {
        const TFileSizeLimit limit(16 * 1024);
        written = ini.UpdateFile();
    } else {
        const TFaultScope faulty(TFault(fault), QStringLiteral(".ini"));
        written = ini.UpdateFile();
    }
    QVERIFY(!written);
    QVERIFY(!ini.ErrorString().isEmpty());
    QCOMPARE(ReadAll(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Orvanta.ini")});
    QVERIFY(ini.UpdateFile());
    QVERIFY(ReadAll(path).contains("Language=Czech"));
}

void TestFileSafety::settingsThatAreNotAFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << "fifo"
                          << "not a regular file";
    QTest::newRow("endless device") << "/dev/zero"
                                    << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "not a regular file";
    QTest::newRow("over a megabyte") << "large"
                                     << "larger than 1048576 bytes";
    QTest::newRow("unreadable") << "unreadable"
                                << "";
}

void TestFileSafety::settingsThatAreNotAFile() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Orvanta.ini"));
    QByteArray large;
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("large")) {
        large = "[Data]\nFileName=/home/me/Tasks.orv\n; " + QByteArray(1100000, 'x') + "\n";
        WriteAll(path, large);
    } else if (kind == QLatin1String("unreadable")) {
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        WriteAll(path, "[Data]\nFileName=/home/me/Tasks.orv\n");
        QFile::setPermissions(path, QFile::WriteOwner);
    } else {
        QVERIFY(QFile::link(kind, path));
    }
    // Reading returns at once with the defaults (a FIFO would block, /dev/zero never ends).
    TConfig config(path);
    QVERIFY(!config.GetReadError().isEmpty());
    QVERIFY2(config.GetReadError().contains(reason), qPrintable(config.GetReadError()));
    QCOMPARE(config.GetFileName(), QString());
    QCOMPARE(config.GetLanguage(), QStringLiteral("English"));
    // What could not be read is never overwritten with defaults.
    config.SetLanguage(QStringLiteral("Czech"));
    QCOMPARE(config.GetLanguage(), QStringLiteral("Czech"));
    if (kind == QLatin1String("large"))
        QCOMPARE(ReadAll(path), large);
    else if (kind == QLatin1String("fifo"))
        QVERIFY(!QFileInfo(path).isFile());
}

void TestFileSafety::extremeValuesRoundTrip_data() {
    QTest::addColumn<bool>("viaLibxml2");
    QTest::newRow("fast reader") << false;
    QTest::newRow("libxml2") << true;
}

void TestFileSafety::extremeValuesRoundTrip() {
    // Whatever the program writes, it reads back unchanged, with either reader.
    QFETCH(bool, viaLibxml2);
    TFileFixture f;
    const QString path = f.Copy(QStringLiteral("sample.orv"));
    QVERIFY(f.LoadPath(path));
    TTask* t = f.Find(QStringLiteral("Mow the lawn"));
    QVERIFY(t);
    const QString name = QChar(0xFEFF) + QStringLiteral("Name \U0001F600 \t\r\n<&>]]> ") +
                         QString(11 * 1000 * 1000, QLatin1Char('y'));
    const QString note =
        QChar(0xFEFF) + QStringLiteral("\r\n\r") + QString(3 * 1000 * 1000, QChar(0x17E));
    t->SetName(name);
    t->SetNote(note);
    t->SetTags(QString(QChar(0xFEFF)) + QStringLiteral("tag"));
    t->SetImportance(INT_MAX);
    t->SetEffort(INT_MIN);
    t->SetDurationValue(QStringLiteral("1,25"));
    QVERIFY(Core->GetDataFile()->Save());
    if (viaLibxml2) {
        // A comment is outside what the fast reader takes: libxml2 reads the whole file.
        QByteArray text = ReadAll(path);
        text.replace("<tasks>", "<!-- c --><tasks>");
        WriteAll(path, text);
    }
    QVERIFY(f.LoadPath(path));
    t = f.Find(name);
    QVERIFY(t);
    QCOMPARE(t->GetNote(), note);
    QCOMPARE(t->GetTags(), QString(QChar(0xFEFF)) + QStringLiteral("tag"));
    QCOMPARE(t->GetImportance(), INT_MAX);
    QCOMPARE(t->GetEffort(), INT_MIN);
    QCOMPARE(t->GetDurationValue(), 1.25);
}

void TestFileSafety::messagesPointAtTheFault_data() {
    // libxml2 counts columns in characters from 1 and reports where it stood when it found
    // the fault: just after the offending tag, reference or character.
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<QString>("message");
    QTest::newRow("tag mismatch")
        << QByteArray("<document>\n  <tasks>\n    <task><name>x</nme></task>")
        << "line 3, column 24: Opening and ending tag mismatch: name line 3 and nme";
    QTest::newRow("undefined entity")
        << QByteArray("<document>\n<tasks>\n<task>\n<name>x &foo; y</name>")
        << "line 4, column 14: Entity 'foo' not defined";
    QTest::newRow("after characters of two bytes")
        << QByteArray("<document>\n<name>\xC3\xA9\xC3\xA9\xC3\xA9 <</name>")
        << "line 2, column 12: StartTag: invalid element name";
    QTest::newRow("content after the root")
        << QByteArray("<document><tasks/><contexts/><subcontexts/></document>\n  <x/>")
        << "line 2, column 3: Extra content at the end of the document";
}

void TestFileSafety::messagesPointAtTheFault() {
    QFETCH(QByteArray, doc);
    QFETCH(QString, message);
    for (TXmlReaderChoice choice : {TXmlReaderChoice::Automatic, TXmlReaderChoice::LibXml2Only}) {
        const TRead r = readWith(doc, choice);
        QVERIFY(!r.Ok);
        QCOMPARE(r.Error, message);
    }
}

void TestFileSafety::byteOrderMarkInTextsReadAlike_data() {
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("name") << QByteArray("name");
    QTest::newRow("parent ID") << QByteArray("parentid");
    QTest::newRow("context ID") << QByteArray("context_id");
}

void TestFileSafety::byteOrderMarkInTextsReadAlike() {
    // A U+FEFF at the start of a text is the user's character: both readers keep it, so a
    // file reads the same whichever reader takes it.
    QFETCH(QByteArray, field);
    QByteArray doc = ReadAll(DataPath(QStringLiteral("sample.orv")));
    const int at = doc.indexOf("<" + field + ">", doc.indexOf("<task>", doc.indexOf("<task>") + 1));
    QVERIFY(at > 0);
    doc.insert(at + field.size() + 2, "\xEF\xBB\xBF");
    const TRead fast = readWith(doc, TXmlReaderChoice::FastOnly);
    const TRead libxml = readWith(doc, TXmlReaderChoice::LibXml2Only);
    QVERIFY2(fast.Ok, qPrintable(fast.Error));
    QVERIFY2(libxml.Ok, qPrintable(libxml.Error));
    QCOMPARE(fast.Records.Tasks.size(), libxml.Records.Tasks.size());
    const auto f = TTaskRecord::TField(std::find_if(std::begin(TTaskRecord::FieldNames),
                                                    std::end(TTaskRecord::FieldNames),
                                                    [&](const char* n) { return field == n; }) -
                                       std::begin(TTaskRecord::FieldNames));
    const QString kept = fast.Records.Tasks[1].Str(f);
    QVERIFY(kept.startsWith(QChar(0xFEFF)));
    for (size_t i = 0; i < fast.Records.Tasks.size(); ++i)
        for (int k = 0; k < TTaskRecord::FieldCount; ++k)
            QCOMPARE(fast.Records.Tasks[i].Str(TTaskRecord::TField(k)),
                     libxml.Records.Tasks[i].Str(TTaskRecord::TField(k)));
}

void TestFileSafety::backupNumberKeptInRange_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("next");
    QTest::newRow("largest integer") << QByteArray("2147483647") << 1;
    QTest::newRow("smallest integer") << QByteArray("-2147483648") << 1;
    QTest::newRow("not a 32-bit number") << QByteArray("99999999999") << 2;
    QTest::newRow("in range") << QByteArray("2") << 3;
    QTest::newRow("with blanks") << QByteArray(" 3 ") << 4;
}

void TestFileSafety::backupNumberKeptInRange() {
    QFETCH(QByteArray, stored);
    QFETCH(int, next);
    TFileFixture f;
    QByteArray text = ReadAll(DataPath(QStringLiteral("sample.orv")));
    QVERIFY(text.contains("<nextbackupno>4</nextbackupno>"));
    text.replace("<nextbackupno>4</nextbackupno>", "<nextbackupno>" + stored + "</nextbackupno>");
    const QString path = f.Dir.filePath(QStringLiteral("Tasks.orv"));
    WriteAll(path, text);
    QVERIFY(f.LoadPath(path));
    QCOMPARE(Core->GetConfig()->GetNextBackupNo(), next);
    QVERIFY(QFile::exists(TDataFile::BackupFileName(path, next)));
}

void TestFileSafety::decimalCommaFromOtherMachines() {
    // The same duration written under a comma and under a point locale reads the same, and
    // survives a save under this machine's settings.
    TFileFixture f;
    QByteArray text = ReadAll(DataPath(QStringLiteral("sample.orv")));
    const int first = text.indexOf("<durationvalue>");
    QVERIFY(first > 0);
    const int end = text.indexOf("</durationvalue>", first);
    text.replace(first, end - first, "<durationvalue>1.5");
    const QString path = f.Dir.filePath(QStringLiteral("point.orv"));
    WriteAll(path, text);
    QVERIFY(f.LoadPath(path));
    QVERIFY(Core->GetDataFile()->Save());
    QVERIFY(f.LoadPath(path));
    bool found = false;
    for (TTask* t : Core->GetTasks()->GetItems())
        found = found || t->GetDurationValue() == 1.5;
    QVERIFY(found);
    QVERIFY(ReadAll(path).contains("<durationvalue>1,5</durationvalue>"));
}

void TestFileSafety::lockKeepsSecondWriterOut() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tasks.orv"));
    TDataFileLock first(path), second(path);
    QString error;
    QVERIFY(first.Acquire(0, &error));
    QVERIFY(QFile::exists(TDataFileLock::LockFileName(path)));
    QVERIFY(!second.Acquire(50, &error));
    QVERIFY2(error.contains(QStringLiteral("in use by another program")), qPrintable(error));
    first.Release();
    QVERIFY(!QFile::exists(TDataFileLock::LockFileName(path)));
    QVERIFY(second.Acquire(0, &error));
    QVERIFY(second.IsHeld());
    // Where no lock file can be made, reading and writing go on without one.
    TDataFileLock nowhere(dir.filePath(QStringLiteral("missing folder/Tasks.orv")));
    QVERIFY(nowhere.Acquire(0, &error));
    QVERIFY(!nowhere.IsHeld());
    QVERIFY(nowhere.IsUnavailable());
}

void TestFileSafety::staleLockIsRecovered() {
    // A writer that was killed leaves its lock behind; its process is gone, so the lock is
    // taken over at once.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tasks.orv"));
    const pid_t child = ::fork();
    if (child == 0) {
        QLockFile held(TDataFileLock::LockFileName(path));
        held.lock();
        ::_exit(0); // no unlock: as if killed
    }
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(QFile::exists(TDataFileLock::LockFileName(path)));
    TDataFileLock lock(path);
    QString error;
    QVERIFY2(lock.Acquire(1000, &error), qPrintable(error));
}

void TestFileSafety::changedOnDiskSeesOtherWriters() {
    TFileFixture f;
    const QString path = f.Copy(QStringLiteral("sample.orv"));
    QVERIFY(f.LoadPath(path));
    TDataFile* file = Core->GetDataFile();
    QVERIFY(!file->ChangedOnDisk());
    QVERIFY(file->Save());
    QVERIFY(!file->ChangedOnDisk()); // our own save
    // Another program replaces the file, as every save does.
    QByteArray text = ReadAll(path);
    text.replace("Mow the lawn", "Mow the meadow");
    QFile::remove(path);
    WriteAll(path, text);
    QVERIFY(file->ChangedOnDisk());
    QVERIFY(f.LoadPath(path));
    QVERIFY(!file->ChangedOnDisk());
    QFile::remove(path);
    QVERIFY(file->ChangedOnDisk());
}

ORV_TEST_CLASS(TestFileSafety)

#include "filesafety_test.moc"
