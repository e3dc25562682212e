// The main window's Help menu and the commands that bring the window up from outside
// (quick add from the hot key or a second start).
#include "platform/dialogservice.h"
#include "ui/helpwindow.h"
#include "ui/mainform.h"
#include "ui/splashscreen.h"
#include "ui/website.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void TfrmMainForm::BuildHelpMenu() {
    mnHelp = menuBar()->addMenu(QString());
    mnHelp->setObjectName(QStringLiteral("mnHelp"));
    mnUserManual = AddCommand(mnHelp, "mnUserManual", QKeySequence(Qt::Key_F1),
                              [this] { UserManualCommand(); });
    mnSupport = AddCommand(mnHelp, "mnSupport", {}, [this] { SupportCommand(); });
    mnHelp->addSeparator();
    mnAbout = AddCommand(mnHelp, "mnAbout", {}, [this] { AboutCommand(); });
}

void TfrmMainForm::ApplyHelpMenuLanguage() {
    mnHelp->setTitle(Modules->LngStr(QStringLiteral("Help")));
    mnUserManual->setText(Modules->LngStr(QStringLiteral("User manual")));
    mnSupport->setText(Modules->LngStr(QStringLiteral("Support")));
    mnAbout->setText(Modules->LngStr(QStringLiteral("About")));
    // An open manual changes language with the window.
    if (THelpWindow* help = Modules->GetHelpWindow())
        help->FollowLanguage();
}

void TfrmMainForm::UserManualCommand() {
    Modules->Help(QStringLiteral("AboutOrvanta"));
}

void TfrmMainForm::SupportCommand() {
    TDialogService::Instance().OpenUrl(SupportUrl());
}

void TfrmMainForm::AboutCommand() {
    ShowAboutBox(this);
}

void TfrmMainForm::BringToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}
