#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The parsed command line. Without a tool option it starts the window, or reaches the one
// already running for the same settings file:
//   orvanta [--config FILE] [--quick-add] [FILE]
// The tool options run the same modules without a window and print to standard output:
//   --list VIEW [--context NAME] [--subcontexts] [--without-subitems] [--tag NAME] FILE
//   --print VIEW --output FILE.pdf [list options] FILE
//   --stats FILE, --check FILE, --add FILE [LINE ...]
struct TCommandLine {
    enum TAction {
        caRun,
        caHelp,
        caVersion,
        caError,
        caList,
        caStats,
        caCheck,
        caAdd,
        caAgenda,
        caPrint
    };
    TAction Action = caRun;
    QString IniPath;
    QStringList Positional;
    QString Error;         // for caError
    bool QuickAdd = false; // --quick-add: open quick add in the (running or new) window

    // Tool options.
    QString View;    // --list: todo, projects, goals, ideas, done, tags, outline; --print
    QString Output;  // --print --output FILE.pdf
    QString Context; // --context NAME (empty: all contexts)
    bool HasContext = false;
    bool SubContexts = false;
    bool WithoutSubItems = false;
    QString Tag;
    QDateTime Now; // --now, invalid when not given
    QDate From;    // --agenda --from, invalid when not given (today)
    int Days = 0;  // --agenda --days, 0 when not given (the calendar's column count)
    QString DataFile() const { return Positional.value(0); }
    bool IsTool() const { return Action >= caList; }

    static TCommandLine Parse(const QStringList& Arguments);
    static QString HelpText();
    static QString VersionText();
    static const QStringList& ViewNames();
    // The lists --print prints: every list but tags.
    static const QStringList& PrintViewNames();
};
