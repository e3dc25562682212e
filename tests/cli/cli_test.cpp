#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct TRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs the program under Czech regional settings (d.M. dates) with its own configuration
// folder, optionally feeding standard input.
TRun run(const QTemporaryDir& Dir, const QStringList& Args, const QByteArray& Input = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("cs_CZ.UTF-8"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Dir.filePath(QStringLiteral("config")));
    p.setProcessEnvironment(env);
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

QByteArray readAll(const QString& Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
};

void TestCommandLineProcess::exitCodesAndOutput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutStart");
    QTest::addColumn<QString>("stderrContains");
    const QString hint = QStringLiteral("Try 'orvanta --help'");
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Orvanta 1.0.0\n"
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
    const QString file = dir.filePath(QStringLiteral("Tasks.orv"));
    QVERIFY(QFile::copy(OrvTest::DataPath(QStringLiteral("sample.orv")), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = readAll(file);
    const TRun r = run(dir, args + QStringList{file});
    QCOMPARE(r.ExitCode, exitCode);
    QCOMPARE(r.Out, output);
    if (exitCode == 0)
        QCOMPARE(r.Err, QString());
    // Reading never changes the file and makes no backup.
    QCOMPARE(readAll(file), before);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.or~")}).size(), 0);
}

void TestCommandLineProcess::addFilesLinesAndSaves() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Tasks.orv"));
    QVERIFY(QFile::copy(OrvTest::DataPath(QStringLiteral("sample.orv")), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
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
    const QString file = dir.filePath(QStringLiteral("Tasks.orv"));
    QVERIFY(QFile::copy(OrvTest::DataPath(QStringLiteral("sample.orv")), file));
    const QByteArray before = readAll(file);
    const TRun r = run(dir, {"--add", file});
    QCOMPARE(r.ExitCode, 0);
    QCOMPARE(readAll(file), before);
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
    QVERIFY2(r.Err.startsWith(QStringLiteral("Error during loading file | ") + bad),
             qPrintable(r.Err));
    QCOMPARE(r.Out, QString());
    r = run(dir, {"--add", bad, "x"});
    QCOMPARE(r.ExitCode, 1);
    QCOMPARE(readAll(bad), QByteArray("<document><tasks>"));
}

ORV_TEST_CLASS(TestCommandLineProcess)

#include "cli_test.moc"
