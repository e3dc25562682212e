/*
 * Checks the INI file layer and the configuration built on it. TIniFile tests cover reading
 * damaged text, round-tripping values through a file, editing parsed text in place, and reporting
 * a failed write. Most TConfig tests run inside a TCoreFixture, which gives Core a configuration
 * whose INI text and log lines the test can read back. They check defaults, the language chosen at
 * first start, the full text of a first write, which setters write the file at once, backup
 * numbering and window placement. The last tests cover a path that cannot be created and the
 * default INI location taken from XDG_CONFIG_HOME.
 */
#include "corefixture.h"
#include "testenv.h"
#include "testmain.h"

#include "platform/inifile.h"
#include "platform/regionalsettings.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace OrvTest;

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void readsBadInputSafely_data();
    void readsBadInputSafely();
    void stringsRoundTripByteForByte_data();
    void stringsRoundTripByteForByte();
    void keepsOrderAndForeignLines();
    void failedWriteReportsError();
};

void TestIniFile::readsBadInputSafely_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("integer");
    QTest::addColumn<QString>("string");
    // Every row reads section S. none marks a missing value, because ReadString then returns the
    // default passed below.
    const QString none = QStringLiteral("<default>");
    QTest::newRow("plain") << "[S]\nK=42\n"
                           << "K" << 42 << "42";
    // Blanks around a number are allowed for ReadInteger, while ReadString returns the value
    // untrimmed.
    QTest::newRow("blanks around number") << "[S]\nK= 7 \n"
                                          << "K" << 7 << " 7 ";
    QTest::newRow("not a number") << "[S]\nK=abc\n"
                                  << "K" << -1 << "abc";
    // 99999999999 does not fit an int, so ReadInteger falls back to -1 as for any unreadable
    // number.
    QTest::newRow("huge") << "[S]\nK=99999999999\n"
                          << "K" << -1 << "99999999999";
    QTest::newRow("negative") << "[S]\nK=-12\n"
                              << "K" << -12 << "-12";
    QTest::newRow("missing key") << "[S]\nX=1\n"
                                 << "K" << -1 << none;
    QTest::newRow("missing section") << "[T]\nK=1\n"
                                     << "K" << -1 << none;
    // Lines that are neither a complete section header nor key=value are skipped without stopping
    // the read.
    QTest::newRow("garbage lines") << "junk\n[S\n=\n[S]\nnoequals\nK=5\n%%%\n"
                                   << "K" << 5 << "5";
    // When a key or a whole section repeats, the first occurrence is the one read.
    QTest::newRow("duplicate key, first wins") << "[S]\nK=1\nK=2\n"
                                               << "K" << 1 << "1";
    QTest::newRow("duplicate section, first wins") << "[S]\nK=1\n[S]\nK=2\n"
                                                   << "K" << 1 << "1";
    // Values are neither unquoted nor split at commas, and the integer read fails on this text.
    QTest::newRow("comma and quotes") << "[S]\nK=\"a, b\"\n"
                                      << "K" << -1 << "\"a, b\"";
    const QString bom(QChar(0xFEFF));
    // Leading byte order marks, several in a row included, are dropped, and a lone CR, CR LF or LF
    // each ends a line.
    QTest::newRow("CRLF and BOM") << bom + "[S]\r\nK=3\r\n"
                                  << "K" << 3 << "3";
    QTest::newRow("lone CR line ends") << "[S]\rK=4\r\r\n"
                                       << "K" << 4 << "4";
    QTest::newRow("several byte order marks") << bom + bom + bom + "[S]\nK=6\n"
                                              << "K" << 6 << "6";
    // Section and key names match regardless of letter case.
    QTest::newRow("key case") << "[s]\nk=8\n"
                              << "K" << 8 << "8";
    QTest::newRow("empty value") << "[S]\nK=\n"
                                 << "K" << -1 << "";
}

void TestIniFile::readsBadInputSafely() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(int, integer);
    QFETCH(QString, string);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    f.close();
    TIniFile ini(path);
    QCOMPARE(ini.ReadInteger(QStringLiteral("S"), key, -1), integer);
    QCOMPARE(ini.ReadString(QStringLiteral("S"), key, QStringLiteral("<default>")), string);
}

void TestIniFile::stringsRoundTripByteForByte_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("comma") << "a,b,c";
    QTest::newRow("quotes") << "\"quoted\"";
    QTest::newRow("surrounding blanks") << "  padded  ";
    QTest::newRow("equals and brackets") << "x=[y]";
    QTest::newRow("czech") << "Příliš žluťoučký kůň";
    QTest::newRow("path") << "/home/user/My Tasks/Tasks.orv";
    QTest::newRow("empty") << "";
}

void TestIniFile::stringsRoundTripByteForByte() {
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    {
        TIniFile ini(path);
        ini.WriteString(QStringLiteral("Data"), QStringLiteral("FileName"), value);
        QVERIFY(ini.UpdateFile());
    }
    TIniFile again(path);
    QCOMPARE(again.ReadString(QStringLiteral("Data"), QStringLiteral("FileName"), "x"), value);
}

void TestIniFile::keepsOrderAndForeignLines() {
    // An empty path gives an object that works on text alone, through Parse and ToText.
    TIniFile ini(QString{});
    ini.Parse(QStringLiteral("; my notes\n[B]\nb=1\n\n[A]\na=1\n"));
    ini.WriteString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("2"));
    ini.WriteString(QStringLiteral("B"), QStringLiteral("c"), QStringLiteral("3"));
    ini.WriteString(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("4"));
    ini.WriteString(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("v\nx=y"));
    // Expected text: b is updated in place, c is added after B's last key but before its blank
    // line, z is added to A, the comment line stays, and New is added at the end with the line
    // break in its value turned into a blank.
    QCOMPARE(ini.ToText(), QStringLiteral("; my notes\n[B]\nb=4\nc=3\n\n[A]\na=1\nz=2\n"
                                          "[New]\nk=v x=y\n"));
}

void TestIniFile::failedWriteReportsError() {
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A regular file sits where the folder file would have to be, so t.ini cannot be created.
    TIniFile ini(dir.filePath(QStringLiteral("file/t.ini")));
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    QVERIFY(!ini.UpdateFile());
    // A failed write returns false and leaves a message in ErrorString.
    QVERIFY(!ini.ErrorString().isEmpty());
    // The folder in the way stays a plain file.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("file"))).isFile());
}

ORV_TEST_CLASS(TestIniFile)

class TestConfig : public QObject {
    Q_OBJECT
private slots:
    void defaultsWithoutFile();
    void firstStartSpeaksTheDesktopsLanguage_data();
    void firstStartSpeaksTheDesktopsLanguage();
    void firstWriteCreatesAllKeysInOrder();
    void roundTrip();
    void readsValues_data();
    void readsValues();
    void writeThroughSetters();
    void backupNumbers_data();
    void backupNumbers();
    void formPlacement();
    void unwritableLocationIsLogged();
    void defaultLocation();
};

void TestConfig::defaultsWithoutFile() {
    TCoreFixture f;
    // No INI file exists, so every getter shows its built-in default.
    const TConfig& c = *Core->GetConfig();
    QCOMPARE(c.GetLanguage(), QStringLiteral("English"));
    QVERIFY(c.GetShowOutlineIcons() && c.GetShowTabIcons() && c.GetAutoBackup() &&
            c.GetToDoIncludedSubContexts() && c.GetAutoTypeForSubItems() && c.UseQuickAdd &&
            c.GetAutoCheckUpdate());
    QVERIFY(!c.GetShowPriorityScore() && !c.GetShowToolBarButtonCaptions() &&
            !c.GetShowDueDatesInOutline() && !c.GetShowCountInTagCloud() && !c.GetAutoSave() &&
            !c.GetShowDebug());
    QCOMPARE(c.GetStyleNo(), 0);
    // StyleNo 0 maps to vsOffice2007Luna.
    QCOMPARE(c.GetStyle(), vsOffice2007Luna);
    QCOMPARE(c.GetBackupsCount(), 5);
    QCOMPARE(c.GetNextBackupNo(), 0);
    QCOMPARE(c.GetCalendarCols(), 1);
    QCOMPARE(c.GetCalendarGridTopRow(), 14);
    QVERIFY(c.GetFileName().isEmpty() && c.GetSelectedTaskID().isEmpty() &&
            c.GetToDoSelectedContextID().isEmpty() && c.GetLastPrinter().isEmpty());
    QVERIFY(!QFile::exists(f.IniPath())); // reading never creates the file
}

void TestConfig::firstStartSpeaksTheDesktopsLanguage_data() {
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("language");
    // Only the first desktop language counts: cs-CZ or plain cs gives Czech, while German first
    // gives English even with Czech second.
    const QStringList czech{QStringLiteral("cs-CZ"), QStringLiteral("en-US")};
    const QStringList german{QStringLiteral("de-DE"), QStringLiteral("cs-CZ")};
    QTest::newRow("Czech desktop") << czech << QString() << "Czech";
    QTest::newRow("Czech, language only")
        << QStringList{QStringLiteral("cs")} << QString() << "Czech";
    QTest::newRow("German desktop, Czech second") << german << QString() << "English";
    QTest::newRow("no languages") << QStringList() << QString() << "English";
    QTest::newRow("the user's choice wins") << czech << "[Preferences]\nLanguage=English\n"
                                            << "English";
}

void TestConfig::firstStartSpeaksTheDesktopsLanguage() {
    QFETCH(QStringList, desktop);
    QFETCH(QString, ini);
    QFETCH(QString, language);
    // An empty desktop list is passed as one empty language name.
    TRegionalSettings::SetFixedUiLanguages(desktop.isEmpty() ? QStringList{QString()} : desktop);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Orvanta.ini"));
    // Rows without INI text leave no file, which is the first-start case.
    if (!ini.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini.toUtf8());
    }
    const TConfig config(path);
    // The desktop languages are reset before the getter runs, so the result is the choice made
    // when TConfig was constructed, and later tests do not get these languages.
    TRegionalSettings::SetFixedUiLanguages({QStringLiteral("en-US")});
    QCOMPARE(config.GetLanguage(), language);
}

void TestConfig::firstWriteCreatesAllKeysInOrder() {
    TCoreFixture f;
    Core->GetConfig()->WriteToIni();
    // The first write puts out every written key in a fixed section order even though nothing was
    // changed; ShowDebug, NextBackupNo and form placement keys are not among them.
    QCOMPARE(f.ReadIni(), QStringLiteral("[Preferences]\nLanguage=English\n"
                                         "[Environment]\nShowOutlineIcons=1\nShowTabIcons=1\n"
                                         "ShowPriorityScore=0\nShowToolBarButtonCaptions=0\n"
                                         "ShowDueDatesInOutline=0\nShowCountInTagCloud=0\n"
                                         "AutoSave=0\nAutoBackup=1\nToDoIncludedSubContexts=1\n"
                                         "AutoTypeForSubItems=1\nUseQuickAdd=1\nStyleNo=0\n"
                                         "BackupsCount=5\n"
                                         "[Update]\nCheckOnStartup=1\n"
                                         "[Print]\nLastPrinter=\n"
                                         "[Outline]\nSelectedTaskID=\n"
                                         "[ToDo]\nSelectedContextID=\n"
                                         "[Calendar]\nColumns=1\nGridTopRow=14\n"
                                         "[Data]\nFileName=\n"));
}

void TestConfig::roundTrip() {
    QString path;
    {
        TCoreFixture f;
        path = f.IniPath();
        TConfig& c = *Core->GetConfig();
        c.SetShowOutlineIcons(false);
        c.SetShowPriorityScore(true);
        c.SetShowDueDatesInOutline(true);
        c.SetShowTabIcons(false);
        c.SetAutoBackup(false);
        c.SetToDoIncludedSubContexts(false);
        c.SetAutoTypeForSubItems(false);
        c.SetShowToolBarButtonCaptions(true);
        c.SetShowCountInTagCloud(true);
        c.SetAutoCheckUpdate(false);
        c.SetSelectedTaskID(QStringLiteral("{79D15CE4-949B-4CE5-A9AD-80A7103FC958}"));
        c.SetToDoSelectedContextID(QStringLiteral("{AC378A1A-C28D-4D18-8C75-43BE352DB025}"));
        c.SetLastPrinter(QStringLiteral("Print to PDF file, A4"));
        c.SetStyleNo(6);
        c.SetBackupsCount(9);
        c.SetCalendarCols(3);
        c.SetCalendarGridTopRow(20);
        c.UseQuickAdd = false;
        c.SetFileName(QStringLiteral("/home/u/Tasks, old.orv")); // writes the file
        // A second core reads what the first wrote.
        TConfig again(path);
        QCOMPARE(again.GetShowOutlineIcons(), false);
        QCOMPARE(again.GetShowPriorityScore(), true);
        QCOMPARE(again.GetShowDueDatesInOutline(), true);
        QCOMPARE(again.GetShowTabIcons(), false);
        QCOMPARE(again.GetAutoBackup(), false);
        QCOMPARE(again.GetToDoIncludedSubContexts(), false);
        QCOMPARE(again.GetAutoTypeForSubItems(), false);
        QCOMPARE(again.GetShowToolBarButtonCaptions(), true);
        QCOMPARE(again.GetShowCountInTagCloud(), true);
        QCOMPARE(again.GetAutoCheckUpdate(), false);
        QCOMPARE(again.GetSelectedTaskID(), c.GetSelectedTaskID());
        QCOMPARE(again.GetToDoSelectedContextID(), c.GetToDoSelectedContextID());
        QCOMPARE(again.GetLastPrinter(), c.GetLastPrinter());
        QCOMPARE(again.GetStyleNo(), 6);
        // StyleNo 6 maps to vsWhidbey.
        QCOMPARE(again.GetStyle(), vsWhidbey);
        QCOMPARE(again.GetBackupsCount(), 9);
        QCOMPARE(again.GetCalendarCols(), 3);
        QCOMPARE(again.GetCalendarGridTopRow(), 20);
        QCOMPARE(again.UseQuickAdd, false);
        QCOMPARE(again.GetFileName(), QStringLiteral("/home/u/Tasks, old.orv"));
    }
}

void TestConfig::readsValues_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("showDebug");
    QTest::addColumn<int>("styleNo");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("backups");
    // Any nonzero number turns ShowDebug on, and text that is not a number leaves the default
    // false.
    QTest::newRow("ShowDebug 5 is true") << "[Debug]\nShowDebug=5\n"
                                         << true << 0 << int(vsOffice2007Luna) << 5;
    QTest::newRow("ShowDebug text is default") << "[Debug]\nShowDebug=yes\n"
                                               << false << 0 << int(vsOffice2007Luna) << 5;
    QTest::newRow("StyleNo not a number") << "[Environment]\nStyleNo=blue\n"
                                          << false << 0 << int(vsOffice2007Luna) << 5;
    QTest::newRow("StyleNo 7") << "[Environment]\nStyleNo=7\n"
                               << false << 7 << int(vsWindowsXP) << 5;
    // StyleNo keeps an out-of-range number as read, but GetStyle then falls back to
    // vsOffice2007Luna; 7 maps to vsWindowsXP.
    QTest::newRow("StyleNo out of range") << "[Environment]\nStyleNo=42\n"
                                          << false << 42 << int(vsOffice2007Luna) << 5;
    // 123456789012 does not fit an int, so BackupsCount stays 5, and a file of junk lines likewise
    // leaves every default.
    QTest::newRow("BackupsCount huge") << "[Environment]\nBackupsCount=123456789012\n"
                                       << false << 0 << int(vsOffice2007Luna) << 5;
    QTest::newRow("garbage file") << "\x01\x02 not an ini\n==\n[[]]\n"
                                  << false << 0 << int(vsOffice2007Luna) << 5;
}

void TestConfig::readsValues() {
    QFETCH(QString, ini);
    QFETCH(bool, showDebug);
    QFETCH(int, styleNo);
    QFETCH(int, style);
    QFETCH(int, backups);
    TCoreFixture f(ini);
    const TConfig& c = *Core->GetConfig();
    QCOMPARE(c.GetShowDebug(), showDebug);
    QCOMPARE(c.GetStyleNo(), styleNo);
    QCOMPARE(int(c.GetStyle()), style);
    QCOMPARE(c.GetBackupsCount(), backups);
}

void TestConfig::writeThroughSetters() {
    TCoreFixture f(QStringLiteral("[Debug]\nShowDebug=1\n"));
    TConfig& c = *Core->GetConfig();
    c.SetStyleNo(3); // plain setter: the file is not written
    QVERIFY(!f.ReadIni().contains(QStringLiteral("StyleNo")));
    // SetLanguage writes the whole configuration at once, so the StyleNo set earlier reaches the
    // file too.
    c.SetLanguage(QStringLiteral("Czech"));
    QVERIFY(f.ReadIni().contains(QStringLiteral("Language=Czech")));
    QVERIFY(f.ReadIni().contains(QStringLiteral("StyleNo=3")));
    c.SetAutoSave(true);
    QVERIFY(f.ReadIni().contains(QStringLiteral("AutoSave=1")));
    c.SetFileName(QStringLiteral("/x/y.orv"));
    QVERIFY(f.ReadIni().contains(QStringLiteral("FileName=/x/y.orv")));
    // ShowDebug is never written, but a hand-written one survives the rewrite.
    QCOMPARE(f.ReadIni().count(QStringLiteral("ShowDebug")), 1);
}

void TestConfig::backupNumbers_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("sequence");
    // IncreaseNextBackupNo counts from 1 up to BackupsCount and then starts again at 1: with 5
    // backups from 0 the numbers run 1, 2, 3, 4, 5, 1, 2.
    QTest::newRow("five") << 5 << 0 << QList<int>{1, 2, 3, 4, 5, 1, 2};
    QTest::newRow("three from three") << 3 << 3 << QList<int>{1, 2, 3};
    // With no backups allowed each step gives 1, and a start at or above the count, such as 3 of 3
    // or 4 of 2, or a negative start like -7 restarts at 1.
    QTest::newRow("zero backups") << 0 << 0 << QList<int>{1, 1, 1};
    QTest::newRow("count lowered") << 2 << 4 << QList<int>{1, 2, 1};
    QTest::newRow("damaged number") << 5 << -7 << QList<int>{1, 2};
}

void TestConfig::backupNumbers() {
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(QList<int>, sequence);
    TCoreFixture f;
    TConfig& c = *Core->GetConfig();
    c.SetBackupsCount(count);
    c.SetNextBackupNo(start);
    QList<int> seen;
    for (int i = 0; i < sequence.size(); ++i) {
        c.IncreaseNextBackupNo();
        seen << c.GetNextBackupNo();
    }
    QCOMPARE(seen, sequence);
    // The first log line names the last number reached.
    QCOMPARE(f.LogLines().first(),
             QStringLiteral("NextBackupNo changed to ") + QString::number(sequence.last()));
}

void TestConfig::formPlacement() {
    TCoreFixture f(QStringLiteral("[Forms]\nMain.Top=30\nMain.Left=abc\n"));
    TConfig& c = *Core->GetConfig();
    // Missing or unreadable keys take the window's current values.
    const TFormPlacement p = c.ReadFormPlacement(QStringLiteral("Main"), {1, 2, 300, 400, false});
    QCOMPARE(p.Top, 30);
    // abc is not a number, so Left keeps 2 from the values passed in.
    QCOMPARE(p.Left, 2);
    QCOMPARE(p.Width, 300);
    QCOMPARE(p.Height, 400);
    QVERIFY(!p.Maximized);
    c.WriteFormPlacement(QStringLiteral("Settings"), {10, 20, 640, 480, true}); // written at once
    // A fresh TConfig on the same path reads every written field back over the empty defaults.
    TConfig again(f.IniPath());
    const TFormPlacement q = again.ReadFormPlacement(QStringLiteral("Settings"), {});
    QCOMPARE(q.Top, 10);
    QCOMPARE(q.Left, 20);
    QCOMPARE(q.Width, 640);
    QCOMPARE(q.Height, 480);
    QVERIFY(q.Maximized);
}

void TestConfig::unwritableLocationIsLogged() {
    TCoreFixture f;
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A path below a regular file can never be created, even by root.
    TConfig c(dir.filePath(QStringLiteral("file/sub/Orvanta.ini")));
    c.SetLanguage(QStringLiteral("Czech")); // lost silently
    QVERIFY(f.LogLines().first().startsWith(QStringLiteral("Unable to write configuration file")));
    // The failure goes to the log only, and no dialog is shown.
    QCOMPARE(Dialogs().Records.size(), 0);
}

void TestConfig::defaultLocation() {
    // The test binary's folder holds no Orvanta.ini, so the XDG location is used.
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/orv-xdg");
    // An absolute XDG_CONFIG_HOME is used as the base folder.
    QCOMPARE(TConfig::DefaultIniPath(), QStringLiteral("/tmp/orv-xdg/Orvanta/Orvanta.ini"));
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    // A relative XDG_CONFIG_HOME is ignored and .config in the home folder is used instead.
    QCOMPARE(TConfig::DefaultIniPath(),
             QDir::homePath() + QStringLiteral("/.config/Orvanta/Orvanta.ini"));
    // Puts the variable back so later tests see the earlier location.
    qputenv("XDG_CONFIG_HOME", old);
}

ORV_TEST_CLASS(TestConfig)

#include "config_test.moc"
