/*
 * Parses the short command line that knows only --help, --version, --config FILE and data files.
 * TParser declares those options, Parse maps them to an action, and HelpText prints the same list
 * of options that Parse accepts.
 */
#include "core/commandline.h"

#include "core/core.h"

#include <QCommandLineParser>

namespace {

struct TParser {
    QCommandLineParser Parser;
    QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption Version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};
    QCommandLineOption Config{QStringLiteral("config"),
                              QStringLiteral("Read and write preferences in FILE."),
                              QStringLiteral("FILE")};
    TParser() {
        Parser.setApplicationDescription(
            QStringLiteral("Orvanta, a personal task manager for getting things done."));
        Parser.addOption(Help);
        Parser.addOption(Version);
        Parser.addOption(Config);
        Parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("The data file (.orv) to open."),
                                     QStringLiteral("[FILE]"));
    }
};

} // namespace

TCommandLine TCommandLine::Parse(const QStringList& Arguments) {
    TParser p;
    TCommandLine result;
    // An unknown option, or --config with no value, ends here with the parser's own message.
    if (!p.Parser.parse(Arguments)) {
        result.Action = caError;
        result.Error = p.Parser.errorText();
        return result;
    }
    result.Positional = p.Parser.positionalArguments();
    result.IniPath = p.Parser.value(p.Config);
    // When both are given, help wins over version.
    if (p.Parser.isSet(p.Help))
        result.Action = caHelp;
    else if (p.Parser.isSet(p.Version))
        result.Action = caVersion;
    // The number of positionals is not checked here; every one is kept in Positional.
    return result;
}

QString TCommandLine::HelpText() {
    TParser p;
    // Built before any application object exists, so the program name is filled in here.
    QString text = p.Parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), QStringLiteral("orvanta"));
    return text;
}

QString TCommandLine::VersionText() {
    // The name and version come from TCore's static functions, so no core object is needed to call
    // this.
    return TCore::GetAppName() + QLatin1Char(' ') + TCore::GetAppVersion();
}
