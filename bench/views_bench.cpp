// List views benchmark: refreshing every item's rows with the outline and the six lists bound
// to real, shown widgets, and switching the To do list's context (which refreshes all items).
// Prints milliseconds per step and the peak memory.
//
//   bench_views [LARGE]        (default 100000; the small runs use 10,000 items)
#include "benchcore.h"
#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "model/task.h"
#include "model/tasks.h"
#include "storage/config.h"
#include "ui/core.h"
#include "views/listviews.h"
#include "views/outline.h"
#include "views/plannerview.h"
#include "views/printout.h"
#include "views/todoview.h"
#include "widgets/dayplanner.h"
#include "widgets/listviewbinding.h"
#include "widgets/markupcombobox.h"
#include "widgets/markuptreelist.h"
#include "widgets/markuptreeview.h"
#include "widgets/outlinebinding.h"
#include "widgets/projectsfilterbinding.h"
#include "widgets/todooptionsbinding.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Wall time of a single call to Step in milliseconds, taken from nanoseconds, so the figure covers
// whatever events Step itself processes.
double timeMs(const std::function<void()>& Step) {
    QElapsedTimer timer;
    timer.start();
    Step();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Best starts so high, and Worst at zero, that the first measured run replaces both.
struct TFigures {
    double Best = 1e300;
    double Worst = 0;
    double Mean = 0;
};

// Runs Step a few times (Prepare untimed before each).
TFigures measure(int Runs, const std::function<void()>& Prepare,
                 const std::function<void()>& Step) {
    // Mean grows by ms / Runs each run, so it ends as the average: runs of 10, 20 and 30 ms with
    // Runs 3 add 3.3 + 6.7 + 10 = 20 ms.
    TFigures f;
    for (int i = 0; i < Runs; ++i) {
        if (Prepare)
            Prepare();
        const double ms = timeMs(Step);
        f.Best = std::min(f.Best, ms);
        f.Worst = std::max(f.Worst, ms);
        f.Mean += ms / Runs;
    }
    return f;
}

// Reads the VmHWM line (peak resident memory) of the Linux process status file and returns the
// text after its six-character label, trimmed; "?" when the file cannot be opened or has no such
// line.
QString peakMemory() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    }
    return QStringLiteral("?");
}

// The new item is typed right after it is added, while the views are still suspended by buildTree.
TTask* add(TTask* Parent, TTaskType Type) {
    TTask* t = Core->GetTasks()->AddTask(Parent);
    t->SetTaskType(Type);
    return t;
}

// A realistic outline as the data-file reader builds it (views suspended, no rows yet): a
// root with 20 areas, each with 8 projects, a goal and an idea; the remaining items are
// tasks and ideas spread over the projects, with contexts, dates, done marks, statuses,
// notes and tags in a fixed mix.
void buildTree(int Items, const std::vector<TOrvContext*>& Contexts) {
    // The whole build runs between BeginUpdateViews and EndUpdateViews, so the views react once at
    // the end rather than once per added item.
    Core->BeginUpdateViews();
    TTask* root = add(nullptr, ttArea);
    root->SetName(QStringLiteral("Root"));
    std::vector<TTask*> projects;
    int made = 1;
    // made counts every item including the root and stops the skeleton as soon as Items is
    // reached; a full skeleton is 1 + 20 × (1 + 10) = 221 items, of which 160 are projects that
    // take tasks.
    for (int a = 0; a < 20 && made < Items; ++a, ++made) {
        TTask* area = add(root, ttArea);
        area->SetName(QStringLiteral("Area %1").arg(a));
        for (int p = 0; p < 10 && made < Items; ++p, ++made) {
            // Children 0 to 7 of an area are projects, 8 is its goal and 9 its idea; only the
            // projects are kept for the tasks.
            TTask* t = add(area, p == 8 ? ttGoal : p == 9 ? ttIdea : ttProject);
            t->SetName(QStringLiteral("Project %1.%2").arg(a).arg(p));
            // Importance stays between 10 and 100: for a = 1, p = 2 it is 10 + (7 + 26) % 91 = 43.
            t->SetImportance(10 + (a * 7 + p * 13) % 91);
            if (p < 8)
                projects.push_back(t);
        }
    }
    const TDateTime today = TDateTime::Today();
    for (int i = 0; made < Items; ++made, ++i) {
        // Tasks go round-robin over the projects, and every twentieth one (i = 0, 20, 40 …) is an
        // idea instead.
        TTask* t = add(projects[size_t(i) % projects.size()], i % 20 == 0 ? ttIdea : ttTask);
        t->SetName(QStringLiteral("Task number %1 of the benchmark").arg(i));
        t->SetImportance(1 + i % 100);
        // Six contexts in turn, so each context gets every sixth task.
        t->SetContextID(Contexts[size_t(i) % Contexts.size()]->GetID());
        // The last digit of i picks the way of accomplishing: 1 a due date within 30 days of
        // today, 2 a weekly routine within a week, 3 an appointment; the rest keep the default.
        switch (i % 10) {
        case 1:
            t->SetAccomplishType(atDueDate);
            t->SetNextDate(today.AddDays(i % 61 - 30));
            t->SetLeadValue(3);
            break;
        case 2:
            t->SetAccomplishType(atRoutinely);
            t->SetRepeatType(gtWeek);
            t->SetRepeatValue(1);
            t->SetNextDate(today.AddDays(i % 15 - 7));
            break;
        case 3:
            t->SetAccomplishType(atCalendar);
            // Appointments between 8:00 and 17:30, many of them at the same time.
            t->SetNextDate(TDateTime(today.AddDays(i % 9 - 4).Value() + (16 + i % 20) / 48.0));
            // The start is (16 + i % 20) half-hours after midnight: i = 13 gives 29/48 of a day,
            // 14:30, on today (13 % 9 − 4 = 0), lasting 60 minutes (13 % 3 = 1).
            t->SetDuration(30 + 30 * (i % 3));
            break;
        default:
            break;
        }
        // Multiples of 7 are checked first, so i = 91, a multiple of both 7 and 13, ends finished.
        if (i % 7 == 0)
            t->SetStatusType(stFinished);
        else if (i % 13 == 0)
            t->SetStatusType(stSuspended);
        if (i % 5 == 0)
            t->SetNote(QStringLiteral("Call before noon"));
        // Half the tasks carry the tag "work", the one main makes active in the Tags list.
        if (i % 4 == 0)
            t->SetTags(QStringLiteral("work"));
        else if (i % 4 == 1)
            t->SetTags(QStringLiteral("home, work"));
        t->SetDependOnPrevious(i % 11 == 0);
    }
    Core->EndUpdateViews();
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the benchmark run without a display unless a platform was
    // chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The large run is never below 1000 items.
    const int large = argc > 1 ? std::max(1000, atoi(argv[1])) : 100000;

    TBenchCore bench;
    TCore& core = bench.Modules;
    // The Anywhere context plus five named ones: the six that buildTree spreads over the tasks.
    std::vector<TOrvContext*> contexts{core.GetContexts()->GetAnywhereContext()};
    for (const char* name : {"Home", "Office", "Phone", "Garden", "Jane"}) {
        TOrvContext* c = core.GetContexts()->AddContext();
        c->SetName(QString::fromLatin1(name));
        contexts.push_back(c);
    }

    // The main window's controls: the outline and the six lists, all shown.
    QWidget window;
    // Every widget is a child of window, which owns and deletes them.
    auto* grid = new QGridLayout(&window);
    auto* outline = new TMarkupTreeView(&window);
    grid->addWidget(outline, 0, 0, 3, 1);
    auto* contextBox = new TMarkupComboBox(&window);
    auto* subContexts = new QCheckBox(&window);
    auto* filterBox = new TMarkupComboBox(&window);
    grid->addWidget(contextBox, 0, 1);
    grid->addWidget(subContexts, 0, 2);
    grid->addWidget(filterBox, 0, 3);
    // The six lists fill grid rows 1 and 2, three per row (row 1 + v / 3, column 1 + v % 3).
    TMarkupTreeList* lists[6];
    for (int v = 0; v < 6; ++v) {
        lists[v] = new TMarkupTreeList(&window);
        grid->addWidget(lists[v], 1 + v / 3, 1 + v % 3);
    }
    // The bindings follow core.ListViews() in order; rowCounts names lists 0 to 5 as to do,
    // projects, goals, ideas, done and tags.
    const TOutlineBinding outlineBinding(core.GetOutline(), outline);
    std::vector<std::unique_ptr<TListViewBinding>> bindings;
    for (int v = 0; v < 6; ++v)
        bindings.push_back(
            std::make_unique<TListViewBinding>(core.ListViews()[size_t(v)], lists[v]));
    TToDoOptionsBinding toDoOptions(core.GetToDo(), contextBox, subContexts);
    TProjectsFilterBinding projectsFilter(core.GetProjectsView(), filterBox);
    core.GetTagsView()->SetActiveTag(QStringLiteral("work"));
    core.GetToDo()->RefreshContexts();
    // The calendar shows a week, so that refreshing places the appointments' blocks too, and
    // its planner paints them.
    core.GetPlannerView()->SetColumnCount(TPlannerView::MaxColumns);
    // The week starts three days before today, so appointments placed before and after today both
    // fall in the shown days.
    core.GetPlannerView()->SetStartDate(TDateTime::Today().Date().addDays(-3));
    auto* planner = new TDayPlanner(&window);
    grid->addWidget(planner, 3, 0, 1, 4);
    planner->SetView(core.GetPlannerView());
    window.resize(1600, 1000);
    window.show();
    // Finishes showing and laying out the window before anything is timed.
    app.processEvents();

    TTasks* tasks = core.GetTasks();
    std::printf("%-62s %9s %9s %9s\n", "step", "best ms", "mean ms", "worst ms");
    auto row = [](const QString& Name, const TFigures& F) {
        std::printf("%-62s %9.1f %9.1f %9.1f\n", qPrintable(Name), F.Best, F.Mean, F.Worst);
    };
    auto rowCounts = [&] {
        std::printf("  rows: to do %d, projects %d, goals %d, ideas %d, done %d, tags %d; "
                    "calendar blocks %d\n",
                    lists[0]->LiveRowCount(), lists[1]->LiveRowCount(), lists[2]->LiveRowCount(),
                    lists[3]->LiveRowCount(), lists[4]->LiveRowCount(), lists[5]->LiveRowCount(),
                    int(core.GetPlannerView()->GetBlocks().size()));
    };
    // Timing includes the events the refresh posts, so the widgets' updates count too.
    auto refresh = [&] {
        Must(tasks->RefreshNodes());
        app.processEvents();
    };
    // Emptying every list first makes the next refresh add each row afresh; as Prepare it stays
    // untimed.
    auto clearRows = [&] {
        for (TOrvView* view : core.ListViews())
            view->Clear();
        app.processEvents();
    };
    // The user picks a context: "All contexts" and Home (row 2) in turn.
    int pick = 0;
    auto switchContext = [&] {
        // pick flips between 0 ("All contexts") and 2 (Home), so every call really changes the
        // context.
        pick = pick == 2 ? 0 : 2;
        contextBox->setCurrentIndex(pick);
        app.processEvents();
    };

    for (const int items : {10000, large}) {
        // The previous pass's items are removed and their events run before building, outside any
        // timing.
        tasks->Clear();
        app.processEvents();
        buildTree(items, contexts);
        app.processEvents();
        std::printf("items: %d\n", tasks->Count());
        // Fewer runs for passes above 20,000 items.
        const int runs = items > 20000 ? 3 : 5;
        row(QStringLiteral("TTasks::RefreshNodes, lists empty (every row added)"),
            measure(runs, clearRows, refresh));
        rowCounts();
        row(QStringLiteral("TTasks::RefreshNodes, nothing changed"),
            measure(runs, nullptr, refresh));
        auto shiftScores = [&] {
            // Importance cycles through 1 to 100 (43 becomes 44, 100 becomes 1), so every score
            // changes on every run.
            for (TTask* t : tasks->GetItems())
                t->SetImportance(t->GetImportance() % 100 + 1);
        };
        row(QStringLiteral("TTasks::RefreshNodes, every score changed (rows re-sorted)"),
            measure(runs, shiftScores, refresh));
        row(QStringLiteral("To do context switch (All contexts <-> Home)"),
            measure(runs * 2, nullptr, switchContext));
        // Scrolling the week by a row at a time: each step lays the blocks out when they
        // changed and paints what shows.
        auto scrollWeek = [&] {
            // Rows 12 to 23 make twelve steps; repaint paints at once, so each paint falls inside
            // the timing.
            for (int top = 12; top < 24; ++top) {
                planner->SetTopRow(top);
                planner->viewport()->repaint();
            }
        };
        row(QStringLiteral("Day planner, a week scrolled by 12 rows (12 paints)"),
            measure(runs, nullptr, scrollWeek));
        auto movedBlock = [&] {
            // Nothing changes between runs, so this times a refresh with no edits followed by one
            // paint.
            refresh();
            planner->viewport()->repaint();
        };
        row(QStringLiteral("Day planner, every row refreshed, then one paint"),
            measure(runs, nullptr, movedBlock));
        // The To do list's print-out written as a PDF file, as the print dialog and --print do.
        const QString pdf = QDir::temp().filePath(QStringLiteral("orvanta-bench.pdf"));
        // Filled by the last print run, for the row's label.
        int printedRows = 0;
        int printedPages = 0;
        auto printToDo = [&] {
            TPrintOut printOut(core.GetPrintSources());
            printOut.SetType(ptToDo);
            // An empty string means the PDF was written; otherwise the program stops with code 1,
            // as Must does.
            const QString error = printOut.PrintToPdf(pdf);
            if (!error.isEmpty()) {
                std::fprintf(stderr, "bench: printing failed: %s\n", qPrintable(error));
                std::exit(1);
            }
            printedRows = printOut.GetRowsTotal();
            printedPages = printOut.GetPagesTotal();
        };
        const TFigures printing = measure(2, nullptr, printToDo);
        row(QStringLiteral("To do print-out to PDF, %1 rows on %2 pages")
                .arg(printedRows)
                .arg(printedPages),
            printing);
        // The PDF is only needed for timing and is removed after each pass.
        QFile::remove(pdf);
        rowCounts();
        // After runs × 2 switches pick is back at 0; the check leaves the next pass starting at
        // "All contexts" in any case.
        if (pick != 0)
            switchContext();
    }
    // The items go while the window and bindings still exist, with the events this causes run.
    tasks->Clear();
    app.processEvents();

    // The peak covers both passes, the large one included.
    std::printf("peak memory (VmHWM): %s\n", qPrintable(peakMemory()));
    return 0;
}
