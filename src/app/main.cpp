#include "core/application.h"
#include "core/commandline.h"
#include "ui/clitool.h"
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
        // The tools use the program's own modules, without showing a window; Qt's own
        // notices about the missing display would only clutter scripts' error output.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Text) {
            if (Type == QtCriticalMsg || Type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", Text.toLocal8Bit().constData());
        });
        TOrvApplication app(argc, argv);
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
