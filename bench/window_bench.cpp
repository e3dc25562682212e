// The main window at work on a data file: how long until the window is usable after start
// (modules, load, every list filled, first paint), then switching list pages and the To do
// context with the painting each one causes. Usage: bench_window FILE [ROUNDS]
// (generate FILE with bench/generate.py; read it with LC_ALL=cs_CZ.UTF-8).
// ORVANTA_SCREENSHOTS=DIR also saves a picture of every page at 1024x768 into DIR, in the
// language ORVANTA_LANGUAGE (English or Czech) and colour scheme ORVANTA_STYLE (0 to 7).
#include "ui/application.h"
#include "ui/helpwindow.h"
#include "ui/mainform.h"

#include "model/tasks.h"
#include "storage/config.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct TFigures {
    double Best = 1e9;
    double Worst = 0;
    double Sum = 0;
    int Count = 0;
    void Add(double Ms) {
        Best = std::min(Best, Ms);
        Worst = std::max(Worst, Ms);
        Sum += Ms;
        ++Count;
    }
};

void print(const char* Step, const TFigures& F) {
    std::printf("%-52s %9.1f %9.1f %9.1f\n", Step, F.Best, F.Sum / std::max(1, F.Count), F.Worst);
}

// Runs the events a step posted and paints the window, as the screen would show it.
void settle(QWidget* Window) {
    QCoreApplication::processEvents();
    Window->repaint();
}

// A picture of the window, when ORVANTA_SCREENSHOTS names a folder for it.
void shoot(QWidget* Window, const QString& Name) {
    const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOTS");
    if (!folder.isEmpty())
        Window->grab().save(folder + QLatin1Char('/') + Name + QStringLiteral(".png"));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TOrvApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_window FILE [ROUNDS]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("bench.ini"));
    {
        QFile f(ini);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("[Preferences]\nLanguage=%1\n[Environment]\nAutoBackup=0\n"
                                   "StyleNo=%2\n[Update]\nCheckOnStartup=0\n")
                        .arg(qEnvironmentVariable("ORVANTA_LANGUAGE", QStringLiteral("English")))
                        .arg(qEnvironmentVariableIntValue("ORVANTA_STYLE"))
                        .toUtf8());
    }
    std::printf("%-52s %9s %9s %9s\n", "step", "best ms", "mean ms", "worst ms");
    TFigures start, pages, contexts;
    int items = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer clock;
        clock.start();
        TfrmMainForm window(TStartOptions{ini, {file}, false});
        window.show();
        window.resize(1024, 768);
        settle(&window);
        start.Add(double(clock.nsecsElapsed()) / 1e6);
        items = window.GetModules()->GetTasks()->Count();

        auto* lists = window.findChild<QTabWidget*>(QStringLiteral("pgrLists"));
        if (r == 0)
            shoot(&window, lists->currentWidget()->objectName());
        for (int i = 1; i < lists->count(); ++i) {
            clock.restart();
            lists->setCurrentIndex(i);
            settle(&window);
            pages.Add(double(clock.nsecsElapsed()) / 1e6);
            if (const QString shots = qEnvironmentVariable("ORVANTA_SCREENSHOTS");
                !shots.isEmpty() && r == 0)
                window.grab().save(shots + QLatin1Char('/') + lists->currentWidget()->objectName() +
                                   QStringLiteral(".png"));
        }
        if (r == 0 && qEnvironmentVariableIsSet("ORVANTA_SCREENSHOTS")) {
            window.UserManualCommand();
            if (QWidget* help = window.GetModules()->GetHelpWindow()) {
                help->resize(900, 700);
                settle(help);
                shoot(help, QStringLiteral("help"));
                help->close();
            }
        }
        lists->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("pgToDo")));
        settle(&window);
        auto* context = window.findChild<QComboBox*>(QStringLiteral("cboxToDoContext"));
        for (int i = 0; i < std::min(context->count(), 6); ++i) {
            clock.restart();
            context->setCurrentIndex((i + 1) % context->count());
            settle(&window);
            contexts.Add(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    std::printf("items: %d\n", items);
    print("start: window usable (load, lists, first paint)", start);
    print("switch list page, painted", pages);
    print("switch To do context, painted", contexts);
    return 0;
}
