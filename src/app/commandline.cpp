/*
 * Turns the program's argument list into a TCommandLine. Each call builds a fresh TParser, where a
 * Qt QCommandLineParser declares every option, and Parse then reads the result through a fixed
 * order of checks. Help and version take precedence over everything else. After that, at most one
 * tool action is chosen, the other options are checked against that action, and --from, --days and
 * --now are converted and range-checked. Every rejection goes through usageError, so the caller
 * sees only Action caError with a message.
 */
#include "app/commandline.h"

#include "platform/appinfo.h"
#include "ui/core.h"

#include <QCommandLineParser>

namespace {

// An empty Value makes the option a flag that takes no value; a non-empty one names the value the
// option expects in the help text.
QCommandLineOption option(const QString& Name, const QString& Help,
                          const QString& Value = QString()) {
    return QCommandLineOption(Name, Help, Value);
}

// The option objects live beside the parser because isSet and value must be asked with the same
// objects that were added to it.
struct TParser {
    QCommandLineParser Parser;
    QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption Version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};
    QCommandLineOption Config = option(QStringLiteral("config"),
                                       QStringLiteral("Read preferences from FILE (and, in the "
                                                      "window, write them there)."),
                                       QStringLiteral("FILE"));
    QCommandLineOption QuickAdd =
        option(QStringLiteral("quick-add"),
               QStringLiteral("Open quick add in the running window (for a desktop shortcut); "
                              "without one, start the window and open it there."));
    QCommandLineOption List = option(
        QStringLiteral("list"),
        QStringLiteral("Print the rows of a list, one per line, cells separated by tabs: todo, "
                       "projects, goals, ideas, done, tags or outline."),
        QStringLiteral("VIEW"));
    QCommandLineOption Context =
        option(QStringLiteral("context"),
               QStringLiteral("With --list todo: the context to list (default: all contexts); "
                              "letter case need not match."),
               QStringLiteral("NAME"));
    QCommandLineOption SubContexts =
        option(QStringLiteral("subcontexts"),
               QStringLiteral("With --list todo: include the context's sub-contexts."));
    QCommandLineOption WithoutSubItems =
        option(QStringLiteral("without-subitems"),
               QStringLiteral("With --list projects: only projects without sub-items."));
    QCommandLineOption Tag =
        option(QStringLiteral("tag"),
               QStringLiteral("With --list tags: the tag to list (without it, every tag and "
                              "its count)."),
               QStringLiteral("NAME"));
    QCommandLineOption Now =
        option(QStringLiteral("now"),
               QStringLiteral("Take this local moment (YYYY-MM-DDTHH:MM[:SS]) as now."),
               QStringLiteral("TIME"));
    QCommandLineOption Agenda =
        option(QStringLiteral("agenda"),
               QStringLiteral("Print the appointments of FILE that the calendar shows for the "
                              "days: day, start, end, item and its outline path, by tabs."));
    QCommandLineOption From =
        option(QStringLiteral("from"),
               QStringLiteral("With --agenda: the first day (YYYY-MM-DD; default today)."),
               QStringLiteral("DATE"));
    QCommandLineOption Days =
        option(QStringLiteral("days"),
               QStringLiteral("With --agenda: how many days, 1 to 7 (default the calendar's "
                              "column count)."),
               QStringLiteral("N"));
    QCommandLineOption Print = option(
        QStringLiteral("print"),
        QStringLiteral("Write the print-out of a list as a PDF file (with --output), the pages "
                       "the Print command prints: todo, projects, goals, ideas, done or "
                       "outline. Takes the options of --list."),
        QStringLiteral("VIEW"));
    QCommandLineOption Output =
        option(QStringLiteral("output"), QStringLiteral("With --print: the PDF file to write."),
               QStringLiteral("FILE"));
    QCommandLineOption Stats =
        option(QStringLiteral("stats"), QStringLiteral("Print the statistics of FILE."));
    QCommandLineOption Check = option(
        QStringLiteral("check"),
        QStringLiteral("Read FILE and print its number of items; exit 1 when it is unreadable."));
    QCommandLineOption Add = option(
        QStringLiteral("add"),
        QStringLiteral("File the LINEs (or the lines of standard input) into the Inbox of FILE "
                       "and save it. A line starting with a blank is a task of the line above."));
    // The parser only knows the options added here; parse rejects any other option as unknown.
    TParser() {
        Parser.setApplicationDescription(
            QStringLiteral("Orvanta, a personal task manager for getting things done.\n"
                           "One window runs per user and settings file: starting the program "
                           "again brings that window to the front and exits; naming a data file "
                           "other than the one it has open then fails with exit code 1 (close "
                           "the window first, or use another --config).\n"
                           "Exit codes: 0 success, 1 the file could not be read or written, "
                           "2 wrong usage."));
        // The order of this list is the order in which --help shows the options.
        for (const QCommandLineOption* o :
             {&Help, &Version, &Config, &QuickAdd, &List, &Context, &SubContexts, &WithoutSubItems,
              &Tag, &Now, &Agenda, &From, &Days, &Print, &Output, &Stats, &Check, &Add})
            Parser.addOption(*o);
        // Both positional declarations only shape the help text; the parser accepts any number of
        // positionals, and Parse counts them itself.
        Parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("The data file (.orv) to open."),
                                     QStringLiteral("[FILE]"));
        Parser.addPositionalArgument(QStringLiteral("LINE"),
                                     QStringLiteral("With --add: lines to file."),
                                     QStringLiteral("[LINE ...]"));
    }
};

// Only Action and Error are set; every other field keeps its default, so callers must not read
// them after an error.
TCommandLine usageError(const QString& Message) {
    TCommandLine c;
    c.Action = TCommandLine::caError;
    c.Error = Message;
    return c;
}

} // namespace

const QStringList& TCommandLine::ViewNames() {
    // Built once on first use; this order is also the order the unknown-list error message shows.
    static const QStringList names{"todo", "projects", "goals", "ideas", "done", "tags", "outline"};
    return names;
}

const QStringList& TCommandLine::PrintViewNames() {
    static const QStringList names{"todo", "projects", "goals", "ideas", "done", "outline"};
    return names;
}

// The first element of Arguments is taken as the program name, as main passes argv[0].
TCommandLine TCommandLine::Parse(const QStringList& Arguments) {
    TParser p;
    TCommandLine result;
    // Fails on an unknown option or an option that is missing its value, such as a bare --list at
    // the end.
    if (!p.Parser.parse(Arguments))
        return usageError(p.Parser.errorText());
    result.Positional = p.Parser.positionalArguments();
    // Empty when --config is absent, because value returns an empty string for an unset option.
    result.IniPath = p.Parser.value(p.Config);
    // Help and version are checked before any tool rule, so --help together with two tool options
    // still gives caHelp rather than an error.
    if (p.Parser.isSet(p.Help)) {
        result.Action = caHelp;
        return result;
    }
    if (p.Parser.isSet(p.Version)) {
        result.Action = caVersion;
        return result;
    }
    // Every tool option that is set is counted, and Action keeps the last one in this list; that
    // only matters when exactly one is set, because two or more are rejected just below.
    int tools = 0;
    for (auto [o, action] : {std::pair{&p.List, caList},
                             {&p.Agenda, caAgenda},
                             {&p.Print, caPrint},
                             {&p.Stats, caStats},
                             {&p.Check, caCheck},
                             {&p.Add, caAdd}})
        if (p.Parser.isSet(*o)) {
            ++tools;
            result.Action = action;
        }
    if (tools > 1)
        return usageError(QStringLiteral(
            "use only one of --list, --print, --agenda, --stats, --check and --add"));
    result.QuickAdd = p.Parser.isSet(p.QuickAdd);
    // For example, --quick-add --stats FILE gives tools 1 and is refused.
    if (result.QuickAdd && tools > 0)
        return usageError(QStringLiteral("--quick-add goes with the window, not with --list, "
                                         "--print, --agenda, --stats, --check or --add"));
    const bool listOptions = p.Parser.isSet(p.Context) || p.Parser.isSet(p.SubContexts) ||
                             p.Parser.isSet(p.WithoutSubItems) || p.Parser.isSet(p.Tag);
    // These options are only read for list and print, so on any other action they are refused
    // rather than silently ignored.
    if (listOptions && result.Action != caList && result.Action != caPrint)
        return usageError(QStringLiteral(
            "--context, --subcontexts, --without-subitems and --tag go with --list or --print"));
    if (p.Parser.isSet(p.Output) != (result.Action == caPrint))
        return usageError(QStringLiteral("--print and --output FILE.pdf go together"));
    if ((p.Parser.isSet(p.From) || p.Parser.isSet(p.Days)) && result.Action != caAgenda)
        return usageError(QStringLiteral("--from and --days go with --agenda"));
    if (p.Parser.isSet(p.From)) {
        // ISODate takes YYYY-MM-DD; text that is not a real day, such as month 13, gives an
        // invalid QDate and the error below.
        result.From = QDate::fromString(p.Parser.value(p.From), Qt::ISODate);
        if (!result.From.isValid())
            return usageError(QStringLiteral("--from needs a day as YYYY-MM-DD, not '%1'")
                                  .arg(p.Parser.value(p.From)));
    }
    if (p.Parser.isSet(p.Days)) {
        bool ok = false;
        // ok is false for text like 3x; 0 and 8 parse but fail the range test.
        result.Days = p.Parser.value(p.Days).toInt(&ok);
        if (!ok || result.Days < 1 || result.Days > 7)
            return usageError(QStringLiteral("--days needs a number from 1 to 7, not '%1'")
                                  .arg(p.Parser.value(p.Days)));
    }
    if (p.Parser.isSet(p.Now)) {
        // Action is already settled at this point, so the test covers every tool action, including
        // --agenda.
        if (!result.IsTool())
            return usageError(QStringLiteral(
                "--now goes with --list, --print, --agenda, --stats, --check or --add"));
        const QString text = p.Parser.value(p.Now);
        // Seconds are tried first: text ending in T09:30 fails the first format and matches the
        // second. If neither matches, Now stays invalid.
        for (const char* f : {"yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm"}) {
            result.Now = QDateTime::fromString(text, QString::fromLatin1(f));
            if (result.Now.isValid())
                break;
        }
        if (!result.Now.isValid())
            return usageError(QStringLiteral("--now needs a local moment as YYYY-MM-DDTHH:MM[:SS], "
                                             "not '%1'")
                                  .arg(text));
    }
    // The window path does not check the number of positionals.
    if (!result.IsTool())
        return result; // the window: one data file, or (with more) the remembered one
    if (result.Positional.isEmpty())
        return usageError(QStringLiteral("name the data file"));
    // Only --add takes more than one positional, because its extra positionals are the LINEs to
    // file.
    if (result.Action != caAdd && result.Positional.size() > 1)
        return usageError(QStringLiteral("name exactly one data file"));
    if (result.Action == caList || result.Action == caPrint) {
        const bool print = result.Action == caPrint;
        // The view name is the value of whichever option chose the action.
        result.View = p.Parser.value(print ? p.Print : p.List);
        const QStringList& names = print ? PrintViewNames() : ViewNames();
        if (!names.contains(result.View))
            return usageError(QStringLiteral("unknown list '%1'; use one of: %2")
                                  .arg(result.View, names.join(QStringLiteral(", "))));
        result.Output = p.Parser.value(p.Output);
        // HasContext records whether --context was given at all, which an empty Context alone
        // cannot tell.
        result.HasContext = p.Parser.isSet(p.Context);
        result.Context = p.Parser.value(p.Context);
        result.SubContexts = p.Parser.isSet(p.SubContexts);
        result.WithoutSubItems = p.Parser.isSet(p.WithoutSubItems);
        // Tag is empty when --tag is absent.
        result.Tag = p.Parser.value(p.Tag);
    }
    return result;
}

QString TCommandLine::HelpText() {
    TParser p;
    // Built before any application object exists, so the program name is filled in here.
    QString text = p.Parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), QStringLiteral("orvanta"));
    return text;
}

// The name and the version, separated by a single space.
QString TCommandLine::VersionText() {
    return GetAppName() + QLatin1Char(' ') + GetAppVersion();
}
