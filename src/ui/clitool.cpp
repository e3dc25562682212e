#include "ui/clitool.h"

#include "core/commandline.h"
#include "core/core.h"
#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "model/quickaddlines.h"
#include "model/tags.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/clock.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "ui/mainform.h"
#include "ui/quickaddfiling.h"
#include "views/listviews.h"
#include "views/orvview.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "views/statsview.h"
#include "views/tagcloud.h"
#include "views/todoview.h"
#include "widgets/markup.h"
#include "widgets/markuplistmodel.h"
#include "widgets/markuptreelist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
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

TOrvView* viewNamed(const QString& Name) {
    if (Name == QLatin1String("todo"))
        return Core->GetToDo();
    if (Name == QLatin1String("projects"))
        return Core->GetProjectsView();
    if (Name == QLatin1String("goals"))
        return Core->GetGoalsView();
    if (Name == QLatin1String("ideas"))
        return Core->GetIdeasView();
    if (Name == QLatin1String("done"))
        return Core->GetDoneView();
    return Core->GetTagsView();
}

void printList(TOrvView* View) {
    const TMarkupListModel* model = View->GetTreeList()->GetModel();
    for (int i = 0; i < model->LiveRowCount(); ++i) {
        QStringList cells;
        for (const QString& cell : model->RowAt(i)->GetCells())
            cells << plainCell(cell);
        print(stdout, cells.join(QLatin1Char('\t')) + QLatin1Char('\n'));
    }
}

void printOutline() {
    const TOutlineModel* model = Core->GetOutline()->GetModel();
    const TContexts* contexts = Core->GetContexts();
    std::vector<std::pair<const TOutlineNode*, int>> stack;
    for (int i = model->TopLevelCount() - 1; i >= 0; --i)
        stack.emplace_back(model->TopLevelNode(i), 0);
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        const TTask* t = node->GetTask();
        QString line(depth * 2, QLatin1Char(' '));
        if (node->GetCheck() != TNodeCheck::None)
            line += node->GetCheck() == TNodeCheck::Checked ? QStringLiteral("[x] ")
                                                            : QStringLiteral("[ ] ");
        const TOrvContext* context = contexts->GetContext(t->GetContextID());
        // Type, status and way of accomplishing in the interface language, as the window
        // shows them (an appointment is "At appointed time" there).
        const QString accomplish = t->GetAccomplishType() == atCalendar
                                       ? QStringLiteral("At appointed time")
                                       : t->GetAccomplishTypeStr();
        line += QStringList{t->GetName(),
                            Core->LngStr(t->GetTaskTypeStr()),
                            Core->LngStr(t->GetStatusTypeStr()),
                            Core->LngStr(accomplish),
                            t->GetNextDateStr(),
                            context ? context->GetName() : QString(),
                            t->GetTags()}
                    .join(QLatin1Char('\t'));
        print(stdout, line + QLatin1Char('\n'));
        for (int i = node->ChildCount() - 1; i >= 0; --i)
            stack.emplace_back(node->Child(i), depth + 1);
    }
}

// The context a --context value names: the exact name first; the Anywhere context also by its
// name in either language; then a name that differs only in letter case, when just one does.
const TOrvContext* findContext(const QString& Name) {
    const TContexts* contexts = Core->GetContexts();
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
        const TLocalStrings& strings = Core->GetLngEngine()->GetLocalStrings();
        for (TLanguage language : {lnCzech, lnEnglish}) {
            const int row = strings.FindExact(QStringLiteral("Anywhere"), language);
            if (row >= 0 && Name.compare(strings.At(row).Text, Qt::CaseInsensitive) == 0)
                return c;
        }
    }
    return folded.size() == 1 ? folded.front() : nullptr;
}

// Every tag with the number of its entries, one per line, in the cloud's order.
void printTags() {
    for (const TTag& tag : Core->GetTags()->GetItems())
        print(stdout,
              tag.Name + QLatin1Char('\t') + QString::number(tag.HowMuch) + QLatin1Char('\n'));
}

// Chooses the lists' settings the command asks for and refreshes every row once; false
// (with a message) when the context does not exist.
bool chooseListSettings(const TCommandLine& Command) {
    // Only the printed list needs rows.
    const TOrvView* printed =
        Command.View == QLatin1String("outline") ? nullptr : viewNamed(Command.View);
    for (TOrvView* view : Core->ListViews())
        view->SetDormant(view != printed);
    TTodoView* todo = Core->GetToDo();
    if (Command.HasContext) {
        const TOrvContext* found = findContext(Command.Context);
        if (!found) {
            QStringList names;
            const TContexts* contexts = Core->GetContexts();
            for (int i = 0; i < contexts->Count(); ++i)
                names << contexts->GetContext(i)->GetName();
            print(stderr, QStringLiteral("orvanta: no context named '%1'; the contexts are: %2\n")
                              .arg(Command.Context, names.join(QStringLiteral(", "))));
            return false;
        }
        todo->SelectContext(found);
    } else {
        todo->SelectContext(nullptr); // "All contexts"
    }
    todo->GetIncludedContextsCheckBox()->setChecked(Command.SubContexts);
    if (QComboBox* filter = Core->GetProjectsView()->GetFilterCombo()) {
        const QSignalBlocker quiet(filter); // one refresh below covers the filter too
        filter->setCurrentIndex(Command.WithoutSubItems ? 1 : 0);
    }
    // Choosing a tag is what a click on it in the cloud does, refresh of every row included.
    if (!Command.Tag.isEmpty()) {
        Core->GetTagCloud()->OnCloudAnchorClick(Command.Tag);
    } else {
        Core->GetTagsView()->SetActiveTag(QString());
        Core->ReportResult(Core->GetTasks()->RefreshNodes());
    }
    return true;
}

QStringList readStandardInput() {
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    return SplitQuickAddText(QString::fromUtf8(in.readAll()));
}

// Runs the command on the loaded file; the exit code.
int runAction(const TCommandLine& Command) {
    switch (Command.Action) {
    case TCommandLine::caCheck:
        print(stdout, QStringLiteral("Items: %1\n").arg(Core->GetTasks()->Count()));
        return 0;
    case TCommandLine::caStats: {
        const QString markup =
            ComposeStatistics(CountStatistics(*Core->GetTasks()),
                              [](const QString& Key) { return Core->LngStr(Key); });
        TPlainTextOptions text;
        text.LineBreak = QStringLiteral("\n");
        QString out = MarkupToPlainText(markup, text);
        if (!out.endsWith(QLatin1Char('\n')))
            out += QLatin1Char('\n');
        print(stdout, out);
        return 0;
    }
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
    case TCommandLine::caAdd: {
        const QStringList lines =
            Command.Positional.size() > 1 ? Command.Positional.mid(1) : readStandardInput();
        if (lines.isEmpty()) {
            Core->GetDataFile()->ReleaseLock();
            return 0; // nothing to file: the file stays untouched
        }
        if (!Core->GetTasks()->GetInbox()) {
            // Filing into the Inbox needs one; the setting itself is not written.
            Core->GetTasks()->SetUseQuickAdd(true);
            Core->ReportResult(Core->GetTasks()->AdjustInbox());
        }
        FileQuickAddLines(lines);
        const bool saved = Core->ReportResult(Core->GetDataFile()->Save());
        Core->GetDataFile()->ReleaseLock(); // held since the load
        return saved ? 0 : 1;
    }
    default:
        return 2;
    }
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
    TStartOptions options;
    options.IniPath = Command.IniPath;
    options.PositionalArgs = {info.absoluteFilePath()};
    options.ShowSplash = false;
    options.ReadOnly = Command.Action != TCommandLine::caAdd;
    options.DeferRowRefresh = true; // --list refreshes once its options are chosen
    options.HoldFileLock = Command.Action == TCommandLine::caAdd;
    auto window = std::make_unique<TfrmMainForm>(options);
    const int code =
        window->GetLastLoadOk() ? runAction(Command) : 1; // the load error went to standard error
    if (Exit == TToolExit::Immediate) {
        // Everything is written (the data file and the settings are saved as they change);
        // tearing down thousands of items and widgets would only keep the caller waiting.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(code);
    }
    return code;
}
