#include "testmain.h"

#include <QProcess>
#include <QTest>

// The program as a whole process, the way scripts and users call it.
class TestCommandLineProcess : public QObject {
    Q_OBJECT
private slots:
    void exitCodesAndOutput_data();
    void exitCodesAndOutput();
};

void TestCommandLineProcess::exitCodesAndOutput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutStart");
    QTest::addColumn<QString>("stderrContains");
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Orvanta 1.0.0\n"
                             << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: orvanta [options] [FILE]"
                          << "";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << ""
                                    << "Try 'orvanta --help'";
}

void TestCommandLineProcess::exitCodesAndOutput() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutStart);
    QFETCH(QString, stderrContains);
    QProcess p;
    p.start(QStringLiteral(ORV_APP_BINARY), args);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    QVERIFY2(stdoutStart.isEmpty() ? out.isEmpty() : out.startsWith(stdoutStart), qPrintable(out));
    QVERIFY(QString::fromLocal8Bit(p.readAllStandardError()).contains(stderrContains));
}

ORV_TEST_CLASS(TestCommandLineProcess)

#include "cli_test.moc"
