#include "app/clitool.h"
#include "app/commandline.h"
#include "platform/appinfo.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "ui/application.h"
#include "ui/core.h"
#include "ui/mainform.h"
#include "ui/qtdialogservice.h"
#include "ui/singleinstance.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// The same file under either name (a relative path, a link).
QString comparablePath(const QString& Path) {
    const QFileInfo info(Path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Asks the window already running for this settings file to come to the front (or open quick
// add). Returns the exit code when it answered, -1 when none runs. This runs before any
// graphical application object, so that it works without a display too.
int handOverToRunningWindow(int& Argc, char** Argv, const TCommandLine& Cmd, QString* ServerName) {
    const QCoreApplication probe(Argc, Argv);
    *ServerName = TSingleInstance::ServerNameFor(Cmd.IniPath.isEmpty() ? TConfig::DefaultIniPath()
                                                                       : Cmd.IniPath);
    const TSingleInstance::TAnswer answer = TSingleInstance::Send(
        *ServerName, Cmd.QuickAdd ? TSingleInstance::rqQuickAdd : TSingleInstance::rqActivate);
    if (!answer.Reached)
        return -1;
    // One window per settings file: it keeps its file, and another one is not opened beside.
    if (Cmd.Positional.size() == 1 &&
        comparablePath(Cmd.Positional.first()) != comparablePath(answer.OpenFile)) {
        std::fprintf(
            stderr,
            "orvanta: Orvanta is already running with %s; %s was not opened. Close "
            "that window first, or start with another --config FILE.\n",
            (answer.OpenFile.isEmpty() ? QStringLiteral("an untitled file") : answer.OpenFile)
                .toLocal8Bit()
                .constData(),
            Cmd.Positional.first().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const TCommandLine cmd = TCommandLine::Parse(arguments);
    switch (cmd.Action) {
    case TCommandLine::caHelp:
        std::printf("%s", TCommandLine::HelpText().toLocal8Bit().constData());
        return 0;
    case TCommandLine::caVersion:
        std::printf("%s\n", TCommandLine::VersionText().toLocal8Bit().constData());
        return 0;
    case TCommandLine::caError:
        std::fprintf(stderr, "orvanta: %s\nTry 'orvanta --help' for more information.\n",
                     cmd.Error.toLocal8Bit().constData());
        return 2;
    default:
        break;
    }

    if (cmd.IsTool()) {
        // The tools run the program's document and list views under a non-graphical
        // application: no window, no display, no platform plugin. Qt's own notices would
        // only clutter scripts' error output.
        qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Text) {
            if (Type == QtCriticalMsg || Type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", Text.toLocal8Bit().constData());
        });
        // A print-out draws text and icons: it needs fonts, though no display.
        std::unique_ptr<QCoreApplication> app;
        if (cmd.Action == TCommandLine::caPrint) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        QCoreApplication::setApplicationName(GetAppName());
        QCoreApplication::setApplicationVersion(GetAppVersion());
        return RunCommandLineTool(cmd, TToolExit::Immediate);
    }
    QString serverName;
    if (const int handedOver = handOverToRunningWindow(argc, argv, cmd, &serverName);
        handedOver >= 0)
        return handedOver;

    TOrvApplication app(argc, argv);
    TQtDialogService dialogs;
    TDialogService::SetInstance(&dialogs);
    TfrmMainForm window({cmd.IniPath, cmd.Positional});
    // From now on, later starts reach this window.
    TSingleInstance instance(serverName);
    instance.SetOpenFileProvider([&window] {
        const TDataFile* file = window.GetModules()->GetDataFile();
        return file->IsUntitled() ? QString() : file->GetFullPath();
    });
    window.FollowRequests(&instance);
    if (!instance.Listen())
        window.GetModules()->Log(QStringLiteral("Later starts cannot reach this window: ") +
                                 instance.GetError());
    window.show();
    if (cmd.QuickAdd)
        QTimer::singleShot(0, &window, &TfrmMainForm::QuickAddCommand);
    const int rc = app.exec();
    TDialogService::SetInstance(nullptr);
    return rc;
}
