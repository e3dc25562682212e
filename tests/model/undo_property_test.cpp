#include "modelfixture.h"
#include "testmain.h"

#include "model/document.h"
#include "platform/scripteddialogservice.h"
#include "storage/datafile.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <random>

using namespace OrvTest;

// Thousands of random edits, undos and redos through the item actions on a generated outline.
// After every step the data must be exactly what the edits still done give, and must survive
// saving and loading unchanged.

namespace {

// Points Core at another core for the scope's life.
class TCoreScope {
public:
    explicit TCoreScope(TCore* Other) : Previous(Core) { Core = Other; }
    ~TCoreScope() { Core = Previous; }
    TCoreScope(const TCoreScope&) = delete;
    TCoreScope& operator=(const TCoreScope&) = delete;

private:
    TCore* Previous;
};

// The whole data file as saving would write it; empty when writing failed.
QByteArray savedText() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return Core->GetDataFile()->WriteTo(&buffer) ? buffer.data() : QByteArray();
}

// Where two saved texts differ first: the item record, its name on both sides and the text
// around the first difference, short enough for a failure message.
QString firstDifference(const QByteArray& Actual, const QByteArray& Expected) {
    const QStringList a = QString::fromUtf8(Actual).split(QStringLiteral("<task>"));
    const QStringList b = QString::fromUtf8(Expected).split(QStringLiteral("<task>"));
    const auto name = [](const QString& Record) {
        const qsizetype from = Record.indexOf(QStringLiteral("<name>"));
        const qsizetype to = Record.indexOf(QStringLiteral("</name>"));
        return from < 0 || to < from ? QString() : Record.mid(from + 6, to - from - 6);
    };
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = a.value(i);
        const QString y = b.value(i);
        qsizetype at = 0;
        while (at < x.size() && at < y.size() && x.at(at) == y.at(at))
            ++at;
        if (at == x.size() && at == y.size())
            continue;
        const qsizetype from = std::max<qsizetype>(0, at - 40);
        return QStringLiteral("item record %1 of %2 (expected %3): \"%4\" ...%5... where \"%6\" "
                              "...%7... was expected")
            .arg(i)
            .arg(a.size() - 1)
            .arg(b.size() - 1)
            .arg(name(x), x.mid(from, 100), name(y), y.mid(from, 100));
    }
    return QStringLiteral("no difference");
}

enum class TEditKind {
    DoneBox,
    MarkDone,
    MarkNotDone,
    MoveUp,
    MoveDown,
    Drop,
    QuickAdd,
    Delete,
    Clean
};

// One edit the user made, naming the items by their identities, so that it can be made again
// on another copy of the data.
struct TEdit {
    TEditKind Kind = TEditKind::DoneBox;
    TGUID Task;
    TGUID Target;
    TDropPlace Place = TDropPlace::OnNode;
    bool SubItems = false; // the answer to "mark the sub-items done too?"
    QStringList Lines;
    std::vector<TGUID> Made; // the identities the items filed by quick add got
};

// The edit in words, with the names the items have in the current core.
QString describe(const TEdit& Edit) {
    const TTasks* tasks = Core->GetTasks();
    const auto name = [tasks](const TGUID& ID) {
        const TTask* t = tasks->GetTask(ID);
        return t ? QLatin1Char('"') + t->GetName() + QLatin1Char('"') : QStringLiteral("none");
    };
    const QString subItems = Edit.SubItems ? QStringLiteral(" (sub-items: yes)") : QString();
    switch (Edit.Kind) {
    case TEditKind::DoneBox:
        return QStringLiteral("done box of ") + name(Edit.Task) + subItems;
    case TEditKind::MarkDone:
        return QStringLiteral("mark done ") + name(Edit.Task) + subItems;
    case TEditKind::MarkNotDone:
        return QStringLiteral("mark not done ") + name(Edit.Task);
    case TEditKind::MoveUp:
        return QStringLiteral("move up ") + name(Edit.Task);
    case TEditKind::MoveDown:
        return QStringLiteral("move down ") + name(Edit.Task);
    case TEditKind::Drop: {
        const QString place = Edit.Place == TDropPlace::OnNode      ? QStringLiteral(" on ")
                              : Edit.Place == TDropPlace::AboveNode ? QStringLiteral(" above ")
                                                                    : QStringLiteral(" below ");
        return QStringLiteral("drop ") + name(Edit.Task) + place + name(Edit.Target);
    }
    case TEditKind::QuickAdd:
        return QStringLiteral("quick add \"") + Edit.Lines.join(QLatin1Char('|')) +
               QLatin1Char('"');
    case TEditKind::Delete:
        return QStringLiteral("delete ") + name(Edit.Task);
    case TEditKind::Clean:
        return QStringLiteral("clean");
    }
    return QString();
}

// Makes the edit through the current core's item actions. The first time the items filed by
// quick add keep their new identities (recorded in the edit); made again, they take the
// recorded ones, so that the copies compare equal and later edits find them. True when the
// edit should have pushed a step.
bool makeEdit(TEdit& Edit, bool Again) {
    TTasks* tasks = Core->GetTasks();
    TItemActions* actions = Core->GetItemActions();
    actions->SetConfirmSubItems([answer = Edit.SubItems](int) { return answer; });
    TTask* task = tasks->GetTask(Edit.Task);
    switch (Edit.Kind) {
    case TEditKind::DoneBox:
        actions->ClickDoneBox(task);
        return task && task->GetTaskType() != ttArea; // areas have no box
    case TEditKind::MarkDone:
        actions->MarkDone(task);
        return task != nullptr;
    case TEditKind::MarkNotDone:
        actions->MarkNotDone(task);
        return task != nullptr;
    case TEditKind::MoveUp:
        return actions->MoveUp(task);
    case TEditKind::MoveDown:
        return actions->MoveDown(task);
    case TEditKind::Drop:
        return actions->Drop(task, tasks->GetTask(Edit.Target), Edit.Place);
    case TEditKind::Delete:
        // The question is answered yes; the root and the Inbox are never deleted.
        if (!actions->CanDelete(task))
            return actions->Delete(task);
        Dialogs().AnswerYes();
        return actions->Delete(task);
    case TEditKind::Clean:
        // Nothing done, nothing asked.
        if (actions->CleanRoots().empty())
            return actions->Clean();
        Dialogs().AnswerYes();
        return actions->Clean();
    case TEditKind::QuickAdd: {
        const std::vector<TTask*> made = actions->FileQuickAdd(Edit.Lines);
        if (!Again) {
            Edit.Made.clear();
            for (const TTask* t : made)
                Edit.Made.push_back(t->GetID());
        } else {
            for (size_t i = 0; i < made.size() && i < Edit.Made.size(); ++i)
                made[i]->SetID(Edit.Made[i]);
        }
        return true;
    }
    }
    return false;
}

// A second core for loading saved texts and for making edits again on a copy of the data,
// so that the core under test keeps its undo history. Core points at it only while it works.
class TSideCore {
public:
    explicit TSideCore(const QString& Folder)
        : FilePath(Folder + QStringLiteral("/side.orv")), Owned(std::make_unique<TCore>()) {
        TCoreScope scope(Owned.get());
        Owned->InitializeModules(Folder + QStringLiteral("/side.ini"));
        Owned->GetLngEngine()->SetActiveLanguage(lnEnglish);
        Owned->GetConfig()->UseQuickAdd = true;
        Owned->ApplySettings();
        Owned->GetDataFile()->SetFullPath(FilePath);
    }
    ~TSideCore() {
        TCoreScope scope(Owned.get());
        Owned.reset();
    }
    TSideCore(const TSideCore&) = delete;
    TSideCore& operator=(const TSideCore&) = delete;

    TCore* Get() const { return Owned.get(); }
    // Loads the text as the side core's data file (no backup); false when that failed.
    bool Load(const QByteArray& Text) {
        TCoreScope scope(Owned.get());
        QFile file(FilePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(Text) != Text.size())
            return false;
        file.close();
        return Owned->GetDataFile()->Load(false).Ok;
    }
    QByteArray Text() const {
        TCoreScope scope(Owned.get());
        return savedText();
    }

private:
    QString FilePath;
    std::unique_ptr<TCore> Owned;
};

// A run of random steps on the core under test, with the data each index of the undo stack
// stands for. The checks return the failure in words, or nothing.
class TUndoRun {
public:
    TUndoRun(uint Seed, TModelFixture& AFixture)
        : Rng(Seed), Fixture(AFixture), Side(AFixture.Dir.path()),
          Stack(Core->GetDocument()->GetUndoStack()) {
        QObject::connect(Core->GetDocument(), &TDocument::TaskMoved, &Listener,
                         [this](TTask*) { ++Moves; });
    }

    // A root, the Inbox and areas, goals, projects, tasks and ideas a few levels deep, some
    // waiting for the item before them, some routines, some done; marked saved.
    void BuildOutline();
    // An undo, a redo or a new edit, then the checks after every step.
    QString Step();
    // The data (Text, as saved), its place in the history and the changed flag agree with
    // the records, and the saved data loads back unchanged.
    QString CheckState(const QByteArray& Text);
    // The edits still done, made again from the start on a fresh copy of the first outline,
    // give the current data.
    QString CheckReplay();
    // Loads the current data into the core under test: the history starts again from it.
    QString ReloadInPlace();

private:
    int Random(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Rng); }
    bool Chance(int Percent) { return Random(0, 99) < Percent; }
    // A random item that fits; none when none does.
    TTask* AnyItem(const std::function<bool(const TTask&)>& Fits = {});
    TEdit NewEdit();
    QStringList NewQuickAddLines();
    QString NewName(const QString& Stem);

    std::mt19937 Rng;
    TModelFixture& Fixture;
    TSideCore Side;
    QUndoStack* Stack;
    QByteArray Initial;            // the data the recorded edits start from
    std::vector<TEdit> Edits;      // the edit of each step on the stack
    std::vector<QByteArray> Texts; // the data at each index of the stack
    int CleanAt = 0;               // the saved index; -1 once it can no longer be reached
    int Phase = 0;                 // mostly edits (0), mostly undos (1) or mostly redos (2)
    QObject Listener;              // holds the connection that counts the announced moves
    int Moves = 0;
    int Names = 0;
};

QString TUndoRun::NewName(const QString& Stem) {
    // Some names need escaping in the file, some are not plain ASCII.
    static const char* const suffixes[] = {"", "", "", " <b>", " & co", " \"ďábel\""};
    return Stem + QLatin1Char(' ') + QString::number(++Names) +
           QString::fromUtf8(suffixes[Random(0, int(std::size(suffixes)) - 1)]);
}

void TUndoRun::BuildOutline() {
    TTask* root = Fixture.Blank();
    root->SetName(QStringLiteral("Home"));
    TTasks* tasks = Fixture.Tasks();
    // An idea waits in the Inbox from the start. (Filing quick-add lines into a closed Inbox
    // opens it, and undoing them closes it again: undoQuickAddClosesTheInboxAgain.)
    Fixture.Add(tasks->GetInbox(), NewName(QStringLiteral("Item")))->SetTaskType(ttIdea);
    const int total = Random(60, 150);
    std::vector<TTask*> parents{root, root, root, tasks->GetInbox()};
    while (tasks->Count() < total) {
        TTask* parent = parents[size_t(Random(0, int(parents.size()) - 1))];
        TTask* t = Fixture.Add(parent, NewName(QStringLiteral("Item")));
        const int depth = t->GetDepth();
        if (parent->IsInbox())
            t->SetTaskType(ttIdea);
        else if (depth == 1)
            t->SetTaskType(Chance(70) ? ttArea : ttProject);
        else
            t->SetTaskType(TTaskType(Random(ttGoal, ttIdea)));
        t->SetImportance(Random(0, 100));
        t->SetDependOnPrevious(Chance(20));
        t->SetExpanded(Chance(50));
        if (t->GetTaskType() != ttArea) {
            if (Chance(12)) {
                t->SetAccomplishType(atRoutinely);
                t->SetRepeatType(TPeriodType(Random(gtDay, gtMonth)));
                t->SetRepeatValue(Random(1, 3));
            } else if (Chance(15)) {
                t->SetStatusType(stFinished);
            }
        }
        if (depth < 5 && !parent->IsInbox())
            parents.push_back(t);
    }
    Core->GetDocument()->MarkSaved();
    Initial = savedText();
    Texts = {Initial};
}

TTask* TUndoRun::AnyItem(const std::function<bool(const TTask&)>& Fits) {
    std::vector<TTask*> fitting;
    for (TTask* t : Core->GetTasks()->GetItems())
        if (!Fits || Fits(*t))
            fitting.push_back(t);
    return fitting.empty() ? nullptr : fitting[size_t(Random(0, int(fitting.size()) - 1))];
}

QStringList TUndoRun::NewQuickAddLines() {
    QStringList lines;
    const int count = Random(1, 4);
    for (int i = 0; i < count; ++i) {
        const QString indent(Chance(40) ? Random(1, 2) : 0, QLatin1Char(' '));
        lines << indent + NewName(QStringLiteral("Note"));
    }
    return lines;
}

TEdit TUndoRun::NewEdit() {
    TEdit edit;
    const int kind = Random(0, 99);
    TTask* task = AnyItem();
    if (kind < 20) {
        edit.Kind = TEditKind::DoneBox;
    } else if (kind < 30) {
        // The open lists show open items, no areas.
        edit.Kind = TEditKind::MarkDone;
        task = AnyItem([](const TTask& t) { return !t.GetChecked() && t.GetTaskType() != ttArea; });
    } else if (kind < 40) {
        // The Done list shows done items.
        edit.Kind = TEditKind::MarkNotDone;
        task = AnyItem([](const TTask& t) { return t.GetChecked(); });
    } else if (kind < 52) {
        edit.Kind = TEditKind::MoveUp;
    } else if (kind < 64) {
        edit.Kind = TEditKind::MoveDown;
    } else if (kind < 92) {
        edit.Kind = TEditKind::Drop;
        edit.Target = AnyItem()->GetID();
        edit.Place = TDropPlace(Random(0, 2));
    } else if (kind < 95) {
        edit.Kind = TEditKind::Delete;
    } else if (kind < 96) {
        edit.Kind = TEditKind::Clean;
    } else {
        edit.Kind = TEditKind::QuickAdd;
        edit.Lines = NewQuickAddLines();
    }
    if (!task) { // nothing in that list: the outline's done box instead
        edit.Kind = TEditKind::DoneBox;
        task = AnyItem();
    }
    edit.Task = task->GetID();
    edit.SubItems = Chance(50);
    return edit;
}

QString TUndoRun::Step() {
    // Now and then a run of undos or redos reaches deep into the history.
    if (Chance(4))
        Phase = Chance(70) ? 0 : Random(1, 2);
    const int undoPercent = Phase == 1 ? 60 : (Phase == 2 ? 10 : 12);
    const int redoPercent = Phase == 2 ? 60 : 10;
    const int index = Stack->index();
    const int count = Stack->count();
    const int choice = Random(0, 99);
    QString what;
    bool pushed = false;
    int expectedIndex = index;
    // A step that moves an item announces that one move; the others announce none.
    const auto moves = [](const TEdit& Edit) {
        return Edit.Kind == TEditKind::MoveUp || Edit.Kind == TEditKind::MoveDown ||
               Edit.Kind == TEditKind::Drop;
    };
    int expectedMoves = 0;
    Moves = 0;
    if (choice < undoPercent && Stack->canUndo()) {
        what = QStringLiteral("undo (") + describe(Edits[size_t(index) - 1]) + QLatin1Char(')');
        Stack->undo();
        expectedIndex = index - 1;
        expectedMoves = moves(Edits[size_t(index) - 1]) ? 1 : 0;
    } else if (choice >= 100 - redoPercent && Stack->canRedo()) {
        what = QStringLiteral("redo (") + describe(Edits[size_t(index)]) + QLatin1Char(')');
        Stack->redo();
        expectedIndex = index + 1;
        expectedMoves = moves(Edits[size_t(index)]) ? 1 : 0;
    } else {
        TEdit edit = NewEdit();
        what = describe(edit);
        pushed = makeEdit(edit, false);
        expectedMoves = pushed && moves(edit) ? 1 : 0;
        if (pushed) {
            expectedIndex = index + 1;
            if (Stack->count() != expectedIndex)
                return what + QStringLiteral(": the stack holds %1 steps, not %2")
                                  .arg(Stack->count())
                                  .arg(expectedIndex);
            Edits.resize(size_t(index));
            Edits.push_back(edit);
        } else if (Stack->count() != count) {
            return what + QStringLiteral(": an edit that does nothing pushed a step");
        }
    }
    if (Stack->index() != expectedIndex)
        return what + QStringLiteral(": the stack is at %1, not at %2")
                          .arg(Stack->index())
                          .arg(expectedIndex);
    if (Moves != expectedMoves)
        return what + QStringLiteral(": %1 moves announced, not %2").arg(Moves).arg(expectedMoves);
    const QByteArray text = savedText();
    if (pushed) {
        // A new step drops the undone ones above it, and with them perhaps the saved state.
        Texts.resize(size_t(index) + 1);
        Texts.push_back(text);
        if (CleanAt > index)
            CleanAt = -1;
    }
    const QString failure = CheckState(text);
    return failure.isEmpty() ? QString() : what + QStringLiteral(": ") + failure;
}

QString TUndoRun::CheckState(const QByteArray& Text) {
    if (Text.isEmpty())
        return QStringLiteral("the data could not be written");
    const int index = Stack->index();
    if (Stack->count() != int(Edits.size()) || Texts.size() != Edits.size() + 1)
        return QStringLiteral("the stack holds %1 steps, %2 were recorded")
            .arg(Stack->count())
            .arg(Edits.size());
    if (Text != Texts[size_t(index)])
        return QStringLiteral("the data differ from the state at stack index %1: ").arg(index) +
               firstDifference(Text, Texts[size_t(index)]);
    if (!Side.Load(Text))
        return QStringLiteral("the saved data could not be loaded");
    const QByteArray loaded = Side.Text();
    if (loaded != Text)
        return QStringLiteral("loading the saved data changed it: ") +
               firstDifference(loaded, Text);
    const bool saved = index == CleanAt;
    if (Core->GetDataFile()->GetChanged() == saved || Stack->isClean() != saved)
        return QStringLiteral("changed flag %1, clean stack %2 at index %3, saved at %4")
            .arg(Core->GetDataFile()->GetChanged())
            .arg(Stack->isClean())
            .arg(index)
            .arg(CleanAt);
    return QString();
}

QString TUndoRun::CheckReplay() {
    const QByteArray text = savedText();
    if (!Side.Load(Initial))
        return QStringLiteral("the first outline could not be loaded");
    TCoreScope scope(Side.Get());
    const QUndoStack* stack = Core->GetDocument()->GetUndoStack();
    for (int i = 0; i < Stack->index(); ++i) {
        TEdit edit = Edits[size_t(i)];
        if (!makeEdit(edit, true) || stack->count() != i + 1)
            return QStringLiteral("making edit %1 again (%2) pushed no step")
                .arg(i)
                .arg(describe(edit));
    }
    const QByteArray replayed = savedText();
    if (replayed != text)
        return QStringLiteral("the %1 edits still done, made again on the first outline, give "
                              "other data: ")
                   .arg(Stack->index()) +
               firstDifference(text, replayed);
    return QString();
}

QString TUndoRun::ReloadInPlace() {
    const QByteArray text = savedText();
    const QString path = Fixture.Dir.filePath(QStringLiteral("main.orv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QStringLiteral("cannot write ") + path;
    file.close();
    Core->GetDataFile()->SetFullPath(path);
    if (!Core->GetDataFile()->Load(false))
        return QStringLiteral("the data could not be loaded in place");
    if (Stack->count() != 0 || Core->GetDataFile()->GetChanged())
        return QStringLiteral("after a load %1 steps are left, changed flag %2")
            .arg(Stack->count())
            .arg(Core->GetDataFile()->GetChanged());
    const QByteArray loaded = savedText();
    if (loaded != text)
        return QStringLiteral("loading in place changed the data: ") +
               firstDifference(loaded, text);
    Initial = text;
    Edits.clear();
    Texts = {text};
    CleanAt = 0;
    return QString();
}

} // namespace

class TestUndoProperty : public QObject {
    Q_OBJECT
private slots:
    void randomEditsUndosAndRedos_data();
    void randomEditsUndosAndRedos();
    void undoQuickAddClosesTheInboxAgain();
};

void TestUndoProperty::randomEditsUndosAndRedos_data() {
    QTest::addColumn<uint>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 20260315") << 20260315u;
    QTest::newRow("seed 987654321") << 987654321u;
}

void TestUndoProperty::randomEditsUndosAndRedos() {
    QFETCH(uint, seed);
    constexpr int steps = 1000;
    TModelFixture f(true);
    TUndoRun run(seed, f);
    run.BuildOutline();
    QString failure = run.CheckState(savedText());
    QVERIFY2(failure.isEmpty(),
             qPrintable(QStringLiteral("seed %1, first outline: %2").arg(seed).arg(failure)));
    for (int step = 1; step <= steps && failure.isEmpty(); ++step) {
        failure = run.Step();
        // The full replay now and then and at the end; once, midway, a load in place.
        if (failure.isEmpty() && (step % 200 == 0 || step == steps))
            failure = run.CheckReplay();
        if (failure.isEmpty() && step == steps / 2)
            failure = run.ReloadInPlace();
        QVERIFY2(
            failure.isEmpty(),
            qPrintable(QStringLiteral("seed %1, step %2: %3").arg(seed).arg(step).arg(failure)));
    }
}

void TestUndoProperty::undoQuickAddClosesTheInboxAgain() {
    TModelFixture f(true);
    f.Blank();
    TTask* inbox = f.Tasks()->GetInbox();
    QVERIFY(inbox && !inbox->GetExpanded());
    const QByteArray before = savedText();
    QCOMPARE(Core->GetItemActions()->FileQuickAdd({QStringLiteral("Call Bob")}).size(), size_t(1));
    // The new sub-item opens the Inbox; undo closes it again, redo opens it.
    QVERIFY(inbox->GetExpanded());
    QVERIFY(f.Outline()->NodeOf(inbox)->GetExpanded());
    const QByteArray after = savedText();
    QUndoStack* stack = Core->GetDocument()->GetUndoStack();
    stack->undo();
    QVERIFY(!inbox->GetExpanded());
    QCOMPARE(savedText(), before);
    stack->redo();
    QVERIFY(inbox->GetExpanded());
    QCOMPARE(savedText(), after);
}

ORV_TEST_CLASS(TestUndoProperty)
#include "undo_property_test.moc"
