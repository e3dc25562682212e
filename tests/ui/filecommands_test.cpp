#include "testenv.h"
#include "testmain.h"

#include "i18n/languagesengine.h"
#include "model/guid.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "ui/core.h"
#include "ui/mainform.h"
#include "views/outline.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace OrvTest;

namespace {

// A window in English started with the given positional arguments; the INI may name a file.
struct TAppFixture {
    explicit TAppFixture(const QStringList& Args = {}, const QString& IniFileName = QString()) {
        Dialogs().Clear();
        QFile ini(IniPath());
        if (ini.open(QIODevice::WriteOnly))
            ini.write(("[Preferences]\nLanguage=English\n[Environment]\nAutoBackup=0\n[Data]\n"
                       "FileName=" +
                       IniFileName + "\n")
                          .toUtf8());
        ini.close();
        Window = std::make_unique<TfrmMainForm>(TStartOptions{IniPath(), Args, false});
        Core = Window->GetModules();
    }
    QString IniPath() const { return Dir.filePath(QStringLiteral("Orvanta.ini")); }
    QString Copy(const QString& Fixture, const QString& As) const {
        const QString target = Dir.filePath(As);
        QFile::copy(DataPath(Fixture), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    QAction* Action(const char* Name) const {
        return Window->findChild<QAction*>(QString::fromLatin1(Name));
    }
    // An edit as the editor would make it: a renamed item, the file marked changed.
    void Edit(const QString& NewName) const {
        Core->GetTasks()->GetRootTask()->SetName(NewName);
        Core->GetDataFile()->SetChanged(true);
    }
    QTemporaryDir Dir;
    std::unique_ptr<TfrmMainForm> Window;
};

} // namespace

class TestFileCommands : public QObject {
    Q_OBJECT
private slots:
    void startChoosesFile_data();
    void startChoosesFile();
    void titleAndSaveStateFollowChanges();
    void saveWithShortcutWritesFile();
    void saveUntitledAsksForName();
    void newWithUnsavedChangesAsksOnce();
    void closeKeepsWindowWhenRequestedSaveFails();
    void closeWithoutChangesStoresState();
    void autoSave_data();
    void autoSave();
    void openUnreadableFileKeepsEverything();
};

void TestFileCommands::startChoosesFile_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("rootName");
    QTest::newRow("one argument") << QStringList{"ARG"} << "Orvanta: arg.orv"
                                  << "Home";
    QTest::newRow("two arguments: configuration") << QStringList{"ARG", "ARG"} << "Orvanta: ini.orv"
                                                  << "Home";
    QTest::newRow("no argument: configuration") << QStringList{} << "Orvanta: ini.orv"
                                                << "Home";
    QTest::newRow("missing file") << QStringList{"MISSING"} << "Orvanta: Untitled"
                                  << "New area";
}

void TestFileCommands::startChoosesFile() {
    QFETCH(QStringList, args);
    QFETCH(QString, title);
    QFETCH(QString, rootName);
    QTemporaryDir dir;
    const QString arg = dir.filePath(QStringLiteral("arg.orv"));
    const QString ini = dir.filePath(QStringLiteral("ini.orv"));
    QFile::copy(DataPath(QStringLiteral("sample.orv")), arg);
    QFile::copy(DataPath(QStringLiteral("sample.orv")), ini);
    for (QString& a : args)
        a = a == QLatin1String("ARG") ? arg : dir.filePath(QStringLiteral("missing.orv"));
    TAppFixture f(args, ini);
    QCOMPARE(f.Window->windowTitle(), title);
    QCOMPARE(Core->GetTasks()->GetRootTask()->GetName(), rootName);
    // The argument is not remembered: the configuration still names its file.
    QCOMPARE(Core->GetConfig()->GetFileName(), ini);
    QCOMPARE(Dialogs().Records.size(), 0);
    QCOMPARE(f.Window->GetActiveTask(), Core->GetTasks()->GetRootTask());
}

void TestFileCommands::titleAndSaveStateFollowChanges() {
    TAppFixture f;
    QVERIFY(!f.Action("mnSaveFile")->isEnabled());
    QVERIFY(!f.Action("btnSave")->isEnabled());
    f.Edit(QStringLiteral("Life"));
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Untitled*"));
    QVERIFY(!f.Action("mnSaveFile")->isEnabled()); // untitled: Save As is the way
    QVERIFY(f.Action("btnSave")->isEnabled());
}

void TestFileCommands::saveWithShortcutWritesFile() {
    TAppFixture f;
    const QString path = f.Copy(QStringLiteral("sample.orv"), QStringLiteral("Tasks.orv"));
    f.Window.reset();
    TAppFixture g({path});
    g.Edit(QStringLiteral("Life"));
    QCOMPARE(g.Window->windowTitle(), QStringLiteral("Orvanta: Tasks.orv*"));
    g.Window->show();
    QVERIFY(QTest::qWaitForWindowActive(g.Window.get()));
    QTest::keyClick(g.Window.get(), Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(g.Window->windowTitle(), QStringLiteral("Orvanta: Tasks.orv"));
    QVERIFY(ReadAll(path).contains("<name>Life</name>"));
    QVERIFY(!g.Action("btnSave")->isEnabled());
}

void TestFileCommands::saveUntitledAsksForName() {
    TAppFixture f;
    f.Edit(QStringLiteral("Life"));
    const QString chosen = f.Dir.filePath(QStringLiteral("Chosen"));
    Dialogs().AnswerFile(chosen);
    f.Action("btnSave")->trigger();
    const auto& save = Dialogs().Records.last();
    QCOMPARE(save.Kind, QStringLiteral("save"));
    QCOMPARE(save.Text, QStringLiteral("Untitled"));
    QCOMPARE(save.Filter, QStringLiteral("Orvanta data file (*.orv)"));
    QCOMPARE(save.DefaultSuffix, QStringLiteral("orv"));
    QVERIFY(ReadAll(chosen + QStringLiteral(".orv")).contains("<name>Life</name>"));
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Chosen.orv"));
    QCOMPARE(Core->GetConfig()->GetFileName(), chosen + QStringLiteral(".orv"));
}

void TestFileCommands::newWithUnsavedChangesAsksOnce() {
    TAppFixture f;
    const QString path = f.Copy(QStringLiteral("sample.orv"), QStringLiteral("Tasks.orv"));
    f.Window.reset();
    TAppFixture g({path});
    g.Edit(QStringLiteral("Life"));
    Dialogs().AnswerNo();
    g.Action("mnNewFile")->trigger();
    QCOMPARE(Dialogs().Questions(), QStringList{QStringLiteral("Save changes in file Tasks.orv?")});
    QCOMPARE(Dialogs().Records.first().Caption, QStringLiteral("Confirmation"));
    QCOMPARE(g.Window->windowTitle(), QStringLiteral("Orvanta: Untitled"));
    QCOMPARE(Core->GetTasks()->GetRootTask()->GetName(), QStringLiteral("New area"));
    QVERIFY(!ReadAll(path).contains("<name>Life</name>")); // the changes were discarded
}

void TestFileCommands::closeKeepsWindowWhenRequestedSaveFails() {
    TAppFixture f;
    f.Edit(QStringLiteral("Life"));
    f.Window->show();
    Dialogs().AnswerYes(); // save? yes - then the name dialog is cancelled
    QVERIFY(!f.Window->close());
    QVERIFY(f.Window->isVisible());
    QVERIFY(Core->GetDataFile()->GetChanged());
    Dialogs().AnswerNo();
    QVERIFY(f.Window->close());
}

void TestFileCommands::closeWithoutChangesStoresState() {
    TAppFixture f;
    const QString path = f.Copy(QStringLiteral("sample.orv"), QStringLiteral("Tasks.orv"));
    f.Window.reset();
    TAppFixture g({path});
    TTask* pond = nullptr;
    for (TTask* t : Core->GetTasks()->GetItems())
        if (t->GetName() == QLatin1String("Pond"))
            pond = t;
    g.Window->SetActiveTask(pond);
    g.Window->show();
    QVERIFY(g.Window->close());
    QCOMPARE(Dialogs().Questions().size(), 0);
    QFile ini(g.IniPath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().contains("SelectedTaskID=" + GUIDToString(pond->GetID()).toLatin1()));
}

void TestFileCommands::autoSave_data() {
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("saved");
    QTest::newRow("on, named") << true << true << true;
    QTest::newRow("on, untitled") << true << false << false;
    QTest::newRow("off, named") << false << true << false;
}

void TestFileCommands::autoSave() {
    QFETCH(bool, autoSave);
    QFETCH(bool, named);
    QFETCH(bool, saved);
    TAppFixture f;
    const QString path = f.Copy(QStringLiteral("sample.orv"), QStringLiteral("Tasks.orv"));
    f.Window.reset();
    TAppFixture g(named ? QStringList{path} : QStringList{});
    Core->GetConfig()->SetAutoSave(autoSave);
    g.Edit(QStringLiteral("Life"));
    g.Window->TimerAutoSaveTimer();
    QCOMPARE(ReadAll(path).contains("<name>Life</name>"), saved);
    QCOMPARE(Core->GetDataFile()->GetChanged(), !saved);
    QCOMPARE(Dialogs().Records.size(), 0); // never a dialog
}

void TestFileCommands::openUnreadableFileKeepsEverything() {
    TAppFixture f;
    const QString good = f.Copy(QStringLiteral("sample.orv"), QStringLiteral("Tasks.orv"));
    const QString bad = f.Dir.filePath(QStringLiteral("bad.orv"));
    QFile b(bad);
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.write("<document><tasks><task><id>x</id></task></tasks><contexts/><subcontexts/></document>");
    b.close();
    f.Window.reset();
    TAppFixture g({good}, good);
    g.Edit(QStringLiteral("Life"));
    Dialogs().AnswerNo();
    Dialogs().AnswerFile(bad);
    g.Action("mnOpenFile")->trigger();
    QCOMPARE(Dialogs().Messages().size(), 1);
    QVERIFY(Dialogs().Messages().first().contains(QStringLiteral("bad.orv")));
    QCOMPARE(Core->GetTasks()->GetRootTask()->GetName(), QStringLiteral("Life"));
    QCOMPARE(g.Window->windowTitle(), QStringLiteral("Orvanta: Tasks.orv*"));
    QCOMPARE(Core->GetConfig()->GetFileName(), good);
}

ORV_TEST_CLASS(TestFileCommands)

#include "filecommands_test.moc"
