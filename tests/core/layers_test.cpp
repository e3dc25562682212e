#include "testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTest>

using namespace OrvTest;

namespace {

// The program's sources: tests/data/../../src.
QString sourceRoot() {
    return QDir::cleanPath(DataPath(QStringLiteral("../../src")));
}

// The folder of Qt's Widgets headers, to tell a widget header by its name.
QString widgetsHeaders() {
    return QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets/");
}

// The layers of src/, bottom to top: each may use its own folder and those before it.
const QStringList Layers = {QStringLiteral("platform"), QStringLiteral("i18n"),
                            QStringLiteral("model"),    QStringLiteral("storage"),
                            QStringLiteral("views"),    QStringLiteral("widgets"),
                            QStringLiteral("ui"),       QStringLiteral("app")};
// The first layer that may use Qt Widgets.
const QString FirstWidgetsLayer = QStringLiteral("widgets");

// Everything a file of a layer must not use: headers of the program's folders outside
// Allowed, Qt Widgets headers (unless WidgetsAllowed), and a global core. One line per
// finding.
QStringList findings(const QString& Path, const QString& Text, const QStringList& Allowed,
                     const QString& WidgetsHeaders, bool WidgetsAllowed = false) {
    static const QRegularExpression include(
        QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    static const QRegularExpression core(QStringLiteral(R"(\bCore\b)"));
    QStringList found;
    const QStringList lines = Text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString where =
            Path + QLatin1Char(':') + QString::number(i + 1) + QStringLiteral(": ");
        const QRegularExpressionMatch m = include.match(line);
        if (m.hasMatch()) {
            const QString header = m.captured(2);
            const qsizetype slash = header.indexOf(QLatin1Char('/'));
            if (m.captured(1) == QLatin1String("\"")) {
                if (slash > 0 && !Allowed.contains(header.left(slash)))
                    found << where + header;
            } else if (!WidgetsAllowed &&
                       (header.startsWith(QLatin1String("QtWidgets")) ||
                        (slash < 0 && QFileInfo::exists(WidgetsHeaders + header)))) {
                found << where + header;
            }
        }
        if (core.match(line).hasMatch())
            found << where + line.trimmed();
    }
    return found;
}

} // namespace

// The layers stand on their own: a file of a layer includes headers of its own folder
// and of the layers below it only, no Qt Widgets header below the widgets layer, and no global
// core.
class TestLayers : public QObject {
    Q_OBJECT
private slots:
    void checkFindsWhatItLooksFor_data();
    void checkFindsWhatItLooksFor();
    void layersIncludeOnlyLayersBelow_data();
    void layersIncludeOnlyLayersBelow();
    void everyFolderIsALayer();
};

void TestLayers::checkFindsWhatItLooksFor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("own and lower layers")
        << "#include \"model/task.h\"\n#include \"platform/clock.h\"" << 0;
    QTest::newRow("Qt Core and the standard library")
        << "#include <QString>\n#include <vector>" << 0;
    QTest::newRow("generated header without folder") << "#include \"orvversion.h\"" << 0;
    QTest::newRow("higher layer") << "#include \"views/outline.h\"" << 1;
    QTest::newRow("spaced directive") << "  #  include \"core/core.h\"" << 1;
    QTest::newRow("Qt Widgets class") << "#include <QPlainTextEdit>" << 1;
    QTest::newRow("Qt Widgets module") << "#include <QtWidgets/QWidget>" << 1;
    QTest::newRow("the global core") << "if (Core)\n    Core->Log(text);" << 2;
    QTest::newRow("names that only contain it") << "QCoreApplication::exit(); // QtCore" << 0;
}

void TestLayers::checkFindsWhatItLooksFor() {
    QFETCH(QString, text);
    QFETCH(int, count);
    const QString widgets = widgetsHeaders();
    QVERIFY2(QFileInfo::exists(widgets + QStringLiteral("QWidget")), qPrintable(widgets));
    const QStringList found =
        findings(QStringLiteral("x.cpp"), text,
                 {QStringLiteral("model"), QStringLiteral("platform")}, widgets);
    QCOMPARE(found.size(), count);
}

void TestLayers::layersIncludeOnlyLayersBelow_data() {
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QStringList>("allowed");
    for (qsizetype k = 0; k < Layers.size(); ++k)
        QTest::newRow(qPrintable(Layers[k])) << Layers[k] << Layers.mid(0, k + 1);
}

void TestLayers::layersIncludeOnlyLayersBelow() {
    QFETCH(QString, layer);
    QFETCH(QStringList, allowed);
    const bool widgetsAllowed = allowed.contains(FirstWidgetsLayer);
    const QString widgets = widgetsHeaders();
    const QDir dir(sourceRoot() + QLatin1Char('/') + layer);
    QVERIFY2(dir.exists(), qPrintable(dir.path()));
    QStringList found;
    int files = 0;
    QDirIterator it(dir.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        found += findings(dir.relativeFilePath(path), QString::fromUtf8(f.readAll()), allowed,
                          widgets, widgetsAllowed);
        ++files;
    }
    QVERIFY(files > 0);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void TestLayers::everyFolderIsALayer() {
    // A new folder must be placed among the layers above before its files can be checked.
    const QDir src(sourceRoot());
    QVERIFY2(src.exists(), qPrintable(src.path()));
    for (const QString& folder : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QVERIFY2(Layers.contains(folder), qPrintable(folder));
}

ORV_TEST_CLASS(TestLayers)
#include "layers_test.moc"
