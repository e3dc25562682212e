/*
 * Creates a main window over an INI that only sets the interface language, and points Core at its
 * modules so tests can reach them.
 */
#include "windowfixture.h"

#include "testenv.h"
#include "testmain.h"
#include "ui/mainform.h"

namespace OrvTest {

std::unique_ptr<TfrmMainForm> MakeWindow(const QTemporaryDir& Dir, bool Czech) {
    const QString ini = Dir.filePath(QStringLiteral("Orvanta.ini"));
    WriteAll(ini, Czech ? "[Preferences]\nLanguage=Czech\n" : "[Preferences]\nLanguage=English\n");
    auto window = std::make_unique<TfrmMainForm>(TStartOptions{ini, {}, false});
    Core = window->GetModules();
    return window;
}

} // namespace OrvTest
