#include "app/clitool.h"

#include "app/commandline.h"
#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "model/document.h"
#include "model/guid.h"
#include "model/quickaddlines.h"
#include "model/tags.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/clock.h"
#include "platform/regionalsettings.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "ui/core.h"
#include "views/itemactions.h"
#include "views/listviews.h"
#include "views/markup.h"
#include "views/markuplistmodel.h"
#include "views/orvview.h"
#include "views/plannerview.h"
#include "views/printout.h"
#include "views/statsview.h"
#include "views/todoview.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void print(FILE* Stream, const QString& Text) {
    const QByteArray bytes = Text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), Stream);
}

// A cell as plain text: markup removed, the done box as [ ] or [x], the note icon as *.
QString plainCell(const QString& Markup) {
    static const TPlainTextOptions options = [] {
        TPlainTextOptions o;
        o.ImageTexts = DefaultImageTexts();
        return o;
    }();
    return MarkupToPlainText(Markup, options).trimmed();
}

// One command-line action over the modules that loaded its file.
struct TTool {
    TCore& M;

    TOrvView* viewNamed(const QString& Name) {
        if (Name == QLatin1String("todo"))
            return M.GetToDo();
        if (Name == QLatin1String("projects"))
            return M.GetProjectsView();
        if (Name == QLatin1String("goals"))
            return M.GetGoalsView();
        if (Name == QLatin1String("ideas"))
            return M.GetIdeasView();
        if (Name == QLatin1String("done"))
            return M.GetDoneView();
        return M.GetTagsView();
    }

    void printList(TOrvView* View) {
        const TMarkupListModel* model = View->GetRows();
        for (int i = 0; i < model->LiveRowCount(); ++i) {
            QStringList cells;
            for (const QString& cell : model->RowAt(i)->GetCells())
                cells << plainCell(cell);
            print(stdout, cells.join(QLatin1Char('\t')) + QLatin1Char('\n'));
        }
    }

    // The outline from the document: every item in its place, indented by its depth, with its
    // done box ([ ] or [x]; areas have none).
    void printOutline() {
        const TTasks* tasks = M.GetTasks();
        const TContexts* contexts = M.GetContexts();
        for (const auto& [t, depth] : tasks->OutlineOrder()) {
            QString line(depth * 2, QLatin1Char(' '));
            if (t->GetTaskType() != ttArea)
                line += t->GetChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ");
            const TOrvContext* context = contexts->GetContext(t->GetContextID());
            // Type, status and way of accomplishing in the interface language, as the window
            // shows them (an appointment is "At appointed time" there).
            const QString accomplish = t->GetAccomplishType() == atCalendar
                                           ? QStringLiteral("At appointed time")
                                           : t->GetAccomplishTypeStr();
            line += QStringList{t->GetName(),
                                LngStr(t->GetTaskTypeStr()),
                                LngStr(t->GetStatusTypeStr()),
                                LngStr(accomplish),
                                t->GetNextDateStr(),
                                context ? context->GetName() : QString(),
                                t->GetTags()}
                        .join(QLatin1Char('\t'));
            print(stdout, line + QLatin1Char('\n'));
        }
    }

    // The context a --context value names: the exact name first; the Anywhere context also by its
    // name in either language; then a name that differs only in letter case, when just one does.
    const TOrvContext* findContext(const QString& Name) {
        const TContexts* contexts = M.GetContexts();
        std::vector<const TOrvContext*> folded;
        for (int i = 0; i < contexts->Count(); ++i) {
            const TOrvContext* c = contexts->GetContext(i);
            if (c->GetName() == Name)
                return c;
            if (c->GetName().compare(Name, Qt::CaseInsensitive) == 0)
                folded.push_back(c);
        }
        for (int i = 0; i < contexts->Count(); ++i) {
            const TOrvContext* c = contexts->GetContext(i);
            if (c->GetType() != ctAnywhere)
                continue;
            const TLocalStrings& strings = M.GetLngEngine()->GetLocalStrings();
            for (TLanguage language : {lnCzech, lnEnglish}) {
                const int row = strings.FindExact(QStringLiteral("Anywhere"), language);
                if (row >= 0 && Name.compare(strings.At(row).Text, Qt::CaseInsensitive) == 0)
                    return c;
            }
        }
        return folded.size() == 1 ? folded.front() : nullptr;
    }

    // The calendar's blocks for the days asked, in time order: day, start, end, name, path.
    void printAgenda(const TCommandLine& Command) {
        for (TOrvView* view : M.ListViews())
            view->SetDormant(true); // no list rows are printed
        TPlannerView* planner = M.GetPlannerView();
        if (Command.Days > 0)
            planner->SetColumnCount(Command.Days);
        planner->SetStartDate(Command.From.isValid() ? Command.From : TDateTime::Today().Date());
        for (const TPlannerBlock& block : planner->GetBlocks()) {
            const QString time = TRegionalSettings::LongTimeFormatWithoutSeconds();
            print(stdout, TRegionalSettings::DateToStr(block.Start.date()) + QLatin1Char('\t') +
                              block.Start.time().toString(time) + QLatin1Char('\t') +
                              block.End.time().toString(time) + QLatin1Char('\t') + block.Text +
                              QLatin1Char('\t') + block.Task->GetNameWithPath() +
                              QLatin1Char('\n'));
        }
    }

    // The list's print-out as a PDF file: the pages the Print command prints.
    int writePrintOut(const TCommandLine& Command) {
        TPrintOut printOut(M.GetPrintSources());
        static const std::pair<const char*, TPrintOutType> types[] = {
            {"outline", ptOutline}, {"todo", ptToDo},         {"done", ptDone},
            {"goals", ptGoals},     {"projects", ptProjects}, {"ideas", ptIdeas}};
        for (const auto& [name, type] : types)
            if (Command.View == QLatin1String(name))
                printOut.SetType(type);
        const QString error = printOut.PrintToPdf(Command.Output);
        if (!error.isEmpty()) {
            print(stderr,
                  QStringLiteral("orvanta: cannot write %1: %2\n").arg(Command.Output, error));
            return 1;
        }
        return 0;
    }

    // Every tag with the number of its entries, one per line, in the cloud's order.
    void printTags() {
        for (const TTag& tag : M.GetTags()->GetItems())
            print(stdout,
                  tag.Name + QLatin1Char('\t') + QString::number(tag.HowMuch) + QLatin1Char('\n'));
    }

    // Chooses the lists' options the command asks for and refreshes every row once; false
    // (with a message) when the context does not exist.
    bool chooseListSettings(const TCommandLine& Command) {
        // Only the printed list needs rows.
        const TOrvView* printed =
            Command.View == QLatin1String("outline") ? nullptr : viewNamed(Command.View);
        for (TOrvView* view : M.ListViews())
            view->SetDormant(view != printed);
        TToDoOptions todo;
        todo.InclSubContexts = Command.SubContexts;
        if (Command.HasContext) {
            const TOrvContext* found = findContext(Command.Context);
            if (!found) {
                QStringList names;
                const TContexts* contexts = M.GetContexts();
                for (int i = 0; i < contexts->Count(); ++i)
                    names << contexts->GetContext(i)->GetName();
                print(stderr,
                      QStringLiteral("orvanta: no context named '%1'; the contexts are: %2\n")
                          .arg(Command.Context, names.join(QStringLiteral(", "))));
                return false;
            }
            todo.ContextID = found->GetID();
        }
        M.GetToDo()->SetOptions(todo);
        M.GetProjectsView()->SetFilterOnlyWithoutSubItems(Command.WithoutSubItems);
        M.GetTags()->SetActiveTag(Command.Tag);
        M.GetTagsView()->SetActiveTag(Command.Tag);
        // One refresh of every row, for all the choices.
        if (!M.ReportResult(M.GetTasks()->RefreshNodes()))
            return false;
        return true;
    }

    static QStringList readStandardInput() {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return {};
        return SplitQuickAddText(QString::fromUtf8(in.readAll()));
    }

    // Runs the command on the loaded file; the exit code.
    int runAction(const TCommandLine& Command) {
        switch (Command.Action) {
        case TCommandLine::caCheck:
            print(stdout, QStringLiteral("Items: %1\n").arg(M.GetTasks()->Count()));
            return 0;
        case TCommandLine::caStats: {
            const QString markup = ComposeStatistics(
                CountStatistics(*M.GetTasks()), [](const QString& Key) { return LngStr(Key); });
            TPlainTextOptions text;
            text.LineBreak = QStringLiteral("\n");
            QString out = MarkupToPlainText(markup, text);
            if (!out.endsWith(QLatin1Char('\n')))
                out += QLatin1Char('\n');
            print(stdout, out);
            return 0;
        }
        case TCommandLine::caAgenda:
            printAgenda(Command);
            return 0;
        case TCommandLine::caList:
            if (!chooseListSettings(Command))
                return 2;
            if (Command.View == QLatin1String("outline"))
                printOutline();
            else if (Command.View == QLatin1String("tags") && Command.Tag.isEmpty())
                printTags(); // no tag chosen: which tags there are
            else
                printList(viewNamed(Command.View));
            return 0;
        case TCommandLine::caPrint:
            if (!chooseListSettings(Command))
                return 2;
            return writePrintOut(Command);
        case TCommandLine::caAdd: {
            const QStringList lines =
                Command.Positional.size() > 1 ? Command.Positional.mid(1) : readStandardInput();
            if (lines.isEmpty()) {
                M.GetDataFile()->ReleaseLock();
                return 0; // nothing to file: the file stays untouched
            }
            if (!M.GetTasks()->GetInbox()) {
                // Filing into the Inbox needs one; the setting itself is not written.
                M.GetTasks()->SetUseQuickAdd(true);
                M.ReportResult(M.GetTasks()->AdjustInbox());
            }
            M.GetItemActions()->FileQuickAdd(lines);
            const bool saved = M.ReportResult(M.GetDataFile()->Save());
            M.GetDataFile()->ReleaseLock(); // held since the load
            return saved ? 0 : 1;
        }
        default:
            return 2;
        }
    }
};

// Builds the modules without any window, in the program's start-up order, and loads the
// data file. False when the file could not be read or locked (the message went to standard
// error).
bool loadWithoutWindow(TCore& Modules, const TCommandLine& Command, const QString& Path) {
    Modules.InitializeModules(Command.IniPath);
    TConfig* config = Modules.GetConfig();
    if (const QString why = config->GetReadError(); !why.isEmpty())
        Modules.ErrorMessage(LngStr(QStringLiteral("The settings file cannot be read; the default "
                                                   "settings apply and the file is left as it is")),
                             config->GetIniFileName() + QStringLiteral(": ") + why);
    // The texts of the rows (the Anywhere context, types, statuses) in the configured language.
    Modules.GetLngEngine()->SetActiveLanguage(
        config->GetLanguage() == QLatin1String("Czech") ? lnCzech : lnEnglish);
    Modules.GetContexts()->ApplyLanguage();
    // The reading commands make no backups; the setting is not written.
    if (Command.Action != TCommandLine::caAdd)
        config->SetAutoBackup(false);
    for (TOrvView* view : Modules.ListViews())
        view->InitializeColumns();
    TDataFile* dataFile = Modules.GetDataFile();
    dataFile->AssignAfterStartApp({Path});
    // --add reads, changes and writes the file as one step: no other writer may come in
    // between.
    QString lockFailure;
    if (Command.Action == TCommandLine::caAdd && !dataFile->HoldLock(&lockFailure)) {
        Modules.ErrorMessage(LngStr(QStringLiteral("ErrorLoad")),
                             dataFile->GetFullPath() + QStringLiteral(": ") + lockFailure);
        return false;
    }
    // A load announces one reset: the rows are made once the command has chosen the lists'
    // options (TTasks::RefreshNodes).
    const bool loaded = Modules.ReportResult(dataFile->Load(true));
    if (loaded)
        Modules.GetTags()->RefreshFromTags();
    return loaded;
}

} // namespace

int RunCommandLineTool(const TCommandLine& Command, TToolExit Exit) {
    if (Command.Now.isValid())
        TClock::SetFixed(Command.Now);
    const QString file = Command.DataFile();
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable()) {
        print(stderr, QStringLiteral("orvanta: cannot read '%1': %2\n")
                          .arg(file, info.exists() ? QStringLiteral("not a readable file")
                                                   : QStringLiteral("no such file")));
        return 1;
    }
    auto modules = std::make_unique<TCore>();
    const int code = loadWithoutWindow(*modules, Command, info.absoluteFilePath())
                         ? TTool{*modules}.runAction(Command)
                         : 1; // the load error went to standard error
    if (Exit == TToolExit::Immediate) {
        // Everything is written (the data file and the settings are saved as they change);
        // tearing down thousands of items would only keep the caller waiting.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(code);
    }
    return code;
}
