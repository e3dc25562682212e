#include "testenv.h"
#include "testmain.h"

#include "model/contexts.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "ui/core.h"
#include "ui/datafilewatcher.h"
#include "ui/mainform.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "views/todoview.h"
#include "widgets/markuptreeview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace OrvTest;

namespace {

// Another program saving the file the way Orvanta does: a new file renamed over the old one.
bool writeAtomically(const QString& Path, const QByteArray& Data) {
    QSaveFile f(Path);
    return f.open(QIODevice::WriteOnly) && f.write(Data) == Data.size() && f.commit();
}

// Another program renames an item and saves: "Pond" becomes "Lake".
bool renamePondOnDisk(const QString& Path) {
    QByteArray data = ReadAll(Path);
    if (!data.contains("<name>Pond</name>"))
        return false;
    return writeAtomically(Path, data.replace("<name>Pond</name>", "<name>Lake</name>"));
}

TTask* taskNamed(const QString& Name) {
    for (TTask* t : Core->GetTasks()->GetItems())
        if (t->GetName() == Name)
            return t;
    return nullptr;
}

TOrvContext* contextNamed(const QString& Name) {
    TContexts* contexts = Core->GetContexts();
    for (int i = 0; i < contexts->Count(); ++i)
        if (contexts->GetContext(i)->GetName() == Name)
            return contexts->GetContext(i);
    return nullptr;
}

// The texts of every row of a tree view's model, depth first.
QStringList rowTexts(const QAbstractItemModel* Model, const QModelIndex& Parent = {}) {
    QStringList out;
    for (int r = 0; r < Model->rowCount(Parent); ++r) {
        const QModelIndex index = Model->index(r, 0, Parent);
        out << index.data().toString();
        out << rowTexts(Model, index);
    }
    return out;
}

bool outlineShows(const QTreeView* Tree, const QString& Text) {
    for (const QString& row : rowTexts(Tree->model()))
        if (row.contains(Text))
            return true;
    return false;
}

// A window in English over a copy of sample.orv named Tasks.orv, without backups.
struct TWatchFixture {
    explicit TWatchFixture(const QString& Language = QStringLiteral("English")) {
        Dialogs().Clear();
        QFile::copy(DataPath(QStringLiteral("sample.orv")), FilePath());
        QFile::setPermissions(FilePath(), QFile::ReadOwner | QFile::WriteOwner);
        QFile ini(IniPath());
        if (ini.open(QIODevice::WriteOnly))
            ini.write(("[Preferences]\nLanguage=" + Language +
                       "\n[Environment]\nAutoBackup=0\n[Data]\nFileName=\n")
                          .toUtf8());
        ini.close();
        Window = std::make_unique<TfrmMainForm>(TStartOptions{IniPath(), {FilePath()}, false});
        Core = Window->GetModules();
    }
    QString IniPath() const { return Dir.filePath(QStringLiteral("Orvanta.ini")); }
    QString FilePath() const { return Dir.filePath(QStringLiteral("Tasks.orv")); }
    QAction* Action(const char* Name) const {
        return Window->findChild<QAction*>(QString::fromLatin1(Name));
    }
    template <class T> T* Find(const char* Name) const {
        return Window->findChild<T*>(QString::fromLatin1(Name));
    }
    TMarkupTreeView* Outline() const { return Find<TMarkupTreeView>("treeOutline"); }
    bool IsExpanded(const QString& Name) const {
        const TTask* task = taskNamed(Name);
        return task && Core->GetOutline()->NodeOf(task) &&
               Outline()->isExpanded(
                   Core->GetOutline()->GetModel()->IndexForNode(Core->GetOutline()->NodeOf(task)));
    }
    QString CurrentOutlineItem() const {
        const TOutlineNode* node =
            Core->GetOutline()->GetModel()->NodeForIndex(Outline()->currentIndex());
        return node && node->GetTask() ? node->GetTask()->GetName() : QString();
    }
    // An edit as the editor makes it: the root renamed, the file marked changed.
    void Edit(const QString& NewName) const {
        Core->GetTasks()->GetRootTask()->SetName(NewName);
        Core->GetDataFile()->SetChanged(true);
    }
    void Show() const {
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
    }
    QString DebugLog() const { return Find<QPlainTextEdit>("memDebug")->toPlainText(); }
    QTemporaryDir Dir;
    std::unique_ptr<TfrmMainForm> Window;
};

// Runs "orvanta --add FILE LINE" as a separate process, with its own configuration.
bool addFromCommandLine(const QTemporaryDir& Dir, const QString& File, const QString& Line) {
    const QString ini = Dir.filePath(QStringLiteral("cli.ini"));
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("[Environment]\nAutoBackup=0\n");
    f.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The window reads dates in d.M.yyyy: the other process writes them that way too.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("cs_CZ.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORV_APP_BINARY),
            {QStringLiteral("--config"), ini, QStringLiteral("--add"), File, Line});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The scripted dialogs, with something that happens while a question is on the screen.
class TDialogsWithInterlude : public TScriptedDialogService {
public:
    TDialogsWithInterlude() { TDialogService::SetInstance(this); }
    ~TDialogsWithInterlude() override { TDialogService::SetInstance(&Dialogs()); }
    bool AskYesNo(const QString& Caption, const QString& Text) override {
        if (auto interlude = std::exchange(DuringFirstQuestion, nullptr))
            interlude();
        return TScriptedDialogService::AskYesNo(Caption, Text);
    }
    std::function<void()> DuringFirstQuestion;
};

const QString ReloadQuestion =
    QStringLiteral("The file Tasks.orv has been changed by another program. Reload it and "
                   "discard the changes made in this window?");
const QString OverwriteQuestion =
    QStringLiteral("The file Tasks.orv has been changed by another program. Overwrite it with "
                   "the data of this window? The other program's changes will be lost.");
const QString SaveQuestion = QStringLiteral("Save changes in file Tasks.orv?");

} // namespace

class TestFileWatch : public QObject {
    Q_OBJECT
private slots:
    void otherProgramsAddReloadsKeepingView();
    void reloadForgetsItemsThatAreGone();
    void reloadMakesNoBackup();
    void unsavedChangesKeptThenSaveAsksToOverwrite();
    void unsavedChangesDiscardedOnYes();
    void questionInWindowLanguage_data();
    void questionInWindowLanguage();
    void ownSaveTriggersNothing();
    void saveChecksDiskEvenBeforeWatcher();
    void fileChangedWhileAskingIsAskedAgain();
    void removedFileKeepsDataAsUnsaved();
    void autoSaveLeavesChangedFileAlone_data();
    void autoSaveLeavesChangedFileAlone();
    void closeDoesNotOverwriteWithoutConsent();
    void newFileStopsWatchingOldFile();
};

// The command line files a line into the open file while the window has no unsaved changes:
// the window reads the file again by itself and the user's view of it stays as it was.
void TestFileWatch::otherProgramsAddReloadsKeepingView() {
    TWatchFixture f;
    f.Show();
    // What the user made of the view: "Garden & house" collapsed (the file says expanded),
    // Pond active, the To do list of Jane without sub-contexts.
    Core->GetOutline()->SetExpanded(
        Core->GetOutline()->NodeOf(taskNamed(QStringLiteral("Garden & house"))), false);
    QVERIFY(!f.IsExpanded(QStringLiteral("Garden & house")));
    f.Window->SetActiveTask(taskNamed(QStringLiteral("Pond")));
    Core->GetToDo()->SelectContext(contextNamed(QStringLiteral("Jane")));
    auto* subContexts = f.Find<QCheckBox>("chkToDoSubContexts");
    QVERIFY(subContexts->isChecked());
    subContexts->click();
    QVERIFY(!subContexts->isChecked());

    QVERIFY(addFromCommandLine(f.Dir, f.FilePath(), QStringLiteral("Call the plumber")));
    QVERIFY(ReadAll(f.FilePath()).contains("Call the plumber"));

    QTRY_VERIFY(outlineShows(f.Outline(), QStringLiteral("Call the plumber")));
    QVERIFY(taskNamed(QStringLiteral("Call the plumber")));
    QCOMPARE(Dialogs().Records.size(), 0);
    QVERIFY(!Core->GetDataFile()->GetChanged());
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Tasks.orv"));
    // Kept by ID across the reload, which made new items.
    QCOMPARE(f.Window->GetActiveTask()->GetName(), QStringLiteral("Pond"));
    QCOMPARE(f.CurrentOutlineItem(), QStringLiteral("Pond"));
    QVERIFY(!f.IsExpanded(QStringLiteral("Garden & house")));
    QVERIFY(f.IsExpanded(QStringLiteral("Home")));
    QVERIFY(Core->GetToDo()->GetActiveContext());
    QCOMPARE(Core->GetToDo()->GetActiveContext()->GetName(), QStringLiteral("Jane"));
    QVERIFY(!subContexts->isChecked());
    QVERIFY(f.DebugLog().contains(QStringLiteral("changed by another program; reloading")));
}

void TestFileWatch::reloadForgetsItemsThatAreGone() {
    TWatchFixture f;
    f.Window->SetActiveTask(taskNamed(QStringLiteral("Mow the lawn")));
    Core->GetToDo()->SelectContext(contextNamed(QStringLiteral("Office")));
    // Another program removes the project with its tasks and the context Office.
    QByteArray data = ReadAll(f.FilePath());
    const int from = data.indexOf("<task><id>{11111111");
    const int to = data.indexOf("<task><id>{41111111");
    QVERIFY(from > 0 && to > from);
    data.remove(from, to - from);
    const int office = data.indexOf("<context><id>{A1111111");
    data.remove(office, data.indexOf("</context>", office) + 10 - office);
    data.replace(QByteArray("<subcontext><parentid>{A1111111-2222-3333-4444-555555555555}"
                            "</parentid><childid>{B1111111-2222-3333-4444-555555555555}</childid>"
                            "</subcontext>"),
                 QByteArray());
    QVERIFY(writeAtomically(f.FilePath(), data));

    f.Window->CheckDataFileOnDisk();
    QVERIFY(!taskNamed(QStringLiteral("Mow the lawn")));
    QVERIFY(!taskNamed(QStringLiteral("Garden & house")));
    QVERIFY(!contextNamed(QStringLiteral("Office")));
    // The active item and the context are gone: the root item and All contexts.
    QCOMPARE(f.Window->GetActiveTask(), Core->GetTasks()->GetRootTask());
    QVERIFY(Core->GetToDo()->IsAllContextsSelected());
    QCOMPARE(Dialogs().Records.size(), 0);
}

// A reload is another program's save read again, not a new session: with automatic backups on
// it uses up no place in the backup rotation.
void TestFileWatch::reloadMakesNoBackup() {
    TWatchFixture f;
    Core->GetConfig()->SetAutoBackup(true);
    const int backupNo = Core->GetConfig()->GetNextBackupNo();
    QByteArray data = ReadAll(f.FilePath());
    data.replace("Mow the lawn", "Mow the meadow");
    QVERIFY(writeAtomically(f.FilePath(), data));
    f.Window->CheckDataFileOnDisk();
    QVERIFY(taskNamed(QStringLiteral("Mow the meadow")));
    QCOMPARE(QDir(f.Dir.path()).entryList({QStringLiteral("*.or~")}), QStringList());
    QCOMPARE(Core->GetConfig()->GetNextBackupNo(), backupNo);
}

// Unsaved changes and a file changed by another program: No keeps the window's data; the next
// Save asks before overwriting, and only Yes overwrites.
void TestFileWatch::unsavedChangesKeptThenSaveAsksToOverwrite() {
    TWatchFixture f;
    f.Edit(QStringLiteral("Life"));
    QVERIFY(renamePondOnDisk(f.FilePath()));
    auto* watcher = f.Window->GetFileWatcher();
    QSignalSpy checks(watcher, &TDataFileWatcher::Checked);

    Dialogs().AnswerNo(); // reload and discard? no
    f.Window->CheckDataFileOnDisk();
    QCOMPARE(Dialogs().Questions(), QStringList{ReloadQuestion});
    QCOMPARE(Dialogs().Records.first().Caption, QStringLiteral("Confirmation"));
    QCOMPARE(checks.takeFirst().at(0).value<TDataFileWatcher::TCheckResult>(),
             TDataFileWatcher::crChangesKept);
    QCOMPARE(Core->GetTasks()->GetRootTask()->GetName(), QStringLiteral("Life"));
    QVERIFY(taskNamed(QStringLiteral("Pond")));
    QVERIFY(!taskNamed(QStringLiteral("Lake")));
    QVERIFY(Core->GetDataFile()->GetChanged());
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Tasks.orv*"));

    // The same change is not asked about twice.
    Dialogs().Clear();
    QCOMPARE(watcher->CheckNow(), TDataFileWatcher::crAlreadyHandled);
    QCOMPARE(Dialogs().Records.size(), 0);

    // Save: overwrite? no - nothing is written.
    Dialogs().AnswerNo();
    f.Action("btnSave")->trigger();
    QCOMPARE(Dialogs().Questions(), QStringList{OverwriteQuestion});
    QVERIFY(ReadAll(f.FilePath()).contains("<name>Lake</name>"));
    QVERIFY(!ReadAll(f.FilePath()).contains("<name>Life</name>"));
    QVERIFY(Core->GetDataFile()->GetChanged());
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Tasks.orv*"));

    // Save: overwrite? yes.
    Dialogs().Clear();
    Dialogs().AnswerYes();
    f.Action("btnSave")->trigger();
    QCOMPARE(Dialogs().Questions(), QStringList{OverwriteQuestion});
    QVERIFY(ReadAll(f.FilePath()).contains("<name>Life</name>"));
    QVERIFY(ReadAll(f.FilePath()).contains("<name>Pond</name>"));
    QVERIFY(!ReadAll(f.FilePath()).contains("<name>Lake</name>"));
    QVERIFY(!Core->GetDataFile()->GetChanged());
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Tasks.orv"));
    QCOMPARE(watcher->CheckNow(), TDataFileWatcher::crNoChange);
}

void TestFileWatch::unsavedChangesDiscardedOnYes() {
    TWatchFixture f;
    f.Show();
    f.Edit(QStringLiteral("Life"));
    Dialogs().AnswerYes(); // reload and discard? yes
    QSignalSpy checks(f.Window->GetFileWatcher(), &TDataFileWatcher::Checked);
    QVERIFY(renamePondOnDisk(f.FilePath()));
    // Through the real watcher: the notification, the pause, then the question.
    QTRY_VERIFY(checks.contains(QVariantList{QVariant::fromValue(TDataFileWatcher::crReloaded)}));
    QCOMPARE(Dialogs().Questions(), QStringList{ReloadQuestion});
    QCOMPARE(Core->GetTasks()->GetRootTask()->GetName(), QStringLiteral("Home"));
    QVERIFY(taskNamed(QStringLiteral("Lake")));
    QVERIFY(outlineShows(f.Outline(), QStringLiteral("Lake")));
    QVERIFY(!Core->GetDataFile()->GetChanged());
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Tasks.orv"));
}

void TestFileWatch::questionInWindowLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("reload");
    QTest::addColumn<QString>("overwrite");
    QTest::newRow("English") << "English" << ReloadQuestion << OverwriteQuestion;
    QTest::newRow("Czech") << "Czech"
                           << "Soubor Tasks.orv byl změněn jiným programem. Načíst jej znovu a "
                              "zahodit změny provedené v tomto okně?"
                           << "Soubor Tasks.orv byl změněn jiným programem. Přepsat jej daty z "
                              "tohoto okna? Změny provedené jiným programem budou ztraceny.";
}

void TestFileWatch::questionInWindowLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, reload);
    QFETCH(QString, overwrite);
    TWatchFixture f(language);
    f.Edit(QStringLiteral("Life"));
    QVERIFY(renamePondOnDisk(f.FilePath()));
    f.Window->CheckDataFileOnDisk();
    f.Action("btnSave")->trigger();
    QCOMPARE(Dialogs().Questions(), (QStringList{reload, overwrite}));
}

// The window's own save replaces the file too; the watcher sees it and does nothing.
void TestFileWatch::ownSaveTriggersNothing() {
    TWatchFixture f;
    auto* watcher = f.Window->GetFileWatcher();
    QSignalSpy checks(watcher, &TDataFileWatcher::Checked);
    f.Show();
    QVERIFY(watcher->WatchedPaths().contains(f.FilePath()));
    QTRY_VERIFY(!checks.isEmpty()); // the look taken when the window is first shown
    checks.clear();

    f.Edit(QStringLiteral("Life"));
    f.Action("btnSave")->trigger();
    QVERIFY(ReadAll(f.FilePath()).contains("<name>Life</name>"));
    // Kept in memory only: a reload would lose it.
    taskNamed(QStringLiteral("Pond"))->SetNote(QStringLiteral("not saved"));
    QTRY_VERIFY(!checks.isEmpty());
    for (const QVariantList& check : checks)
        QCOMPARE(check.at(0).value<TDataFileWatcher::TCheckResult>(), TDataFileWatcher::crNoChange);
    QCOMPARE(Dialogs().Records.size(), 0);
    QCOMPARE(taskNamed(QStringLiteral("Pond"))->GetNote(), QStringLiteral("not saved"));
    QVERIFY(!Core->GetDataFile()->GetChanged());
    // The save replaced the file: the watch follows the new one.
    QVERIFY(watcher->WatchedPaths().contains(f.FilePath()));

    // And the watch still works after it.
    checks.clear();
    QVERIFY(renamePondOnDisk(f.FilePath()));
    QTRY_VERIFY(checks.contains(QVariantList{QVariant::fromValue(TDataFileWatcher::crReloaded)}));
    QVERIFY(taskNamed(QStringLiteral("Lake")));
}

// The watcher has not looked yet (the window was never shown): Save looks at the disk itself.
void TestFileWatch::saveChecksDiskEvenBeforeWatcher() {
    TWatchFixture f;
    QVERIFY(!f.Window->GetFileWatcher()->IsActive());
    f.Edit(QStringLiteral("Life"));
    QVERIFY(renamePondOnDisk(f.FilePath()));
    Dialogs().AnswerNo();
    f.Window->SaveFileCommand();
    QCOMPARE(Dialogs().Questions(), QStringList{OverwriteQuestion});
    QVERIFY(ReadAll(f.FilePath()).contains("<name>Lake</name>"));
    QVERIFY(Core->GetDataFile()->GetChanged());
}

// The user agrees to overwrite one change, but the file changes once more while the question
// is open: that change is asked about too, not overwritten.
void TestFileWatch::fileChangedWhileAskingIsAskedAgain() {
    TDialogsWithInterlude dialogs;
    TWatchFixture f;
    f.Edit(QStringLiteral("Life"));
    QVERIFY(renamePondOnDisk(f.FilePath()));
    QByteArray second;
    dialogs.DuringFirstQuestion = [&] {
        second = ReadAll(f.FilePath()).replace("<name>Lake</name>", "<name>Sea</name>");
        QVERIFY(writeAtomically(f.FilePath(), second));
    };
    dialogs.AnswerYes(); // overwrite the first change? yes
    dialogs.AnswerNo();  // overwrite the second one? no
    f.Action("btnSave")->trigger();
    QCOMPARE(dialogs.Questions(), (QStringList{OverwriteQuestion, OverwriteQuestion}));
    QCOMPARE(ReadAll(f.FilePath()), second);
    QVERIFY(Core->GetDataFile()->GetChanged());
}

// The file is removed (or renamed away): no blank reload; the data stays and counts as
// unsaved, so closing offers to write it again.
void TestFileWatch::removedFileKeepsDataAsUnsaved() {
    TWatchFixture f;
    f.Show();
    QSignalSpy checks(f.Window->GetFileWatcher(), &TDataFileWatcher::Checked);
    QVERIFY(QFile::rename(f.FilePath(), f.Dir.filePath(QStringLiteral("Moved.orv"))));
    QTRY_VERIFY(Core->GetDataFile()->GetChanged());
    QVERIFY(checks.contains(QVariantList{QVariant::fromValue(TDataFileWatcher::crFileRemoved)}));
    QCOMPARE(Dialogs().Records.size(), 0);
    QCOMPARE(Core->GetTasks()->GetRootTask()->GetName(), QStringLiteral("Home"));
    QVERIFY(taskNamed(QStringLiteral("Pond")));
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Tasks.orv*"));
    QVERIFY(!QFile::exists(f.FilePath()));
    QVERIFY(f.DebugLog().contains(QStringLiteral("removed or renamed by another program")));

    // Auto-save does not bring it back behind the user's back.
    Core->GetConfig()->SetAutoSave(true);
    f.Window->TimerAutoSaveTimer();
    QVERIFY(!QFile::exists(f.FilePath()));

    Dialogs().AnswerYes(); // save changes? yes
    QVERIFY(f.Window->close());
    QCOMPARE(Dialogs().Questions(), QStringList{SaveQuestion});
    QVERIFY(ReadAll(f.FilePath()).contains("<name>Pond</name>"));
}

void TestFileWatch::autoSaveLeavesChangedFileAlone_data() {
    QTest::addColumn<bool>("watcherSawIt");
    QTest::newRow("watcher already reported") << true;
    QTest::newRow("watcher not yet") << false;
}

void TestFileWatch::autoSaveLeavesChangedFileAlone() {
    QFETCH(bool, watcherSawIt);
    TWatchFixture f;
    Core->GetConfig()->SetAutoSave(true);
    f.Edit(QStringLiteral("Life"));
    QVERIFY(renamePondOnDisk(f.FilePath()));
    const QByteArray theirs = ReadAll(f.FilePath());
    if (watcherSawIt) {
        Dialogs().AnswerNo(); // keep the window's changes
        f.Window->CheckDataFileOnDisk();
        Dialogs().Clear();
    }
    f.Window->TimerAutoSaveTimer();
    QCOMPARE(ReadAll(f.FilePath()), theirs);
    QVERIFY(Core->GetDataFile()->GetChanged());
    QCOMPARE(Dialogs().Records.size(), 0); // never a question from the timer
    QVERIFY(f.DebugLog().contains(QStringLiteral("Auto-save skipped")));
}

// Closing: "save changes?" yes, "overwrite?" no - nothing is written and the window stays
// open with its changes; answering no to saving then closes it.
void TestFileWatch::closeDoesNotOverwriteWithoutConsent() {
    TWatchFixture f;
    f.Show();
    f.Edit(QStringLiteral("Life"));
    QVERIFY(renamePondOnDisk(f.FilePath()));
    const QByteArray theirs = ReadAll(f.FilePath());
    Dialogs().AnswerYes(); // save changes? yes
    Dialogs().AnswerNo();  // overwrite? no
    QVERIFY(!f.Window->close());
    QVERIFY(f.Window->isVisible());
    QCOMPARE(Dialogs().Questions(), (QStringList{SaveQuestion, OverwriteQuestion}));
    QCOMPARE(ReadAll(f.FilePath()), theirs);
    QVERIFY(Core->GetDataFile()->GetChanged());

    Dialogs().Clear();
    Dialogs().AnswerNo(); // save changes? no
    QVERIFY(f.Window->close());
    QCOMPARE(ReadAll(f.FilePath()), theirs);
}

void TestFileWatch::newFileStopsWatchingOldFile() {
    TWatchFixture f;
    f.Show();
    auto* watcher = f.Window->GetFileWatcher();
    QVERIFY(watcher->WatchedPaths().contains(f.FilePath()));
    QVERIFY(watcher->WatchedPaths().contains(f.Dir.path()));
    f.Action("mnNewFile")->trigger();
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Untitled"));
    QVERIFY(watcher->WatchedPaths().isEmpty());
    // A change to the old file means nothing to the new, untitled data.
    QVERIFY(renamePondOnDisk(f.FilePath()));
    QCOMPARE(watcher->CheckNow(), TDataFileWatcher::crNoChange);
    QCOMPARE(Core->GetTasks()->GetRootTask()->GetName(), QStringLiteral("New area"));
    QCOMPARE(Dialogs().Records.size(), 0);
}

ORV_TEST_CLASS(TestFileWatch)

#include "filewatch_test.moc"
