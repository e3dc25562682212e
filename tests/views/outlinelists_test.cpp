#include "listfixture.h"
#include "testenv.h"
#include "testmain.h"

#include "platform/scripteddialogservice.h"
#include "storage/datafile.h"
#include "views/outlinemodel.h"

#include <QTest>

using namespace OrvTest;

// The outline's commands keep the six lists in step: a done box click or a drop refreshes
// every item whose rows depend on what changed.
class TestOutlineWithLists : public QObject {
    Q_OBJECT
private slots:
    void doneClickReleasesWaitingItem();
    void doneClickByMouseOnTheModel();
    void dropRecountsBothParents();
    void dropReleasesWaitingItem();
};

void TestOutlineWithLists::doneClickReleasesWaitingItem() {
    TListFixture f;
    TTask* project = f.Add(f.Root, QStringLiteral("Project"), ttProject);
    TTask* first = f.AddTask(project, QStringLiteral("First"));
    TTask* second = f.AddTask(project, QStringLiteral("Second"));
    second->SetDependOnPrevious(true);
    EXPECT_OK(f.Tasks()->RefreshNodes());
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList{QStringLiteral("First")});
    Core->GetOutline()->ClickDoneBox(first);
    // The waiting item enters the To do list in the same click; the done one leaves it.
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList{QStringLiteral("Second")});
    QCOMPARE(TListFixture::Names(f.List(4)), QStringList{QStringLiteral("First")});
    Core->GetOutline()->ClickDoneBox(first);
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList{QStringLiteral("First")});
    QVERIFY(TListFixture::Names(f.List(4)).isEmpty());
}

void TestOutlineWithLists::doneClickByMouseOnTheModel() {
    TListFixture f;
    TTask* project = f.Add(f.Root, QStringLiteral("Project"), ttProject);
    TTask* first = f.AddTask(project, QStringLiteral("First"));
    TTask* second = f.AddTask(project, QStringLiteral("Second"));
    second->SetDependOnPrevious(true);
    TTask* next = f.AddTask(f.Root, QStringLiteral("Next")); // waits for Second
    next->SetDependOnPrevious(true);
    EXPECT_OK(f.Tasks()->RefreshNodes());
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList{QStringLiteral("First")});
    // The project's box, flipped by the control (the model's check state), with Yes to the
    // question: the whole project is done, and the item after it is released.
    Dialogs().AnswerYes();
    TOutlineModel* model = Core->GetOutline()->GetModel();
    QVERIFY(model->setData(model->IndexForNode(Core->GetOutline()->NodeOf(project)), Qt::Checked,
                           Qt::CheckStateRole));
    QVERIFY(first->GetChecked() && second->GetChecked());
    QCOMPARE(TListFixture::Names(f.List(0)), QStringList{QStringLiteral("Next")});
    QVERIFY(Core->GetDataFile()->GetChanged());
}

void TestOutlineWithLists::dropRecountsBothParents() {
    TListFixture f;
    TTask* p1 = f.Add(f.Root, QStringLiteral("P1"), ttProject);
    TTask* p2 = f.Add(f.Root, QStringLiteral("P2"), ttProject);
    TTask* a = f.AddTask(p1, QStringLiteral("A"));
    EXPECT_OK(f.Tasks()->RefreshNodes());
    const int count = 3; // the Subitems column of the Projects list
    QCOMPARE(TListFixture::Names(f.List(1)), (QStringList{"P1", "P2"}));
    QCOMPARE(TListFixture::MainCells(f.List(1), count), (QStringList{"1", "0"}));
    QVERIFY(Core->GetOutline()->DropNode(Core->GetOutline()->NodeOf(a),
                                         Core->GetOutline()->NodeOf(p2), TDropPlace::OnNode));
    QCOMPARE(TListFixture::MainCells(f.List(1), count), (QStringList{"0", "1"}));
    QCOMPARE(a->GetParent(), p2);
}

void TestOutlineWithLists::dropReleasesWaitingItem() {
    TListFixture f;
    TTask* project = f.Add(f.Root, QStringLiteral("Project"), ttProject);
    TTask* first = f.AddTask(project, QStringLiteral("First"));
    TTask* second = f.AddTask(project, QStringLiteral("Second"));
    second->SetDependOnPrevious(true);
    TTask* other = f.Add(f.Root, QStringLiteral("Other"), ttProject);
    EXPECT_OK(f.Tasks()->RefreshNodes());
    QVERIFY(!TListFixture::Names(f.List(0)).contains(QStringLiteral("Second")));
    // First moves away: Second is its project's first sub-item and waits no more.
    QVERIFY(Core->GetItemActions()->MoveAsLastChild(first, other));
    QVERIFY(TListFixture::Names(f.List(0)).contains(QStringLiteral("Second")));
    QVERIFY(TListFixture::Names(f.List(0)).contains(QStringLiteral("First")));
}

ORV_TEST_CLASS(TestOutlineWithLists)
#include "outlinelists_test.moc"
