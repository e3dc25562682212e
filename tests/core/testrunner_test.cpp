/*
 * Runs this same test executable as a child process, selecting two classes and naming a result
 * file with -o, once per output format, then reads the file back to check that it holds a
 * per-class marker for both classes and nothing of this class.
 */
#include "testmain.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The test executables run several classes in one process; a result file named with -o must
// hold the results of all of them.
class TestRunnerOutput : public QObject {
    Q_OBJECT
private slots:
    void outputFileKeepsEveryClass_data();
    void outputFileKeepsEveryClass();
};

void TestRunnerOutput::outputFileKeepsEveryClass_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("perClass");
    // Each row pairs a QTest format name with a text that output shows once per class, %1 standing
    // for the class name.
    QTest::newRow("text") << "txt"
                          << "Start testing of %1";
    QTest::newRow("JUnit XML") << "junitxml"
                               << "<testsuite name=\"%1\"";
}

void TestRunnerOutput::outputFileKeepsEveryClass() {
    QFETCH(QString, format);
    QFETCH(QString, perClass);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("results.") + format);
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {"-class", "TestCore", "-class", "TestStatusAndDebug", "-o", out + "," + format});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitCode(), 0);
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (const char* name : {"TestCore", "TestStatusAndDebug"})
        QVERIFY2(text.contains(perClass.arg(QLatin1String(name))), name);
    // The child runs only the selected classes, so this class's name would show that the selection
    // was ignored.
    QVERIFY(!text.contains(QStringLiteral("TestRunnerOutput")));
}

ORV_TEST_CLASS(TestRunnerOutput)

#include "testrunner_test.moc"
