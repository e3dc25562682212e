/*
 * Builds, from one widget, both the window shown while the program starts and the About box,
 * choosing the window flags by kind. A 1.5-second timer started on each show sets MinTimePassed,
 * while CanClose sets CloseRequested. Finish, which hides the form and emits Finished, runs from
 * whichever of Timer1Timer and CanClose comes second. During start-up a listener registered with
 * the current status provider copies each status text into labStatus until Finish or the
 * destructor unregisters it. ShowAboutBox runs the About kind in a local event loop that Closed
 * ends.
 */
#include "ui/splashscreen.h"

#include "i18n/languagesengine.h"
#include "platform/appinfo.h"
#include "platform/appstatus.h"
#include "platform/dialogservice.h"
#include "ui/website.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Only the splash kind gets the borderless splash window; every other kind gets the fixed dialog
// frame.
Qt::WindowFlags flagsFor(TfrmSplashScreen::TKind Kind) {
    if (Kind == TfrmSplashScreen::skSplash)
        return Qt::SplashScreen;
    // A single fixed border with the caption bar and the system menu.
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

} // namespace

TfrmSplashScreen::TfrmSplashScreen(QWidget* Parent, TKind Kind) : QWidget(Parent, flagsFor(Kind)) {
    setObjectName(Kind == skSplash ? QStringLiteral("frmSplashScreen")
                                   : QStringLiteral("frmAbout"));
    setWindowTitle(GetAppName());
    // The size is fixed before placing, so rect().center() below is final: with a 1920x1040
    // available area at the origin, (959,519) minus (159,87) puts the top-left at (800,432).
    setFixedSize(320, 175);
    if (Kind == skSplash) {
        // The screen the user is working on (where the pointer is), else the primary one.
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            setScreen(screen);
            move(screen->availableGeometry().center() - rect().center());
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 13);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("AdvReflectionImage1"));
    logo->setPixmap(QIcon(QStringLiteral(":/icons/orvanta.svg")).pixmap(48, 48));
    labName = new QLabel(this);
    labName->setObjectName(QStringLiteral("labName"));
    labName->setTextFormat(Qt::RichText);
    // The web link opens in the desktop's browser.
    connect(labName, &QLabel::linkActivated, this,
            [](const QString& Link) { TDialogService::Instance().OpenUrl(QUrl(Link)); });
    // A placeholder until the status listener writes the first status text.
    labStatus = new QLabel(QStringLiteral("Modules init"), this);
    labStatus->setObjectName(QStringLiteral("labStatus"));
    layout->addWidget(logo);
    layout->addWidget(labName);
    layout->addStretch(1);
    layout->addWidget(labStatus);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1500);
    connect(Timer1, &QTimer::timeout, this, &TfrmSplashScreen::Timer1Timer);

    // Replaces the title set above with the translated "About" only when a language engine exists.
    ApplyLanguage();
    QString name = QStringLiteral("<b>") + GetAppName() + QLatin1Char(' ') + GetAppVersion() +
                   QStringLiteral("</b><br>Personal task manager");
    // Without the language engine (early start-up) the link is left out.
    if (TLanguagesEngine::GetCurrent()) {
        const QString host = WebSiteHost();
        name += QStringLiteral("<br><br><a href=\"https://") + host + QStringLiteral("\">") + host +
                QStringLiteral("</a>");
    }
    labName->setText(name);
    MinTimePassed = false;
}

TfrmSplashScreen::~TfrmSplashScreen() {
    UnregisterStatusListener();
}

// Called by both Finish and the destructor; the null provider makes the second call do nothing.
void TfrmSplashScreen::UnregisterStatusListener() {
    if (!StatusProvider)
        return;
    StatusProvider->UnRegisterListener(StatusListener); // the provider destroys it
    StatusProvider = nullptr;
    StatusListener = nullptr;
}

void TfrmSplashScreen::ApplyLanguage() {
    if (TLanguagesEngine::GetCurrent())
        setWindowTitle(LngStr(QStringLiteral("About")));
}

void TfrmSplashScreen::RegisterStatusListener() {
    // Registers at most once, and not at all without a current provider.
    if (StatusProvider || !TAppStatusProvider::GetCurrent())
        return;
    StatusProvider = TAppStatusProvider::GetCurrent();
    StatusListener = new TAppStatusListener([this] {
        labStatus->setText(StatusProvider->GetStatus()->GetFullDescr());
        // Lets the label repaint while start-up work holds the event loop, without handling clicks
        // or keys.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    StatusProvider->RegisterListener(StatusListener); // owned by the provider from now
}

void TfrmSplashScreen::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // The minimum time counts from each showing.
    Timer1->start();
}

void TfrmSplashScreen::Timer1Timer() {
    MinTimePassed = true;
    Timer1->stop();
    if (CloseRequested)
        Finish();
}

void TfrmSplashScreen::CanClose() {
    CloseRequested = true;
    if (MinTimePassed) {
        Finish();
        return;
    }
    // A running timer is not restarted, so a shown splash still counts from its show.
    if (!Timer1->isActive())
        Timer1->start(); // never shown: still honour the minimum time from now
}

void TfrmSplashScreen::WaitForMinTime() {
    if (!Timer1->isActive() && !MinTimePassed)
        Timer1->start();
    // WaitForMoreEvents sleeps until an event, the timer's timeout among them, arrives instead of
    // spinning.
    while (!MinTimePassed)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TfrmSplashScreen::closeEvent(QCloseEvent* Event) {
    QWidget::closeEvent(Event);
    emit Closed();
}

void TfrmSplashScreen::keyPressEvent(QKeyEvent* Event) {
    // Escape only closes the About kind; the splash ignores it.
    if (Event->key() == Qt::Key_Escape && windowType() == Qt::Dialog) {
        close();
        return;
    }
    QWidget::keyPressEvent(Event);
}

void ShowAboutBox(QWidget* Owner) {
    TfrmSplashScreen about(Owner, TfrmSplashScreen::skAbout);
    about.setWindowModality(Qt::ApplicationModal);
    // frameGeometry includes the caption bar, so the offset is added to pos: owner centre
    // (500,400), about centre (200,150) and pos (40,60) give (340,310).
    const auto centre = [&about, Owner] {
        if (Owner)
            about.move(Owner->frameGeometry().center() - about.frameGeometry().center() +
                       about.pos());
    };
    centre();
    QEventLoop loop;
    QObject::connect(&about, &TfrmSplashScreen::Closed, &loop, &QEventLoop::quit);
    about.show();
    centre(); // again, now that the frame's size is known
    // A box already closed during show would otherwise leave exec waiting for a Closed that never
    // comes.
    if (about.isVisible())
        loop.exec(QEventLoop::DialogExec);
    about.hide();
    // Returns once 1.5 seconds have passed since showEvent started the timer.
    about.WaitForMinTime();
}

void TfrmSplashScreen::Finish() {
    // The start-up is over: no more status texts, and the splash may outlive the provider.
    UnregisterStatusListener();
    // Hiding, unlike close, sends no closeEvent, so Closed is not emitted.
    hide();
    emit Finished();
}
