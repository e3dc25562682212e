/*
 * Builds the start-up and About window: a logo, the program's name and version with a
 * language-dependent web link, and a status label fed by the core's status provider once
 * RegisterStatusListener runs. A 1.5-second timer starts when the window shows. CanClose records
 * the wish to close, and Finish hides the window and emits Finished once both the request and the
 * minimum time are in. The listener belongs to the window until registered; after that it goes
 * back through UnRegisterListener on destruction.
 */
#include "core/splashscreen.h"

#include "core/core.h"
#include "i18n/languagesengine.h"
#include "platform/appinfo.h"
#include "platform/appstatus.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TfrmSplashScreen::TfrmSplashScreen(QWidget* Parent) : QWidget(Parent, Qt::SplashScreen) {
    setObjectName(QStringLiteral("frmSplashScreen"));
    setWindowTitle(GetAppName());
    setFixedSize(320, 175);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 13);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("AdvReflectionImage1"));
    logo->setPixmap(QIcon(QStringLiteral(":/icons/orvanta.svg")).pixmap(48, 48));
    labName = new QLabel(this);
    labName->setObjectName(QStringLiteral("labName"));
    labName->setTextFormat(Qt::RichText);
    labName->setOpenExternalLinks(true);
    labStatus = new QLabel(QStringLiteral("Modules init"), this);
    labStatus->setObjectName(QStringLiteral("labStatus"));
    layout->addWidget(logo);
    layout->addWidget(labName);
    layout->addStretch(1);
    layout->addWidget(labStatus);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1500);
    connect(Timer1, &QTimer::timeout, this, &TfrmSplashScreen::Timer1Timer);

    ApplyLanguage();
    // The listener sets the status text and processes pending events other than user input, so the
    // new text is painted while start-up keeps the event loop busy.
    StatusListener = new TAppStatusListener([this] {
        labStatus->setText(Core->GetStatusProvider()->GetStatus()->GetFullDescr());
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QString name = QStringLiteral("<b>") + GetAppName() + QLatin1Char(' ') + GetAppVersion() +
                   QStringLiteral("</b><br>Personal task manager");
    // Without the language engine (early start-up) the link is left out.
    if (Core && Core->GetLngEngine()) {
        // The host ends in cz when Czech is active and in com otherwise.
        const QString host =
            QStringLiteral("www.orvanta.") + Core->GetLngEngine()->GetActiveLanguageDomainSuffix();
        name += QStringLiteral("<br><br><a href=\"https://") + host + QStringLiteral("\">") + host +
                QStringLiteral("</a>");
    }
    labName->setText(name);
    MinTimePassed = false;
}

TfrmSplashScreen::~TfrmSplashScreen() {
    if (ListenerRegistered && Core && Core->GetStatusProvider())
        Core->GetStatusProvider()->UnRegisterListener(StatusListener);
    else
        delete StatusListener;
}

void TfrmSplashScreen::ApplyLanguage() {
    if (Core && Core->GetLngEngine())
        setWindowTitle(Core->LngStr(QStringLiteral("About")));
}

void TfrmSplashScreen::RegisterStatusListener() {
    if (ListenerRegistered || !Core || !Core->GetStatusProvider())
        return;
    Core->GetStatusProvider()->RegisterListener(StatusListener);
    ListenerRegistered = true;
}

void TfrmSplashScreen::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // The minimum time counts from when the window appears, not from construction.
    Timer1->start();
}

void TfrmSplashScreen::Timer1Timer() {
    MinTimePassed = true;
    Timer1->stop();
    // A close asked for before the time ran out is carried out here.
    if (CloseRequested)
        Finish();
}

void TfrmSplashScreen::CanClose() {
    CloseRequested = true;
    if (MinTimePassed) {
        Finish();
        return;
    }
    if (!Timer1->isActive())
        Timer1->start(); // never shown: still honour the minimum time from now
}

void TfrmSplashScreen::Finish() {
    hide();
    emit Finished();
}
