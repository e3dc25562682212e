// Loads and saves a data file through the real modules and prints the times.
// Usage: bench_datafile FILE [ROUNDS]   (regional settings from the environment; the
// generator writes d.M.yyyy H:mm:ss, so run with LC_ALL=cs_CZ.UTF-8)
#include "core/core.h"
#include "model/tasks.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "views/outline.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_datafile FILE [ROUNDS]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    TCore core;
    Core = &core;
    core.InitializeModules(dir.filePath(QStringLiteral("bench.ini")));
    core.GetConfig()->SetAutoBackup(false);
    // The outline bound to a real tree view, as in the window.
    QTreeView view;
    view.resize(400, 600);
    view.show();
    core.GetOutline()->AssignControls(&view);

    std::vector<double> loads, saves;
    const QString saved = dir.filePath(QStringLiteral("saved.orv"));
    for (int i = 0; i < rounds; ++i) {
        TDataFile* data = core.GetDataFile();
        data->SetFullPath(file);
        QElapsedTimer t;
        t.start();
        if (!data->Load())
            return 1;
        QCoreApplication::processEvents(); // the view lays out the loaded tree
        loads.push_back(t.nsecsElapsed() / 1e6);
        data->SetFullPath(saved);
        t.restart();
        if (!data->Save())
            return 1;
        saves.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(loads.begin(), loads.end());
    std::sort(saves.begin(), saves.end());
    std::printf("items %d  load median %.1f ms (best %.1f)  save median %.1f ms (best %.1f)\n",
                core.GetTasks()->Count(), loads[loads.size() / 2], loads.front(),
                saves[saves.size() / 2], saves.front());
    Core = nullptr;
    return 0;
}
