/*
 * Tests of the task list as a whole and of the outline model that mirrors it. They cover the blank
 * file with and without quick add, where AdjustInbox puts the Inbox, lookup by ID text, child
 * counts, deleting subtrees and cleaning done items, expand state after a rebuild, and how
 * RefreshNodes and AdjustInbox report failures. Each slot builds a TModelFixture, adds items
 * through it and compares the item tree with the node tree, often flattened by outlineNames.
 * Failures are forced by connecting a throwing slot to the model's dataChanged signal. The tests
 * then check that the model returns a TResult instead of showing a dialog, and that
 * Core->ReportResult or the document's ErrorReported signal turns it into a message.
 */
#include "modelfixture.h"
#include "testenv.h"
#include "testmain.h"

#include "model/document.h"
#include "platform/appstatus.h"
#include "platform/errors.h"
#include "platform/scripteddialogservice.h"

#include <QSignalSpy>
#include <QTest>

using namespace OrvTest;

namespace {

// The items of a node's subtree in outline order.
QStringList outlineNames(TOutlineModel* Model) {
    // The walk is depth-first over an explicit stack rather than by recursion, so deep chains do
    // not deepen the call stack. Each name carries one dash per level: a grandchild of a top-level
    // node reads "--Name".
    QStringList names;
    std::vector<std::pair<TOutlineNode*, int>> pending;
    // Top-level nodes are pushed last to first, so the first one is popped and listed first.
    // Children are pushed the same way further down.
    for (int i = Model->TopLevelCount() - 1; i >= 0; --i)
        pending.push_back({Model->TopLevelNode(i), 0});
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        names << QString(depth, QLatin1Char('-')) + node->GetTask()->GetName();
        for (int i = node->ChildCount() - 1; i >= 0; --i)
            pending.push_back({node->Child(i), depth + 1});
    }
    return names;
}

} // namespace

class TestTasks : public QObject {
    Q_OBJECT
private slots:
    void blankFileWithoutQuickAdd();
    void blankFileWithQuickAdd();
    void quickAddOffDeletesEmptyInbox();
    void quickAddOffKeepsInboxWithItems();
    void inboxAtTopLevelMovesUnderRoot();
    void subItemPlacesTopLevelInboxAtOnce();
    void inboxAsLaterChildMovesFirst();
    void inboxUnderOtherItemMovesToRoot();
    void getTaskByText_data();
    void getTaskByText();
    void duplicateIdsFindFirstInListOrder();
    void outlineIndexesItsNodes();
    void rootIsFirstOutlineNode();
    void childsCount();
    void counts();
    void deleteSubtree();
    void deleteKeepsIndexesClean();
    void deleteDeepChain();
    void cleanDoneTasks();
    void cleanOverlappingDoneItems();
    void expandAfterLoad();
    void refreshNodesSuspendsAndPublishes();
    void refreshNodesStopsAtFirstFailure();
    void adjustInboxReportsFailure();
    void inboxFailureWithoutCallerIsReported();
    void clearEmptiesListAndViews();
};

// With quick add off, a blank file holds only the root area: one item, one node and no Inbox.
void TestTasks::blankFileWithoutQuickAdd() {
    TModelFixture f(false);
    TTask* root = f.Blank();
    QCOMPARE(f.Tasks()->Count(), 1);
    QCOMPARE(root->GetName(), QStringLiteral("New area"));
    QCOMPARE(f.Tasks()->GetRootTask(), root);
    QVERIFY(f.Tasks()->GetInbox() == nullptr);
    QVERIFY(!Core->GetConfig()->UseQuickAdd);
    QCOMPARE(f.Model()->NodeCount(), 1);
}

// With quick add on, a blank file also holds the Inbox. It has the fixed Inbox ID, is an area and
// is the first child of the root, both as an item and as a node.
void TestTasks::blankFileWithQuickAdd() {
    TModelFixture f(true);
    TTask* root = f.Blank();
    QCOMPARE(f.Tasks()->Count(), 2);
    TTask* inbox = f.Tasks()->GetInbox();
    QVERIFY(inbox);
    QCOMPARE(GUIDToString(inbox->GetID()), InboxIDStr);
    QCOMPARE(inbox->GetName(), QStringLiteral("Inbox"));
    QCOMPARE(inbox->GetTaskType(), ttArea);
    QCOMPARE(inbox->GetParent(), root);
    QCOMPARE(inbox->GetParentID(), root->GetID());
    QCOMPARE(Core->GetOutline()->NodeOf(inbox)->GetParent(), Core->GetOutline()->NodeOf(root));
    QCOMPARE(Core->GetOutline()->NodeOf(inbox)->GetRow(), 0);
    QCOMPARE(f.Tasks()->GetRootTask(), root);
    // The Inbox node uses the Inbox icon index, not the area icon.
    QCOMPARE(
        Core->GetOutline()->NodeText(inbox),
        QStringLiteral("<img src=\"idx:10\" align=\"middle\"> <font color=\"clBlack\">Inbox</font>"
                       "          "));
    // Areas show no check box.
    QCOMPARE(Core->GetOutline()->NodeOf(inbox)->GetCheck(), TNodeCheck::None);
    QCOMPARE(Core->GetOutline()->NodeOf(root)->GetCheck(), TNodeCheck::None);
    QVERIFY(Core->GetConfig()->UseQuickAdd);
}

// When quick add is turned off, AdjustInbox deletes an Inbox that has no sub-items, along with its
// node, and shows no dialog.
void TestTasks::quickAddOffDeletesEmptyInbox() {
    TModelFixture f(true);
    TTask* root = f.Blank();
    Core->GetConfig()->UseQuickAdd = false;
    Core->ApplySettings();
    EXPECT_OK(f.Tasks()->AdjustInbox());
    QVERIFY(f.Tasks()->GetInbox() == nullptr);
    QCOMPARE(f.Tasks()->Count(), 1);
    QCOMPARE(f.Model()->NodeCount(), 1);
    QCOMPARE(root->ChildsCount(false), 0);
    QVERIFY(!Core->GetConfig()->UseQuickAdd);
    QVERIFY(Dialogs().Records.isEmpty());
}

// An Inbox that holds an item is kept; AdjustInbox switches quick add back on instead. The three
// items are the root, the Inbox and its sub-item.
void TestTasks::quickAddOffKeepsInboxWithItems() {
    TModelFixture f(true);
    f.Blank();
    TTask* inbox = f.Tasks()->GetInbox();
    f.Add(inbox, QStringLiteral("Call Bob"));
    Core->GetConfig()->UseQuickAdd = false;
    Core->ApplySettings();
    EXPECT_OK(f.Tasks()->AdjustInbox());
    QCOMPARE(f.Tasks()->GetInbox(), inbox);
    QVERIFY(Core->GetConfig()->UseQuickAdd);
    QCOMPARE(f.Tasks()->Count(), 3);
    // Switching it on again finds it in place.
    EXPECT_OK(f.Tasks()->AdjustInbox());
    QCOMPARE(f.Tasks()->Count(), 3);
    QCOMPARE(f.Tasks()->GetInbox(), inbox);
    QCOMPARE(Core->GetOutline()->NodeOf(inbox)->GetRow(), 0);
}

// As the data-file reader builds it: items in file order with their nodes.
void TestTasks::inboxAtTopLevelMovesUnderRoot() {
    // The Inbox is added last at the top level. AdjustInbox must make it the first child of the
    // first top-level item, which is the root.
    TModelFixture f(true);
    TTask* root = f.Add(nullptr, QStringLiteral("Home"));
    f.Add(root, QStringLiteral("Garden"));
    TTask* inbox = f.Tasks()->AddTask(nullptr);
    inbox->SetID(InboxIDStr);
    inbox->SetName(QStringLiteral("Inbox"));
    QCOMPARE(outlineNames(f.Model()), (QStringList{"Home", "-Garden", "Inbox"}));
    EXPECT_OK(f.Tasks()->AdjustInbox());
    QCOMPARE(outlineNames(f.Model()), (QStringList{"Home", "-Inbox", "-Garden"}));
    QCOMPARE(inbox->GetParent(), root);
    QCOMPARE(f.Tasks()->GetRootTask(), root);
}

void TestTasks::subItemPlacesTopLevelInboxAtOnce() {
    // Reading a file whose Inbox is stored at the top level: its first sub-item turns quick
    // add on and puts the Inbox, with its sub-items, under the root.
    TModelFixture f(false);
    TTask* root = f.Add(nullptr, QStringLiteral("Home"));
    f.Add(root, QStringLiteral("Garden"));
    TTask* inbox = f.Tasks()->AddTask(nullptr);
    inbox->SetID(InboxIDStr);
    inbox->SetName(QStringLiteral("Inbox"));
    f.Add(inbox, QStringLiteral("Call Bob"));
    // The add under the Inbox already turned quick add on and moved the Inbox, before any call to
    // AdjustInbox.
    QVERIFY(Core->GetConfig()->UseQuickAdd);
    QCOMPARE(outlineNames(f.Model()), (QStringList{"Home", "-Inbox", "--Call Bob", "-Garden"}));
    QCOMPARE(inbox->GetParent(), root);
    // Turning quick add off again has no effect, because the Inbox is not empty: the option is
    // restored and the order is kept.
    Core->GetConfig()->UseQuickAdd = false;
    Core->ApplySettings();
    EXPECT_OK(f.Tasks()->AdjustInbox());
    QVERIFY(Core->GetConfig()->UseQuickAdd);
    QCOMPARE(outlineNames(f.Model()), (QStringList{"Home", "-Inbox", "--Call Bob", "-Garden"}));
}

// An Inbox that is the last child of the root moves to row 0. The unchanged count of four shows it
// was moved, not copied.
void TestTasks::inboxAsLaterChildMovesFirst() {
    TModelFixture f(true);
    TTask* root = f.Add(nullptr, QStringLiteral("Home"));
    f.Add(root, QStringLiteral("A"));
    f.Add(root, QStringLiteral("B"));
    TTask* inbox = f.Tasks()->AddTask(root);
    inbox->SetID(InboxIDStr);
    inbox->SetTaskType(ttArea);
    inbox->SetName(QStringLiteral("Inbox"));
    EXPECT_OK(f.Tasks()->AdjustInbox());
    QCOMPARE(outlineNames(f.Model()), (QStringList{"Home", "-Inbox", "-A", "-B"}));
    QCOMPARE(f.Tasks()->Count(), 4);
}

void TestTasks::inboxUnderOtherItemMovesToRoot() {
    // An Inbox that is the first child of another item is placed under the root too, so
    // that its node and its parent agree.
    TModelFixture f(true);
    TTask* root = f.Add(nullptr, QStringLiteral("Home"));
    TTask* project = f.Add(root, QStringLiteral("Project"));
    TTask* inbox = f.Tasks()->AddTask(project);
    inbox->SetID(InboxIDStr);
    inbox->SetName(QStringLiteral("Inbox"));
    EXPECT_OK(f.Tasks()->AdjustInbox());
    QCOMPARE(outlineNames(f.Model()), (QStringList{"Home", "-Inbox", "-Project"}));
    QCOMPARE(inbox->GetParent(), root);
    // The project lost its only child to the move.
    QCOMPARE(project->ChildsCount(false), 0);
}

void TestTasks::getTaskByText_data() {
    // The rows "own id" and "own id, lower case" are swapped for the item's real ID text at run
    // time. Every other row, including empty text, a cut-short GUID, a GUID without braces and an
    // unknown GUID, must find nothing and show no dialog.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::newRow("own id") << "ID" << true;
    QTest::newRow("own id, lower case") << "id" << true;
    QTest::newRow("root") << "root" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("malformed") << "{79D15CE4-949B}" << false;
    QTest::newRow("without braces") << "79D15CE4-949B-4CE5-A9AD-80A7103FC958" << false;
    QTest::newRow("unknown") << "{00000000-0000-0000-0000-000000000001}" << false;
}

void TestTasks::getTaskByText() {
    QFETCH(QString, text);
    QFETCH(bool, found);
    TModelFixture f;
    TTask* t = f.Add(nullptr);
    // The first branch keeps the case GUIDToString gives; the second lowers it, so lookup is
    // checked to ignore case.
    if (text == "ID")
        text = GUIDToString(t->GetID());
    else if (text == "id")
        text = GUIDToString(t->GetID()).toLower();
    QCOMPARE(f.Tasks()->GetTask(text) == t, found);
    if (!found)
        QVERIFY(f.Tasks()->GetTask(text) == nullptr);
    QVERIFY(Dialogs().Records.isEmpty());
}

// When two items share an ID, GetTask returns the one earlier in the item list. Here that is b,
// even though c received the ID first. After b is deleted, c is found. Once c takes a's ID, the
// shared ID is found nowhere, and a's ID still yields a, which comes before c.
void TestTasks::duplicateIdsFindFirstInListOrder() {
    TModelFixture f;
    TTask* a = f.Add(nullptr);
    TTask* b = f.Add(nullptr);
    TTask* c = f.Add(nullptr);
    const QString id = QStringLiteral("{12345678-1234-1234-1234-123456789ABC}");
    c->SetID(id);
    b->SetID(id);
    QCOMPARE(f.Tasks()->GetTask(id), b);
    f.Tasks()->DeleteTask(b);
    QCOMPARE(f.Tasks()->GetTask(id), c);
    c->SetID(a->GetID());
    QVERIFY(f.Tasks()->GetTask(id) == nullptr);
    QCOMPARE(f.Tasks()->GetTask(a->GetID()), a);
}

void TestTasks::outlineIndexesItsNodes() {
    // The outline keeps its own index from item to node; items know nothing of it.
    TModelFixture f;
    TTask* root = f.Add(nullptr);
    TTask* t = f.Add(root);
    TTask* child = f.Add(t);
    QCOMPARE(f.Outline()->NodeOf(t)->GetTask(), t);
    QCOMPARE(f.Outline()->NodeOf(root)->GetTask(), root);
    QCOMPARE(f.Outline()->NodeOf(child)->GetParent(), f.Outline()->NodeOf(t));
    f.Tasks()->DeleteTask(t);
    // The nodes of the item and of its subtree went with them.
    QCOMPARE(f.Model()->NodeCount(), 1);
    QVERIFY(!f.Outline()->NodeOf(root)->HasChildren());
}

// GetRootTask is the item of the first top-level node, and nullptr while the list is empty. Once
// MoveTask puts the second item first, that item becomes the root.
void TestTasks::rootIsFirstOutlineNode() {
    TModelFixture f;
    QVERIFY(f.Tasks()->GetRootTask() == nullptr);
    TTask* first = f.Add(nullptr);
    TTask* second = f.Add(nullptr);
    QCOMPARE(f.Tasks()->GetRootTask(), first);
    QVERIFY(f.Tasks()->MoveTask(second, nullptr, first));
    QCOMPARE(f.Tasks()->GetRootTask(), second);
    QCOMPARE(f.Model()->FirstTopLevelNode()->GetTask(), second);
    // A new top-level item comes last.
    f.Tasks()->AddTask(nullptr);
    QCOMPARE(f.Tasks()->GetRootTask(), second);
}

// The tree is root, holding a and one more child; a holds a leaf and a2; a2 holds a leaf.
// ChildsCount(true) counts all descendants, ChildsCount(false) only direct children: root has 5
// and 2, a has 3 and 2, a2 has 1.
void TestTasks::childsCount() {
    TModelFixture f;
    TTask* root = f.Add(nullptr);
    TTask* a = f.Add(root);
    f.Add(a);
    TTask* a2 = f.Add(a);
    f.Add(a2);
    f.Add(root);
    // The list's count for the root equals every item but the root, since all of them sit below
    // it.
    QCOMPARE(f.Tasks()->ChildsCount(root, true), f.Tasks()->Count() - 1);
    QCOMPARE(root->ChildsCount(true), 5);
    QCOMPARE(root->ChildsCount(false), 2);
    QCOMPARE(a->ChildsCount(false), 2);
    QCOMPARE(a->ChildsCount(true), 3);
    QCOMPARE(a2->ChildsCount(true), 1);
    // Children in list order.
    const std::vector<TTask*> childs = f.Tasks()->GetChilds(a);
    QCOMPARE(int(childs.size()), 2);
    QCOMPARE(childs[1], a2);
    // Re-parenting moves the count.
    a2->SetParent(root);
    QCOMPARE(a->ChildsCount(true), 1);
    QCOMPARE(root->ChildsCount(false), 3);
    QCOMPARE(root->ChildsCount(true), 5);
}

// GetCountItems counts items by type. The project is p, created under an area. The tasks are t and
// the other child of p. The idea was set by hand.
void TestTasks::counts() {
    TModelFixture f(true);
    TTask* root = f.Blank();
    TTask* p = f.Add(root);
    TTask* t = f.Add(p);
    f.Add(p);
    TTask* idea = f.Add(root);
    idea->SetTaskType(ttIdea);
    QCOMPARE(f.Tasks()->GetCountItems(ttArea), 2); // the root and the Inbox
    QCOMPARE(f.Tasks()->GetCountItems(ttProject), 1);
    QCOMPARE(f.Tasks()->GetCountItems(ttTask), 2);
    QCOMPARE(f.Tasks()->GetCountItems(ttIdea), 1);
    QCOMPARE(f.Tasks()->GetCountItems(ttGoal), 0);
    QCOMPARE(f.Tasks()->GetDoneTasksCount(), 0);
    t->SetStatusType(stFinished);
    idea->SetChecked(true);
    // The done count includes a finished status as well as a checked item, so t and the idea give
    // 2.
    QCOMPARE(f.Tasks()->GetDoneTasksCount(), 2);
}

// Deleting "Gone" removes it and its three descendants, which is 4 items and 4 nodes. The rows of
// the remaining siblings close up, so "After" moves from row 2 to row 1.
void TestTasks::deleteSubtree() {
    TModelFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* keep = f.Add(root, QStringLiteral("Keep"));
    TTask* gone = f.Add(root, QStringLiteral("Gone"));
    TTask* c1 = f.Add(gone, QStringLiteral("C1"));
    f.Add(gone, QStringLiteral("C2"));
    f.Add(c1, QStringLiteral("G1"));
    TTask* after = f.Add(root, QStringLiteral("After"));
    const int before = f.Tasks()->Count();
    f.Tasks()->DeleteTask(gone);
    QCOMPARE(f.Tasks()->Count(), before - 4);
    QCOMPARE(f.Model()->NodeCount(), before - 4);
    QCOMPARE(outlineNames(f.Model()), (QStringList{"Root", "-Keep", "-After"}));
    QCOMPARE(root->ChildsCount(true), 2);
    QCOMPARE(Core->GetOutline()->NodeOf(after)->GetRow(), 1);
    QCOMPARE(Core->GetOutline()->NodeOf(keep)->GetRow(), 0);
    for (TTask* t : f.Tasks()->GetItems())
        QVERIFY(t == root || t->GetParent() == root);
    // Deleting nothing, or an item of no list, is harmless.
    f.Tasks()->DeleteTask(nullptr);
    // The three remaining items are Root, Keep and After.
    QCOMPARE(f.Tasks()->Count(), 3);
}

// After deletion, neither the deleted item nor its descendant can be found by ID, and root's list
// of children is empty.
void TestTasks::deleteKeepsIndexesClean() {
    TModelFixture f;
    TTask* root = f.Add(nullptr);
    TTask* gone = f.Add(root);
    TTask* child = f.Add(gone);
    const TGUID goneId = gone->GetID();
    const TGUID childId = child->GetID();
    f.Tasks()->DeleteTask(gone);
    QVERIFY(f.Tasks()->GetTask(goneId) == nullptr);
    QVERIFY(f.Tasks()->GetTask(childId) == nullptr);
    QCOMPARE(f.Model()->NodeCount(), 1);
    QCOMPARE(root->ChildsCount(true), 0);
    QVERIFY(root->GetChildren().empty());
}

void TestTasks::deleteDeepChain() {
    TModelFixture f;
    TTask* root = f.Add(nullptr);
    TTask* t = root;
    // A chain 20000 deep. Deleting its first link must remove every item and node below it.
    for (int i = 0; i < 20000; ++i)
        t = f.Add(t);
    QCOMPARE(root->ChildsCount(true), 20000);
    QCOMPARE(t->GetDepth(), 20000);
    // The first link is found through the root node's only child.
    f.Tasks()->DeleteTask(Core->GetOutline()->NodeOf(root)->Child(0)->GetTask());
    QCOMPARE(f.Tasks()->Count(), 1);
    QCOMPARE(f.Model()->NodeCount(), 1);
}

// CleanDoneTasks removes each checked item with its whole subtree. The project goes together with
// its open task, the checked "Done" goes, and the unchecked "Other" stays, leaving Root and Other.
void TestTasks::cleanDoneTasks() {
    TModelFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* project = f.Add(root, QStringLiteral("Project"));
    f.Add(project, QStringLiteral("Open task"));
    TTask* other = f.Add(root, QStringLiteral("Other"));
    f.Add(other, QStringLiteral("Done"))->SetChecked(true);
    project->SetChecked(true);
    QCOMPARE(f.Tasks()->GetDoneTasksCount(), 2);
    f.Tasks()->CleanDoneTasks();
    QCOMPARE(outlineNames(f.Model()), (QStringList{"Root", "-Other"}));
    QCOMPARE(f.Tasks()->Count(), 2);
    QCOMPARE(f.Tasks()->GetDoneTasksCount(), 0);
}

void TestTasks::cleanOverlappingDoneItems() {
    // A done item under a done item goes once, whichever is met first.
    TModelFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* child = f.Add(root, QStringLiteral("Child"));
    TTask* grand = f.Add(child, QStringLiteral("Grand"));
    f.Add(grand, QStringLiteral("Leaf"));
    grand->SetChecked(true);
    child->SetChecked(true);
    // Removing Child already takes Grand and Leaf with it, so the checked Grand must not be
    // deleted a second time.
    f.Tasks()->CleanDoneTasks();
    QCOMPARE(outlineNames(f.Model()), QStringList{"Root"});
    QCOMPARE(f.Tasks()->Count(), 1);
}

void TestTasks::expandAfterLoad() {
    TModelFixture f;
    TTask* root = f.Add(nullptr);
    TTask* a = f.Add(root);
    f.Add(a);
    TTask* b = f.Add(root);
    f.Add(b);
    // Adding a sub-item expanded its parent.
    QVERIFY(Core->GetOutline()->NodeOf(a)->GetExpanded());
    QVERIFY(a->GetExpanded());
    // A rebuild after a load gives every node the state its item keeps.
    root->SetExpanded(true);
    a->SetExpanded(false);
    b->SetExpanded(true);
    f.Outline()->Rebuild();
    QVERIFY(Core->GetOutline()->NodeOf(root)->GetExpanded());
    QVERIFY(!Core->GetOutline()->NodeOf(a)->GetExpanded());
    QVERIFY(Core->GetOutline()->NodeOf(b)->GetExpanded());
}

// Checking an item does not change its node until RefreshNodes runs. RefreshNodes must set a
// status, raise UpdatesSuspended at the start while the outline is updating and again at the end
// once it is not, reset the model twice without any dataChanged, and then show the new check
// state.
void TestTasks::refreshNodesSuspendsAndPublishes() {
    TModelFixture f;
    TTask* root = f.Add(nullptr);
    TTask* t = f.Add(root);
    t->SetTaskType(ttTask);
    t->SetChecked(true); // no refresh yet
    QCOMPARE(Core->GetOutline()->NodeOf(t)->GetCheck(), TNodeCheck::Unchecked);
    QStringList statuses;
    Core->GetStatusProvider()->RegisterListener(new TAppStatusListener(
        [&] { statuses << Core->GetStatusProvider()->GetStatus()->StatusDescr; }));
    QStringList suspends;
    QObject::connect(Core->GetDocument(), &TDocument::UpdatesSuspended, [&](bool s) {
        suspends << QString(s ? "begin" : "end") + (f.Outline()->GetIsUpdating() ? "+" : "-");
    });
    // The outline is suspended: its views see one reset to empty and one back.
    QSignalSpy resets(f.Model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(f.Model(), &QAbstractItemModel::dataChanged);
    EXPECT_OK(f.Tasks()->RefreshNodes());
    // The status reads "Updating views" during the refresh and is cleared afterwards.
    QCOMPARE(statuses, (QStringList{"Updating views", ""}));
    QCOMPARE(suspends, (QStringList{"begin+", "end-"}));
    QCOMPARE(resets.count(), 2);
    QCOMPARE(changes.count(), 0);
    QVERIFY(!Core->IsUpdating() && !f.Outline()->GetIsUpdating());
    QCOMPARE(Core->GetOutline()->NodeOf(t)->GetCheck(), TNodeCheck::Checked);
    QVERIFY(Dialogs().Records.isEmpty());
}

void TestTasks::refreshNodesStopsAtFirstFailure() {
    TModelFixture f;
    TTask* root = f.Add(nullptr);
    std::vector<TTask*> items;
    // Each node is refreshed before its item is checked, so every node still shows Unchecked while
    // every item is checked.
    for (int i = 0; i < 3; ++i) {
        items.push_back(f.Add(root));
        items.back()->SetTaskType(ttTask);
        items.back()->RefreshNodes();
        items.back()->SetChecked(true);
    }
    TTask* failing = items[1];
    // Let the outline report every change, so that one can fail.
    QObject::connect(Core->GetDocument(), &TDocument::UpdatesSuspended,
                     [&](bool) { f.Model()->SetSuspended(false); });
    QObject::connect(f.Model(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& Index) {
        if (f.Model()->NodeForIndex(Index)->GetTask() == failing)
            throw EOrvError(QStringLiteral("boom"));
    });
    QStringList statuses;
    Core->GetStatusProvider()->RegisterListener(new TAppStatusListener(
        [&] { statuses << Core->GetStatusProvider()->GetStatus()->StatusDescr; }));
    // RefreshNodes catches the exception and returns a failed TResult with the exception text as
    // its details. It shows nothing itself.
    const TResult result = f.Tasks()->RefreshNodes();
    QVERIFY(!result.Ok);
    QCOMPARE(result.Message, QStringLiteral("Error updating tasks nodes"));
    QCOMPARE(result.Details, QStringLiteral("boom"));
    // The model shows nothing itself: the interface shows the result as this box.
    QVERIFY(Dialogs().Records.isEmpty());
    Core->ReportResult(result);
    // ReportResult shows the message and the details joined by " | ".
    QCOMPARE(Dialogs().Messages(), QStringList{"Error updating tasks nodes | boom"});
    // The first item was refreshed before the failure.
    QCOMPARE(Core->GetOutline()->NodeOf(items[0])->GetCheck(), TNodeCheck::Checked);
    // The item after the failure keeps its old row until the next refresh.
    QCOMPARE(Core->GetOutline()->NodeOf(items[2])->GetCheck(), TNodeCheck::Unchecked);
    // After a failure, the update state is cleared and the status is blank.
    QVERIFY(!Core->IsUpdating());
    QCOMPARE(statuses.last(), QString());
}

// Finishing the Inbox and making it a task changes its check box, so the refresh inside
// AdjustInbox emits dataChanged. The throwing slot makes AdjustInbox return a failed result
// instead of showing a dialog.
void TestTasks::adjustInboxReportsFailure() {
    TModelFixture f(true);
    f.Blank();
    TTask* inbox = f.Tasks()->GetInbox();
    inbox->SetName(QStringLiteral("Renamed"));
    QObject::connect(f.Model(), &QAbstractItemModel::dataChanged,
                     [] { throw EOrvError(QStringLiteral("no refresh")); });
    inbox->SetStatusType(stFinished);
    inbox->SetTaskType(ttTask); // its refresh now changes the check box
    const TResult result = f.Tasks()->AdjustInbox();
    QVERIFY(!result.Ok);
    QCOMPARE(result.Message, QStringLiteral("Error during adjusting inbox"));
    QCOMPARE(result.Details, QStringLiteral("no refresh"));
    QVERIFY(Dialogs().Records.isEmpty());
    Core->ReportResult(result);
    QCOMPARE(Dialogs().Messages(), QStringList{"Error during adjusting inbox | no refresh"});
}

void TestTasks::inboxFailureWithoutCallerIsReported() {
    // Filing an item into the Inbox places the Inbox on the way; nothing is there to take a
    // failure of that, so the document reports it and the core shows it.
    TModelFixture f(true);
    f.Blank();
    TTask* inbox = f.Tasks()->GetInbox();
    inbox->SetName(QStringLiteral("Renamed"));
    QList<TResult> reported;
    QObject::connect(Core->GetDocument(), &TDocument::ErrorReported,
                     [&](const TResult& Result) { reported << Result; });
    bool failed = false;
    // The slot throws only once, so later refreshes during the same add succeed.
    QObject::connect(f.Model(), &QAbstractItemModel::dataChanged, [&] {
        if (!failed) {
            failed = true;
            throw EOrvError(QStringLiteral("no refresh"));
        }
    });
    inbox->SetStatusType(stFinished);
    inbox->SetTaskType(ttTask); // its refresh now changes the check box
    TTask* item = f.Add(inbox, QStringLiteral("Call Bob"));
    QVERIFY(failed);
    // The add still completes, and the failure reaches ErrorReported exactly once and is shown as
    // one message.
    QCOMPARE(item->GetParent(), inbox);
    QCOMPARE(reported.size(), 1);
    QVERIFY(!reported.first().Ok);
    QCOMPARE(reported.first().Message, QStringLiteral("Error during adjusting inbox"));
    QCOMPARE(reported.first().Details, QStringLiteral("no refresh"));
    QCOMPARE(Dialogs().Messages(), QStringList{"Error during adjusting inbox | no refresh"});
}

// Clear removes every item and node and resets both the root and the Inbox to nullptr. A Blank
// afterwards builds the root and the Inbox again, giving two items.
void TestTasks::clearEmptiesListAndViews() {
    TModelFixture f(true);
    TTask* root = f.Blank();
    f.Add(root);
    f.Add(f.Tasks()->GetInbox());
    f.Tasks()->Clear();
    QCOMPARE(f.Tasks()->Count(), 0);
    QCOMPARE(f.Model()->NodeCount(), 0);
    QCOMPARE(f.Model()->rowCount(), 0);
    QVERIFY(f.Tasks()->GetRootTask() == nullptr);
    QVERIFY(f.Tasks()->GetInbox() == nullptr);
    // A new file starts cleanly.
    TTask* fresh = f.Blank();
    QCOMPARE(f.Tasks()->GetRootTask(), fresh);
    QCOMPARE(f.Tasks()->Count(), 2);
}

// The macro supplies the test entry for this class. The moc include is needed because a Q_OBJECT
// class is defined in this .cpp file.
ORV_TEST_CLASS(TestTasks)
#include "tasks_test.moc"
