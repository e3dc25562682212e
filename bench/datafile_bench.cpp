// Loads and saves a data file through the real modules and prints the times; first times
// reading the file into records alone, with our fast reader and with libxml2.
// Usage: bench_datafile FILE [ROUNDS]   (regional settings from the environment; the
// generator writes d.M.yyyy H:mm:ss, so run with LC_ALL=cs_CZ.UTF-8)
#include "benchcore.h"
#include "model/tasks.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "storage/datafilerecords.h"
#include "ui/core.h"
#include "views/outline.h"
#include "widgets/outlinebinding.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A file that cannot seek: the records reader then goes to libxml2 directly.
class TSequentialFile : public QIODevice {
public:
    explicit TSequentialFile(const QString& Path) : File(Path) {}
    bool open(OpenMode Mode) override {
        return File.open(Mode) && QIODevice::open(Mode | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* Data, qint64 Max) override { return File.read(Data, Max); }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile File;
};

// The median time of reading the file into records, in ms.
template <class TDevice> double timeRecords(const QString& File, int Rounds) {
    std::vector<double> times;
    for (int i = 0; i < Rounds; ++i) {
        TDevice device(File);
        if (!device.open(QIODevice::ReadOnly))
            return -1;
        TDataFileRecords records;
        QString error;
        QElapsedTimer t;
        t.start();
        if (!ReadDataFileRecords(&device, &records, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return -1;
        }
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_datafile FILE [ROUNDS]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    std::printf("read records median: fast reader %.1f ms, libxml2 %.1f ms\n",
                timeRecords<QFile>(file, std::max(rounds, 5)),
                timeRecords<TSequentialFile>(file, std::max(rounds, 5)));
    TBenchCore bench;
    TCore& core = bench.Modules;
    core.GetConfig()->SetAutoBackup(false);
    // The outline bound to a real tree view, as in the window.
    QTreeView view;
    view.resize(400, 600);
    view.show();
    const TOutlineBinding outlineBinding(core.GetOutline(), &view);

    std::vector<double> loads, saves;
    const QString saved = bench.Dir.filePath(QStringLiteral("saved.orv"));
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
    return 0;
}
