// The program installed as a desktop program: what `cmake --install` puts in place, checked
// with the desktop's own validators, and the Debian package built from it. Everything is
// installed into temporary folders; nothing touches the system.
#include "testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Outcome of one external program run. ExitCode stays -1 when the program was not found, did not
// finish or crashed. Err then holds the reason or the program's error output.
struct TRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Looks up Program on PATH, or accepts it as a path to an executable, runs it with Args and waits
// up to 300000 ms, which is five minutes. A non-empty DestDir is passed as DESTDIR, which cmake
// --install puts in front of every installed path, so /usr lands inside a temporary folder.
TRun run(const QString& Program, const QStringList& Args, const QString& DestDir = QString()) {
    TRun result;
    const QString path = QStandardPaths::findExecutable(Program);
    // A tool that is not present fails with a message naming it, instead of a start error.
    if (path.isEmpty() && !QFileInfo(Program).isExecutable()) {
        result.Err = Program + QStringLiteral(" is not installed (scripts/setup.sh installs it)");
        return result;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!DestDir.isEmpty())
        env.insert(QStringLiteral("DESTDIR"), DestDir);
    p.setProcessEnvironment(env);
    p.start(path.isEmpty() ? Program : path, Args);
    // On timeout the process is killed and then waited for, so it has ended before the QProcess is
    // destroyed.
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        result.Err = Program + QStringLiteral(" did not finish");
        return result;
    }
    // A crash gives -1 rather than whatever exit code the crashed process left.
    result.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    result.Out = QString::fromUtf8(p.readAllStandardOutput());
    result.Err = QString::fromUtf8(p.readAllStandardError());
    return result;
}

// On a non-zero exit, the failure message is the program's standard output followed by its error
// output.
#define VERIFY_RUN(Run) QVERIFY2((Run).ExitCode == 0, qPrintable((Run).Out + (Run).Err))

// The files below Root, as paths relative to it, sorted.
QStringList filesBelow(const QString& Root) {
    QStringList files;
    // Hidden files are included, so a stray dotfile in the tree fails the comparison. Only files
    // are listed, never folders.
    QDirIterator it(Root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(Root).relativeFilePath(it.next());
    // Sorting makes the result independent of the iteration order, so it compares directly with
    // expectedFiles.
    files.sort();
    return files;
}

// Pixel sizes of the PNG icons: the tree must hold one per size, and iconsAtEverySize checks each
// image's dimensions.
const QList<int> iconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// What the program installs under its prefix.
QStringList expectedFiles() {
    QStringList files{QStringLiteral("bin/orvanta"),
                      QStringLiteral("share/applications/orvanta.desktop"),
                      QStringLiteral("share/icons/hicolor/scalable/apps/orvanta.svg"),
                      QStringLiteral("share/man/man1/orvanta.1.gz"),
                      QStringLiteral("share/metainfo/com.orvanta.Orvanta.metainfo.xml"),
                      QStringLiteral("share/mime/packages/orvanta.xml")};
    // With the six fixed files this gives 14 paths, sorted in the same way as filesBelow's result.
    for (int size : iconSizes)
        files << QStringLiteral("share/icons/hicolor/%1x%1/apps/orvanta.png").arg(size);
    files.sort();
    return files;
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void installsTheDesktopFiles();
    void desktopEntryValidates();
    void metainfoValidates();
    void mimeTypeByExtensionAndRootElement();
    void iconsAtEverySize();
    void manPageNamesEveryOption();
    void installedProgramAnswers();
    void debianPackage();

private:
    // Removed together with the test object, which deletes the whole staged install.
    QTemporaryDir Dest;
    // The install root: the /usr prefix placed under DESTDIR.
    QString Usr() const { return Dest.filePath(QStringLiteral("usr")); }
};

// Installs once for the class. Every later test reads this tree, and QTest skips them all if this
// install fails.
void TestInstall::initTestCase() {
    const TRun install = run(QStringLiteral("cmake"),
                             {QStringLiteral("--install"), QStringLiteral(ORV_BUILD_DIR),
                              QStringLiteral("--prefix"), QStringLiteral("/usr")},
                             Dest.path());
    VERIFY_RUN(install);
}

void TestInstall::installsTheDesktopFiles() {
    // Exact equality, so both a missing file and an extra file fail the test.
    QCOMPARE(filesBelow(Usr()), expectedFiles());
    QVERIFY(QFileInfo(Usr() + QStringLiteral("/bin/orvanta")).isExecutable());
}

void TestInstall::desktopEntryValidates() {
    const QString desktop = Usr() + QStringLiteral("/share/applications/orvanta.desktop");
    VERIFY_RUN(run(QStringLiteral("desktop-file-validate"), {desktop}));
    const QString text = QString::fromUtf8(OrvTest::ReadAll(desktop));
    // Each line is matched together with its line feed, so a value cannot pass as the start of a
    // longer value.
    for (const char* line :
         {"Exec=orvanta %f\n", "Icon=orvanta\n", "MimeType=application/x-orvanta;\n",
          "Actions=QuickAdd;\n", "[Desktop Action QuickAdd]\nName=Quick add\n",
          "Exec=orvanta --quick-add\n"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), line);
}

void TestInstall::metainfoValidates() {
    const QString metainfo =
        Usr() + QStringLiteral("/share/metainfo/com.orvanta.Orvanta.metainfo.xml");
    // --no-net keeps the validator from reaching the network, so the result depends only on the
    // file.
    VERIFY_RUN(run(QStringLiteral("appstreamcli"),
                   {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo}));
    const QString text = QString::fromUtf8(OrvTest::ReadAll(metainfo));
    QVERIFY(text.contains(QStringLiteral("<release version=\"" ORV_PROJECT_VERSION "\"")));
    QVERIFY(text.contains(QStringLiteral("<launchable type=\"desktop-id\">orvanta.desktop<")));
}

void TestInstall::mimeTypeByExtensionAndRootElement() {
    // The MIME database built from the installed package file alone.
    QTemporaryDir mime;
    // Only the package file is there, so the database is built from it alone and the system's MIME
    // data cannot supply the match.
    QDir().mkpath(mime.filePath(QStringLiteral("packages")));
    QVERIFY(QFile::copy(Usr() + QStringLiteral("/share/mime/packages/orvanta.xml"),
                        mime.filePath(QStringLiteral("packages/orvanta.xml"))));
    VERIFY_RUN(run(QStringLiteral("update-mime-database"), {mime.path()}));
    const QString globs = QString::fromUtf8(OrvTest::ReadAll(mime.filePath("globs2")));
    // globs2 lines end in type:pattern, so this finds the extension glob whatever weight comes
    // before it.
    QVERIFY2(globs.contains(QStringLiteral("application/x-orvanta:*.orv")), qPrintable(globs));
    const QString roots = QString::fromUtf8(OrvTest::ReadAll(mime.filePath("XMLnamespaces")));
    // XMLnamespaces lines hold the namespace, the local name and the type. Matching from the blank
    // before document checks that root element for the type, whatever the namespace.
    QVERIFY2(roots.contains(QStringLiteral(" document application/x-orvanta")), qPrintable(roots));
    QVERIFY(QFile::exists(mime.filePath(QStringLiteral("application/x-orvanta.xml"))));
}

void TestInstall::iconsAtEverySize() {
    for (int size : iconSizes) {
        const QImage icon(Usr() +
                          QStringLiteral("/share/icons/hicolor/%1x%1/apps/orvanta.png").arg(size));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
        // Painted in the middle, transparent in the corner.
        QVERIFY(qAlpha(icon.pixel(size / 2, size / 2)) == 255);
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    }
}

void TestInstall::manPageNamesEveryOption() {
    const QString page = Usr() + QStringLiteral("/share/man/man1/orvanta.1.gz");
    // gzip -dc writes the decompressed page to standard output, which becomes text.Out.
    const TRun text = run(QStringLiteral("gzip"), {QStringLiteral("-dc"), page});
    VERIFY_RUN(text);
    QVERIFY(text.Out.startsWith(QStringLiteral(".TH ORVANTA 1 ")));
    QVERIFY(text.Out.contains(QStringLiteral("\"Orvanta " ORV_PROJECT_VERSION "\"")));
    // groff reads it without a warning.
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("orvanta.1"));
    OrvTest::WriteAll(plain, text.Out.toUtf8());
    // -ww turns on all warnings and -z discards the formatted output, so anything on error output
    // is a warning.
    const TRun groff = run(QStringLiteral("groff"), {QStringLiteral("-man"), QStringLiteral("-ww"),
                                                     QStringLiteral("-z"), plain});
    VERIFY_RUN(groff);
    QVERIFY2(groff.Err.isEmpty(), qPrintable(groff.Err));
    // Every option the program's help lists is described.
    const TRun help = run(QStringLiteral(ORV_APP_BINARY), {QStringLiteral("--help")});
    VERIFY_RUN(help);
    // Matches help lines that start with two blanks and an optional short option such as -h
    // followed by a comma, and captures the long option's name.
    static const QRegularExpression option(QStringLiteral("^  (?:-\\w, )?--([a-z-]+)"),
                                           QRegularExpression::MultilineOption);
    int options = 0;
    for (auto it = option.globalMatch(help.Out); it.hasNext(); ++options) {
        QString name = it.next().captured(1);
        // In the page's source each hyphen is written as a backslash-hyphen, so the name is
        // rewritten the same way before searching.
        const QString escaped =
            QStringLiteral("\\-\\-") + name.replace(QLatin1Char('-'), QStringLiteral("\\-"));
        // On a bold line of its own (an item of OPTIONS or of the synopsis), not as the start of
        // a longer option.
        const QRegularExpression described(QStringLiteral("^\\.B[IR]? .*") +
                                               QRegularExpression::escape(escaped) +
                                               QStringLiteral("(?![a-z\\\\])"),
                                           QRegularExpression::MultilineOption);
        // The lookahead forbids a letter or backslash after the name, so a short option name
        // cannot match inside a longer option that begins with it.
        QVERIFY2(described.match(text.Out).hasMatch(), qPrintable(escaped));
    }
    // More than ten matches guards against a change in the help format that would leave the loop
    // with nothing to check.
    QVERIFY(options > 10);
}

void TestInstall::installedProgramAnswers() {
    // Runs the binary from the staged tree by its full path, not the build's binary, so a broken
    // install shows here.
    const TRun version = run(Usr() + QStringLiteral("/bin/orvanta"), {QStringLiteral("--version")});
    VERIFY_RUN(version);
    QCOMPARE(version.Out.trimmed(), QStringLiteral("Orvanta " ORV_PROJECT_VERSION));
}

void TestInstall::debianPackage() {
    QTemporaryDir out;
    // cpack reads the build folder's packaging config and writes its packages into out.
    const TRun cpack =
        run(QStringLiteral("cpack"),
            {QStringLiteral("--config"), QStringLiteral(ORV_BUILD_DIR "/CPackConfig.cmake"),
             QStringLiteral("-B"), out.path()});
    VERIFY_RUN(cpack);
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("*.deb")});
    // Exactly one .deb is expected, so debs[0] is the package to inspect.
    QCOMPARE(debs.size(), 1);
    const QString deb = out.filePath(debs[0]);
    // The file name is the package name and the project version, with the architecture after the
    // final underscore.
    QVERIFY2(debs[0].startsWith(QStringLiteral("orvanta_" ORV_PROJECT_VERSION "_")),
             qPrintable(debs[0]));

    // Its control fields: the libraries it links and those Qt loads at run time.
    const TRun control = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb});
    VERIFY_RUN(control);
    QVERIFY(control.Out.contains(QStringLiteral("Package: orvanta\n")));
    QVERIFY(control.Out.contains(QStringLiteral("Version: " ORV_PROJECT_VERSION "\n")));
    QVERIFY(control.Out.contains(
        QStringLiteral("Description: personal task manager for getting things done\n Orvanta ")));
    QVERIFY(!control.Out.contains(QLatin1Char(';')));
    static const QRegularExpression dependsLine(QStringLiteral("^Depends: (.*)$"),
                                                QRegularExpression::MultilineOption);
    // Each package is checked by substring on the Depends line only, so version constraints and
    // extra packages are allowed.
    const QString depends = dependsLine.match(control.Out).captured(1);
    for (const char* package :
         {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6network6", "libqt6svg6", "libxml2",
          "libxcb1", "libc6", "libstdc++6", "libssl3", "hicolor-icon-theme"})
        QVERIFY2(depends.contains(QString::fromLatin1(package)),
                 qPrintable(QString::fromLatin1(package) + QStringLiteral(" not in ") + depends));

    // Its files: the installed tree under /usr, owned by root.
    const TRun contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb});
    VERIFY_RUN(contents);
    QStringList files;
    for (const QString& line : contents.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Every entry, folders included, must be owned by root/root.
        QVERIFY2(line.contains(QStringLiteral(" root/root ")), qPrintable(line));
        // Folder entries start with d in the mode column and are skipped. For a file, the path
        // after ./usr/ is kept, which matches filesBelow's relative paths.
        if (!line.startsWith(QLatin1Char('d')))
            files << line.section(QStringLiteral(" ./usr/"), 1);
    }
    files.sort();
    // The package holds exactly the files that cmake --install put in place.
    QCOMPARE(files, expectedFiles());

    // Unpacked (not installed), the program answers.
    QTemporaryDir root;
    // -x only unpacks the files into root; dpkg's database and package scripts are not involved.
    VERIFY_RUN(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root.path()}));
    const TRun version =
        run(root.filePath(QStringLiteral("usr/bin/orvanta")), {QStringLiteral("--version")});
    VERIFY_RUN(version);
    QCOMPARE(version.Out.trimmed(), QStringLiteral("Orvanta " ORV_PROJECT_VERSION));
}

ORV_TEST_CLASS(TestInstall)

#include "install_test.moc"
