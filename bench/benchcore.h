#pragma once

#include "core/core.h"
#include "i18n/languagesengine.h"
#include "storage/config.h"

#include <QTemporaryDir>

// The core the benchmarks run on: every module, the settings in a temporary folder, the
// interface in English and quick add off. It is the global Core while it lives.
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
