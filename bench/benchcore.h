#pragma once

#include "i18n/languagesengine.h"
#include "storage/config.h"
#include "ui/core.h"

#include "platform/errors.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

// Stops the benchmark when a step it measures fails: figures of a failed run mean nothing.
inline void Must(const TResult& Result) {
    if (Result.Ok)
        return;
    std::fprintf(stderr, "bench: %s | %s\n", qPrintable(Result.Message),
                 qPrintable(Result.Details));
    std::exit(1);
}

// The modules under measurement while a TBenchCore lives.
inline TCore* Core = nullptr;

// The core the benchmarks run on: every module, the settings in a temporary folder, the
// interface in English and quick add off. It is Core while it lives.
struct TBenchCore {
    QTemporaryDir Dir;
    TCore Modules;

    TBenchCore() {
        Core = &Modules;
        Modules.InitializeModules(Dir.filePath(QStringLiteral("bench.ini")));
        Modules.GetLngEngine()->SetActiveLanguage(lnEnglish);
        Modules.GetConfig()->UseQuickAdd = false;
        Modules.ApplySettings();
    }
    ~TBenchCore() { Core = nullptr; }
    TBenchCore(const TBenchCore&) = delete;
    TBenchCore& operator=(const TBenchCore&) = delete;
};
