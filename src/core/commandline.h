#pragma once

#include <QString>
#include <QStringList>

// The parsed command line: orvanta [--config FILE] [FILE], --help, --version.
struct TCommandLine {
    enum TAction { caRun, caHelp, caVersion, caError };
    TAction Action = caRun;
    QString IniPath;
    QStringList Positional;
    QString Error; // for caError

    static TCommandLine Parse(const QStringList& Arguments);
    static QString HelpText();
    static QString VersionText();
};
