#include "outlinehelpers.h"
#include "samplewindow.h"
#include "testenv.h"
#include "testmain.h"

#include "model/document.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/scripteddialogservice.h"
#include "storage/datafile.h"
#include "ui/core.h"
#include "ui/mainform.h"
#include "views/itemactions.h"
#include "views/markuplistmodel.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "widgets/markuplabel.h"
#include "widgets/markuptreelist.h"
#include "widgets/markuptreeview.h"

#include <QAction>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <functional>

using namespace OrvTest;

namespace {

// Everything a step can change that the user sees.
struct TScreen {
    QString Outline;  // "Home(Inbox,Garden & house(...),Pond)"
    QStringList ToDo; // names in the list's order
    QStringList Done;
    QStringList Ideas;
    QString Statistics;
    bool Changed = false;
    QString Title;

    bool operator==(const TScreen&) const = default;
    QString Describe() const {
        return QStringLiteral("%1 | todo %2 | done %3 | ideas %4 | changed %5 | %6")
            .arg(Outline, ToDo.join(QLatin1Char(',')), Done.join(QLatin1Char(',')),
                 Ideas.join(QLatin1Char(',')), QString::number(Changed), Title);
    }
};

// The sample window, and everything a step can change that the user sees.
struct TUndoFixture : TSampleWindow {
    static QStringList Names(const TMarkupTreeList* List) {
        QStringList names;
        const TMarkupListModel* model = List->GetModel();
        for (int r = 0; r < model->rowCount(); ++r)
            names << static_cast<TTask*>(model->RowAt(r)->GetData())->GetName();
        return names;
    }
    TScreen Screen() const {
        TScreen s;
        s.Outline = OutlineShape(*Core->GetOutline()->GetModel());
        s.ToDo = Names(Find<TMarkupTreeList>("tlToDo"));
        s.Done = Names(Find<TMarkupTreeList>("tlDone"));
        s.Ideas = Names(Find<TMarkupTreeList>("tlIdeas"));
        s.Statistics = Find<TMarkupLabel>("labStats")->text();
        s.Changed = Core->GetDataFile()->GetChanged();
        s.Title = Window->windowTitle();
        return s;
    }
};

const QString Seeds = QStringLiteral("Buy <seeds> \"bio\"");

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Dialogs().Clear(); }
    void fourEditsUndoneAndRedone();
    void undoToSavedStateClearsChangeMark();
    void newEditDropsTheRedoSteps();
    void captionsFollowTheLanguage();
    void deleteAsksTakesTheSubtreeAndUndoes();
    void cleanDeletesTheDoneItemsAndUndoes();
    void newItemsByKeyboardAndUndo();
    void expandAndCollapseCommands();
};

void TestUndo::fourEditsUndoneAndRedone() {
    TUndoFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    QAction* undo = f.Action("mnUndo");
    QAction* redo = f.Action("mnRedo");
    QVERIFY(undo && redo);
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    std::vector<TScreen> screens{f.Screen()};
    QVERIFY(!screens[0].Changed);
    QVERIFY(screens[0].Done.contains(Seeds));
    QVERIFY(!screens[0].ToDo.contains(Seeds));
    QStringList focus; // the item each step makes active

    // 1. The done box of the done task: it is open again, in To do and out of Done.
    QVERIFY(f.ClickBox(taskNamed(Seeds)));
    screens.push_back(f.Screen());
    focus << Seeds;
    QVERIFY(screens[1].ToDo.contains(Seeds));
    QVERIFY(!screens[1].Done.contains(Seeds));
    QVERIFY(screens[1].Changed && screens[1].Title.endsWith(QLatin1Char('*')));
    QVERIFY(screens[1].Statistics != screens[0].Statistics);
    QCOMPARE(undo->text(), QStringLiteral("Undo Mark as not done"));

    // 2. Pond dragged onto the project: its last sub-item, the project opens.
    f.DragOnto(taskNamed(QStringLiteral("Pond")), taskNamed(QStringLiteral("Garden & house")));
    screens.push_back(f.Screen());
    focus << QStringLiteral("Pond");
    QCOMPARE(screens[2].Outline,
             QStringLiteral("Home(Inbox,Garden & house(%1,Mow the lawn,Pond))").arg(Seeds));
    QCOMPARE(undo->text(), QStringLiteral("Undo Move item"));

    // 3. Pond moves up, before the lawn.
    f.Window->SetActiveTask(taskNamed(QStringLiteral("Pond")));
    f.Action("mnMoveTaskUp")->trigger();
    screens.push_back(f.Screen());
    focus << QStringLiteral("Pond");
    QCOMPARE(screens[3].Outline,
             QStringLiteral("Home(Inbox,Garden & house(%1,Pond,Mow the lawn))").arg(Seeds));
    QCOMPARE(f.ActiveName(), QStringLiteral("Pond"));

    // 4. Quick add files a project with a task and an idea into the Inbox.
    QCOMPARE(Core->GetItemActions()
                 ->FileQuickAdd(
                     {QStringLiteral("Trip"), QStringLiteral(" Pack"), QStringLiteral("Call Bob")})
                 .size(),
             size_t(3));
    screens.push_back(f.Screen());
    focus << QStringLiteral("Inbox");
    QCOMPARE(screens[4].Outline,
             QStringLiteral("Home(Inbox(Trip(Pack),Call Bob),Garden & house(%1,Pond,Mow the "
                            "lawn))")
                 .arg(Seeds));
    QVERIFY(screens[4].Ideas.contains(QStringLiteral("Call Bob")));
    QCOMPARE(undo->text(), QStringLiteral("Undo Quick add"));
    QVERIFY(undo->isEnabled() && !redo->isEnabled());

    // Undone one by one, every view goes back step by step; the item of the step is active.
    for (int step = 4; step >= 1; --step) {
        undo->trigger();
        QVERIFY2(f.Screen() == screens[size_t(step - 1)],
                 qPrintable(QStringLiteral("after undoing step %1: %2 expected %3")
                                .arg(step)
                                .arg(f.Screen().Describe(), screens[size_t(step - 1)].Describe())));
        QCOMPARE(f.ActiveName(), focus[step - 1]);
    }
    QVERIFY(!undo->isEnabled() && redo->isEnabled());
    QVERIFY(!f.Window->windowTitle().endsWith(QLatin1Char('*')));
    // Redone, the same screens come back in order.
    for (int step = 1; step <= 4; ++step) {
        redo->trigger();
        QVERIFY2(f.Screen() == screens[size_t(step)],
                 qPrintable(QStringLiteral("after redoing step %1: %2 expected %3")
                                .arg(step)
                                .arg(f.Screen().Describe(), screens[size_t(step)].Describe())));
    }
    // The keyboard reaches them too.
    QTest::keyClick(f.Tree(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f.Screen() == screens[3]);
    QTest::keyClick(f.Tree(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(f.Screen() == screens[4]);
    QTest::keyClick(f.Tree(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(f.Tree(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(f.Screen() == screens[4]);
    // Saved after the four steps, the file holds them.
    f.Action("mnSaveFile")->trigger();
    QVERIFY(!Core->GetDataFile()->GetChanged());
    const QByteArray saved = ReadAll(f.FilePath());
    QVERIFY(saved.contains("<name>Call Bob</name>"));
}

void TestUndo::undoToSavedStateClearsChangeMark() {
    TUndoFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    QVERIFY(f.ClickBox(taskNamed(QStringLiteral("Pond"))));
    f.Action("mnSaveFile")->trigger();
    QVERIFY(!f.Window->windowTitle().endsWith(QLatin1Char('*')));
    QVERIFY(f.ClickBox(taskNamed(Seeds)));
    QVERIFY(f.Window->windowTitle().endsWith(QLatin1Char('*')));
    QVERIFY(f.Action("mnSaveFile")->isEnabled());
    // Back to what was saved: no mark, nothing to save.
    f.Action("mnUndo")->trigger();
    QVERIFY(!f.Window->windowTitle().endsWith(QLatin1Char('*')));
    QVERIFY(!Core->GetDataFile()->GetChanged());
    QVERIFY(!f.Action("mnSaveFile")->isEnabled());
    // Further back than the save is a change again.
    f.Action("mnUndo")->trigger();
    QVERIFY(f.Window->windowTitle().endsWith(QLatin1Char('*')));
    QVERIFY(!taskNamed(QStringLiteral("Pond"))->GetChecked());
    // Opening another file leaves nothing to undo.
    f.Action("mnRedo")->trigger();
    EXPECT_OK(Core->GetDataFile()->CreateNewBlankFile());
    QVERIFY(!f.Action("mnUndo")->isEnabled() && !f.Action("mnRedo")->isEnabled());
    QVERIFY(!Core->GetDataFile()->GetChanged());
}

void TestUndo::newEditDropsTheRedoSteps() {
    TUndoFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    TTask* pond = taskNamed(QStringLiteral("Pond"));
    f.Window->SetActiveTask(pond);
    f.Action("mnMoveTaskUp")->trigger();
    const QString movedUp = f.Screen().Outline;
    f.Action("mnUndo")->trigger();
    QVERIFY(f.Action("mnRedo")->isEnabled());
    QVERIFY(f.ClickBox(pond));
    QVERIFY(!f.Action("mnRedo")->isEnabled());
    QVERIFY(f.Screen().Outline != movedUp);
    // The box of a routine marks this time done: its date moves on.
    QVERIFY(f.ClickBox(taskNamed(QStringLiteral("Mow the lawn"))));
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Undo Mark as done"));
    // A move that changes nothing is no step: the first sibling does not move up.
    f.Window->SetActiveTask(taskNamed(QStringLiteral("Inbox")));
    const int steps = Core->GetDocument()->GetUndoStack()->count();
    f.Action("mnMoveTaskUp")->trigger();
    f.Action("mnMoveTaskDown")->trigger(); // the Inbox stays first
    QCOMPARE(Core->GetDocument()->GetUndoStack()->count(), steps);
}

void TestUndo::captionsFollowTheLanguage() {
    TUndoFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    f.Window->SetActiveTask(taskNamed(QStringLiteral("Pond")));
    f.Action("mnMoveTaskUp")->trigger();
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Undo Move up"));
    f.Action("mnCzech")->trigger();
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Zpět Posunout nahoru"));
    QCOMPARE(f.Action("mnRedo")->text(), QStringLiteral("Znovu"));
    QVERIFY(!f.Action("mnRedo")->isEnabled());
    f.Action("mnEnglish")->trigger();
}

void TestUndo::deleteAsksTakesTheSubtreeAndUndoes() {
    TUndoFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    Dialogs().Clear();
    QAction* remove = f.Action("mnDeleteItem");
    QVERIFY(remove);
    QCOMPARE(remove->text(), QStringLiteral("Delete"));
    // The root and the Inbox stay.
    f.Window->SetActiveTask(Core->GetTasks()->GetRootTask());
    QVERIFY(!remove->isEnabled());
    f.Window->SetActiveTask(taskNamed(QStringLiteral("Inbox")));
    QVERIFY(!remove->isEnabled());
    TTask* garden = taskNamed(QStringLiteral("Garden & house"));
    f.Window->SetActiveTask(garden);
    QVERIFY(remove->isEnabled());
    const TScreen before = f.Screen();
    const int subItems = garden->ChildsCount(true);
    QVERIFY(subItems > 0);
    const QString question =
        QStringLiteral("Really delete selected item \"Garden & house\" including all %1 subitems?")
            .arg(subItems);

    // No keeps everything.
    Dialogs().AnswerNo();
    QTest::keyClick(f.Tree(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(Dialogs().Questions(), QStringList{question});
    QVERIFY(f.Screen() == before);

    // Yes takes the project and its sub-items out of every view; the item after its subtree
    // becomes active.
    Dialogs().AnswerYes();
    QTest::keyClick(f.Tree(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(Dialogs().Questions().size(), 2);
    const TScreen after = f.Screen();
    QCOMPARE(after.Outline, QStringLiteral("Home(Inbox,Pond)"));
    QVERIFY(!after.ToDo.contains(QStringLiteral("Mow the lawn")));
    QVERIFY(!after.Done.contains(Seeds));
    QVERIFY(after.Statistics != before.Statistics);
    QVERIFY(after.Changed);
    QCOMPARE(f.ActiveName(), QStringLiteral("Pond"));
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Undo Delete"));

    // Undo puts the subtree back in its place in every view, with its item active; redo
    // takes it again. No view keeps a row of an item that is out.
    f.Action("mnUndo")->trigger();
    QVERIFY2(f.Screen() == before, qPrintable(f.Screen().Describe()));
    QCOMPARE(f.ActiveName(), QStringLiteral("Garden & house"));
    f.Action("mnRedo")->trigger();
    QVERIFY2(f.Screen() == after, qPrintable(f.Screen().Describe()));
    QCOMPARE(f.ActiveName(), QStringLiteral("Pond"));

    // The last item: the one before it becomes active; without sub-items the question names
    // the item alone.
    Dialogs().AnswerYes();
    QTest::keyClick(f.Tree(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(Dialogs().Questions().last(), QStringLiteral("Really delete selected item \"Pond\"?"));
    QCOMPARE(f.Screen().Outline, QStringLiteral("Home(Inbox)"));
    QCOMPARE(f.ActiveName(), QStringLiteral("Inbox"));
    // Both deletions undone: the file is as saved.
    f.Action("mnUndo")->trigger();
    f.Action("mnUndo")->trigger();
    QVERIFY(f.Screen() == before);
    QVERIFY(!f.Screen().Changed);
}

void TestUndo::cleanDeletesTheDoneItemsAndUndoes() {
    TUndoFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    Dialogs().Clear();
    QAction* clean = f.Action("mnClean");
    QVERIFY(clean && clean->isEnabled());
    QCOMPARE(clean->text(), QStringLiteral("Clean"));
    const TScreen before = f.Screen();
    QVERIFY(before.Done.contains(Seeds));
    const int done = Core->GetTasks()->GetDoneTasksCount();
    const QString question =
        QStringLiteral("Really clean? This will delete all %1 items marked as done.").arg(done);

    // No keeps everything.
    Dialogs().AnswerNo();
    QTest::keyClick(f.Tree(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(Dialogs().Questions(), QStringList{question});
    QVERIFY(f.Screen() == before);

    // Yes deletes every done item; the root item becomes active and Clean has nothing left.
    Dialogs().AnswerYes();
    QTest::keyClick(f.Tree(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    const TScreen after = f.Screen();
    QVERIFY(after.Done.isEmpty());
    QVERIFY(!after.Outline.contains(Seeds));
    QCOMPARE(Core->GetTasks()->GetDoneTasksCount(), 0);
    QCOMPARE(f.ActiveName(), QStringLiteral("Home"));
    QVERIFY(!clean->isEnabled());
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Undo Clean"));

    // Undo brings them back in their places, redo cleans again.
    f.Action("mnUndo")->trigger();
    QVERIFY2(f.Screen() == before, qPrintable(f.Screen().Describe()));
    QVERIFY(clean->isEnabled());
    f.Action("mnRedo")->trigger();
    QVERIFY2(f.Screen() == after, qPrintable(f.Screen().Describe()));
}

void TestUndo::newItemsByKeyboardAndUndo() {
    TUndoFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    // The root item has no parent: no sibling for it.
    f.Window->SetActiveTask(Core->GetTasks()->GetRootTask());
    QVERIFY(!f.Action("mnNewItem")->isEnabled());
    QVERIFY(f.Action("mnNewSubitem")->isEnabled());
    TTask* garden = taskNamed(QStringLiteral("Garden & house"));
    f.Window->SetActiveTask(garden);
    const TScreen before = f.Screen();
    const size_t subItems = garden->GetChildren().size();

    // Ctrl+N: a new last sub-item of the active item becomes active.
    QTest::keyClick(f.Tree(), Qt::Key_N, Qt::ControlModifier);
    TTask* sub = f.Window->GetActiveTask();
    QVERIFY(sub && sub != garden);
    QCOMPARE(sub->GetParent(), garden);
    QCOMPARE(garden->GetChildren().size(), subItems + 1);
    QCOMPARE(garden->GetChildren().back(), sub);
    QVERIFY(Core->GetOutline()->NodeOf(sub));
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Undo New subitem"));
    // Ins: a new sibling of the active item, last among them.
    QTest::keyClick(f.Tree(), Qt::Key_Insert);
    TTask* sibling = f.Window->GetActiveTask();
    QVERIFY(sibling && sibling != sub);
    QCOMPARE(sibling->GetParent(), garden);
    QCOMPARE(garden->GetChildren().back(), sibling);
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Undo New item"));
    const TScreen after = f.Screen();
    QVERIFY(after.Changed);

    // Both undone, the outline is as it was; redone, both come back.
    QTest::keyClick(f.Tree(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(f.Tree(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(f.Screen() == before, qPrintable(f.Screen().Describe()));
    QCOMPARE(garden->GetChildren().size(), subItems);
    QTest::keyClick(f.Tree(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(f.Tree(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY2(f.Screen() == after, qPrintable(f.Screen().Describe()));
}

void TestUndo::expandAndCollapseCommands() {
    TUndoFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.Window.get()));
    TOutline* outline = Core->GetOutline();
    TTask* garden = taskNamed(QStringLiteral("Garden & house"));
    const auto expanded = [outline](const TTask* Task) {
        return outline->GetExpanded(outline->NodeOf(Task));
    };
    f.Window->SetActiveTask(garden);
    QVERIFY(expanded(garden));
    QVERIFY(f.Action("mnCollapse")->isEnabled() && !f.Action("mnExpand")->isEnabled());
    // F7 closes the active row, F8 opens it again.
    QTest::keyClick(f.Tree(), Qt::Key_F7);
    QVERIFY(!expanded(garden));
    QVERIFY(!f.Action("mnCollapse")->isEnabled() && f.Action("mnExpand")->isEnabled());
    QTest::keyClick(f.Tree(), Qt::Key_F8);
    QVERIFY(expanded(garden));
    // F5 leaves only the first row open, F6 opens every row.
    QTest::keyClick(f.Tree(), Qt::Key_F5);
    QVERIFY(expanded(Core->GetTasks()->GetRootTask()));
    QVERIFY(!expanded(garden));
    QTest::keyClick(f.Tree(), Qt::Key_F6);
    QVERIFY(expanded(garden));
    // An item without sub-items has neither.
    f.Window->SetActiveTask(taskNamed(QStringLiteral("Pond")));
    QVERIFY(!f.Action("mnCollapse")->isEnabled() && !f.Action("mnExpand")->isEnabled());
}

ORV_TEST_CLASS(TestUndo)

#include "undo_test.moc"
