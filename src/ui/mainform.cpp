#include "ui/mainform.h"

#include "core/appstatus.h"
#include "core/debuglog.h"
#include "core/splashscreen.h"
#include "i18n/languagesengine.h"
#include "storage/config.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

TfrmMainForm::TfrmMainForm(const TStartOptions& StartOptions, QWidget* Parent)
    : QMainWindow(Parent), Options(StartOptions) {
    setObjectName(QStringLiteral("frmMainForm"));
    BuildControls();

    // Start-up: the core and its modules, then binding them to this window's controls.
    OwnedCore = std::make_unique<TCore>();
    Core = OwnedCore.get();
    if (Options.ShowSplash) {
        SplashScreen = new TfrmSplashScreen;
        SplashScreen->show();
    }
    Core->InitializeModules(Options.IniPath);
    Core->SetMainWindow(this);
    if (SplashScreen)
        SplashScreen->RegisterStatusListener();
    Core->GetDebug()->AssignControls(memDebug);
    Core->GetStatusProvider()->RegisterListener(
        new TAppStatusListener([this] { OnStatusUpdate(); }));
    InitLanguageMenu();
    ApplyStyle();
    ApplyLanguage();
    AdjustControls();
    Core->Log(QStringLiteral("Application started"));
    if (!Core->GetConfig()->GetShowDebug())
        pgrDetails->removeTab(pgrDetails->indexOf(pgDebug));
}

TfrmMainForm::~TfrmMainForm() {
    delete SplashScreen; // still there only when the window was never shown
    if (Core == OwnedCore.get()) {
        Core->SetMainWindow(nullptr);
        Core = nullptr;
    }
}

void TfrmMainForm::BuildControls() {
    resize(929, 840);
    setMinimumHeight(550);

    MainToolBar = addToolBar(QString());
    MainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    MainToolBar->setMovable(false);

    Body = new QSplitter(Qt::Horizontal, this);
    Body->setObjectName(QStringLiteral("Body"));
    pnlLists = new QWidget(Body);
    pnlLists->setObjectName(QStringLiteral("pnlLists"));
    pnlLists->setMinimumSize(250, 300);
    auto* listsLayout = new QVBoxLayout(pnlLists);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    pgrLists = new QTabWidget(pnlLists);
    pgrLists->setObjectName(QStringLiteral("pgrLists"));
    listsLayout->addWidget(pgrLists);

    pgrDetails = new QTabWidget(Body);
    pgrDetails->setObjectName(QStringLiteral("pgrDetails"));
    pgrDetails->setMinimumWidth(490);
    pgrDetails->setMaximumWidth(641);
    pgDebug = new QWidget(pgrDetails);
    pgDebug->setObjectName(QStringLiteral("pgDebug"));
    auto* debugLayout = new QVBoxLayout(pgDebug);
    memDebug = new QPlainTextEdit(pgDebug);
    memDebug->setObjectName(QStringLiteral("memDebug"));
    memDebug->setReadOnly(true);
    memDebug->setLineWrapMode(QPlainTextEdit::NoWrap);
    debugLayout->addWidget(memDebug);
    pgrDetails->addTab(pgDebug, QStringLiteral("Debug"));

    Body->addWidget(pnlLists);
    Body->addWidget(pgrDetails);
    Body->setStretchFactor(0, 1);
    Body->setStretchFactor(1, 0);
    setCentralWidget(Body);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    const int widths[3] = {300, 300, 484};
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(bar);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setMinimumWidth(i < 2 ? widths[i] : 0);
        StatusPanels[i]->setTextFormat(i == 2 ? Qt::RichText : Qt::PlainText);
        bar->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
    }

    mnFile = menuBar()->addMenu(QString());
    mnFile->setObjectName(QStringLiteral("mnFile"));
    mnExit = mnFile->addAction(QString(), this, &QWidget::close);
    mnExit->setObjectName(QStringLiteral("mnExit"));
    mnExit->setShortcut(QKeySequence::Quit);

    mnTools = menuBar()->addMenu(QString());
    mnTools->setObjectName(QStringLiteral("mnTools"));
    mnLanguage = mnTools->addMenu(QString());
    mnLanguage->setObjectName(QStringLiteral("mnLanguage"));
    LanguageGroup = new QActionGroup(this);
    mnEnglish = mnLanguage->addAction(QStringLiteral("English"));
    mnEnglish->setObjectName(QStringLiteral("mnEnglish"));
    mnCzech = mnLanguage->addAction(QStringLiteral("Česky"));
    mnCzech->setObjectName(QStringLiteral("mnCzech"));
    for (QAction* a : {mnEnglish, mnCzech}) {
        a->setCheckable(true);
        LanguageGroup->addAction(a);
    }
    connect(mnEnglish, &QAction::triggered, this, [this] { SwitchLanguage(false); });
    connect(mnCzech, &QAction::triggered, this, [this] { SwitchLanguage(true); });
}

void TfrmMainForm::InitLanguageMenu() {
    const bool czech = Core->GetConfig()->GetLanguage() == QLatin1String("Czech");
    (czech ? mnCzech : mnEnglish)->setChecked(true);
    Core->GetLngEngine()->SetActiveLanguage(czech ? lnCzech : lnEnglish);
}

void TfrmMainForm::SwitchLanguage(bool Czech) {
    Core->GetLngEngine()->SetActiveLanguage(Czech ? lnCzech : lnEnglish);
    (Czech ? mnCzech : mnEnglish)->setChecked(true);
    ApplyLanguage();
    Core->GetConfig()->SetLanguage(Czech ? QStringLiteral("Czech") : QStringLiteral("English"));
}

void TfrmMainForm::ApplyLanguage() {
    mnFile->setTitle(Core->LngStr(QStringLiteral("File")));
    mnExit->setText(Core->LngStr(QStringLiteral("Exit")));
    mnTools->setTitle(Core->LngStr(QStringLiteral("Tools")));
    mnLanguage->setTitle(Core->LngStr(QStringLiteral("Language")));
    StatusPanels[0]->setText(TCore::GetAppName() + QLatin1Char(' ') + TCore::GetAppVersion());
    UpdateCaption();
}

void TfrmMainForm::UpdateCaption() {
    // No data file is open yet, so the title names an untitled one.
    setWindowTitle(TCore::GetAppName() + QStringLiteral(": ") +
                   Core->LngStr(QStringLiteral("Untitled")));
}

void TfrmMainForm::AdjustControls() {
    UpdateCaption();
}

void TfrmMainForm::ApplyStyle() {}

void TfrmMainForm::SetHelpHint(const QString& Value) {
    StatusPanels[2]->setText(Value.toHtmlEscaped());
}

void TfrmMainForm::SwitchToOutline() {
    if (pgrLists->count() > 0)
        pgrLists->setCurrentIndex(0);
}

void TfrmMainForm::OnStatusUpdate() {
    StatusPanels[1]->setText(Core->GetStatusProvider()->GetStatus()->GetFullDescr());
    // Repaint the new text without letting the user start a command in the middle of the
    // operation that published it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmMainForm::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    if (FirstShowDone)
        return;
    FirstShowDone = true;
    SwitchToOutline();
    Core->GetConfig()->LoadFormSettings(QStringLiteral("Main"), this);
    if (SplashScreen) {
        TfrmSplashScreen* splash = SplashScreen;
        SplashScreen = nullptr;
        splash->CanClose(); // waits for the splash's minimum time, then destroys it
    }
}

void TfrmMainForm::closeEvent(QCloseEvent* Event) {
    TConfig* config = Core->GetConfig();
    config->SaveFormSettings(QStringLiteral("Main"), this);
    config->WriteToIni();
    Event->accept();
}
