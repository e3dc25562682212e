/*
 * Drives the main window through its INI file: each test builds a TfrmMainForm over an INI in a
 * temporary folder, then checks the language chosen from [Preferences], the recaptioning when the
 * language menu is used, the Debug page and memo, the status panels, what closing writes back, and
 * where the window is placed. TWindowFixture writes the INI text before the window is built, so
 * the form reads it at start-up. It then points the shared Core at the window's modules, so checks
 * made through Core see the same state the window uses. Stored settings are checked by rereading
 * the file.
 */
#include "corefixture.h"
#include "testenv.h"
#include "testmain.h"

#include "orvversion.h"

#include "i18n/languagesengine.h"
#include "platform/appstatus.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "ui/mainform.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace OrvTest;

namespace {

// A main window over an INI file in a temporary folder.
struct TWindowFixture {
    // Dialogs() is cleared first so that messages recorded by an earlier test are not counted
    // here. A null IniText writes no file, so the form starts with no INI; an empty but non-null
    // string writes an empty file.
    explicit TWindowFixture(const QString& IniText = QString()) {
        Dialogs().Clear();
        if (!IniText.isNull()) {
            QFile f(IniPath());
            // If the file cannot be opened, nothing is reported and the window starts as if there
            // were no INI.
            if (f.open(QIODevice::WriteOnly))
                f.write(IniText.toUtf8());
        }
        // The window is built only after the file has been written, because the form reads the INI
        // as it is constructed. The list of files to open is left empty here;
        // switchingLanguageRecaptionsEveryRow fills it.
        Window = std::make_unique<TfrmMainForm>(TStartOptions{IniPath(), {}, false});
        // Every check made through Core then reads this window's own modules.
        Core = Window->GetModules();
    }
    QString IniPath() const { return Dir.filePath(QStringLiteral("Orvanta.ini")); }
    QString ReadIni() const {
        QFile f(IniPath());
        // Gives an empty string when the file cannot be opened, so the contains() checks fail
        // instead of passing.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Looks up a child of the given type by objectName anywhere under the window, and gives null
    // when none matches.
    template <class T> T* Find(const char* Name) const {
        return Window->findChild<T*>(QString::fromLatin1(Name));
    }
    // Dir is declared before Window, so the window is destroyed first, while its folder still
    // exists.
    QTemporaryDir Dir;
    std::unique_ptr<TfrmMainForm> Window;
};

} // namespace

class TestMainForm : public QObject {
    Q_OBJECT
private slots:
    void languageFromConfiguration_data();
    void languageFromConfiguration();
    void switchingLanguageRecaptionsAndStores();
    void switchingLanguageRecaptionsEveryRow();
    void debugPageOnlyWithShowDebug_data();
    void debugPageOnlyWithShowDebug();
    void debugMemoStartsAtBinding();
    void statusGoesToSecondPanel();
    void closeWritesCompleteIniAndPosition();
    void positionRestoredMaximized();
    void placementStaysOnTheScreen_data();
    void placementStaysOnTheScreen();
};

// Only the exact spelling "Czech" selects Czech. Lower case, an empty value, English and a missing
// INI all fall back to English.
void TestMainForm::languageFromConfiguration_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("czech");
    QTest::newRow("Czech") << "[Preferences]\nLanguage=Czech\n" << true;
    QTest::newRow("lower case") << "[Preferences]\nLanguage=czech\n" << false;
    QTest::newRow("empty") << "[Preferences]\nLanguage=\n" << false;
    QTest::newRow("English") << "[Preferences]\nLanguage=English\n" << false;
    QTest::newRow("no file") << QString() << false;
}

void TestMainForm::languageFromConfiguration() {
    QFETCH(QString, ini);
    QFETCH(bool, czech);
    TWindowFixture f(ini);
    // The engine's language, both check marks, a menu caption and the window title must all agree
    // with the configuration.
    QCOMPARE(Core->GetLngEngine()->GetActiveLanguage(), czech ? lnCzech : lnEnglish);
    QCOMPARE(f.Find<QAction>("mnCzech")->isChecked(), czech);
    QCOMPARE(f.Find<QAction>("mnEnglish")->isChecked(), !czech);
    QCOMPARE(f.Find<QMenu>("mnFile")->title(),
             czech ? QStringLiteral("Soubor") : QStringLiteral("File"));
    QCOMPARE(f.Window->windowTitle(),
             czech ? QStringLiteral("Orvanta: Bez názvu") : QStringLiteral("Orvanta: Untitled"));
}

void TestMainForm::switchingLanguageRecaptionsAndStores() {
    TWindowFixture f;
    f.Find<QAction>("mnCzech")->trigger();
    QCOMPARE(Core->GetLngEngine()->GetActiveLanguage(), lnCzech);
    QCOMPARE(f.Find<QMenu>("mnTools")->title(), Core->LngStr(QStringLiteral("Tools")));
    QVERIFY(f.Find<QMenu>("mnTools")->title() != QStringLiteral("Tools"));
    // ReadIni runs while the window is still open, so the choice must be written when the menu
    // item is triggered, not on close.
    QVERIFY(f.ReadIni().contains(QStringLiteral("Language=Czech"))); // written at once
    f.Find<QAction>("mnEnglish")->trigger();
    QCOMPARE(f.Find<QMenu>("mnTools")->title(), QStringLiteral("Tools"));
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Untitled"));
    QVERIFY(f.ReadIni().contains(QStringLiteral("Language=English")));
    // The first status panel keeps the product name and version whichever language is active.
    QCOMPARE(f.Find<QLabel>("StatusPanel0")->text(), QStringLiteral("Orvanta " ORV_VERSION_STRING));
}

// The rows already loaded into the to-do tree must be recaptioned as well, not only the menus and
// title.
void TestMainForm::switchingLanguageRecaptionsEveryRow() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Tasks.orv"));
    QVERIFY(QFile::copy(DataPath(QStringLiteral("sample.orv")), file));
    // QFile::copy carries over the source's permissions, so the copy is made owner-readable and
    // owner-writable whatever the data file's permissions are.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    TWindowFixture f(QStringLiteral("[Preferences]\nLanguage=English\n"));
    // The fixture's first window is destroyed before the second one is built, so only one form is
    // open over the INI. The fixture is kept for its folder and INI path.
    f.Window = nullptr;
    f.Window = std::make_unique<TfrmMainForm>(TStartOptions{f.IniPath(), {file}, false});
    // Core still points at the destroyed window's modules until it is set again here.
    Core = f.Window->GetModules();
    const QAbstractItemModel* todo = f.Find<QTreeView>("tlToDo")->model();
    // Joins each row's cells with '|' and gives back the first row that mentions "Mow the lawn",
    // or an empty string. The whole row is passed to QVERIFY2 so that a failure shows it.
    auto mowRow = [&] {
        for (int r = 0; r < todo->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < todo->columnCount(); ++c)
                cells << todo->index(r, c).data().toString();
            if (cells.join(QLatin1Char('|')).contains(QStringLiteral("Mow the lawn")))
                return cells.join(QLatin1Char('|'));
        }
        return QString();
    };
    // Under English the row holds "Anywhere"; Czech must replace it with "Kdekoli", and switching
    // back to English restores it.
    QVERIFY2(mowRow().contains(QStringLiteral("Anywhere")), qPrintable(mowRow()));
    f.Find<QAction>("mnCzech")->trigger();
    QVERIFY2(mowRow().contains(QStringLiteral("Kdekoli")), qPrintable(mowRow()));
    QVERIFY(!mowRow().contains(QStringLiteral("Anywhere")));
    f.Find<QAction>("mnEnglish")->trigger();
    QVERIFY2(mowRow().contains(QStringLiteral("Anywhere")), qPrintable(mowRow()));
}

// An absent key and ShowDebug=0 both hide the page; only 1 shows it.
void TestMainForm::debugPageOnlyWithShowDebug_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("shown");
    QTest::newRow("absent") << QString() << false;
    QTest::newRow("off") << "[Debug]\nShowDebug=0\n" << false;
    QTest::newRow("on") << "[Debug]\nShowDebug=1\n" << true;
}

void TestMainForm::debugPageOnlyWithShowDebug() {
    QFETCH(QString, ini);
    QFETCH(bool, shown);
    TWindowFixture f(ini);
    auto* pager = f.Find<QTabWidget>("pgrDetails");
    // indexOf gives -1 for a widget that is not among the tabs.
    QCOMPARE(pager->indexOf(f.Find<QWidget>("pgDebug")) >= 0, shown);
}

void TestMainForm::debugMemoStartsAtBinding() {
    TWindowFixture f(QStringLiteral("[Debug]\nShowDebug=1\n"));
    const QString log = f.Find<QPlainTextEdit>("memDebug")->toPlainText();
    // The memo shows only lines logged after it was bound, so earlier start-up lines such as
    // "Modules initialized" must not appear in it.
    QVERIFY(!log.contains(QStringLiteral("Modules initialized")));
    // Start-up logs its end; only the hot key, refused where there is no X server, comes after.
    QStringList lines = log.split(QLatin1Char('\n'));
    // StripStamp removes the line's stamp before the comparison. The refusal line appears only
    // where the hot key could not be registered.
    if (StripStamp(lines.value(0)) == QLatin1String("Unable to registrer global hotkey Ctrl+Win+G"))
        lines.removeFirst();
    QCOMPARE(StripStamp(lines.value(0)), QStringLiteral("Application started"));
}

// Status text goes to the second panel, StatusPanel1, and an empty status clears it.
void TestMainForm::statusGoesToSecondPanel() {
    TWindowFixture f;
    Core->GetStatusProvider()->UpdateStatus(QStringLiteral("Reading file x.orv"));
    QCOMPARE(f.Find<QLabel>("StatusPanel1")->text(), QStringLiteral("Reading file x.orv"));
    Core->GetStatusProvider()->UpdateStatus(QString());
    QCOMPARE(f.Find<QLabel>("StatusPanel1")->text(), QString());
}

// Closing the form over an empty INI must write every listed key. The geometry 40,50,1000,700 must
// come back as Main.Left=40, Main.Top=50, Main.Width=1000 and Main.Height=700.
void TestMainForm::closeWritesCompleteIniAndPosition() {
    TWindowFixture f;
    f.Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    f.Window->setGeometry(40, 50, 1000, 700);
    QVERIFY(f.Window->close());
    const QString ini = f.ReadIni();
    for (const char* key :
         {"Language=", "ShowOutlineIcons=", "UseQuickAdd=", "CheckOnStartup=", "StyleNo=",
          "BackupsCount=", "LastPrinter=", "SelectedTaskID=", "SelectedContextID=", "Columns=",
          "GridTopRow=", "FileName=", "Main.Top=50", "Main.Left=40", "Main.Width=1000",
          "Main.Height=700", "Main.Maximized=0"})
        QVERIFY2(ini.contains(QString::fromLatin1(key)), key);
    // ShowDebug is read from the INI but is not written back when it was absent.
    QVERIFY(!ini.contains(QStringLiteral("ShowDebug")));
}

// A stored Maximized=1 shows the window maximized. On close, Main.Width keeps the stored 760
// rather than the maximized width.
void TestMainForm::positionRestoredMaximized() {
    TWindowFixture f(QStringLiteral("[Forms]\nMain.Top=20\nMain.Left=30\nMain.Width=760\n"
                                    "Main.Height=600\nMain.Maximized=1\n"));
    f.Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    // QTRY_VERIFY polls, because the maximized state may be reached only after the window is first
    // exposed.
    QTRY_VERIFY(f.Window->isMaximized());
    QVERIFY(f.Window->close());
    const QString ini = f.ReadIni();
    QVERIFY(ini.contains(QStringLiteral("Main.Maximized=1")));
    QVERIFY(ini.contains(QStringLiteral("Main.Width=760")));
}

// The cases are no stored position, a position beyond any screen, and a size larger than the
// screen at negative coordinates.
void TestMainForm::placementStaysOnTheScreen_data() {
    QTest::addColumn<QString>("ini");
    QTest::newRow("first start") << QString();
    QTest::newRow("on an unplugged monitor")
        << "[Forms]\nMain.Top=4000\nMain.Left=5000\nMain.Width=900\nMain.Height=600\n";
    QTest::newRow("larger than the screen")
        << "[Forms]\nMain.Top=-50\nMain.Left=-80\nMain.Width=5000\nMain.Height=4000\n";
}

void TestMainForm::placementStaysOnTheScreen() {
    QFETCH(QString, ini);
    TWindowFixture f(ini);
    f.Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    // availableGeometry leaves out the areas the desktop reserves, so the whole window must fit
    // within what is left.
    const QRect room = f.Window->screen()->availableGeometry();
    const QRect placed = f.Window->geometry();
    QVERIFY2(room.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                   .arg(placed.x())
                                                   .arg(placed.y())
                                                   .arg(placed.width())
                                                   .arg(placed.height())
                                                   .arg(room.width())
                                                   .arg(room.height())));
}

ORV_TEST_CLASS(TestMainForm)

#include "mainform_test.moc"
