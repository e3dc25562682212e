#include "processenv.h"
#include "testmain.h"

#include "orvversion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace OrvTest;

namespace {

struct TRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs the program under Czech regional settings (d.M. dates), an English-speaking desktop,
// with its own configuration
// folder and no display: the command-line tools must not need one, so no Qt platform plugin
// is available to them (a graphical application object would fail to start). Optionally
// feeds standard input. FileSizeLimit, when given, is the largest file
// the process may write: a write beyond it is cut short, as on a disk that is full.
TRun run(const QTemporaryDir& Dir, const QStringList& Args, const QByteArray& Input = {},
         qint64 FileSizeLimit = 0) {
    QProcess p;
    p.setProcessEnvironment(ProcessEnvironment(Dir));
    p.setWorkingDirectory(Dir.path()); // whatever a process leaves behind goes with Dir
    if (FileSizeLimit > 0)
        p.setChildProcessModifier([FileSizeLimit] {
            std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = rlim_t(FileSizeLimit);
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    p.start(QStringLiteral(ORV_APP_BINARY), Args);
    p.waitForStarted();
    if (!Input.isEmpty())
        p.write(Input);
    p.closeWriteChannel();
    TRun r;
    if (!p.waitForFinished(60000))
        return r;
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A writable copy of the sample data file in Dir, or nothing when it cannot be made.
QString copySample(const QTemporaryDir& Dir) {
    const QString file = Dir.filePath(QStringLiteral("Tasks.orv"));
    if (!QFile::copy(DataPath(QStringLiteral("sample.orv")), file))
        return QString();
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    return file;
}

} // namespace

// The program as a whole process, the way scripts and users call it.
class TestCommandLineProcess : public QObject {
    Q_OBJECT
private slots:
    void exitCodesAndOutput_data();
    void exitCodesAndOutput();
    void listsAndChecks_data();
    void listsAndChecks();
    void addFilesLinesAndSaves();
    void addWithNothingLeavesFileUntouched();
    void unreadableFileIsReported();
    void unknownContextListsTheContexts();
    void czechConfigurationGivesCzechCells();
    void addOnFullDiskKeepsFileAndBackups_data();
    void addOnFullDiskKeepsFileAndBackups();
    void concurrentAddsKeepEveryLine();
    void settingsThatAreNotAFileFallBack_data();
    void settingsThatAreNotAFileFallBack();
    void windowNeedsTheDisplayTheToolsDoNot();
    void agendaPrintsTheCalendarsBlocks_data();
    void agendaPrintsTheCalendarsBlocks();
    void printWritesThePdfTheDialogWould_data();
    void printWritesThePdfTheDialogWould();
};

void TestCommandLineProcess::exitCodesAndOutput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutStart");
    QTest::addColumn<QString>("stderrContains");
    const QString hint = QStringLiteral("Try 'orvanta --help'");
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Orvanta " ORV_VERSION_STRING "\n"
                             << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: orvanta [options] [FILE]"
                          << "";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << "" << hint;
    QTest::newRow("unknown list") << QStringList{"--list", "calendar", "x.orv"} << 2 << ""
                                  << "unknown list 'calendar'";
    QTest::newRow("list without file") << QStringList{"--list", "todo"} << 2 << ""
                                       << "name the data file";
    QTest::newRow("two tools") << QStringList{"--check", "--stats", "x.orv"} << 2 << ""
                               << "only one of";
    QTest::newRow("context without list") << QStringList{"--context", "Home", "x.orv"} << 2 << ""
                                          << "go with --list";
    QTest::newRow("bad now") << QStringList{"--check", "--now", "tomorrow", "x.orv"} << 2 << ""
                             << "YYYY-MM-DDTHH:MM";
    QTest::newRow("check two files") << QStringList{"--check", "a.orv", "b.orv"} << 2 << ""
                                     << "exactly one data file";
}

void TestCommandLineProcess::exitCodesAndOutput() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutStart);
    QFETCH(QString, stderrContains);
    QTemporaryDir dir;
    const TRun r = run(dir, args);
    QCOMPARE(r.ExitCode, exitCode);
    QVERIFY2(stdoutStart.isEmpty() ? r.Out.isEmpty() : r.Out.startsWith(stdoutStart),
             qPrintable(r.Out));
    QVERIFY2(r.Err.contains(stderrContains), qPrintable(r.Err));
}

void TestCommandLineProcess::listsAndChecks_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    const QString mow = QStringLiteral("900000\t[ ]\tMow the lawn\t07.03.2009\tAnywhere\t\n");
    QTest::newRow("check") << QStringList{"--check"} << 0 << "Items: 6\n";
    QTest::newRow("todo on its day")
        << QStringList{"--list", "todo", "--now", "2009-03-07T10:00"} << 0 << mow;
    QTest::newRow("todo the day before")
        << QStringList{"--list", "todo", "--now", "2009-03-06T10:00:00"} << 0 << "";
    QTest::newRow("todo in a context")
        << QStringList{"--list", "todo", "--context", "Jane", "--now", "2009-03-07T10:00"} << 0
        << mow;
    QTest::newRow("todo in a context named in another letter case")
        << QStringList{"--list", "todo", "--context", "jANE", "--now", "2009-03-07T10:00"} << 0
        << mow;
    QTest::newRow("todo in Anywhere named in lower case")
        << QStringList{"--list", "todo", "--context", "anywhere", "--now", "2009-03-07T10:00"} << 0
        << mow;
    QTest::newRow("todo in Anywhere named in Czech")
        << QStringList{"--list", "todo", "--context", "Kdekoli", "--now", "2009-03-07T10:00"} << 0
        << mow;
    QTest::newRow("tags without a tag: every tag with its count")
        << QStringList{"--list", "tags"} << 0 << "home\t1\nweekend\t1\n";
    QTest::newRow("todo unknown context")
        << QStringList{"--list", "todo", "--context", "Mars"} << 2 << "";
    QTest::newRow("projects") << QStringList{"--list", "projects"} << 0
                              << "900000\t[ ]\tGarden & house\t2\t\n";
    QTest::newRow("projects without subitems")
        << QStringList{"--list", "projects", "--without-subitems"} << 0 << "";
    QTest::newRow("ideas") << QStringList{"--list", "ideas"} << 0 << "900000\t[ ]\tPond\t\n";
    QTest::newRow("done") << QStringList{"--list", "done"} << 0
                          << "900000\t[x]\tBuy <seeds> \"bio\"\tJane\t*\n";
    QTest::newRow("tags") << QStringList{"--list", "tags", "--tag", "weekend"} << 0
                          << "900000\t[ ]\tGarden & house\t\tOffice\t\n";
    QTest::newRow("goals") << QStringList{"--list", "goals"} << 0 << "";
    QTest::newRow("outline")
        << QStringList{"--list", "outline"} << 0
        << "Home\tArea\tActive\tOnce\t05.03.2009 14:07:09\tAnywhere\t\n"
           "  Inbox\tArea\tActive\tOnce\t05.03.2009 14:07:09\tAnywhere\t\n"
           "  [ ] Garden & house\tProject\tActive\tOnce\t05.03.2009 14:07:09\tOffice\thome, "
           "weekend\n"
           "    [x] Buy <seeds> \"bio\"\tTask\tFinished\tBy due date\t06.03.2009\tJane\t\n"
           "    [ ] Mow the lawn\tTask\tActive\tRoutinely\t07.03.2009 9:30:00\tAnywhere\t\n"
           "  [ ] Pond\tIdea\tActive\tOnce\t05.03.2009 14:07:09\tAnywhere\t\n";
    QTest::newRow("stats") << QStringList{"--stats"} << 0
                           << "Items: 6 (5 active, 1 done)\n\nTasks: 2\nProjects: 1\nGoals: 0\n"
                              "Ideas: 1\n";
}

void TestCommandLineProcess::listsAndChecks() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QTemporaryDir dir;
    const QString file = copySample(dir);
    QVERIFY(!file.isEmpty());
    const QByteArray before = ReadAll(file);
    const TRun r = run(dir, args + QStringList{file});
    QCOMPARE(r.ExitCode, exitCode);
    QCOMPARE(r.Out, output);
    if (exitCode == 0)
        QCOMPARE(r.Err, QString());
    // Reading never changes the file and makes no backup.
    QCOMPARE(ReadAll(file), before);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.or~")}).size(), 0);
}

void TestCommandLineProcess::addFilesLinesAndSaves() {
    QTemporaryDir dir;
    const QString file = copySample(dir);
    QVERIFY(!file.isEmpty());
    TRun r = run(dir, {"--add", file, "Trip", " Pack", "Call mom"});
    QCOMPARE(r.ExitCode, 0);
    r = run(dir, {"--add", file}, "Read the paper\n");
    QCOMPARE(r.ExitCode, 0);
    r = run(dir, {"--list", "outline", file});
    QVERIFY2(r.Out.contains(QStringLiteral("    [ ] Trip\tProject\tUnclear\t")), qPrintable(r.Out));
    QVERIFY(r.Out.contains(QStringLiteral("      [ ] Pack\tTask\tUnclear\t")));
    QVERIFY(r.Out.contains(QStringLiteral("    [ ] Call mom\tIdea\tUnclear\t")));
    QVERIFY(r.Out.contains(QStringLiteral("    [ ] Read the paper\tIdea\tUnclear\t")));
    QCOMPARE(run(dir, {"--check", file}).Out, QStringLiteral("Items: 10\n"));
}

void TestCommandLineProcess::addWithNothingLeavesFileUntouched() {
    QTemporaryDir dir;
    const QString file = copySample(dir);
    QVERIFY(!file.isEmpty());
    const QByteArray before = ReadAll(file);
    const TRun r = run(dir, {"--add", file});
    QCOMPARE(r.ExitCode, 0);
    QCOMPARE(ReadAll(file), before);
}

void TestCommandLineProcess::unreadableFileIsReported() {
    QTemporaryDir dir;
    TRun r = run(dir, {"--check", dir.filePath(QStringLiteral("missing.orv"))});
    QCOMPARE(r.ExitCode, 1);
    QVERIFY(r.Err.contains(QStringLiteral("no such file")));
    const QString bad = dir.filePath(QStringLiteral("bad.orv"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<document><tasks>");
    f.close();
    r = run(dir, {"--check", bad});
    QCOMPARE(r.ExitCode, 1);
    QVERIFY2(r.Err.startsWith(QStringLiteral("orvanta: Error during loading file | ") + bad),
             qPrintable(r.Err));
    QCOMPARE(r.Out, QString());
    r = run(dir, {"--add", bad, "x"});
    QCOMPARE(r.ExitCode, 1);
    QCOMPARE(ReadAll(bad), QByteArray("<document><tasks>"));
}

void TestCommandLineProcess::unknownContextListsTheContexts() {
    QTemporaryDir dir;
    const QString file = copySample(dir);
    QVERIFY(!file.isEmpty());
    const TRun r = run(dir, {"--list", "todo", "--context", "Mars", file});
    QCOMPARE(r.ExitCode, 2);
    QCOMPARE(r.Err, QStringLiteral("orvanta: no context named 'Mars'; the contexts are: Anywhere, "
                                   "Jane, Office\n"));
}

void TestCommandLineProcess::czechConfigurationGivesCzechCells() {
    QTemporaryDir dir;
    const QString file = copySample(dir);
    QVERIFY(!file.isEmpty());
    const QString ini = dir.filePath(QStringLiteral("cz.ini"));
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Preferences]\nLanguage=Czech\n");
    f.close();
    const TRun r = run(dir, {"--config", ini, "--list", "outline", file});
    QCOMPARE(r.ExitCode, 0);
    QVERIFY2(
        r.Out.contains(QStringLiteral("[x] Buy <seeds> \"bio\"\tÚkol\tDokončeno\tDo termínu\t")),
        qPrintable(r.Out));
    QVERIFY(r.Out.contains(QStringLiteral("Pond\tNápad\tAktivní\tJednorázově\t")));
}

void TestCommandLineProcess::addOnFullDiskKeepsFileAndBackups_data() {
    QTest::addColumn<int>("room"); // bytes the disk has beyond the old file's size
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // The backup (a copy of the old file) fits; the new, longer file does not, and its last
    // write is cut short.
    QTest::newRow("room for the backup only") << 100 << 1 << "Error during saving file";
    // Not even the backup fits: reported, and the older backup of that number stays.
    QTest::newRow("no room for the backup") << -100 << 1 << "Error creating backup file";
}

void TestCommandLineProcess::addOnFullDiskKeepsFileAndBackups() {
    QFETCH(int, room);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString file = copySample(dir);
    QVERIFY(!file.isEmpty());
    const QByteArray before = ReadAll(file);
    // The sample's backup counter is 4: this run's backup is number 5.
    const QString backup = file + QStringLiteral(" - backup 5.or~");
    {
        QFile older(backup);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older backup");
    }
    const TRun r =
        run(dir, {"--add", file, "A line that makes the file longer"}, {}, before.size() + room);
    QCOMPARE(r.ExitCode, exitCode);
    QVERIFY2(r.Err.contains(message), qPrintable(r.Err));
    QCOMPARE(ReadAll(file), before);
    if (room < 0)
        QCOMPARE(ReadAll(backup), QByteArray("older backup"));
    else
        QCOMPARE(ReadAll(backup), before);
    // Nothing half-written was left beside the file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    QCOMPARE(run(dir, {"--check", file}).Out, QStringLiteral("Items: 6\n"));
}

void TestCommandLineProcess::concurrentAddsKeepEveryLine() {
    // Eight writers at once: each waits for the others, none overwrites another's line.
    QTemporaryDir dir;
    const QString file = copySample(dir);
    QVERIFY(!file.isEmpty());
    std::vector<std::unique_ptr<QProcess>> writers;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    for (int i = 0; i < 8; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(ORV_APP_BINARY),
                 {"--add", file, QStringLiteral("Concurrent line %1").arg(i)});
        writers.push_back(std::move(p));
    }
    for (auto& p : writers) {
        QVERIFY(p->waitForFinished(60000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    }
    const TRun r = run(dir, {"--list", "outline", file});
    for (int i = 0; i < 8; ++i)
        QVERIFY2(r.Out.contains(QStringLiteral("Concurrent line %1\t").arg(i)), qPrintable(r.Out));
    QCOMPARE(run(dir, {"--check", file}).Out, QStringLiteral("Items: 14\n"));
    QVERIFY(!QFile::exists(file + QStringLiteral(".lock")));
}

void TestCommandLineProcess::settingsThatAreNotAFileFallBack_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("endless device") << "/dev/zero";
    QTest::newRow("62 MB file") << "large";
}

void TestCommandLineProcess::settingsThatAreNotAFileFallBack() {
    // Preferences that cannot be read give the defaults at once, with a clear message; the
    // data file named on the command line is read and written as usual.
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("settings.ini"));
    QByteArray large;
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    } else if (kind == QLatin1String("large")) {
        large = "[Environment]\nAutoBackup=0\n" + QByteArray(62 * 1024 * 1024, ';');
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(large);
    } else {
        QVERIFY(QFile::link(kind, ini));
    }
    const QString file = copySample(dir);
    QVERIFY(!file.isEmpty());
    TRun r = run(dir, {"--config", ini, "--check", file});
    QCOMPARE(r.ExitCode, 0);
    QCOMPARE(r.Out, QStringLiteral("Items: 6\n"));
    QVERIFY2(r.Err.contains(ini), qPrintable(r.Err));
    r = run(dir, {"--config", ini, "--add", file, "Still filed"});
    QCOMPARE(r.ExitCode, 0);
    QCOMPARE(run(dir, {"--check", file}).Out, QStringLiteral("Items: 7\n"));
    if (kind == QLatin1String("large"))
        QCOMPARE(ReadAll(ini).size(), large.size());
}

void TestCommandLineProcess::windowNeedsTheDisplayTheToolsDoNot() {
    // The environment run() gives is one where nothing graphical can start: the window fails,
    // while every tool above ran in it.
    QTemporaryDir dir;
    const QString file = copySample(dir);
    QVERIFY(!file.isEmpty());
    const TRun window = run(dir, {file});
    QVERIFY(window.ExitCode != 0);
    const TRun tool = run(dir, {"--list", "todo", file});
    QCOMPARE(tool.ExitCode, 0);
    QCOMPARE(tool.Err, QString());
    QVERIFY(!tool.Out.isEmpty());
}

void TestCommandLineProcess::agendaPrintsTheCalendarsBlocks_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    const QString dentist = QStringLiteral("01.05.2026\t9:00\t9:30\tDentist\tHome >>> Dentist\n");
    const QString meeting =
        QStringLiteral("03.05.2026\t14:00\t15:30\tMeet Jane\tHome >>> Meet Jane\n");
    // Overlaps the meeting: both are shown, in time order.
    const QString trip =
        QStringLiteral("03.05.2026\t14:30\t15:30\tPlan the trip\tHome >>> Plan the trip\n");
    const QString bank =
        QStringLiteral("04.05.2026\t9:00\t9:15\tCall the bank\tHome >>> Call the bank\n");
    // Done, suspended and by-due-date items on 2 May never show.
    QTest::newRow("three days from 1 May")
        << QStringList{"--agenda", "--from", "2026-05-01", "--days", "3"} << 0
        << dentist + meeting + trip;
    QTest::newRow("one day, 3 May")
        << QStringList{"--agenda", "--from", "2026-05-03", "--days", "1"} << 0 << meeting + trip;
    QTest::newRow("a week") << QStringList{"--agenda", "--from", "2026-05-01", "--days", "7"} << 0
                            << dentist + meeting + trip + bank;
    QTest::newRow("today and the configured days")
        << QStringList{"--agenda", "--now", "2026-05-04T08:00"} << 0 << bank;
    QTest::newRow("nothing those days")
        << QStringList{"--agenda", "--from", "2026-06-01", "--days", "7"} << 0 << QString();
    QTest::newRow("not a day") << QStringList{"--agenda", "--from", "1.5.2026"} << 2 << QString();
    QTest::newRow("too many days") << QStringList{"--agenda", "--days", "8"} << 2 << QString();
    QTest::newRow("--days without --agenda")
        << QStringList{"--list", "todo", "--days", "2"} << 2 << QString();
}

void TestCommandLineProcess::agendaPrintsTheCalendarsBlocks() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Agenda.orv"));
    QVERIFY(QFile::copy(DataPath(QStringLiteral("agenda.orv")), file));
    const TRun r = run(dir, args << file);
    QCOMPARE(r.ExitCode, exitCode);
    if (exitCode == 0)
        QCOMPARE(r.Out, output);
    else
        QVERIFY(r.Err.contains(QStringLiteral("--")));
}

void TestCommandLineProcess::printWritesThePdfTheDialogWould_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("inOrder"); // texts of the first page, in this order
    QTest::newRow("outline") << QStringList{"--print", "outline", "--output", "out.pdf"} << 0
                             << QStringList{"Outline",        "Home",         "Inbox",
                                            "Garden & house", "Mow the lawn", "Page 1 from 1",
                                            "Orvanta"};
    QTest::newRow("to do of a context")
        << QStringList{"--print", "todo", "--context", "anywhere", "--output", "out.pdf"} << 0
        << QStringList{"To do", "Mow the lawn", "Anywhere", "Page 1 from 1"};
    QTest::newRow("tags cannot be printed")
        << QStringList{"--print", "tags", "--output", "out.pdf"} << 2 << QStringList{};
    QTest::newRow("no output") << QStringList{"--print", "todo"} << 2 << QStringList{};
    QTest::newRow("output without print")
        << QStringList{"--list", "todo", "--output", "out.pdf"} << 2 << QStringList{};
    QTest::newRow("unwritable output")
        << QStringList{"--print", "todo", "--output", "no/such/dir/out.pdf"} << 1 << QStringList{};
}

void TestCommandLineProcess::printWritesThePdfTheDialogWould() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QStringList, inOrder);
    QTemporaryDir dir;
    const QString file = copySample(dir);
    QVERIFY(!file.isEmpty());
    const TRun r = run(dir, args << file);
    QCOMPARE(r.ExitCode, exitCode);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    if (exitCode != 0) {
        QVERIFY(!r.Err.isEmpty());
        QVERIFY(!QFile::exists(pdf));
        return;
    }
    QCOMPARE(r.Err, QString());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(text.waitForFinished(30000) && text.exitCode() == 0, "pdftotext (poppler-utils)");
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    qsizetype at = 0;
    for (const QString& expected : inOrder) {
        const qsizetype found = page.indexOf(expected, at);
        QVERIFY2(found >= 0, qPrintable(expected + QStringLiteral(" in ") + page));
        at = found + expected.size();
    }
}

ORV_TEST_CLASS(TestCommandLineProcess)

#include "cli_test.moc"
