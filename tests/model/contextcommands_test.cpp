/*
 * Checks the undoable context edits in TContextEdits against the document's undo stack. The edits
 * covered are adding a context, typed renames that merge within one session, turning relations on
 * and off, and deleting a context with a replacement. Each test builds a TContextsFixture, which
 * adds three named contexts linked in a cycle plus three items, then resets the history so the
 * stack starts empty and the document reads as unchanged. The tests drive TContextEdits, count the
 * stack's steps, undo and redo, and compare name lists that the fixture's helpers rebuild from the
 * contexts, relations and items.
 */
#include "modelfixture.h"
#include "testmain.h"

#include "model/contextcommands.h"
#include "model/contexts.h"
#include "model/document.h"
#include "model/subcontexts.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using namespace OrvTest;

namespace {

// Contexts Home, Garden and Office after the Anywhere context, relations Home > Garden,
// Garden > Office and Office > Home, and items in Garden (two) and Office (one).
struct TContextsFixture : TModelFixture {
    // Edits is initialised from the base fixture's document before the body runs, so it works on
    // the same document whose history the body resets at its end.
    TContextsFixture() : Edits(Core->GetDocument()) {
        Blank();
        Contexts()->ApplyLanguage(); // the Anywhere context in English
        Home = Named(QStringLiteral("Home"));
        Garden = Named(QStringLiteral("Garden"));
        Office = Named(QStringLiteral("Office"));
        // The three relations form the cycle Home > Garden > Office > Home, and their insertion
        // order is the order RelationList reports and relationUndoKeepsOrder compares against.
        Relations()->AddRelation(Home, Garden);
        Relations()->AddRelation(Garden, Office);
        Relations()->AddRelation(Office, Home);
        TTask* root = Tasks()->GetRootTask();
        // Dig and Plant go to Garden and Mail to Office; ItemContexts finds the items again by
        // these names.
        for (const auto& [name, context] :
             {std::pair{"Dig", Garden}, std::pair{"Plant", Garden}, std::pair{"Mail", Office}})
            Add(root, QString::fromLatin1(name))->SetContextID(context->GetID());
        // Without this reset the setup would sit on the undo stack, and the tests that expect a
        // count of 0 or an unchanged document after undoing everything would fail.
        Core->GetDocument()->ResetHistory();
    }
    // Named appends without UpdatePosition, so the list stays Anywhere, Home, Garden, Office at
    // indexes 0 to 3, which the tests rely on (Garden at 2).
    TOrvContext* Named(const QString& Name) {
        TOrvContext* c = Contexts()->AddContext();
        c->SetName(Name);
        return c;
    }
    TContexts* Contexts() const { return Core->GetContexts(); }
    TSubContexts* Relations() const { return Core->GetSubContexts(); }
    QUndoStack* Stack() const { return Core->GetDocument()->GetUndoStack(); }
    // "Parent>Child" of every relation, in order.
    QStringList RelationList() const {
        QStringList all;
        for (int i = 0; i < Relations()->Count(); ++i)
            all << Relations()->At(i)->GetParent()->GetName() + QLatin1Char('>') +
                       Relations()->At(i)->GetChild()->GetName();
        return all;
    }
    QStringList ContextNames() const {
        QStringList names;
        for (int i = 0; i < Contexts()->Count(); ++i)
            names << Contexts()->GetContext(i)->GetName();
        return names;
    }
    // The context names of the items Dig, Plant and Mail.
    QStringList ItemContexts() const {
        QStringList names;
        for (const char* item : {"Dig", "Plant", "Mail"}) {
            TTask* task = nullptr;
            // If several items share a name, the last one found wins.
            for (TTask* t : Tasks()->GetItems())
                if (t->GetName() == QLatin1String(item))
                    task = t;
            // A context ID that no longer resolves shows as "?", so a test sees a dangling ID as a
            // distinct value.
            const TOrvContext* c = Contexts()->GetContext(task->GetContextID());
            names << (c ? c->GetName() : QStringLiteral("?"));
        }
        return names;
    }

    // Undoable edits on the fixture's document; every step they push lands on Stack().
    TContextEdits Edits;
    TOrvContext* Home = nullptr;
    TOrvContext* Garden = nullptr;
    TOrvContext* Office = nullptr;
};

} // namespace

class TestContextCommands : public QObject {
    Q_OBJECT
private slots:
    void addIsOneStep();
    void typingMerges_data();
    void typingMerges();
    void editAnnouncesContexts();
    void relationUndoKeepsOrder();
    void deleteMovesItemsAndRelations();
    void deleteReplacement_data();
    void deleteReplacement();
    void anywhereStays();
};

// Adding a context must be one undo step. Undo removes it and restores the unchanged state, and
// redo brings back the same object at index 4, after the four fixture contexts.
void TestContextCommands::addIsOneStep() {
    TContextsFixture f;
    TOrvContext* added = f.Edits.AddContext();
    QCOMPARE(f.ContextNames().last(), QStringLiteral("New context"));
    QCOMPARE(added->GetType(), ctPlace);
    QCOMPARE(f.Stack()->count(), 1);
    QVERIFY(Core->GetDocument()->IsChanged());
    const TGUID id = added->GetID();
    f.Stack()->undo();
    QCOMPARE(f.Contexts()->GetContext(id), nullptr);
    // Four is the Anywhere context plus the three fixture contexts.
    QCOMPARE(f.Contexts()->Count(), 4);
    QVERIFY(!Core->GetDocument()->IsChanged());
    f.Stack()->redo();
    QCOMPARE(f.Contexts()->GetContext(id), added); // the same context, in its place
    QCOMPARE(f.Contexts()->GetIndex(added), 4);
}

// With sameSession both edits pass session 1 and merge into one step; otherwise they pass sessions
// 2 and 3 and stay apart. The typed back row returns to the original name within the session, so
// the merged step has no net change and the stack is expected to hold 0 steps.
void TestContextCommands::typingMerges_data() {
    QTest::addColumn<bool>("sameSession");
    QTest::addColumn<bool>("typedBack");
    QTest::addColumn<int>("steps");
    QTest::newRow("one session") << true << false << 1;
    QTest::newRow("two sessions") << false << false << 2;
    QTest::newRow("typed back") << true << true << 0;
}

void TestContextCommands::typingMerges() {
    QFETCH(bool, sameSession);
    QFETCH(bool, typedBack);
    QFETCH(int, steps);
    TContextsFixture f;
    TContextValues values = TContextValues::Of(*f.Home);
    int session = 1;
    for (const char* typed : {"Home 2", "Home 22"}) {
        values.Name = QString::fromLatin1(typed);
        // The third argument is the session; consecutive name edits with the same value merge into
        // one stack step.
        QVERIFY(f.Edits.EditContext(f.Home, values, sameSession ? 1 : ++session));
    }
    if (typedBack) {
        values.Name = QStringLiteral("Home");
        QVERIFY(f.Edits.EditContext(f.Home, values, 1));
    }
    QCOMPARE(f.Stack()->count(), steps);
    while (f.Stack()->canUndo())
        f.Stack()->undo();
    QCOMPARE(f.Home->GetName(), QStringLiteral("Home"));
    // A change of the type is a step of its own, and no change is none.
    values = TContextValues::Of(*f.Home);
    // Values equal to the current ones return false and push nothing.
    QVERIFY(!f.Edits.EditContext(f.Home, values, 1));
    values.Type = ctPhone;
    // The type change and the following rename both pass session 1, yet the stack is expected to
    // hold 2 steps, so a rename does not merge into a type change. Undoing the rename restores the
    // name while the type stays ctPhone.
    QVERIFY(f.Edits.EditContext(f.Home, values, 1));
    values.Name = QStringLiteral("Phone");
    QVERIFY(f.Edits.EditContext(f.Home, values, 1));
    QCOMPARE(f.Stack()->count(), 2);
    f.Stack()->undo();
    QCOMPARE(f.Home->GetName(), QStringLiteral("Home"));
    QCOMPARE(f.Home->GetType(), ctPhone);
}

// One edit is expected to emit ContextsChanged once and TaskChanged once per item in the edited
// context (two for Garden); undoing it emits ContextsChanged again.
void TestContextCommands::editAnnouncesContexts() {
    TContextsFixture f;
    QSignalSpy contexts(Core->GetDocument(), &TDocument::ContextsChanged);
    QSignalSpy items(Core->GetDocument(), &TDocument::TaskChanged);
    TContextValues values = TContextValues::Of(*f.Garden);
    values.Parameter = QStringLiteral("50.08, 14.42");
    QVERIFY(f.Edits.EditContext(f.Garden, values, 1));
    QCOMPARE(contexts.count(), 1);
    QCOMPARE(items.count(), 2); // the two items in the garden show its name
    f.Stack()->undo();
    QCOMPARE(contexts.count(), 2);
    QCOMPARE(f.Garden->GetParameter(), QString());
}

void TestContextCommands::relationUndoKeepsOrder() {
    TContextsFixture f;
    const QStringList before = f.RelationList();
    // SetRelation returns false when the relation already has the requested state, and pushes
    // nothing.
    QVERIFY(!f.Edits.SetRelation(f.Home, f.Garden, true)); // so already
    QVERIFY(f.Edits.SetRelation(f.Home, f.Garden, false));
    QVERIFY(f.Edits.SetRelation(f.Office, f.Garden, true));
    // The removed pair leaves the remaining two in order and the new Office>Garden is appended.
    // After the two undos Home>Garden must be back at the front, not at the end, and the document
    // unchanged.
    QCOMPARE(f.RelationList(),
             QStringList({QStringLiteral("Garden>Office"), QStringLiteral("Office>Home"),
                          QStringLiteral("Office>Garden")}));
    f.Stack()->undo();
    f.Stack()->undo();
    QCOMPARE(f.RelationList(), before);
    QVERIFY(!Core->GetDocument()->IsChanged());
}

// Deleting Garden with Home as replacement moves Dig and Plant to Home. It drops Home>Garden and
// Garden>Office, leaving Office>Home, all in one step. The loop repeats undo and redo twice so a
// second round must restore Garden at index 2 with its items and relations just as the first did.
void TestContextCommands::deleteMovesItemsAndRelations() {
    TContextsFixture f;
    const QStringList relations = f.RelationList();
    QVERIFY(f.Edits.DeleteContext(f.Garden, f.Home));
    QCOMPARE(f.ContextNames(), QStringList({QStringLiteral("Anywhere"), QStringLiteral("Home"),
                                            QStringLiteral("Office")}));
    QCOMPARE(f.ItemContexts(), QStringList({QStringLiteral("Home"), QStringLiteral("Home"),
                                            QStringLiteral("Office")}));
    QCOMPARE(f.RelationList(), QStringList({QStringLiteral("Office>Home")}));
    QCOMPARE(f.Stack()->count(), 1);
    for (int round = 0; round < 2; ++round) {
        f.Stack()->undo();
        QCOMPARE(f.Contexts()->GetIndex(f.Garden), 2);
        QCOMPARE(f.ItemContexts(), QStringList({QStringLiteral("Garden"), QStringLiteral("Garden"),
                                                QStringLiteral("Office")}));
        QCOMPARE(f.RelationList(), relations);
        f.Stack()->redo();
        QCOMPARE(f.Contexts()->GetIndex(f.Garden), -1);
        QCOMPARE(f.RelationList(), QStringList({QStringLiteral("Office>Home")}));
    }
}

void TestContextCommands::deleteReplacement_data() {
    QTest::addColumn<int>("replacement"); // 0 none, 1 the deleted context, 2 of another list
    QTest::newRow("none") << 0;
    QTest::newRow("itself") << 1;
    QTest::newRow("foreign") << 2;
}

// A null replacement, the deleted context itself, or a context owned by another list all leave the
// two Garden items on the Anywhere context, and DeleteContext still reports success.
void TestContextCommands::deleteReplacement() {
    QFETCH(int, replacement);
    TContextsFixture f;
    // The foreign context belongs to this separate list and is never part of the fixture's
    // document.
    TContexts other;
    TOrvContext* foreign = other.AddContext();
    TOrvContext* chosen = replacement == 0 ? nullptr : (replacement == 1 ? f.Garden : foreign);
    QVERIFY(f.Edits.DeleteContext(f.Garden, chosen));
    // Nothing is left with a context that does not exist: the Anywhere context takes over.
    QCOMPARE(f.ItemContexts(), QStringList({QStringLiteral("Anywhere"), QStringLiteral("Anywhere"),
                                            QStringLiteral("Office")}));
}

// Deleting or renaming the Anywhere context through the edits returns false and pushes nothing,
// and the list refuses to hand it out through TakeContext.
void TestContextCommands::anywhereStays() {
    TContextsFixture f;
    TOrvContext* anywhere = f.Contexts()->GetAnywhereContext();
    QVERIFY(!f.Edits.DeleteContext(anywhere, f.Home));
    TContextValues values = TContextValues::Of(*anywhere);
    values.Name = QStringLiteral("Somewhere");
    QVERIFY(!f.Edits.EditContext(anywhere, values, 1));
    QCOMPARE(f.Stack()->count(), 0);
    QCOMPARE(f.Contexts()->TakeContext(anywhere), nullptr);
}

ORV_TEST_CLASS(TestContextCommands)
#include "contextcommands_test.moc"
