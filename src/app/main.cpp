#include "core/application.h"
#include "core/commandline.h"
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
    case TCommandLine::caRun:
        break;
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
