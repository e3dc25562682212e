/*
 * Tests TfrmSplashScreen in its two roles. One is the startup splash that the main window creates
 * before its modules. The other is the About box opened from the Help menu. The startup tests
 * follow status text into labStatus and check that showing the window hides and destroys the
 * splash once the minimum time is over. Closing the splash or the About box waits for that time,
 * so the tests either shorten Timer1 or call Timer1Timer to mark it as passed. The About tests
 * check the caption, the link host per language, modality, centring and that link clicks reach the
 * scripted dialog service.
 */
#include "corefixture.h"
#include "testenv.h"
#include "testmain.h"
#include "windowfixture.h"

#include "orvversion.h"

#include "i18n/languagesengine.h"
#include "platform/appstatus.h"
#include "platform/scripteddialogservice.h"
#include "ui/mainform.h"
#include "ui/splashscreen.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace OrvTest;

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void startupSplashShowsStatusAndClosesOnShow();
    void canCloseWaitsForMinimumTime();
    void aboutLinkFollowsLanguage_data();
    void aboutLinkFollowsLanguage();
    void aboutCommandShowsModalBox_data();
    void aboutCommandShowsModalBox();
    void aboutClosedEarlyWaitsMinimumTime();
    void splashIsCentredOnItsScreen();
};

void TestSplash::startupSplashShowsStatusAndClosesOnShow() {
    QTemporaryDir dir;
    // The window is built on a settings file in a temporary directory; Core is pointed at its
    // modules so the status provider below is the one the splash listens to.
    TfrmMainForm window(TStartOptions{dir.filePath(QStringLiteral("o.ini")), {}, true});
    Core = window.GetModules();
    // A QPointer turns null once the splash is deleted, which the QTRY_VERIFY below relies on.
    QPointer<TfrmSplashScreen> splash = window.GetSplashScreen();
    QVERIFY(splash && splash->isVisible());
    // Created before the modules: no web link, design caption.
    QVERIFY(!splash->labName->text().contains(QStringLiteral("<a ")));
    // The caption still carries the version string even without modules.
    QVERIFY(splash->labName->text().contains(QStringLiteral(ORV_VERSION_STRING)));
    Core->GetStatusProvider()->UpdateStatus(QStringLiteral("Reading file Tasks.orv"));
    QCOMPARE(splash->labStatus->text(), QStringLiteral("Reading file Tasks.orv"));
    // Taken while the splash is alive, so its removal shows as exactly one listener fewer.
    const int listeners = Core->GetStatusProvider()->ListenerCount();
    // Without this, showing the window would leave the splash up, since closing waits for the
    // minimum time.
    splash->Timer1Timer(); // the minimum time has passed
    window.show();
    QVERIFY(!splash->isVisible());
    // The deletion happens later in the event loop, hence the retrying check.
    QTRY_VERIFY(splash.isNull()); // destroyed by the window that owns it
    // Destroying the splash unregistered its listener.
    QCOMPARE(Core->GetStatusProvider()->ListenerCount(), listeners - 1);
    // Clears the status text so it does not stay in the provider after this test.
    Core->GetStatusProvider()->UpdateStatus(QString());
}

void TestSplash::canCloseWaitsForMinimumTime() {
    TCoreFixture f;
    TfrmSplashScreen splash;
    // A 20 ms interval lets the minimum time pass quickly, well within QTRY_COMPARE's wait.
    splash.Timer1->setInterval(20);
    splash.show();
    QVERIFY(!splash.GetMinTimePassed());
    QSignalSpy finished(&splash, &TfrmSplashScreen::Finished);
    splash.CanClose();
    // Nothing waits: the splash stays until its minimum time has passed, then goes.
    QCOMPARE(finished.count(), 0);
    // CanClose called before the minimum time only marks the splash as ready; Finished and hiding
    // follow when Timer1 fires.
    QVERIFY(splash.isVisible());
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!splash.isVisible());
    QVERIFY(splash.GetMinTimePassed());
}

void TestSplash::aboutLinkFollowsLanguage_data() {
    QTest::addColumn<bool>("czech");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("caption");
    // Each row gives the language flag, the host expected as the link's visible text and the
    // window title.
    QTest::newRow("english") << false << "www.orvanta.com"
                             << "About";
    QTest::newRow("czech") << true << "www.orvanta.cz"
                           << "O programu";
}

void TestSplash::aboutLinkFollowsLanguage() {
    QFETCH(bool, czech);
    QFETCH(QString, host);
    QFETCH(QString, caption);
    TCoreFixture f;
    Core->GetLngEngine()->SetActiveLanguage(czech ? lnCzech : lnEnglish);
    TfrmSplashScreen about;
    // The host must stand as the anchor's text, between the tag's closing '>' and '</a>'.
    QVERIFY(about.labName->text().contains(QStringLiteral(">") + host + QStringLiteral("</a>")));
    QCOMPARE(about.windowTitle(), caption);
    // Nothing updated the status, so labStatus keeps the text it starts with.
    QCOMPARE(about.labStatus->text(), QStringLiteral("Modules init"));
    // Clicking the link hands it to the desktop's browser.
    Dialogs().Clear();
    // The recorded URLs were cleared just before, so the single URL compared below can only come
    // from this click.
    emit about.labName->linkActivated(QStringLiteral("https://") + host);
    QCOMPARE(Dialogs().Urls(), QStringList{QStringLiteral("https://") + host});
}

void TestSplash::aboutCommandShowsModalBox_data() {
    // Reuses the same rows, so both tests cover the same languages.
    aboutLinkFollowsLanguage_data();
}

void TestSplash::aboutCommandShowsModalBox() {
    QFETCH(bool, czech);
    QFETCH(QString, host);
    QFETCH(QString, caption);
    QTemporaryDir dir;
    const auto window = MakeWindow(dir, czech);
    window->move(100, 80);
    window->show();
    QString shownCaption, shownName, shownStatus;
    bool modal = false;
    QPoint aboutCentre, windowCentre;
    // The About box runs modally, so trigger() below returns only after it closes; a zero timer
    // runs inside that modal loop, records what is on show and closes the box.
    QTimer::singleShot(0, this, [&] {
        auto* about = qobject_cast<TfrmSplashScreen*>(QApplication::activeModalWidget());
        // With no modal About box the recorded values stay empty, and the comparisons after
        // trigger() fail.
        if (!about)
            return;
        shownCaption = about->windowTitle();
        shownName = about->labName->text();
        shownStatus = about->labStatus->text();
        modal = about->isModal();
        aboutCentre = about->frameGeometry().center();
        windowCentre = window->frameGeometry().center();
        // Without marking the minimum time as passed, close would not let trigger() return at
        // once.
        about->Timer1Timer(); // the minimum time has passed: closing returns at once
        about->close();
    });
    window->findChild<QAction*>(QStringLiteral("mnAbout"))->trigger();
    QCOMPARE(shownCaption, caption);
    QVERIFY2(shownName.contains(QStringLiteral(">") + host + QStringLiteral("</a>")),
             qPrintable(shownName));
    QCOMPARE(shownStatus, QStringLiteral("Modules init")); // the About box shows no status
    QVERIFY(modal);
    // Up to 2 pixels of Manhattan distance allow for rounding when the box is centred on the
    // window.
    QVERIFY2((aboutCentre - windowCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                            .arg(aboutCentre.x())
                            .arg(aboutCentre.y())
                            .arg(windowCentre.x())
                            .arg(windowCentre.y())));
    // Once trigger() has returned, no modal widget may be left open.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestSplash::aboutClosedEarlyWaitsMinimumTime() {
    // Closed at once, the About box returns only when its minimum time is over; the program
    // keeps handling events meanwhile.
    QTemporaryDir dir;
    // English window; the test only looks at timing.
    const auto window = MakeWindow(dir, false);
    bool returned = false;
    bool waitedHidden = false;
    bool eventsRan = false;
    // Runs inside AboutCommand's modal loop once the About box is up.
    QTimer::singleShot(0, this, [&] {
        QPointer<TfrmSplashScreen> about =
            qobject_cast<TfrmSplashScreen*>(QApplication::activeModalWidget());
        if (!about)
            return;
        about->close();
        // Ten ms after the close, AboutCommand is still waiting; this checks that it has not
        // returned, that the box is hidden and the minimum time is not over, and then ends the
        // wait.
        QTimer::singleShot(10, this, [&, about] {
            eventsRan = true;
            waitedHidden = !returned && about && !about->isVisible() && !about->GetMinTimePassed();
            // The QPointer guards against the box having been deleted in the meantime.
            if (about)
                about->Timer1Timer(); // the 1.5 seconds are over
        });
    });
    // Blocks until the nested timer calls Timer1Timer; if the box never shows, the flags stay
    // false and the checks below fail.
    window->AboutCommand();
    returned = true;
    QVERIFY(eventsRan);
    QVERIFY(waitedHidden);
}

void TestSplash::splashIsCentredOnItsScreen() {
    TfrmSplashScreen splash;
    const QRect screen = splash.screen()->availableGeometry();
    // Centred within 1 pixel of the available area.
    QVERIFY((splash.geometry().center() - screen.center()).manhattanLength() <= 1);
    // A splash left at the screen's top-left corner would not pass this.
    QVERIFY(splash.geometry().topLeft() != screen.topLeft());
}

ORV_TEST_CLASS(TestSplash)

#include "splash_test.moc"
