// Item model benchmark: creating items with their outline nodes, refreshing all rows,
// lookups, counting and deleting. Prints milliseconds per step and the peak memory.
//
//   bench_model [ITEMS]        (default 100000)
#include "benchcore.h"
#include "i18n/languagesengine.h"
#include "model/task.h"
#include "model/tasks.h"
#include "storage/config.h"
#include "ui/core.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "widgets/outlinebinding.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTreeView>
#include <cstdio>
#include <functional>

namespace {

double timeMs(const std::function<void()>& Step) {
    QElapsedTimer timer;
    timer.start();
    Step();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The best of a few runs; Prepare runs untimed before each.
double bestMs(int Runs, const std::function<void()>& Prepare, const std::function<void()>& Step) {
    double best = 1e300;
    for (int i = 0; i < Runs; ++i) {
        if (Prepare)
            Prepare();
        best = std::min(best, timeMs(Step));
    }
    return best;
}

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

TTask* add(TTask* Parent) {
    TTask* t = Core->GetTasks()->AddTask(Parent);
    return t;
}

// A realistic outline as the data-file reader builds it (views suspended): a root with 20
// areas of 10 projects each, the remaining items as tasks spread over the projects.
void buildTree(int Items) {
    Core->BeginUpdateViews();
    TTask* root = add(nullptr);
    std::vector<TTask*> projects;
    int made = 1;
    for (int a = 0; a < 20 && made < Items; ++a) {
        TTask* area = add(root);
        ++made;
        for (int p = 0; p < 10 && made < Items; ++p, ++made)
            projects.push_back(add(area));
    }
    for (size_t i = 0; made < Items; ++made, ++i)
        add(projects[i % projects.size()]);
    Core->EndUpdateViews();
}

// Every item a direct child of the root: the trap for per-child costs that grow.
void buildFlat(int Items) {
    Core->BeginUpdateViews();
    TTask* root = add(nullptr);
    for (int i = 1; i < Items; ++i)
        add(root);
    Core->EndUpdateViews();
}

void clearAll() {
    Core->GetTasks()->Clear();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int items = argc > 1 ? std::max(2, atoi(argv[1])) : 100000;

    TBenchCore bench;
    TCore& core = bench.Modules;

    std::printf("items: %d\n", items);
    std::printf("%-56s %10s\n", "step", "ms (best)");
    auto row = [](const char* Name, double Ms) { std::printf("%-56s %10.1f\n", Name, Ms); };

    row("create items with outline nodes (tree)", bestMs(3, clearAll, [&] { buildTree(items); }));
    row("create items with outline nodes (flat)", bestMs(3, clearAll, [&] { buildFlat(items); }));

    // Lookups, counts and refreshes over the tree.
    clearAll();
    buildTree(items);
    TTasks* tasks = core.GetTasks();
    std::vector<QString> ids;
    ids.reserve(size_t(tasks->Count()));
    for (TTask* t : tasks->GetItems())
        ids.push_back(GUIDToString(t->GetID()));
    int found = 0;
    row("GetTask by ID text, every item", timeMs([&] {
            for (const QString& id : ids)
                found += tasks->GetTask(id) ? 1 : 0;
        }));
    int count = 0;
    row("ChildsCount(root, full depth)",
        timeMs([&] { count = tasks->ChildsCount(tasks->GetRootTask(), true); }));
    row("GetToDoScore, every item", timeMs([&] {
            for (TTask* t : tasks->GetItems())
                count += t->GetToDoScore() > 0 ? 0 : 1;
        }));
    row("TTasks::RefreshNodes, all items",
        bestMs(3, nullptr, [&] { Must(tasks->RefreshNodes()); }));
    row("TTasks::DeleteTask of one area (1/20 of the items)", timeMs([&] {
            tasks->DeleteTask(
                Core->GetOutline()->NodeOf(tasks->GetRootTask())->Child(0)->GetTask());
        }));
    row("TTasks::Clear", timeMs(clearAll));

    // Refreshing 10,000 items, without and with a tree view bound to the outline.
    const int refreshItems = std::min(items, 10000);
    buildTree(refreshItems);
    row("TTasks::RefreshNodes, 10,000 items",
        bestMs(5, nullptr, [&] { Must(tasks->RefreshNodes()); }));
    QTreeView view;
    const TOutlineBinding outlineBinding(core.GetOutline(), &view);
    view.resize(600, 800);
    view.show();
    app.processEvents();
    row("TTasks::RefreshNodes, 10,000 items, tree view shown", bestMs(5, nullptr, [&] {
            Must(tasks->RefreshNodes());
            app.processEvents();
        }));
    // Every row changes: each item's done mark flips before the refresh.
    auto flipAll = [&] {
        for (TTask* t : tasks->GetItems())
            t->SetChecked(!t->GetChecked());
    };
    row("TTasks::RefreshNodes, 10,000 items changed, view shown", bestMs(5, flipAll, [&] {
            Must(tasks->RefreshNodes());
            app.processEvents();
        }));
    clearAll();
    row("create items with outline nodes, view shown", timeMs([&] {
            buildTree(items);
            app.processEvents();
        }));
    row("TTasks::RefreshNodes, all items changed, view shown", bestMs(3, flipAll, [&] {
            Must(tasks->RefreshNodes());
            app.processEvents();
        }));
    clearAll();
    app.processEvents();

    std::printf("lookups found: %d of %zu\n", found, ids.size());
    std::printf("peak memory (VmHWM): %s\n", qPrintable(peakMemory()));
    return 0;
}
