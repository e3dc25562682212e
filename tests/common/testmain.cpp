#include "testmain.h"
#include "testenv.h"

#include "ui/application.h"
#include <QFile>
#include <QTemporaryDir>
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

QByteArray ReadAll(const QString& Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& Path, const QByteArray& Data) {
    QFile f(Path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(Path));
    QCOMPARE(f.write(Data), Data.size());
}

} // namespace OrvTest

namespace {

// An "-o FILE,FORMAT" (or "-o FILE") output that QtTest would rewrite for every class: each
// class writes its own part, and the parts are joined into FILE at the end.
struct TOutput {
    QString File;
    QString Format = QStringLiteral("txt");
    std::vector<QString> Parts;
};

QByteArray withoutDeclaration(QByteArray Xml) {
    if (Xml.startsWith("<?xml")) {
        const qsizetype end = Xml.indexOf("?>");
        Xml.remove(0, end < 0 ? 0 : end + 2);
    }
    return Xml.trimmed();
}

// Joins the classes' parts: text formats one after another, XML formats below one root.
bool joinParts(const TOutput& Output) {
    QByteArray joined;
    const bool xml = Output.Format == QLatin1String("xml") ||
                     Output.Format == QLatin1String("lightxml") ||
                     Output.Format == QLatin1String("junitxml");
    if (xml)
        joined = Output.Format == QLatin1String("junitxml")
                     ? "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<testsuites>\n"
                     : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TestRun>\n";
    for (const QString& part : Output.Parts) {
        QFile f(part);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        joined += xml ? withoutDeclaration(f.readAll()) + '\n' : f.readAll();
    }
    if (xml)
        joined += Output.Format == QLatin1String("junitxml") ? "</testsuites>\n" : "</TestRun>\n";
    QFile out(Output.File);
    return out.open(QIODevice::WriteOnly) && out.write(joined) == joined.size();
}

} // namespace

// Runs every registered class. "-class Name" (our own option, may repeat) picks classes;
// every other argument goes to QtTest. An output file named with -o receives the results of
// every class (QtTest alone would keep only the last class's).
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TOrvApplication app(argc, argv);
    OrvTest::InstallFixedEnvironment();

    std::vector<QByteArray> wanted;
    std::vector<QByteArray> args{argv[0]};
    std::vector<TOutput> outputs;
    std::vector<size_t> outputArgs; // where each file output's "-o" value stands in args
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
            wanted.emplace_back(argv[++i]);
            continue;
        }
        args.emplace_back(argv[i]);
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
            const QString value = QString::fromLocal8Bit(argv[++i]);
            args.emplace_back(argv[i]);
            const qsizetype comma = value.lastIndexOf(QLatin1Char(','));
            TOutput output;
            output.File = comma < 0 ? value : value.left(comma);
            if (comma >= 0)
                output.Format = value.mid(comma + 1);
            if (output.File != QLatin1String("-")) {
                outputs.push_back(output);
                outputArgs.push_back(args.size() - 1);
            }
        }
    }
    QTemporaryDir partsDir;
    int failed = 0;
    for (auto& [name, factory] : OrvTest::Registry()) {
        if (!wanted.empty() &&
            std::find(wanted.begin(), wanted.end(), QByteArray(name)) == wanted.end())
            continue;
        for (size_t k = 0; k < outputs.size(); ++k) {
            const QString part =
                partsDir.filePath(QStringLiteral("%1-%2").arg(k).arg(QString::fromLatin1(name)));
            outputs[k].Parts.push_back(part);
            args[outputArgs[k]] = (part + QLatin1Char(',') + outputs[k].Format).toLocal8Bit();
        }
        std::vector<char*> argp;
        for (QByteArray& a : args)
            argp.push_back(a.data());
        std::unique_ptr<QObject> test = factory();
        OrvTest::ResetEnvironment();
        failed += QTest::qExec(test.get(), int(argp.size()), argp.data()) != 0 ? 1 : 0;
    }
    for (const TOutput& output : outputs)
        if (!joinParts(output)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(output.File));
            failed += 1;
        }
    return failed == 0 ? 0 : 1;
}
