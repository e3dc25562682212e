#include "processenv.h"
#include "testmain.h"

#include "ui/singleinstance.h"

#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <future>

using namespace OrvTest;

namespace {

struct TResultOfRun {
    int ExitCode = -1;
    QString Err;
};

// Runs the program while this process's event loop keeps running, so that a server of this
// process can answer it.
TResultOfRun runAlongside(const QTemporaryDir& Dir, const QStringList& Args) {
    QProcess p;
    p.setProcessEnvironment(ProcessEnvironment(Dir));
    p.setWorkingDirectory(Dir.path());
    p.start(QStringLiteral(ORV_APP_BINARY), Args);
    TResultOfRun r;
    if (!p.waitForStarted() ||
        !QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 30000))
        return r;
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

// A second start of the program reaching the window that runs for the same settings file.
// The running window's side is played by the same class the window listens with.
class TestSecondStart : public QObject {
    Q_OBJECT
private slots:
    void reachesRunningWindow_data();
    void reachesRunningWindow();
    void quickAddWithoutRunningWindowStartsIt();
};

void TestSecondStart::reachesRunningWindow_data() {
    QTest::addColumn<QStringList>("args"); // after --config INI; "FILE" is the open file
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("quick add") << QStringList{"--quick-add"} << int(TSingleInstance::rqQuickAdd)
                               << 0;
    QTest::newRow("plain start") << QStringList{} << int(TSingleInstance::rqActivate) << 0;
    QTest::newRow("the open file") << QStringList{"FILE"} << int(TSingleInstance::rqActivate) << 0;
    QTest::newRow("another file") << QStringList{"other.orv"} << int(TSingleInstance::rqActivate)
                                  << 1;
    QTest::newRow("quick add, another file")
        << QStringList{"--quick-add", "other.orv"} << int(TSingleInstance::rqQuickAdd) << 1;
}

void TestSecondStart::reachesRunningWindow() {
    QFETCH(QStringList, args);
    QFETCH(int, request);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Orvanta.ini"));
    const QString open = dir.filePath(QStringLiteral("Tasks.orv"));
    TSingleInstance running(TSingleInstance::ServerNameFor(ini));
    running.SetOpenFileProvider([open] { return open; });
    QVERIFY2(running.Listen(), qPrintable(running.GetError()));
    QSignalSpy received(&running, &TSingleInstance::RequestReceived);
    args.replaceInStrings(QStringLiteral("FILE"), open);
    const TResultOfRun r = runAlongside(dir, QStringList{"--config", ini} + args);
    // No display is needed to reach the running window.
    QCOMPARE(r.ExitCode, exitCode);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).value<TSingleInstance::TRequest>(),
             TSingleInstance::TRequest(request));
    if (exitCode != 0) {
        // It says why, and leaves the other file alone.
        QVERIFY2(r.Err.contains(QLatin1String("already running")), qPrintable(r.Err));
        QVERIFY(r.Err.contains(open));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("other.orv"))));
    } else {
        QCOMPARE(r.Err, QString());
    }
}

void TestSecondStart::quickAddWithoutRunningWindowStartsIt() {
    // With no window running, --quick-add starts one (headless here), which then answers
    // later starts with its data file.
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Orvanta.ini"));
    const QString file = dir.filePath(QStringLiteral("Tasks.orv"));
    QVERIFY(QFile::copy(DataPath(QStringLiteral("sample.orv")), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    QProcess window;
    window.setProcessEnvironment(ProcessEnvironment(dir, QStringLiteral("offscreen")));
    window.setWorkingDirectory(dir.path());
    window.start(QStringLiteral(ORV_APP_BINARY), {"--config", ini, "--quick-add", file});
    QVERIFY(window.waitForStarted());
    const QString name = TSingleInstance::ServerNameFor(ini);
    auto answer = std::async(std::launch::async, [name] {
        for (int i = 0; i < 300; ++i) {
            const TSingleInstance::TAnswer a =
                TSingleInstance::Send(name, TSingleInstance::rqActivate, 1000);
            if (a.Reached)
                return a;
            QThread::msleep(100);
        }
        return TSingleInstance::TAnswer();
    });
    const TSingleInstance::TAnswer a = answer.get();
    window.kill();
    window.waitForFinished();
    QLocalServer::removeServer(name); // the killed window's socket file
    QVERIFY(a.Reached);
    QCOMPARE(a.OpenFile, file);
}

ORV_TEST_CLASS(TestSecondStart)

#include "instance_test.moc"
