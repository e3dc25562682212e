/*
 * Tests the main window's Help menu, its manual window, the Support command and Quick add. Windows
 * come from MakeWindow on a settings file in a temporary directory, and the tests then reach
 * modules through Core. cleanup clears Core and the scripted dialog service after each test, so
 * nothing carries into the next one. The help tests go through THelpWindow's topic list, links,
 * Back, Forward and Home, and its switch between languages; they compare the browser's plain text
 * and check web links through the URLs the dialog service records. Quick add must bring a
 * minimised window up, and when turned off in the config it must open no dialog.
 */
#include "corefixture.h"
#include "modal.h"
#include "testenv.h"
#include "testmain.h"
#include "windowfixture.h"

#include "i18n/languagesengine.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "ui/helpwindow.h"
#include "ui/mainform.h"
#include "ui/quickadd.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace OrvTest;

namespace {

// The text of the page on show, without markup.
QString pageText(const THelpWindow* Help) {
    // Plain text drops the markup, so a page's heading is where its text starts.
    return Help->Browser->toPlainText();
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void helpMenuFollowsLanguage_data();
    void helpMenuFollowsLanguage();
    void userManualShowsStartPageOfLanguage_data();
    void userManualShowsStartPageOfLanguage();
    void helpFollowsLinksAndGoesBack();
    void unknownTopicShowsStartPage();
    void openManualFollowsLanguageSwitch();
    void everyTopicHasBothLanguages();
    void supportOpensPageOfLanguage_data();
    void supportOpensPageOfLanguage();
    void quickAddBringsWindowToFront();
};

void TestStartup::cleanup() {
    // Drops Core so later tests cannot reach modules of a window that has been destroyed.
    Core = nullptr;
    // Forgets recorded URLs, so each URL check sees only its own test.
    Dialogs().Clear();
}

void TestStartup::helpMenuFollowsLanguage_data() {
    QTest::addColumn<bool>("czech");
    QTest::addColumn<QStringList>("captions");
    // Expected order: menu title, then User manual, Support and About.
    QTest::newRow("english") << false << QStringList{"Help", "User manual", "Support", "About"};
    QTest::newRow("czech") << true
                           << QStringList{"Nápověda", "Uživatelská příručka", "Podpora",
                                          "O programu"};
}

void TestStartup::helpMenuFollowsLanguage() {
    QFETCH(bool, czech);
    QFETCH(QStringList, captions);
    QTemporaryDir dir;
    const auto window = MakeWindow(dir, czech);
    const auto* help = window->findChild<QMenu*>(QStringLiteral("mnHelp"));
    QVERIFY(help);
    // Help is the last menu, after Tools.
    const QList<QAction*> menus = window->menuBar()->actions();
    // The last action of the menu bar must be the Help menu's own action.
    QCOMPARE(menus.last(), help->menuAction());
    // The action before it must carry a menu named mnTools; menu() returning null there would
    // crash the test.
    QCOMPARE(menus.at(menus.size() - 2)->menu()->objectName(), QStringLiteral("mnTools"));
    QStringList shown{help->title()};
    // Each action must exist; findChild returning null would crash rather than fail.
    for (const char* name : {"mnUserManual", "mnSupport", "mnAbout"})
        shown << window->findChild<QAction*>(QString::fromLatin1(name))->text();
    QCOMPARE(shown, captions);
    // User manual, Support, a separator, About.
    QCOMPARE(help->actions().size(), 4);
    // Four actions: two commands, a separator at index 2, then About.
    QVERIFY(help->actions().at(2)->isSeparator());
}

void TestStartup::userManualShowsStartPageOfLanguage_data() {
    QTest::addColumn<bool>("czech");
    QTest::addColumn<QString>("heading");
    QTest::newRow("english") << false << "Welcome to Orvanta";
    QTest::newRow("czech") << true << "Vítejte v programu Orvanta";
}

void TestStartup::userManualShowsStartPageOfLanguage() {
    QFETCH(bool, czech);
    QFETCH(QString, heading);
    QTemporaryDir dir;
    const auto window = MakeWindow(dir, czech);
    window->findChild<QAction*>(QStringLiteral("mnUserManual"))->trigger();
    // Core keeps the manual window that the command opened.
    THelpWindow* help = Core->GetHelpWindow();
    QVERIFY(help && help->isVisible());
    // The manual is not modal, so trigger() returned with it still open.
    QVERIFY(!help->isModal());
    // AboutOrvanta is the start page the manual opens on.
    QCOMPARE(help->CurrentTopic(), QStringLiteral("AboutOrvanta"));
    QVERIFY(pageText(help).startsWith(heading));
    // The current list item shows the same heading as the page.
    QCOMPARE(help->lstTopics->currentItem()->text(), heading);
    // The next request reuses the window.
    window->UserManualCommand();
    // A second UserManualCommand call must hand back the same window, not a new one.
    QCOMPARE(Core->GetHelpWindow(), help);
}

void TestStartup::helpFollowsLinksAndGoesBack() {
    TCoreFixture f;
    Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
    THelpWindow help;
    help.ShowTopic(QStringLiteral("AboutOrvanta"));
    // A freshly opened topic has no history, so Back is off.
    QVERIFY(!help.actBack->isEnabled());
    // A link to another page of the manual opens it in the window.
    emit help.Browser->anchorClicked(QUrl(QStringLiteral("Keyboard.html")));
    // A relative link such as Keyboard.html names the topic Keyboard.
    QCOMPARE(help.CurrentTopic(), QStringLiteral("Keyboard"));
    // A key combination expected on the Keyboard page.
    QVERIFY(pageText(&help).contains(QLatin1String("Ctrl+Meta+G")));
    QCOMPARE(help.lstTopics->currentItem()->data(Qt::UserRole).toString(),
             QStringLiteral("Keyboard"));
    QVERIFY(help.actBack->isEnabled());
    help.actBack->trigger();
    QCOMPARE(help.CurrentTopic(), QStringLiteral("AboutOrvanta"));
    // Going back leaves a step to go forward to.
    QVERIFY(help.actForward->isEnabled());
    // Choosing a topic in the list shows it; Home goes back to the start page.
    help.lstTopics->setCurrentRow(int(THelpWindow::Topics().indexOf(QStringLiteral("Undo"))));
    // The row is looked up in Topics(), so the list must follow the same order.
    QCOMPARE(help.CurrentTopic(), QStringLiteral("Undo"));
    help.actHome->trigger();
    QCOMPARE(help.CurrentTopic(), QStringLiteral("AboutOrvanta"));
    // Web links go to the desktop's browser; the manual stays where it is.
    emit help.Browser->anchorClicked(QUrl(QStringLiteral("https://www.orvanta.com/")));
    // The dialog service records exactly this one URL, and the manual stays on its page.
    QCOMPARE(Dialogs().Urls(), QStringList{QStringLiteral("https://www.orvanta.com/")});
    QCOMPARE(help.CurrentTopic(), QStringLiteral("AboutOrvanta"));
}

void TestStartup::unknownTopicShowsStartPage() {
    TCoreFixture f;
    Core->GetLngEngine()->SetActiveLanguage(lnCzech);
    // An unknown topic falls back to the start page instead of leaving the window blank.
    Core->Help(QStringLiteral("NoSuchTopic"));
    QCOMPARE(Core->GetHelpWindow()->CurrentTopic(), QStringLiteral("AboutOrvanta"));
    Core->Help(QStringLiteral("QuickAdd"));
    QCOMPARE(Core->GetHelpWindow()->CurrentTopic(), QStringLiteral("QuickAdd"));
    // On failure, the message shows the first 80 characters of the page.
    QVERIFY2(pageText(Core->GetHelpWindow()).startsWith(QStringLiteral("Rychlé přidání")),
             qPrintable(pageText(Core->GetHelpWindow()).left(80)));
    // The language in use when asked decides the pages.
    Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
    // The open window is reused, now with the English page.
    Core->Help(QStringLiteral("QuickAdd"));
    QVERIFY(pageText(Core->GetHelpWindow()).startsWith(QLatin1String("Quick add")));
    // The title follows the language too.
    QCOMPARE(Core->GetHelpWindow()->windowTitle(), QStringLiteral("User manual – Orvanta"));
}

void TestStartup::openManualFollowsLanguageSwitch() {
    QTemporaryDir dir;
    const auto window = MakeWindow(dir, false);
    Core->Help(QStringLiteral("Undo"));
    THelpWindow* help = Core->GetHelpWindow();
    QVERIFY(pageText(help).startsWith(QLatin1String("Undo and redo")));
    // Switching the language while the manual is open redraws the same topic in Czech, along with
    // the topic list and the button captions.
    window->findChild<QAction*>(QStringLiteral("mnCzech"))->trigger();
    QCOMPARE(help->CurrentTopic(), QStringLiteral("Undo"));
    QVERIFY(pageText(help).startsWith(QStringLiteral("Zpět a Znovu")));
    QCOMPARE(help->lstTopics->item(0)->text(), QStringLiteral("Vítejte v programu Orvanta"));
    QCOMPARE(help->actForward->text(), QStringLiteral("Vpřed"));
}

void TestStartup::everyTopicHasBothLanguages() {
    // Every topic of the contents has a page in each language, and every link between pages
    // leads to one.
    TCoreFixture f;
    // For each language a new window is built after the switch, so its list and pages come in that
    // language.
    for (const TLanguage language : {lnEnglish, lnCzech}) {
        Core->GetLngEngine()->SetActiveLanguage(language);
        THelpWindow help;
        // The list has one item per topic.
        QCOMPARE(help.lstTopics->count(), THelpWindow::Topics().size());
        for (const QString& topic : THelpWindow::Topics()) {
            help.ShowTopic(topic);
            QCOMPARE(help.CurrentTopic(), topic);
            QVERIFY2(!help.lstTopics->currentItem()->text().isEmpty(), qPrintable(topic));
            // Splitting the HTML on href=" and dropping the first piece leaves one piece per link,
            // each starting with its target; for 'a href="Undo.html">x' the pieces are 'a ' and
            // 'Undo.html">x', and only the second is kept.
            for (const QString& link : help.Browser->document()
                                           ->toHtml()
                                           .split(QStringLiteral("href=\""), Qt::SkipEmptyParts)
                                           .mid(1)) {
                // Everything up to the first quote: 'Undo.html">x' gives 'Undo.html'.
                const QString target = link.section(QLatin1Char('"'), 0, 0);
                // Only .html targets are manual pages; chopped(5) turns 'Undo.html' into 'Undo',
                // which must be a known topic, and web links are not checked.
                if (target.endsWith(QLatin1String(".html")))
                    QVERIFY2(THelpWindow::Topics().contains(target.chopped(5)),
                             qPrintable(topic + QStringLiteral(" -> ") + target));
            }
        }
    }
}

void TestStartup::supportOpensPageOfLanguage_data() {
    QTest::addColumn<bool>("czech");
    QTest::addColumn<QString>("url");
    QTest::newRow("english") << false << "https://www.orvanta.com/support";
    QTest::newRow("czech") << true << "https://www.orvanta.cz/podpora";
}

void TestStartup::supportOpensPageOfLanguage() {
    QFETCH(bool, czech);
    QFETCH(QString, url);
    QTemporaryDir dir;
    const auto window = MakeWindow(dir, czech);
    window->findChild<QAction*>(QStringLiteral("mnSupport"))->trigger();
    // Exactly one URL is recorded, the support page of the language in use.
    QCOMPARE(Dialogs().Urls(), QStringList{url});
}

void TestStartup::quickAddBringsWindowToFront() {
    QTemporaryDir dir;
    const auto window = MakeWindow(dir, false);
    // The window starts minimised, so bringing it up can be seen.
    window->showMinimized();
    bool frontWhileOpen = false;
    // The callback runs while the Quick add dialog is open and records whether the window was
    // already up at that moment; *seen tells whether the dialog appeared at all.
    const auto seen = WhenModal<TfrmQuickAdd>(
        [&](TfrmQuickAdd*) { frontWhileOpen = window->isVisible() && !window->isMinimized(); });
    window->QuickAddCommand();
    QVERIFY(*seen);
    QVERIFY(frontWhileOpen);
    // Switched off, it only brings the window up.
    Core->GetConfig()->UseQuickAdd = false;
    // Minimised again to see that the command still restores the window when Quick add is off.
    window->showMinimized();
    const auto again = WhenModal<TfrmQuickAdd>([](TfrmQuickAdd*) {}, 200);
    window->QuickAddCommand();
    QVERIFY(!window->isMinimized());
    // Gives a late dialog time to appear, so that *again below would catch it.
    QTest::qWait(50);
    // With Quick add off, no dialog may have opened.
    QVERIFY(!*again);
}

ORV_TEST_CLASS(TestStartup)

#include "startup_test.moc"
