#include "corefixture.h"
#include "testenv.h"
#include "testmain.h"

#include "orvversion.h"

#include "i18n/languagesengine.h"
#include "platform/appstatus.h"
#include "ui/mainform.h"
#include "ui/splashscreen.h"

#include <QLabel>
#include <QPointer>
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
};

void TestSplash::startupSplashShowsStatusAndClosesOnShow() {
    QTemporaryDir dir;
    TfrmMainForm window(TStartOptions{dir.filePath(QStringLiteral("o.ini")), {}, true});
    Core = window.GetModules();
    QPointer<TfrmSplashScreen> splash = window.GetSplashScreen();
    QVERIFY(splash && splash->isVisible());
    // Created before the modules: no web link, design caption.
    QVERIFY(!splash->labName->text().contains(QStringLiteral("<a ")));
    QVERIFY(splash->labName->text().contains(QStringLiteral(ORV_VERSION_STRING)));
    Core->GetStatusProvider()->UpdateStatus(QStringLiteral("Reading file Tasks.orv"));
    QCOMPARE(splash->labStatus->text(), QStringLiteral("Reading file Tasks.orv"));
    const int listeners = Core->GetStatusProvider()->ListenerCount();
    splash->Timer1Timer(); // the minimum time has passed
    window.show();
    QVERIFY(!splash->isVisible());
    QTRY_VERIFY(splash.isNull()); // destroyed by the window that owns it
    // Destroying the splash unregistered its listener.
    QCOMPARE(Core->GetStatusProvider()->ListenerCount(), listeners - 1);
    Core->GetStatusProvider()->UpdateStatus(QString());
}

void TestSplash::canCloseWaitsForMinimumTime() {
    TCoreFixture f;
    TfrmSplashScreen splash;
    splash.Timer1->setInterval(20);
    splash.show();
    QVERIFY(!splash.GetMinTimePassed());
    QSignalSpy finished(&splash, &TfrmSplashScreen::Finished);
    splash.CanClose();
    // Nothing waits: the splash stays until its minimum time has passed, then goes.
    QCOMPARE(finished.count(), 0);
    QVERIFY(splash.isVisible());
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!splash.isVisible());
    QVERIFY(splash.GetMinTimePassed());
}

void TestSplash::aboutLinkFollowsLanguage_data() {
    QTest::addColumn<bool>("czech");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("caption");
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
    QVERIFY(about.labName->text().contains(QStringLiteral(">") + host + QStringLiteral("</a>")));
    QCOMPARE(about.windowTitle(), caption);
    QCOMPARE(about.labStatus->text(), QStringLiteral("Modules init"));
}

ORV_TEST_CLASS(TestSplash)

#include "splash_test.moc"
