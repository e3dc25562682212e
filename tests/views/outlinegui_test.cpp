/*
 * Drives the outline through a shown markup tree view, acting as a user would and checking the
 * result on three layers at once. The layers are the task objects, the outline's nodes and their
 * markup text, and the view's current index and expansion. Each test builds a small named task
 * tree through TGuiFixture. It then clicks check boxes, presses Space, emits or synthesises drops,
 * or calls the binding's collapse and expand methods. Expected trees are compared as Shape()
 * strings, and scripted dialog answers must be set before the click that asks the question.
 */
#include "corefixture.h"
#include "outlinehelpers.h"
#include "testenv.h"
#include "testmain.h"

#include "i18n/languagesengine.h"
#include "model/guid.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "views/itemactions.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "widgets/markuptreeview.h"
#include "widgets/outlinebinding.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

using namespace OrvTest;

namespace {

// The core's outline shown in a markup tree view through its binding, as the main window
// shows it.
struct TGuiFixture : TCoreFixture {
    // Shown by the constructor so that mouse clicks on check boxes and visualRect calls work on
    // real row geometry.
    TMarkupTreeView View;
    // Declared after View, so it is destroyed first, while the view it is bound to still exists.
    std::unique_ptr<TOutlineBinding> Binding;
    // Language and settings are applied before the binding is made, so the model the view first
    // receives already has English text and quick add off.
    TGuiFixture() {
        Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
        Core->GetConfig()->UseQuickAdd = false;
        Core->ApplySettings();
        Binding = std::make_unique<TOutlineBinding>(Core->GetOutline(), &View);
        // Parented to the model, so it is deleted with it; with QtTest reporting, any model signal
        // that breaks Qt's model rules fails the running test.
        new QAbstractItemModelTester(
            Model(), QAbstractItemModelTester::FailureReportingMode::QtTest, Model());
        // The height leaves empty space below the few rows these tests build, which
        // dropThroughDragEvents uses as a drop target that hits no row.
        View.resize(400, 600);
        View.show();
    }
    TOutline* Outline() const { return Core->GetOutline(); }
    TOutlineModel* Model() const { return Core->GetOutline()->GetModel(); }
    // Goes through the task list, so the outline creates the node at once; the name set here is
    // what Shape() prints and what the drop test looks items up by.
    TTask* Add(TTask* Parent, const QString& Name) {
        TTask* t = Core->GetTasks()->AddTask(Parent);
        t->SetName(Name);
        return t;
    }
    // Maps a task to its node and then to its model index; a task with no node gives an invalid
    // index, since IndexForNode(nullptr) returns one.
    QModelIndex Index(const TTask* Task) const {
        return Model()->IndexForNode(Core->GetOutline()->NodeOf(Task));
    }
    // A mouse click on the item's check box.
    bool ClickBox(const TTask* Task) { return ClickCheckBox(View, Index(Task)); }
    // Greying is read from the row's markup: a greyed row sets its font colour to clSilver, so the
    // attribute followed by the closing bracket is searched for.
    static bool Grey(const TTask* Task) {
        return Core->GetOutline()->NodeText(Task).contains(QLatin1String("\"clSilver\">"));
    }
    // The data file's unsaved-changes flag; tests clear it with SetChanged(false) between steps to
    // see whether the next action sets it again.
    static bool Changed() { return Core->GetDataFile()->GetChanged(); }
    // "Root(Inbox,A(A1))": the outline by item names.
    QString Shape() const { return OutlineShape(*Model()); }
    // Every item's parent and ParentID agree with its node's place.
    bool ParentsInStep() const {
        // For each task, the task of its node's parent must equal both its parent pointer and its
        // ParentID; a top-level node needs a null parent, and its ParentID is then not compared.
        for (const TTask* t : Core->GetTasks()->GetItems()) {
            const TOutlineNode* parentNode = Core->GetOutline()->NodeOf(t)->GetParent();
            const TTask* parent = parentNode ? parentNode->GetTask() : nullptr;
            if (t->GetParent() != parent || (parent && t->GetParentID() != parent->GetID()))
                return false;
        }
        return true;
    }
};

// Sends a drag of Data over the view's viewport at Pos and drops it there.
void dragAndDrop(TMarkupTreeView& View, QMimeData* Data, const QPoint& Pos) {
    // Enter, move and drop are sent in that order, as a real drag delivers them; sendEvent is
    // synchronous, so any move has finished when this returns.
    QDragEnterEvent enter(Pos, Qt::MoveAction, Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View.viewport(), &enter);
    QDragMoveEvent move(Pos, Qt::MoveAction, Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View.viewport(), &move);
    QDropEvent drop(QPointF(Pos), Qt::MoveAction, Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View.viewport(), &drop);
}

} // namespace

// Each slot creates its own fixture, so no tree, selection or changed flag carries over from one
// test to the next.
class TestOutlineGui : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void newSubItemIsLastChildAndSelected();
    void clickMarksTaskDoneAndBack();
    void clickAdvancesRoutineItem();
    void spaceMarksSelectedItem();
    void areaHasNoBox();
    void doneProjectGreysSubtree_data();
    void doneProjectGreysSubtree();
    void dependentWaitsForPreviousRow();
    void drop_data();
    void drop();
    void dropThroughDragEvents();
    void dropRefreshesWaitingItems();
    void fixedNodesCannotBeDragged();
    void collapseAllShowsRootChildren();
    void expandAll();
    void collapseAndExpandOneNode();
    void collapseWhileSuspended();
};

void TestOutlineGui::initTestCase() {
    // Registered once before any test so that the view's drop signal can carry its position
    // argument through the meta-object system.
    qRegisterMetaType<TMarkupTreeView::TDropPosition>();
}

void TestOutlineGui::newSubItemIsLastChildAndSelected() {
    TGuiFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* a = f.Add(root, QStringLiteral("A"));
    TTask* b = f.Add(root, QStringLiteral("B"));
    f.Add(b, QStringLiteral("B1"));
    // B is collapsed first, so the next step shows that adding under a collapsed parent expands
    // it.
    f.Outline()->SetExpanded(Core->GetOutline()->NodeOf(b), false);
    // New sub-item of the active item B: last child, B expanded, the new row selected.
    TTask* b2 = f.Add(b, QStringLiteral("B2"));
    QCOMPARE(f.Shape(), QStringLiteral("Root(A,B(B1,B2))"));
    // Row 1 means the new item was appended after B1, not inserted in front of it.
    QCOMPARE(Core->GetOutline()->NodeOf(b2)->GetRow(), 1);
    QVERIFY(f.View.isExpanded(f.Index(b)));
    QCOMPARE(f.View.currentIndex(), f.Index(b2));
    QVERIFY(f.View.selectionModel()->isSelected(f.Index(b2)));
    QCOMPARE(f.Binding->GetSelected(), Core->GetOutline()->NodeOf(b2));
    // A valid rectangle means the new row is laid out in the view and not hidden under a collapsed
    // parent.
    QVERIFY(f.View.visualRect(f.Index(b2)).isValid());
    // New item beside A: last child of A's parent.
    TTask* c = f.Add(a->GetParent(), QStringLiteral("C"));
    QCOMPARE(f.Shape(), QStringLiteral("Root(A,B(B1,B2),C)"));
    QCOMPARE(f.View.currentIndex(), f.Index(c));
}

void TestOutlineGui::clickMarksTaskDoneAndBack() {
    TGuiFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* project = f.Add(root, QStringLiteral("Project"));
    TTask* task = f.Add(project, QStringLiteral("Task"));
    // Delegated at the start shows that the click sets Finished, and that the second click sets
    // Active rather than restoring Delegated.
    task->SetStatusType(stDelegated);
    // Mouse clicks need the window on screen; the wait returns false if it never appears, which
    // fails the test.
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    QVERIFY(!f.Changed());
    QList<TTask*> handled;
    // Records each task the done box acts on; it must fire once per click, in both directions, as
    // the count of 2 at the end checks.
    f.Outline()->SetDoneBoxHandler([&](TTask* T) { handled << T; });
    QVERIFY(f.ClickBox(task));
    QVERIFY(task->GetChecked());
    QCOMPARE(task->GetStatusType(), stFinished);
    QVERIFY(f.Outline()->GetNodeChecked(task));
    QVERIFY(TGuiFixture::Grey(task));
    QVERIFY(f.Changed());
    QVERIFY(Dialogs().Questions().isEmpty()); // no sub-items: no question
    QCOMPARE(handled, QList<TTask*>{task});
    QCOMPARE(f.View.currentIndex(), f.Index(task)); // the press selected it
    // A second click takes the mark back; the item becomes Active.
    Core->GetDataFile()->SetChanged(false);
    QVERIFY(f.ClickBox(task));
    QVERIFY(!task->GetChecked());
    QCOMPARE(task->GetStatusType(), stActive);
    QVERIFY(!f.Outline()->GetNodeChecked(task));
    QVERIFY(!TGuiFixture::Grey(task));
    QVERIFY(f.Changed());
    QCOMPARE(handled.size(), 2);
}

void TestOutlineGui::clickAdvancesRoutineItem() {
    TGuiFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* task = f.Add(f.Add(root, QStringLiteral("Project")), QStringLiteral("Water"));
    // A routine item repeating every week with a value of 1: clicking its box moves the next date
    // forward by 7 days instead of leaving it done.
    task->SetAccomplishType(atRoutinely);
    task->SetRepeatType(gtWeek);
    task->SetRepeatValue(1);
    task->SetNextDate(TDateTime::FromDate(QDate(2026, 3, 14)));
    // Due dates must be part of the row text for the date checks; ApplySettings and RefreshNodes
    // rebuild that text.
    Core->GetConfig()->SetShowDueDatesInOutline(true);
    Core->ApplySettings();
    task->RefreshNodes();
    QVERIFY(Core->GetOutline()->NodeText(task).contains(QLatin1String("14.3.2026")));
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    QVERIFY(f.ClickBox(task));
    QCOMPARE(task->GetNextDate().Date(), QDate(2026, 3, 21));
    QVERIFY(!task->GetChecked());
    QCOMPARE(task->GetStatusType(), stActive);
    // The box the control ticked shows the item's state again; the row its new date.
    QVERIFY(!f.Outline()->GetNodeChecked(task));
    QVERIFY(Core->GetOutline()->NodeText(task).contains(QLatin1String("21.3.2026")));
    QVERIFY(f.Changed());
}

void TestOutlineGui::spaceMarksSelectedItem() {
    TGuiFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* a = f.Add(root, QStringLiteral("A"));
    f.Add(root, QStringLiteral("B"));
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    // Space acts on the selected row, so A is made current before the key press.
    f.Binding->SetSelected(Core->GetOutline()->NodeOf(a));
    QTest::keyClick(&f.View, Qt::Key_Space);
    QVERIFY(a->GetChecked());
    QVERIFY(f.Outline()->GetNodeChecked(a));
    QVERIFY(f.Changed());
}

void TestOutlineGui::areaHasNoBox() {
    TGuiFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* area = f.Add(root, QStringLiteral("Area"));
    // The type is changed after the node exists, so RefreshNodes is needed to take the box away
    // from the node.
    area->SetTaskType(ttArea);
    area->RefreshNodes();
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    // ClickBox returns false when there is no box to hit, which holds for the root as well as for
    // the area.
    QVERIFY(!f.ClickBox(root));
    QVERIFY(!f.ClickBox(area));
    f.Binding->SetSelected(Core->GetOutline()->NodeOf(root));
    QTest::keyClick(&f.View, Qt::Key_Space);
    // Called directly, the done box of an area does nothing either.
    f.Outline()->ClickDoneBox(area);
    QVERIFY(!root->GetChecked() && !area->GetChecked());
    QCOMPARE(Core->GetOutline()->NodeOf(area)->GetCheck(), TNodeCheck::None);
    // None of the three attempts (mouse, Space on the root, direct call) marked the file changed.
    QVERIFY(!f.Changed());
}

void TestOutlineGui::doneProjectGreysSubtree_data() {
    // Each row picks the scripted answer to the sub-items question.
    QTest::addColumn<bool>("yes");
    QTest::newRow("sub-items confirmed") << true;
    QTest::newRow("sub-items declined") << false;
}

void TestOutlineGui::doneProjectGreysSubtree() {
    QFETCH(bool, yes);
    TGuiFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* project = f.Add(root, QStringLiteral("Project"));
    TTask* t1 = f.Add(project, QStringLiteral("T1"));
    TTask* s1 = f.Add(t1, QStringLiteral("S1"));
    TTask* t2 = f.Add(project, QStringLiteral("T2"));
    t2->SetDependOnPrevious(true); // waits for S1
    TTask* next = f.Add(root, QStringLiteral("Next"));
    next->SetDependOnPrevious(true); // waits for T2
    // The waits noted beside each SetDependOnPrevious take effect only after this refresh, so both
    // waiting rows start grey.
    EXPECT_OK(Core->GetTasks()->RefreshNodes());
    QVERIFY(TGuiFixture::Grey(t2) && TGuiFixture::Grey(next));
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    // The answer is queued before the click, because the question is asked inside the click
    // handling.
    if (yes)
        Dialogs().AnswerYes();
    else
        Dialogs().AnswerNo();
    QVERIFY(f.ClickBox(project));
    // 3 counts every descendant of Project (T1, S1 and T2), not only its 2 direct children.
    QCOMPARE(Dialogs().Questions(), QStringList{QStringLiteral("Mark all 3 subitems as done?")});
    QCOMPARE(Dialogs().Records.last().Caption, QStringLiteral("Confirmation"));
    QVERIFY(project->GetChecked() && TGuiFixture::Grey(project));
    QVERIFY(f.Outline()->GetNodeChecked(project));
    QCOMPARE(project->GetStatusType(), stFinished);
    // Whatever the answer, the project itself is finished; the answer only decides whether the
    // sub-items are checked.
    for (TTask* t : {t1, s1, t2}) {
        QCOMPARE(t->GetChecked(), yes);
        QCOMPARE(f.Outline()->GetNodeChecked(t), yes);
        QCOMPARE(t->GetStatusType(), stActive); // only the project's status changes
    }
    QCOMPARE(TGuiFixture::Grey(t1), yes);
    QCOMPARE(TGuiFixture::Grey(s1), yes);
    QVERIFY(TGuiFixture::Grey(t2)); // done, or still waiting for S1
    // The items after a marked row ungrey at once; with No, T2 still waits for S1.
    QCOMPARE(TGuiFixture::Grey(next), !yes);
    QVERIFY(f.Changed());
}

void TestOutlineGui::dependentWaitsForPreviousRow() {
    TGuiFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* project = f.Add(root, QStringLiteral("Project"));
    TTask* first = f.Add(project, QStringLiteral("First"));
    TTask* second = f.Add(project, QStringLiteral("Second"));
    // Second waits while First, the row before it, is unchecked.
    second->SetDependOnPrevious(true);
    second->RefreshNodes();
    QVERIFY(!TGuiFixture::Grey(first));
    QVERIFY(TGuiFixture::Grey(second));
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    // The greying follows First's box both ways without the test calling RefreshNodes; the click
    // refreshes the waiting row itself.
    QVERIFY(f.ClickBox(first));
    QVERIFY(first->GetChecked());
    QVERIFY(!TGuiFixture::Grey(second));
    QVERIFY(!second->GetChecked());
    QVERIFY(f.ClickBox(first));
    QVERIFY(TGuiFixture::Grey(second));
}

void TestOutlineGui::drop_data() {
    // Columns are the dragged item's name, the target's name, the drop place as an int cast from
    // TDropPlace, and the expected shape.
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("shape");
    const int on = int(TDropPlace::OnNode);
    const int above = int(TDropPlace::AboveNode);
    const int below = int(TDropPlace::BelowNode);
    const QString start = QStringLiteral("Root(Inbox,A(A1(A11)),B,C)");
    QTest::newRow("onto a sibling") << "A"
                                    << "B" << on << "Root(Inbox,B(A(A1(A11))),C)";
    QTest::newRow("above a sibling") << "C"
                                     << "A" << above << "Root(Inbox,C,A(A1(A11)),B)";
    QTest::newRow("below a sibling") << "A"
                                     << "B" << below << "Root(Inbox,B,A(A1(A11)),C)";
    QTest::newRow("below the last") << "A"
                                    << "C" << below << "Root(Inbox,B,C,A(A1(A11)))";
    // Onto Root appends A after C, as Root's last child.
    QTest::newRow("onto its parent: to the end") << "A"
                                                 << "Root" << on << "Root(Inbox,B,C,A(A1(A11)))";
    QTest::newRow("deep item to another branch") << "A11"
                                                 << "C" << on << "Root(Inbox,A(A1),B,C(A11))";
    QTest::newRow("out of a branch") << "A1"
                                     << "B" << below << "Root(Inbox,A,B,A1(A11),C)";
    QTest::newRow("above a deep item") << "C"
                                       << "A11" << above << "Root(Inbox,A(A1(C,A11)),B)";
    // The Inbox accepts a drop onto it, though it cannot itself be dragged or have items dropped
    // above it.
    QTest::newRow("onto the Inbox") << "B"
                                    << "Inbox" << on << "Root(Inbox(B),A(A1(A11)),C)";
    QTest::newRow("below the Inbox") << "C"
                                     << "Inbox" << below << "Root(Inbox,C,A(A1(A11)),B)";
    // Refused: nothing changes.
    QTest::newRow("onto itself") << "A"
                                 << "A" << on << start;
    QTest::newRow("into its own subtree") << "A"
                                          << "A11" << on << start;
    QTest::newRow("above its own child") << "A"
                                         << "A1" << above << start;
    QTest::newRow("the root") << "Root"
                              << "B" << on << start;
    QTest::newRow("above the root") << "B"
                                    << "Root" << above << start;
    QTest::newRow("below the root") << "B"
                                    << "Root" << below << start;
    QTest::newRow("the Inbox") << "Inbox"
                               << "B" << on << start;
    QTest::newRow("above the Inbox") << "B"
                                     << "Inbox" << above << start;
    // C is already Root's last child, so dropping it onto Root is no move and must not mark the
    // file changed.
    QTest::newRow("already last child") << "C"
                                        << "Root" << on << start;
    // B already lies directly below A, so the drop changes nothing.
    QTest::newRow("already below") << "B"
                                   << "A" << below << start;
    QTest::newRow("already above") << "A"
                                   << "B" << above << start;
}

void TestOutlineGui::drop() {
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(int, place);
    QFETCH(QString, shape);
    TGuiFixture f;
    // Quick add on, with AdjustInbox, gives the tree its Inbox row, which several data rows drop
    // on or around.
    Core->GetConfig()->UseQuickAdd = true;
    Core->ApplySettings();
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    EXPECT_OK(Core->GetTasks()->AdjustInbox());
    TTask* a = f.Add(root, QStringLiteral("A"));
    TTask* a1 = f.Add(a, QStringLiteral("A1"));
    f.Add(a1, QStringLiteral("A11"));
    f.Add(root, QStringLiteral("B"));
    f.Add(root, QStringLiteral("C"));
    const QString start = f.Shape();
    QCOMPARE(start, QStringLiteral("Root(Inbox,A(A1(A11)),B,C)"));
    QHash<QString, TTask*> byName;
    // Names are unique in this tree, so the map finds the task for every name a data row uses.
    for (TTask* t : Core->GetTasks()->GetItems())
        byName[t->GetName()] = t;
    TTask* source = byName.value(dragged);
    TTask* onto = byName.value(target);
    QVERIFY(source && onto);
    f.Binding->SetSelected(Core->GetOutline()->NodeOf(source));
    // Set after the selection, so only current-index changes caused by the drop are counted.
    QSignalSpy currentChanged(f.View.selectionModel(), &QItemSelectionModel::currentChanged);
    // Turns the data column's TDropPlace value into the view's own position enum; any value other
    // than on and above counts as below.
    const auto position = place == int(TDropPlace::OnNode)      ? TMarkupTreeView::dpOnNode
                          : place == int(TDropPlace::AboveNode) ? TMarkupTreeView::dpAboveNode
                                                                : TMarkupTreeView::dpBelowNode;
    // Emitting the view's signal directly hands the drop to the binding without needing row
    // geometry.
    emit f.View.nodeDropped(f.Index(source), f.Index(onto), position);
    QCOMPARE(f.Shape(), shape);
    // Moves must mark the file changed; refused and no-op drops must leave it unchanged.
    const bool moved = shape != start;
    QCOMPARE(TGuiFixture::Changed(), moved);
    QVERIFY(f.ParentsInStep());
    // The dragged item stays the selected one, without a selection change.
    QCOMPARE(f.View.currentIndex(), f.Index(source));
    QCOMPARE(currentChanged.count(), 0);
    // After a move onto a node, the target is expanded so that the moved item is visible.
    if (moved && place == int(TDropPlace::OnNode))
        QVERIFY(f.View.isExpanded(f.Index(onto)));
}

void TestOutlineGui::dropThroughDragEvents() {
    TGuiFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* a = f.Add(root, QStringLiteral("A"));
    f.Add(a, QStringLiteral("A1"));
    TTask* b = f.Add(root, QStringLiteral("B"));
    f.Add(b, QStringLiteral("B1"));
    // B is collapsed, so the drop below shows that its whole subtree, hidden B1 included, moves
    // with it.
    f.Outline()->SetExpanded(Core->GetOutline()->NodeOf(b), false);
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    // B with its sub-item onto the middle of A's row: A's last child.
    f.Binding->SetSelected(Core->GetOutline()->NodeOf(b));
    // The unique_ptr owns the mime data, because the synthetic drag events do not take ownership
    // of it.
    std::unique_ptr<QMimeData> data(f.View.MakeDragData(f.Index(b)));
    // The centre of A's row counts as a drop onto A, so B becomes A's last child rather than a
    // sibling.
    dragAndDrop(f.View, data.get(), f.View.visualRect(f.Index(a)).center());
    QCOMPARE(f.Shape(), QStringLiteral("Root(A(A1,B(B1)))"));
    QCOMPARE(b->GetParent(), a);
    QCOMPARE(b->GetParentID(), a->GetID());
    QVERIFY(f.Changed());
    QCOMPARE(f.View.currentIndex(), f.Index(b));
    // Onto the empty space below the rows: nothing changes.
    Core->GetDataFile()->SetChanged(false);
    data.reset(f.View.MakeDragData(f.Index(b)));
    // Five pixels above the viewport's bottom edge lies below every row in this 600-pixel view,
    // where no row is hit.
    dragAndDrop(f.View, data.get(), QPoint(20, f.View.viewport()->height() - 5));
    QCOMPARE(f.Shape(), QStringLiteral("Root(A(A1,B(B1)))"));
    QVERIFY(!f.Changed());
}

void TestOutlineGui::dropRefreshesWaitingItems() {
    TGuiFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* p = f.Add(root, QStringLiteral("P"));
    TTask* x = f.Add(p, QStringLiteral("X"));
    TTask* y = f.Add(p, QStringLiteral("Y"));
    TTask* q = f.Add(root, QStringLiteral("Q"));
    TTask* done = f.Add(q, QStringLiteral("Done"));
    done->SetChecked(true);
    TTask* z = f.Add(q, QStringLiteral("Z"));
    // Y and Z wait for the row before them; X carries the flag too, but as a first child it has
    // nothing to wait for.
    for (TTask* t : {y, z, x})
        t->SetDependOnPrevious(true);
    EXPECT_OK(Core->GetTasks()->RefreshNodes());
    QVERIFY(TGuiFixture::Grey(y));  // waits for X
    QVERIFY(!TGuiFixture::Grey(z)); // Done is done
    QVERIFY(!TGuiFixture::Grey(x)); // a first child
    // X moves between Done and Z: Y becomes a first child, X follows a done item and Z now
    // waits for X.
    QVERIFY(f.Outline()->DropNode(Core->GetOutline()->NodeOf(x), Core->GetOutline()->NodeOf(z),
                                  TDropPlace::AboveNode));
    QCOMPARE(f.Shape(), QStringLiteral("Root(P(Y),Q(Done,X,Z))"));
    QVERIFY(!TGuiFixture::Grey(y));
    QVERIFY(!TGuiFixture::Grey(x));
    QVERIFY(TGuiFixture::Grey(z));
    // Moved under Y, X is a first child; Z follows Done again.
    QVERIFY(Core->GetItemActions()->MoveAsLastChild(x, y));
    QCOMPARE(f.Shape(), QStringLiteral("Root(P(Y(X)),Q(Done,Z))"));
    QVERIFY(!TGuiFixture::Grey(z));
    QCOMPARE(x->GetParent(), y);
}

void TestOutlineGui::fixedNodesCannotBeDragged() {
    TGuiFixture f;
    Core->GetConfig()->UseQuickAdd = true;
    Core->ApplySettings();
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    EXPECT_OK(Core->GetTasks()->AdjustInbox());
    TTask* a = f.Add(root, QStringLiteral("A"));
    TTask* inbox = Core->GetTasks()->GetInbox();
    // Neither the root nor the Inbox can be dragged, while an ordinary item can.
    QVERIFY(!(f.Model()->flags(f.Index(root)) & Qt::ItemIsDragEnabled));
    QVERIFY(!(f.Model()->flags(f.Index(inbox)) & Qt::ItemIsDragEnabled));
    QVERIFY(f.Model()->flags(f.Index(a)) & Qt::ItemIsDragEnabled);
    // Every row, the fixed ones included, accepts drops; the drop handling refuses particular
    // places, such as above the Inbox.
    for (const TTask* t : {root, inbox, a})
        QVERIFY(f.Model()->flags(f.Index(t)) & Qt::ItemIsDropEnabled);
    // Only moves are offered; a drop never copies an item.
    QCOMPARE(f.Model()->supportedDropActions(), Qt::MoveAction);
}

void TestOutlineGui::collapseAllShowsRootChildren() {
    TGuiFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* a = f.Add(root, QStringLiteral("A"));
    TTask* a1 = f.Add(a, QStringLiteral("A1"));
    TTask* a11 = f.Add(a1, QStringLiteral("A11"));
    TTask* b = f.Add(root, QStringLiteral("B"));
    f.Add(b, QStringLiteral("B1"));
    // Selecting A11 expands its ancestors, so A1 starts out expanded.
    f.Binding->SetSelected(Core->GetOutline()->NodeOf(a11));
    QVERIFY(f.View.isExpanded(f.Index(a1)));
    QSignalSpy currentChanged(f.View.selectionModel(), &QItemSelectionModel::currentChanged);
    // Collapse all leaves Root open, so its children remain the visible rows.
    f.Binding->CollapseAll();
    QVERIFY(f.View.isExpanded(f.Index(root)));
    for (const TTask* t : {a, a1, b}) {
        QVERIFY(!f.View.isExpanded(f.Index(t)));
        QVERIFY(!Core->GetOutline()->NodeOf(t)->GetExpanded());
    }
    // The selected row was hidden: its row among those shown is selected now.
    QCOMPARE(f.View.currentIndex(), f.Index(a));
    QCOMPARE(f.Binding->GetSelected(), Core->GetOutline()->NodeOf(a));
    // Exactly one current change: straight from A11 to A, with no step through A1.
    QCOMPARE(currentChanged.count(), 1);
    // Re-expanding A shows A1 collapsed: the hidden rows collapsed too.
    f.Binding->Expand(Core->GetOutline()->NodeOf(a));
    QVERIFY(f.View.isExpanded(f.Index(a)));
    QVERIFY(!f.View.isExpanded(f.Index(a1)));
    // A visible selection stays.
    f.Binding->SetSelected(Core->GetOutline()->NodeOf(b));
    // B is a visible row after collapsing, so it stays current.
    f.Binding->CollapseAll();
    QCOMPARE(f.View.currentIndex(), f.Index(b));
}

void TestOutlineGui::expandAll() {
    TGuiFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* a = f.Add(root, QStringLiteral("A"));
    TTask* a1 = f.Add(a, QStringLiteral("A1"));
    f.Add(a1, QStringLiteral("A11"));
    TTask* b = f.Add(root, QStringLiteral("B"));
    TTask* b1 = f.Add(b, QStringLiteral("B1"));
    f.Binding->CollapseAll();
    // Root is collapsed too, so ExpandAll must also open the top row.
    f.Outline()->SetExpanded(Core->GetOutline()->NodeOf(root), false);
    f.Binding->ExpandAll();
    for (const TTask* t : {root, a, a1, b}) {
        QVERIFY(f.View.isExpanded(f.Index(t)));
        QVERIFY(Core->GetOutline()->NodeOf(t)->GetExpanded());
    }
    // B1 is a leaf: whatever its expanded flag is, the view and the node must agree on it.
    QCOMPARE(Core->GetOutline()->NodeOf(b1)->GetExpanded(), f.View.isExpanded(f.Index(b1)));
    // The view and the model keep agreeing afterwards.
    f.View.collapse(f.Index(a1));
    QVERIFY(!Core->GetOutline()->NodeOf(a1)->GetExpanded());
}

void TestOutlineGui::collapseAndExpandOneNode() {
    TGuiFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* a = f.Add(root, QStringLiteral("A"));
    TTask* a1 = f.Add(a, QStringLiteral("A1"));
    TTask* a11 = f.Add(a1, QStringLiteral("A11"));
    TTask* b = f.Add(root, QStringLiteral("B"));
    TOutline* o = f.Outline();
    // A has children and is open, so it can collapse but not expand; leaf B can do neither, and a
    // null node neither as well.
    QVERIFY(o->CanCollapse(Core->GetOutline()->NodeOf(a)));
    QVERIFY(!o->CanExpand(Core->GetOutline()->NodeOf(a)));
    QVERIFY(!o->CanCollapse(Core->GetOutline()->NodeOf(b)) &&
            !o->CanExpand(Core->GetOutline()->NodeOf(b)));
    QVERIFY(!o->CanCollapse(nullptr) && !o->CanExpand(nullptr));
    f.Binding->SetSelected(Core->GetOutline()->NodeOf(a11));
    // The current row A11 lies inside A, so the selection moves up to A, the nearest row left
    // visible.
    f.Binding->Collapse(Core->GetOutline()->NodeOf(a));
    QVERIFY(!f.View.isExpanded(f.Index(a)));
    // Collapsing A also collapses A1 in the model, not only in the view.
    QVERIFY(!Core->GetOutline()->NodeOf(a1)->GetExpanded());
    QVERIFY(f.View.isExpanded(f.Index(root))); // above it nothing changes
    QCOMPARE(f.View.currentIndex(), f.Index(a));
    QVERIFY(o->CanExpand(Core->GetOutline()->NodeOf(a)));
    // Expanding shows one level; the rows beneath keep their (collapsed) state.
    f.Binding->Expand(Core->GetOutline()->NodeOf(a));
    QVERIFY(f.View.isExpanded(f.Index(a)));
    QVERIFY(!f.View.isExpanded(f.Index(a1)));
    QVERIFY(o->CanExpand(Core->GetOutline()->NodeOf(a1)));
    // Expanding a leaf leaves its expanded flag false.
    f.Binding->Expand(Core->GetOutline()->NodeOf(b)); // a leaf: nothing to do
    QVERIFY(!Core->GetOutline()->NodeOf(b)->GetExpanded());
    // Collapsing a node above a visible selection leaves the selection alone.
    f.Binding->SetSelected(Core->GetOutline()->NodeOf(b));
    f.Binding->Collapse(Core->GetOutline()->NodeOf(a1));
    QCOMPARE(f.View.currentIndex(), f.Index(b));
}

void TestOutlineGui::collapseWhileSuspended() {
    TGuiFixture f;
    TTask* root = f.Add(nullptr, QStringLiteral("Root"));
    TTask* a = f.Add(root, QStringLiteral("A"));
    TTask* a1 = f.Add(a, QStringLiteral("A1"));
    f.Binding->SetSelected(Core->GetOutline()->NodeOf(a1));
    // While views are suspended, the binding still moves the selection in the outline at once; the
    // view catches up at EndUpdateViews.
    Core->BeginUpdateViews();
    f.Binding->CollapseAll();
    QCOMPARE(f.Binding->GetSelected(), Core->GetOutline()->NodeOf(a));
    Core->EndUpdateViews();
    // The expansion made during the suspension reaches the view when it resumes.
    QVERIFY(f.View.isExpanded(f.Index(root)));
    QVERIFY(!f.View.isExpanded(f.Index(a)));
    QCOMPARE(f.View.currentIndex(), f.Index(a));
    Core->BeginUpdateViews();
    // Expanding while suspended must also survive the resume.
    f.Binding->ExpandAll();
    Core->EndUpdateViews();
    QVERIFY(f.View.isExpanded(f.Index(a)));
}

ORV_TEST_CLASS(TestOutlineGui)
#include "outlinegui_test.moc"
