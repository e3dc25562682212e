#include "testmain.h"
#include "testenv.h"

#include "core/application.h"
#include <QTest>
#include <cstring>

namespace OrvTest {

std::vector<std::pair<const char*, TFactory>>& Registry() {
    static std::vector<std::pair<const char*, TFactory>> registry;
    return registry;
}

QString DataPath(const QString& Name) {
    return QStringLiteral(ORV_TEST_DATA_DIR "/") + Name;
}

} // namespace OrvTest

// Runs every registered class. "-class Name" (our own option, may repeat) picks classes;
// every other argument goes to QtTest.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TOrvApplication app(argc, argv);
    OrvTest::InstallFixedEnvironment();

    std::vector<QByteArray> wanted;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc)
            wanted.emplace_back(argv[++i]);
        else
            args.push_back(argv[i]);
    }
    int failed = 0;
    for (auto& [name, factory] : OrvTest::Registry()) {
        if (!wanted.empty() &&
            std::find(wanted.begin(), wanted.end(), QByteArray(name)) == wanted.end())
            continue;
        std::unique_ptr<QObject> test = factory();
        OrvTest::ResetEnvironment();
        failed += QTest::qExec(test.get(), int(args.size()), args.data()) != 0 ? 1 : 0;
    }
    return failed == 0 ? 0 : 1;
}
