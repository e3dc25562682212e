#include "app/clitool.h"
#include "app/commandline.h"
#include "platform/appinfo.h"
#include "ui/application.h"
#include "ui/core.h"
#include "ui/mainform.h"
#include "ui/qtdialogservice.h"

#include <cstdio>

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
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(GetAppName());
        QCoreApplication::setApplicationVersion(GetAppVersion());
        return RunCommandLineTool(cmd, TToolExit::Immediate);
    }
    TOrvApplication app(argc, argv);
    TQtDialogService dialogs;
    TDialogService::SetInstance(&dialogs);
    TfrmMainForm window({cmd.IniPath, cmd.Positional});
    window.show();
    const int rc = app.exec();
    TDialogService::SetInstance(nullptr);
    return rc;
}
