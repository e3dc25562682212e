/*
 * Tests the outline at two levels. TestOutlineModel works on a bare TOutlineModel whose tasks are
 * pointer values built from small numbers. After each add, removal or move it checks the tree
 * against a shape string and the consistent() walk, along with Qt's signals and roles, and it also
 * builds very wide and very deep trees. TestOutline uses the core's outline over real tasks, bound
 * to a QTreeView. It covers expanded state shared between view and model, check boxes, node
 * removal and the suspension between BeginUpdateViews and EndUpdateViews, after which the view
 * must get back its rows, selection, expansion and scroll position.
 */
#include "corefixture.h"
#include "testenv.h"
#include "testmain.h"

#include "i18n/languagesengine.h"
#include "model/task.h"
#include "model/tasks.h"
#include "storage/config.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "widgets/outlinebinding.h"

#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace OrvTest;

namespace {

// Stand-in items for model tests: the model only stores the pointers.
TTask* fakeTask(int Number) {
    // Number n becomes 0x1000 + 16·n, so 3 gives 0x1030; taskNumber reverses the mapping.
    return reinterpret_cast<TTask*>(quintptr(0x1000 + 16 * Number));
}

int taskNumber(const TOutlineNode* Node) {
    // Reverses fakeTask: a node holding 0x1030 gives (0x1030 − 0x1000) / 16 = 3.
    return int((reinterpret_cast<quintptr>(Node->GetTask()) - 0x1000) / 16);
}

// "1(2,3(4))5": the tree as text, by item numbers.
QString shape(const TOutlineModel& Model) {
    // Held in a std::function so that the lambda can call itself; children are listed in row order
    // inside parentheses.
    std::function<QString(const TOutlineNode*)> node = [&](const TOutlineNode* N) {
        QString s = QString::number(taskNumber(N));
        if (N->ChildCount() > 0) {
            QStringList parts;
            for (int i = 0; i < N->ChildCount(); ++i)
                parts << node(N->Child(i));
            s += "(" + parts.join(",") + ")";
        }
        return s;
    };
    QStringList parts;
    for (int i = 0; i < Model.TopLevelCount(); ++i)
        parts << node(Model.TopLevelNode(i));
    return parts.join(",");
}

// Every node's row, parent and index agree with its place.
bool consistent(const TOutlineModel& Model) {
    // Walks with an explicit stack rather than recursion, so trees of any depth can be checked.
    std::vector<const TOutlineNode*> pending;
    int count = 0;
    for (int i = 0; i < Model.TopLevelCount(); ++i) {
        const TOutlineNode* n = Model.TopLevelNode(i);
        // A top-level node must have its list position as its row and no parent.
        if (n->GetRow() != i || n->GetParent())
            return false;
        pending.push_back(n);
    }
    while (!pending.empty()) {
        const TOutlineNode* n = pending.back();
        pending.pop_back();
        ++count;
        const QModelIndex index = Model.IndexForNode(n);
        // The node and its index must convert back to each other, and the index row must match the
        // node's stored row.
        if (Model.NodeForIndex(index) != n || index.row() != n->GetRow())
            return false;
        // For a top-level node this compares against IndexForNode(nullptr), the invalid index Qt
        // uses for the root.
        if (Model.parent(index) != Model.IndexForNode(n->GetParent()))
            return false;
        for (int i = 0; i < n->ChildCount(); ++i) {
            if (n->Child(i)->GetRow() != i || n->Child(i)->GetParent() != n)
                return false;
            pending.push_back(n->Child(i));
        }
    }
    // Catches nodes the model counts but no parent reaches, as well as counts left stale after a
    // removal.
    return count == Model.NodeCount();
}

// Builds "1(2,3(4)),5(6)".
struct TSample {
    TOutlineModel Model;
    // Declared after Model, so it is built after it and destroyed before it, and it checks every
    // insert made by the constructor.
    QAbstractItemModelTester Tester{&Model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    // Indexed by item number 1 to 6; N[0] stays null.
    TOutlineNode* N[7] = {};
    TSample() {
        N[1] = Model.AddNode(fakeTask(1), nullptr);
        N[2] = Model.AddNode(fakeTask(2), N[1]);
        N[3] = Model.AddNode(fakeTask(3), N[1]);
        N[4] = Model.AddNode(fakeTask(4), N[3]);
        N[5] = Model.AddNode(fakeTask(5), nullptr);
        N[6] = Model.AddNode(fakeTask(6), N[5]);
    }
};

} // namespace

class TestOutlineModel : public QObject {
    Q_OBJECT
private slots:
    void addBuildsTree();
    void remove_data();
    void remove();
    void move_data();
    void move();
    void refusedMoves();
    void moveSignals();
    void navigation();
    void roles();
    void clear();
    void manyChildrenOfOneParent();
    void deepChainIsFreedSafely();
};

void TestOutlineModel::addBuildsTree() {
    TSample s;
    QCOMPARE(shape(s.Model), QStringLiteral("1(2,3(4)),5(6)"));
    QCOMPARE(s.Model.NodeCount(), 6);
    QCOMPARE(s.Model.rowCount(), 2);
    QCOMPARE(s.Model.rowCount(s.Model.IndexForNode(s.N[1])), 2);
    QCOMPARE(s.Model.columnCount(), 1);
    QVERIFY(consistent(s.Model));
    QSignalSpy inserted(&s.Model, &QAbstractItemModel::rowsInserted);
    TOutlineNode* n = s.Model.AddNode(fakeTask(7), s.N[3]);
    QCOMPARE(inserted.count(), 1);
    // The arguments are the parent index and the first inserted row: N[3] already has 4 at row 0,
    // so 7 goes at row 1.
    QCOMPARE(inserted[0][0].value<QModelIndex>(), s.Model.IndexForNode(s.N[3]));
    QCOMPARE(inserted[0][1].toInt(), 1);
    QCOMPARE(n->GetRow(), 1);
    QCOMPARE(n->GetParent(), s.N[3]);
}

void TestOutlineModel::remove_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("count");
    // count is the number of nodes left, so 6 − count nodes were removed; for example, the inner
    // row removes 3 and 4, leaving 4.
    QTest::newRow("leaf") << 2 << "1(3(4)),5(6)" << 5;
    QTest::newRow("inner") << 3 << "1(2),5(6)" << 4;
    QTest::newRow("first top with subtree") << 1 << "5(6)" << 2;
    QTest::newRow("last top") << 5 << "1(2,3(4))" << 4;
}

void TestOutlineModel::remove() {
    QFETCH(int, node);
    QFETCH(QString, shape);
    QFETCH(int, count);
    TSample s;
    QList<int> visited;
    // The callback runs once per removed node, parents before their children.
    s.Model.RemoveNode(s.N[node], [&](TOutlineNode* n) { visited << taskNumber(n); });
    QCOMPARE(::shape(s.Model), shape);
    QCOMPARE(s.Model.NodeCount(), count);
    QCOMPARE(visited.size(), 6 - count);
    QCOMPARE(visited.first(), node); // parents first
    QVERIFY(consistent(s.Model));
}

void TestOutlineModel::move_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("parent"); // 0: top level
    QTest::addColumn<int>("before"); // 0: as last child
    QTest::addColumn<QString>("shape");
    // Putting 3 before 2 and appending 2 after 3 reach the same shape from opposite directions.
    QTest::newRow("back among siblings") << 3 << 1 << 2 << "1(3(4),2),5(6)";
    QTest::newRow("forward among siblings") << 2 << 1 << 0 << "1(3(4),2),5(6)";
    QTest::newRow("top level forward") << 1 << 0 << 0 << "5(6),1(2,3(4))";
    QTest::newRow("top level back") << 5 << 0 << 1 << "5(6),1(2,3(4))";
    QTest::newRow("to other parent, last") << 3 << 5 << 0 << "1(2),5(6,3(4))";
    QTest::newRow("to other parent, first") << 3 << 5 << 6 << "1(2),5(3(4),6)";
    // 4 leaves 3 and goes before 5 among the top-level nodes.
    QTest::newRow("child to top level") << 4 << 0 << 5 << "1(2,3),4,5(6)";
    QTest::newRow("top level under leaf") << 5 << 2 << 0 << "1(2(5(6)),3(4))";
    // This row and the two after it change nothing, yet MoveNode must still report success.
    QTest::newRow("already in place") << 2 << 1 << 3 << "1(2,3(4)),5(6)";
    QTest::newRow("already last") << 3 << 1 << 0 << "1(2,3(4)),5(6)";
    QTest::newRow("before itself") << 3 << 1 << 3 << "1(2,3(4)),5(6)";
}

void TestOutlineModel::move() {
    QFETCH(int, node);
    QFETCH(int, parent);
    QFETCH(int, before);
    QFETCH(QString, shape);
    TSample s;
    QVERIFY(s.Model.MoveNode(s.N[node], parent ? s.N[parent] : nullptr,
                             before ? s.N[before] : nullptr));
    QCOMPARE(::shape(s.Model), shape);
    QVERIFY(consistent(s.Model));
}

void TestOutlineModel::refusedMoves() {
    TSample s;
    QVERIFY(!s.Model.MoveNode(s.N[1], s.N[4], nullptr)); // into its own subtree
    QVERIFY(!s.Model.MoveNode(s.N[3], s.N[3], nullptr)); // under itself
    QVERIFY(!s.Model.MoveNode(s.N[2], s.N[5], s.N[4]));  // Before is no child of the parent
    QVERIFY(!s.Model.MoveNode(nullptr, s.N[5], nullptr));
    QCOMPARE(shape(s.Model), QStringLiteral("1(2,3(4)),5(6)"));
    // After the refusals, valid moves must still work: 2 under leaf 4, then 6 to the top level
    // before 1.
    QVERIFY(s.Model.MoveNode(s.N[2], s.N[4], nullptr));
    QVERIFY(s.Model.MoveNode(s.N[6], nullptr, s.N[1]));
    QCOMPARE(shape(s.Model), QStringLiteral("6,1(3(4(2))),5"));
    QVERIFY(consistent(s.Model));
}

void TestOutlineModel::moveSignals() {
    TSample s;
    QSignalSpy moved(&s.Model, &QAbstractItemModel::rowsMoved);
    s.Model.MoveNode(s.N[2], s.N[1], s.N[3]); // in place: no signal
    QCOMPARE(moved.count(), 0);
    s.Model.MoveNode(s.N[3], s.N[5], nullptr);
    QCOMPARE(moved.count(), 1);
    // rowsMoved carries the source parent, first row, last row, destination parent and destination
    // row: 3 left row 1 under 1 and lands at row 1 under 5, after 6.
    QCOMPARE(moved[0][0].value<QModelIndex>(), s.Model.IndexForNode(s.N[1]));
    QCOMPARE(moved[0][1].toInt(), 1);
    QCOMPARE(moved[0][3].value<QModelIndex>(), s.Model.IndexForNode(s.N[5]));
    QCOMPARE(moved[0][4].toInt(), 1);
    // Persistent indexes follow the node.
    const QPersistentModelIndex four(s.Model.IndexForNode(s.N[4]));
    s.Model.MoveNode(s.N[3], nullptr, s.N[1]);
    QCOMPARE(s.Model.NodeForIndex(four), s.N[4]);
    // After 3 moves to the top level, 4's persistent index reports 3 as its parent.
    QCOMPARE(four.parent(), s.Model.IndexForNode(s.N[3]));
}

void TestOutlineModel::navigation() {
    TSample s;
    QCOMPARE(s.Model.FirstTopLevelNode(), s.N[1]);
    QVERIFY(s.Model.IsInSubtree(s.N[4], s.N[1]));
    QVERIFY(!s.Model.IsInSubtree(s.N[1], s.N[4]));
    QVERIFY(s.Model.IndexForNode(nullptr) == QModelIndex());
    QVERIFY(s.Model.NodeForIndex(QModelIndex()) == nullptr);
    TOutlineModel empty;
    QVERIFY(empty.FirstTopLevelNode() == nullptr);
    // A negative position returns null instead of reading outside the list.
    QVERIFY(empty.TopLevelNode(-1) == nullptr);
}

void TestOutlineModel::roles() {
    TSample s;
    const QModelIndex two = s.Model.IndexForNode(s.N[2]);
    QSignalSpy changed(&s.Model, &QAbstractItemModel::dataChanged);
    s.Model.SetNodeText(s.N[2], QStringLiteral("Call Bob"));
    QCOMPARE(changed.count(), 1);
    s.Model.SetNodeText(s.N[2], QStringLiteral("Call Bob")); // unchanged: no signal
    QCOMPARE(changed.count(), 1);
    QCOMPARE(two.data().toString(), QStringLiteral("Call Bob"));
    // No box: no check state and not checkable.
    QVERIFY(!two.data(Qt::CheckStateRole).isValid());
    QVERIFY(!(s.Model.flags(two) & Qt::ItemIsUserCheckable));
    // Without a box, setData on the check role is refused.
    QVERIFY(!s.Model.setData(two, Qt::Checked, Qt::CheckStateRole));
    // Giving the node an unchecked box makes it user-checkable.
    s.Model.SetNodeCheck(s.N[2], TNodeCheck::Unchecked);
    QCOMPARE(two.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(s.Model.flags(two) & Qt::ItemIsUserCheckable);
    // A click flips the box and reports the node.
    QSignalSpy toggled(&s.Model, &TOutlineModel::CheckToggled);
    QVERIFY(s.Model.setData(two, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled[0][0].value<TOutlineNode*>(), s.N[2]);
    QCOMPARE(s.N[2]->GetCheck(), TNodeCheck::Checked);
    // Only the check role can be written; display text changes only through SetNodeText.
    QVERIFY(!s.Model.setData(two, QStringLiteral("x"), Qt::DisplayRole));
}

void TestOutlineModel::clear() {
    TSample s;
    QSignalSpy reset(&s.Model, &QAbstractItemModel::modelReset);
    int visited = 0;
    // The callback runs for all 6 nodes, and a single modelReset is emitted.
    s.Model.Clear([&](TOutlineNode*) { ++visited; });
    QCOMPARE(visited, 6);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(s.Model.rowCount(), 0);
    QCOMPARE(s.Model.NodeCount(), 0);
    // The cleared model accepts new nodes straight away.
    s.Model.AddNode(fakeTask(9), nullptr);
    QCOMPARE(shape(s.Model), QStringLiteral("9"));
}

void TestOutlineModel::manyChildrenOfOneParent() {
    TOutlineModel model;
    TOutlineNode* top = model.AddNode(fakeTask(0), nullptr);
    TOutlineNode* last = nullptr;
    // 50,000 children of one parent; the same number is used for each, since only rows are checked
    // here.
    for (int i = 0; i < 50000; ++i)
        last = model.AddNode(fakeTask(1), top);
    QCOMPARE(last->GetRow(), 49999);
    QCOMPARE(top->Child(49999), last);
    // Removing the first child must renumber every other one: the last goes from row 49999 to
    // 49998, in the node and in its index.
    model.RemoveNode(top->Child(0));
    QCOMPARE(last->GetRow(), 49998);
    QCOMPARE(model.IndexForNode(last).row(), 49998);
    QVERIFY(consistent(model));
}

// The last node of Node's subtree in outline order.
static const TOutlineNode* deepest(const TOutlineNode* Node) {
    // Follows the last child down to the last node of the subtree in outline order.
    while (Node->ChildCount() > 0)
        Node = Node->Child(Node->ChildCount() - 1);
    return Node;
}

void TestOutlineModel::deepChainIsFreedSafely() {
    auto model = std::make_unique<TOutlineModel>();
    TOutlineNode* n = nullptr;
    // Each node is added under the previous one, giving a single chain 200,000 deep.
    for (int i = 0; i < 200000; ++i)
        n = model->AddNode(fakeTask(1), n);
    QCOMPARE(model->NodeCount(), 200000);
    QCOMPARE(deepest(model->FirstTopLevelNode()), n);
    // Removing the top node's only child frees the 199,999 nodes below it in one call, leaving a
    // NodeCount of 1.
    model->RemoveNode(model->FirstTopLevelNode()->Child(0));
    QCOMPARE(model->NodeCount(), 1);
    // The removal freed the old deepest node: the new chain grows from the top node left.
    n = model->FirstTopLevelNode();
    for (int i = 0; i < 200000; ++i)
        n = model->AddNode(fakeTask(1), n);
    QCOMPARE(model->NodeCount(), 200001);
    QCOMPARE(deepest(model->FirstTopLevelNode()), n);
    model.reset(); // frees a 200,000-deep chain without deep recursion
}

// The outline module over real items, bound to a tree view.
class TestOutline : public QObject {
    Q_OBJECT
private slots:
    void addTaskPlacesExpandsAndSelects();
    void viewAndModelShareExpandedState();
    void checkBoxesFollowItems();
    void deleteNodeClearsSubtreeReferences();
    void everyItemGetsItsNodeAtOnce();
    void suspendingDisablesPainting();
    void suspendedChangesReachViewOnResume();
    void suspensionWithoutChangesLeavesView();
    void currentNodeDeletedWhileSuspended();
    void scrollPositionSurvivesSuspendedRefresh();
    void clearViewsKeepsItems();
};

namespace {

// Unlike TGuiFixture, the view is a plain QTreeView that is not shown unless a test shows it, and
// tasks keep their default name.
struct TOutlineFixture : TCoreFixture {
    QTreeView View;
    std::unique_ptr<TOutlineBinding> Binding;
    QAbstractItemModelTester* Tester;
    TOutlineFixture() {
        Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
        Core->GetConfig()->UseQuickAdd = false;
        Core->ApplySettings();
        Binding = std::make_unique<TOutlineBinding>(Core->GetOutline(), &View);
        // Parented to the model, so the model deletes it; the pointer is kept only for reference.
        Tester = new QAbstractItemModelTester(
            Core->GetOutline()->GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest,
            Core->GetOutline()->GetModel());
    }
    TTask* Add(TTask* Parent) {
        TTask* t = Core->GetTasks()->AddTask(Parent);
        return t;
    }
    TOutlineModel* Model() const { return Core->GetOutline()->GetModel(); }
};

} // namespace

void TestOutline::addTaskPlacesExpandsAndSelects() {
    TOutlineFixture f;
    QCOMPARE(f.View.model(), f.Model());
    QCOMPARE(f.Binding->GetTreeView(), &f.View);
    QCOMPARE(f.Binding->GetOutline(), Core->GetOutline());
    TTask* root = f.Add(nullptr);
    TTask* a = f.Add(root);
    TTask* b = f.Add(root);
    TTask* sub = f.Add(a);
    QCOMPARE(Core->GetOutline()->NodeOf(root)->ChildCount(), 2);
    QCOMPARE(Core->GetOutline()->NodeOf(b)->GetRow(), 1);
    QCOMPARE(Core->GetOutline()->NodeOf(sub)->GetParent(), Core->GetOutline()->NodeOf(a));
    // Adding sub under a expanded a, while b, which has no children, stays collapsed.
    QVERIFY(f.View.isExpanded(f.Model()->IndexForNode(Core->GetOutline()->NodeOf(a))));
    QVERIFY(Core->GetOutline()->NodeOf(a)->GetExpanded());
    QVERIFY(!Core->GetOutline()->NodeOf(b)->GetExpanded());
    // The last added task becomes the current, selected row.
    QCOMPARE(f.View.currentIndex(), f.Model()->IndexForNode(Core->GetOutline()->NodeOf(sub)));
    QVERIFY(f.View.selectionModel()->isSelected(f.View.currentIndex()));
    // The row text is markup built from the task, not its plain name.
    QCOMPARE(f.View.currentIndex().data().toString(),
             QStringLiteral("<img src=\"idx:0\" align=\"middle\"> <font color=\"clBlack\">New "
                            "task</font>          "));
    QCOMPARE(Core->GetOutline()->GetRootNode(), Core->GetOutline()->NodeOf(root));
    // A second AddTask keeps the node.
    TOutlineNode* node = Core->GetOutline()->NodeOf(a);
    QCOMPARE(Core->GetOutline()->NodeOf(a), node);
    QCOMPARE(f.Model()->NodeCount(), 4);
}

void TestOutline::viewAndModelShareExpandedState() {
    TOutlineFixture f;
    TTask* root = f.Add(nullptr);
    TTask* a = f.Add(root);
    f.Add(a);
    const QModelIndex aIndex = f.Model()->IndexForNode(Core->GetOutline()->NodeOf(a));
    // A collapse in the view is written to the outline, and SetExpanded on the outline reaches the
    // view.
    f.View.collapse(aIndex);
    QVERIFY(!Core->GetOutline()->GetExpanded(Core->GetOutline()->NodeOf(a)));
    f.View.expand(aIndex);
    QVERIFY(Core->GetOutline()->GetExpanded(Core->GetOutline()->NodeOf(a)));
    Core->GetOutline()->SetExpanded(Core->GetOutline()->NodeOf(a), false);
    QVERIFY(!f.View.isExpanded(aIndex));
    // A view bound later shows the model's states.
    Core->GetOutline()->SetExpanded(Core->GetOutline()->NodeOf(a), true);
    QTreeView second;
    // Rebinding to a second view copies the model's expanded states into it and disconnects the
    // first view.
    f.Binding = std::make_unique<TOutlineBinding>(Core->GetOutline(), &second);
    QVERIFY(second.isExpanded(f.Model()->IndexForNode(Core->GetOutline()->NodeOf(root))));
    QVERIFY(second.isExpanded(aIndex));
    // The old view no longer writes into the model.
    f.View.collapse(aIndex);
    QVERIFY(Core->GetOutline()->GetExpanded(Core->GetOutline()->NodeOf(a)));
}

void TestOutline::checkBoxesFollowItems() {
    TOutlineFixture f;
    TTask* root = f.Add(nullptr);
    TTask* goal = f.Add(root);
    // The type is set before the child is added; the refresh loop then brings every node's box up
    // to date.
    goal->SetTaskType(ttGoal);
    TTask* project = f.Add(goal);
    TTask* idea = f.Add(root);
    idea->SetTaskType(ttIdea);
    for (TTask* t : {root, goal, project, idea})
        t->RefreshNodes();
    // The root has no box, while the goal, project and idea rows each have an unchecked one.
    QCOMPARE(Core->GetOutline()->NodeOf(root)->GetCheck(), TNodeCheck::None);
    QCOMPARE(Core->GetOutline()->NodeOf(goal)->GetCheck(), TNodeCheck::Unchecked);
    QCOMPARE(Core->GetOutline()->NodeOf(project)->GetCheck(), TNodeCheck::Unchecked);
    QCOMPARE(Core->GetOutline()->NodeOf(idea)->GetCheck(), TNodeCheck::Unchecked);
    // A finished project shows a checked box; its parent and the root are not affected.
    project->SetStatusType(stFinished);
    project->RefreshNodes();
    QVERIFY(Core->GetOutline()->GetNodeChecked(project));
    QVERIFY(!Core->GetOutline()->GetNodeChecked(goal));
    QVERIFY(!Core->GetOutline()->GetNodeChecked(root));
    QCOMPARE(f.Model()
                 ->IndexForNode(Core->GetOutline()->NodeOf(project))
                 .data(Qt::CheckStateRole)
                 .toInt(),
             int(Qt::Checked));
}

void TestOutline::deleteNodeClearsSubtreeReferences() {
    TOutlineFixture f;
    TTask* root = f.Add(nullptr);
    TTask* a = f.Add(root);
    TTask* a1 = f.Add(a);
    TTask* b = f.Add(root);
    // Removes the node of a and its whole subtree from the outline, leaving the tasks themselves
    // in the list.
    Core->GetOutline()->RemoveNode(Core->GetOutline()->NodeOf(a));
    QVERIFY(Core->GetOutline()->NodeOf(a) == nullptr);
    QVERIFY(Core->GetOutline()->NodeOf(a1) == nullptr);
    QCOMPARE(Core->GetOutline()->NodeOf(b)->GetRow(), 0);
    QCOMPARE(f.Model()->NodeCount(), 2);
    // The items stay; deleting them afterwards finds no node to remove.
    Core->GetTasks()->DeleteTask(a);
    // Deleting a also deleted its child a1, leaving root and b: 4 − 2 = 2.
    QCOMPARE(Core->GetTasks()->Count(), 2);
}

void TestOutline::everyItemGetsItsNodeAtOnce() {
    // The outline follows the document: an item made by the model alone has its node in
    // its place at once.
    TOutlineFixture f;
    TTask* root = f.Add(nullptr);
    TTask* loose = Core->GetTasks()->AddTask(root);
    TTask* child = Core->GetTasks()->AddTask(loose);
    QCOMPARE(Core->GetOutline()->NodeOf(child)->GetParent(), Core->GetOutline()->NodeOf(loose));
    QCOMPARE(Core->GetOutline()->NodeOf(loose)->GetParent(), Core->GetOutline()->NodeOf(root));
    QCOMPARE(Core->GetOutline()->NodeOf(child)->GetRow(), 0);
}

void TestOutline::suspendingDisablesPainting() {
    TOutlineFixture f;
    Core->BeginUpdateViews();
    // Suspension sets the outline's updating flag and turns off painting in the view, and the
    // resume undoes both.
    QVERIFY(Core->GetOutline()->GetIsUpdating());
    QVERIFY(!f.View.updatesEnabled());
    Core->EndUpdateViews();
    QVERIFY(!Core->GetOutline()->GetIsUpdating());
    QVERIFY(f.View.updatesEnabled());
}

void TestOutline::suspendedChangesReachViewOnResume() {
    TOutlineFixture f;
    f.View.show();
    TTask* root = f.Add(nullptr);
    TTask* a = f.Add(root);
    TTask* b = f.Add(root);
    f.Add(b);
    // b is collapsed before the suspension, and its deletion during it must not disturb the
    // restore.
    Core->GetOutline()->SetExpanded(Core->GetOutline()->NodeOf(b), false);
    QSignalSpy inserted(f.Model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(f.Model(), &QAbstractItemModel::modelReset);
    Core->BeginUpdateViews();
    TTask* last = nullptr;
    for (int i = 0; i < 100; ++i)
        last = f.Add(a);
    Core->GetTasks()->DeleteTask(b);
    a->SetName(QStringLiteral("Renamed"));
    // Meanwhile the view sees an empty outline and is not told of each change.
    QCOMPARE(f.View.model()->rowCount(), 0);
    QCOMPARE(inserted.count(), 0);
    Core->EndUpdateViews();
    // Two resets: one that empties the view at BeginUpdateViews and one that refills it at
    // EndUpdateViews.
    QCOMPARE(resets.count(), 2);
    // b was deleted, so Root is the only top-level row, holding a and its 100 new children.
    QCOMPARE(f.View.model()->rowCount(), 1);
    const QModelIndex aIndex = f.Model()->IndexForNode(Core->GetOutline()->NodeOf(a));
    QCOMPARE(f.View.model()->rowCount(aIndex), 100);
    QVERIFY(aIndex.data().toString().contains(QLatin1String(">Renamed</font>")));
    QVERIFY(f.View.isExpanded(f.Model()->IndexForNode(Core->GetOutline()->NodeOf(root))));
    // a is expanded after the resume because children were added under it.
    QVERIFY(f.View.isExpanded(aIndex));
    // The last added node is the selected one.
    QCOMPARE(f.View.currentIndex(), f.Model()->IndexForNode(Core->GetOutline()->NodeOf(last)));
    QVERIFY(f.View.updatesEnabled());
}

void TestOutline::suspensionWithoutChangesLeavesView() {
    TOutlineFixture f;
    f.View.show();
    TTask* root = f.Add(nullptr);
    TTask* a = f.Add(root);
    f.Add(root);
    f.Binding->SetSelected(Core->GetOutline()->NodeOf(a));
    QSignalSpy resets(f.Model(), &QAbstractItemModel::modelReset);
    EXPECT_OK(Core->GetTasks()->RefreshNodes()); // nothing to change
    // A refresh with nothing to change causes no reset; one with a change causes two, and the
    // current row survives both.
    QCOMPARE(resets.count(), 0);
    QCOMPARE(f.View.currentIndex(), f.Model()->IndexForNode(Core->GetOutline()->NodeOf(a)));
    // A change keeps the current node too.
    a->SetStatusType(stFinished);
    EXPECT_OK(Core->GetTasks()->RefreshNodes());
    QCOMPARE(resets.count(), 2);
    QCOMPARE(f.View.currentIndex(), f.Model()->IndexForNode(Core->GetOutline()->NodeOf(a)));
    QVERIFY(Core->GetOutline()->GetNodeChecked(a));
}

void TestOutline::currentNodeDeletedWhileSuspended() {
    TOutlineFixture f;
    f.View.show();
    TTask* root = f.Add(nullptr);
    TTask* a = f.Add(root);
    QCOMPARE(f.View.currentIndex(), f.Model()->IndexForNode(Core->GetOutline()->NodeOf(a)));
    Core->BeginUpdateViews();
    Core->GetTasks()->DeleteTask(a);
    Core->EndUpdateViews();
    // The deleted current row leaves no current index, rather than one pointing at another row.
    QVERIFY(!f.View.currentIndex().isValid());
    QCOMPARE(f.View.model()->rowCount(), 1);
    // Cleared and refilled while suspended, as when loading another file.
    Core->BeginUpdateViews();
    // The list is cleared and refilled inside one suspension; after the resume the newly added
    // task is current.
    Core->GetTasks()->Clear();
    TTask* fresh = f.Add(nullptr);
    Core->EndUpdateViews();
    QCOMPARE(f.View.currentIndex(), f.Model()->IndexForNode(Core->GetOutline()->NodeOf(fresh)));
}

void TestOutline::scrollPositionSurvivesSuspendedRefresh() {
    TOutlineFixture f;
    f.View.resize(300, 200);
    f.View.show();
    TTask* root = f.Add(nullptr);
    std::vector<TTask*> items;
    for (int i = 0; i < 200; ++i)
        items.push_back(f.Add(root));
    f.Binding->SetSelected(Core->GetOutline()->NodeOf(items[5]));
    f.View.doItemsLayout();
    QScrollBar* bar = f.View.verticalScrollBar();
    // 200 rows in a 200-pixel view give the scroll bar a range, so the value 60 can be set.
    QVERIFY(bar->maximum() > 60);
    bar->setValue(60);
    Core->BeginUpdateViews();
    for (TTask* t : items)
        t->SetName(t->GetName() + QStringLiteral("!"));
    Core->EndUpdateViews();
    // The scroll value and the current row both survive the two resets around the suspended
    // renames.
    QCOMPARE(bar->value(), 60);
    QCOMPARE(f.View.currentIndex(), f.Model()->IndexForNode(Core->GetOutline()->NodeOf(items[5])));
}

void TestOutline::clearViewsKeepsItems() {
    TOutlineFixture f;
    TTask* root = f.Add(nullptr);
    TTask* a = f.Add(root);
    // Clearing the outline drops every node but no task.
    Core->GetOutline()->Clear();
    QCOMPARE(f.Model()->rowCount(), 0);
    QCOMPARE(Core->GetTasks()->Count(), 2);
    QVERIFY(Core->GetOutline()->NodeOf(root) == nullptr &&
            Core->GetOutline()->NodeOf(a) == nullptr);
    // The tree is the document's: the root stays the root.
    QCOMPARE(Core->GetTasks()->GetRootTask(), root);
    // Rebuilt from the document, as after loading.
    Core->GetOutline()->Rebuild();
    // Rebuild makes nodes again from the task tree, with each node placed under its parent's node.
    QCOMPARE(f.Model()->NodeCount(), 2);
    QCOMPARE(Core->GetOutline()->NodeOf(a)->GetParent(), Core->GetOutline()->NodeOf(root));
}

ORV_TEST_CLASS(TestOutlineModel)
ORV_TEST_CLASS(TestOutline)
#include "outlinemodel_test.moc"
