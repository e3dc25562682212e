/*
 * Checks that the details editor's edit step merges consecutive edits only when they change the
 * same field of the same item in the same session. Each test builds a fresh document with two
 * items under a blank root. Edits are pushed onto the document's undo stack, and QUndoStack
 * applies each one at once through redo. The checks count the steps, undo them, and compare the
 * restored fields, including outline state that undo must leave as it is.
 */
#include "modelfixture.h"
#include "testmain.h"

#include "model/document.h"
#include "model/undocommands.h"

#include <QTest>
#include <QUndoStack>

using namespace OrvTest;

// The details editor's step: one item's fields, merged while one field is typed.
class TestEditTaskCommand : public QObject {
    Q_OBJECT
private slots:
    void init() {
        Fixture = std::make_unique<TModelFixture>();
        Root = Fixture->Blank();
        Item = Fixture->Add(Root, QStringLiteral("Item"));
        Other = Fixture->Add(Root, QStringLiteral("Other"));
        // Clears the steps left by adding the two items, so that the step counts below only see
        // the edits pushed by the test.
        Stack()->clear();
    }
    void cleanup() { Fixture.reset(); }

    void mergesOnlySameFieldSameItemSameSession_data();
    void mergesOnlySameFieldSameItemSameSession();
    void undoRestoresFieldsButKeepsOutlineState();

private:
    QUndoStack* Stack() const { return Core->GetDocument()->GetUndoStack(); }
    // Wraps the edit in a command for one task with a session number. The task pointer is captured
    // by value, so the edit runs against the same task on every redo.
    void Push(TTask* Task, int Session, const std::function<void(TTask*)>& Edit) {
        Stack()->push(new TEditTaskCommand(Core->GetDocument(), QStringLiteral("Edit item"), Task,
                                           Session, [Task, Edit] { Edit(Task); }));
    }

    std::unique_ptr<TModelFixture> Fixture;
    TTask* Root = nullptr;
    TTask* Item = nullptr;
    TTask* Other = nullptr;
};

void TestEditTaskCommand::mergesOnlySameFieldSameItemSameSession_data() {
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("steps");
    QTest::newRow("more of the name") << "name" << 1;
    QTest::newRow("importance") << "importance" << 2;
    QTest::newRow("name of another item") << "other" << 2;
    QTest::newRow("name in a new session") << "session" << 2;
    QTest::newRow("type (never merged)") << "type" << 2;
}

// The first edit changes Item's name in session 1. Only a second name edit on Item in session 1
// merges into it and leaves one step. A different field, item or session gives two steps, and so
// does a type change.
void TestEditTaskCommand::mergesOnlySameFieldSameItemSameSession() {
    QFETCH(QString, second);
    QFETCH(int, steps);
    Push(Item, 1, [](TTask* T) { T->SetName(QStringLiteral("It")); });
    if (second == QLatin1String("name"))
        Push(Item, 1, [](TTask* T) { T->SetName(QStringLiteral("Item two")); });
    else if (second == QLatin1String("importance"))
        Push(Item, 1, [](TTask* T) { T->SetImportance(5); });
    else if (second == QLatin1String("other"))
        Push(Other, 1, [](TTask* T) { T->SetName(QStringLiteral("O")); });
    else if (second == QLatin1String("session"))
        Push(Item, 2, [](TTask* T) { T->SetName(QStringLiteral("Item two")); });
    else
        Push(Item, 1, [](TTask* T) { T->SetTaskType(ttIdea); });
    QCOMPARE(Stack()->count(), steps);
    // Undoing every step brings back the first state.
    while (Stack()->canUndo())
        Stack()->undo();
    QCOMPARE(Item->GetName(), QStringLiteral("Item"));
    QCOMPARE(Other->GetName(), QStringLiteral("Other"));
    // 100 is the importance that the fixture gives a new item.
    QCOMPARE(Item->GetImportance(), 100);
}

void TestEditTaskCommand::undoRestoresFieldsButKeepsOutlineState() {
    Push(Item, 1, [](TTask* T) {
        T->SetNote(QStringLiteral("note"));
        T->SetLastModified(TDateTime(1.5));
    });
    // GetChangedFields reports only tfNote even though the edit also set the last-modified time.
    const auto* step = static_cast<const TEditTaskCommand*>(Stack()->command(0));
    QCOMPARE(step->GetChangedFields(), unsigned(tfNote));
    // Changes outline state after the edit to check that undo does not roll it back.
    Item->SetExpanded(true); // opened in the outline after the edit
    Stack()->undo();
    QCOMPARE(Item->GetNote(), QString());
    QVERIFY(Item->GetExpanded());
    // Redo must put back both the note and the last-modified time.
    Stack()->redo();
    QCOMPARE(Item->GetNote(), QStringLiteral("note"));
    QCOMPARE(Item->GetLastModified(), TDateTime(1.5));
}

ORV_TEST_CLASS(TestEditTaskCommand)

#include "edittaskcommand_test.moc"
