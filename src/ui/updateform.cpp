/*
 * Shows the outcome of an update check in a small fixed-size dialog. CheckNow builds the query
 * from the own version, the machine identifier, the application name and the item count, and
 * starts a TUpdateRequest. The request's Finished signal reaches OnRequestFinished, which parses
 * the body, writes the outcome into the label and emits CheckFinished. The visible check opens the
 * window at once; the silent one opens it only when a newer version comes back. Closing goes
 * through done, which aborts any running request and stores the start-up setting from the box.
 */
#include "ui/updateform.h"

#include "model/tasks.h"
#include "platform/appinfo.h"
#include "platform/dialogservice.h"
#include "platform/machineid.h"
#include "storage/config.h"
#include "ui/core.h"
#include "ui/updaterequest.h"
#include "ui/website.h"
#include "widgets/markuplabel.h"
#include "widgets/visualstyles.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A version offered by the server is shown at most this long: the label must stay readable
// whatever the server sends.
constexpr qsizetype MaxShownVersion = 40;

// Cuts an overlong server version to 40 characters plus an ellipsis, then escapes it, because it
// goes into markup. A 50-character version shows as its first 40 characters followed by the
// ellipsis.
QString shownVersion(const QString& Version) {
    QString v =
        Version.size() > MaxShownVersion ? Version.left(MaxShownVersion) + QChar(0x2026) : Version;
    return v.toHtmlEscaped();
}

} // namespace

// A fixed-size window with only a title bar and a close box. OwnVersion starts as the program's
// own version.
TfrmUpdate::TfrmUpdate(TCore* Owner, QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Modules(Owner), OwnVersion(GetAppVersion()) {
    setObjectName(QStringLiteral("frmUpdate"));
    labMessage = new TMarkupLabel(this);
    labMessage->setObjectName(QStringLiteral("labMessage"));
    labMessage->setMinimumSize(313, 41);
    labMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Links in the message, such as the download link, open through the dialog service.
    connect(labMessage, &TMarkupLabel::anchorClicked, this,
            [](const QString& Href) { TDialogService::Instance().OpenUrl(QUrl(Href)); });
    chkOnStart = new QCheckBox(this);
    chkOnStart->setObjectName(QStringLiteral("chkOnStart"));
    btnClose = new QPushButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setMinimumSize(65, 26);
    // As the default button it closes the window on Enter; accept ends in done.
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(17, 12, 17, 10);
    layout->addWidget(labMessage, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkOnStart);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    // The layout fixes the window's size to its content.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(348, 99);

    Request = new TUpdateRequest(this);
    connect(Request, &TUpdateRequest::Finished, this, &TfrmUpdate::OnRequestFinished);
    ApplyVisualStyle(this, Modules->GetConfig()->GetStyle());
    ApplyLanguage();
}

TfrmUpdate::~TfrmUpdate() = default;

void TfrmUpdate::ApplyLanguage() {
    setWindowTitle(Modules->LngStr(QStringLiteral("Update")));
    chkOnStart->setText(Modules->LngStr(QStringLiteral("Don't check updates on startup")));
    btnClose->setText(Modules->LngStr(QStringLiteral("Close")));
}

void TfrmUpdate::StartVisibleCheck() {
    Silent = false;
    chkOnStart->hide();
    chkOnStart->setChecked(!Modules->GetConfig()->GetAutoCheckUpdate());
    // CheckNow runs first, so the window opens already showing "Connecting...".
    CheckNow();
    ShowModalWindow();
}

void TfrmUpdate::StartInvisibleCheck() {
    Silent = true;
    chkOnStart->show();
    chkOnStart->setChecked(!Modules->GetConfig()->GetAutoCheckUpdate());
    CheckNow();
}

void TfrmUpdate::ShowModalWindow() {
    ApplyLanguage();
    // Modal to its parent when it has one, else to the whole application. The centring happens
    // after show, once the frame geometry is known.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    show();
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - frameGeometry().center() + pos());
    raise();
    activateWindow();
}

void TfrmUpdate::CheckNow() {
    // Cleared at the start, so GetLastCheckNewer is false while the check runs.
    LastCheckNewer = false;
    labMessage->SetMarkup(
        (Modules->LngStr(QStringLiteral("Connecting")) + QStringLiteral("...")).toHtmlEscaped());
    TUpdateQuery query;
    query.Version = OwnVersion;
    query.MachineId = GetMachineId();
    query.AppName = GetAppName();
    // With no task list the item count is 0.
    query.ItemCount = Modules->GetTasks() ? Modules->GetTasks()->Count() : 0;
    Request->Start(TUpdateRequest::RequestUrl(UpdateServerUrl(), query));
}

bool TfrmUpdate::IsChecking() const {
    return Request->IsRunning();
}

bool TfrmUpdate::IsNewerVersion(const QString& ServerVersion) const {
    return ::IsNewerVersion(ServerVersion, OwnVersion);
}

void TfrmUpdate::OnRequestFinished(bool Ok, const QByteArray& Body) {
    TUpdateAnswer answer;
    // A failed request skips parsing and shows a default-constructed answer.
    if (Ok)
        answer = ParseUpdateAnswer(Body, OwnVersion);
    ShowOutcome(answer);
    LastCheckNewer = answer.Outcome == uoNewerVersion;
    // The silent check opens the window only for a newer version, and only if the window is not
    // already showing. CheckFinished is emitted after the window opens.
    if (Silent && LastCheckNewer && !isVisible())
        ShowModalWindow();
    emit CheckFinished(LastCheckNewer);
}

void TfrmUpdate::ShowOutcome(const TUpdateAnswer& Answer) {
    const auto str = [this](const char* Key) { return Modules->LngStr(QString::fromUtf8(Key)); };
    switch (Answer.Outcome) {
    case uoNewerVersion:
        labMessage->SetMarkup(QStringLiteral("<b>") + str("New version").toHtmlEscaped() +
                              QLatin1Char(' ') + shownVersion(Answer.Version) + QLatin1Char(' ') +
                              str("is available").toHtmlEscaped() + QStringLiteral(".</b>"));
        // The address is fully percent-encoded and then escaped for the attribute; every
        // translated text is escaped as well.
        labMessage->AddLine(QStringLiteral("<br><br><a href=\"") +
                            DownloadUrl().toString(QUrl::FullyEncoded).toHtmlEscaped() +
                            QStringLiteral("\">") + str("Download new version").toHtmlEscaped() +
                            QStringLiteral("</a>"));
        break;
    case uoCurrent:
        labMessage->SetMarkup((str("Version") + QLatin1Char(' ') + OwnVersion + QLatin1Char(' ') +
                               str("is current") + QLatin1Char('.'))
                                  .toHtmlEscaped());
        break;
    case uoBadResponse:
        labMessage->SetMarkup((str("Bad server response") + QLatin1Char('.')).toHtmlEscaped());
        break;
    case uoCommunicationError:
        labMessage->SetMarkup((str("Communication error") + QLatin1Char('.')).toHtmlEscaped());
        break;
    }
}

void TfrmUpdate::done(int Result) {
    // Aborting first means a request still running reports nothing after the window closes. Both
    // start methods fill the box with the opposite of the setting, so an untouched box leaves the
    // setting as it was.
    Request->Abort();
    TConfig* config = Modules->GetConfig();
    config->SetAutoCheckUpdate(!chkOnStart->isChecked());
    config->WriteToIni();
    QDialog::done(Result);
}
