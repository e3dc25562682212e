/*
 * Checks the main window's commands through the sample window: shortcuts, tool bar buttons, menus,
 * the status-bar hint, window titles and tab captions. TCommandsFixture shows the window, waits
 * until it is active so keys reach their shortcuts, and finds the "Garden & house" item, which
 * must have sub-items. Most tests make an item active, act by key, click or direct trigger, and
 * then read back action states, texts or the tree. Dialogs() records the dialogs asked for instead
 * of showing them, so a save can be checked without a file prompt.
 */
#include "samplewindow.h"
#include "testenv.h"
#include "testmain.h"

#include "model/task.h"
#include "model/tasks.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "ui/core.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "widgets/markuplabel.h"
#include "widgets/markuptreelist.h"
#include "widgets/markuptreeview.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace OrvTest;

namespace {

// Key shortcuts fire only in an active window, so the constructor waits for activation and fails
// the test if it never comes. Garden is checked for sub-items because the expand, collapse and
// new-subitem tests need them.
struct TCommandsFixture : TSampleWindow {
    TCommandsFixture() {
        Window->show();
        Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        Garden = TaskNamed(QStringLiteral("Garden & house"));
        QVERIFY(Garden && !Garden->GetChildren().empty());
    }
    QTabWidget* Lists() const { return Find<QTabWidget>("pgrLists"); }
    TMarkupTreeView* Tree() const { return Find<TMarkupTreeView>("treeOutline"); }
    void ShowPage(const char* Name) const { Lists()->setCurrentWidget(Find<QWidget>(Name)); }
    TTask* Garden = nullptr;
};

} // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void shortcutsReachTheirCommands_data();
    void shortcutsReachTheirCommands();
    void toolBarCaptionsFollowThePreference_data();
    void toolBarCaptionsFollowThePreference();
    void helpHintLastsFiveSeconds();
    void saveCommandsFollowNameAndChanges();
    void inboxHidesTheDetails();
    void outlineMenuOffersItemCommands();
    void moveButtonsWorkOnTheOutlinePage();
    void newButtonAndItsDropDown();
    void tabIconsGiveWayToCaptions();
    void doubleClickShowsTheOutline();
    void blankFileShowsItsInbox();
    void languageSwitchRecaptionsCommandsAndTitle();
};

// Each row pairs an action's object name with a key sequence. The row title joins both, so the two
// mnRedo rows (Ctrl+Y and Ctrl+Shift+Z) keep distinct names.
void TestCommands::shortcutsReachTheirCommands_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    // What the state must be for the command to be enabled: "", "changed", "undone",
    // "expanded", "collapsed".
    QTest::addColumn<QString>("state");
    const auto row = [](const char* Name, const QKeySequence& Keys, const char* State = "") {
        QTest::newRow(
            qPrintable(QStringLiteral("%1 %2").arg(QString::fromLatin1(Name), Keys.toString())))
            << QString::fromLatin1(Name) << Keys << QString::fromLatin1(State);
    };
    row("mnNewItem", QKeySequence(Qt::Key_Insert));
    row("mnNewSubitem", QKeySequence(Qt::CTRL | Qt::Key_N));
    row("mnDeleteItem", QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    row("mnCollapseAll", QKeySequence(Qt::Key_F5));
    row("mnExpandAll", QKeySequence(Qt::Key_F6));
    row("mnCollapse", QKeySequence(Qt::Key_F7), "expanded");
    row("mnExpand", QKeySequence(Qt::Key_F8), "collapsed");
    row("mnMoveTaskUp", QKeySequence(Qt::CTRL | Qt::Key_Up));
    row("mnMoveTaskDown", QKeySequence(Qt::CTRL | Qt::Key_Down));
    row("mnClean", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    row("mnUndo", QKeySequence(Qt::CTRL | Qt::Key_Z), "changed");
    row("mnRedo", QKeySequence(Qt::CTRL | Qt::Key_Y), "undone");
    row("mnRedo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "undone");
    row("mnSaveFile", QKeySequence(Qt::CTRL | Qt::Key_S), "changed");
    row("mnOpenFile", QKeySequence(QKeySequence::Open));
    row("mnExit", QKeySequence(Qt::CTRL | Qt::Key_Q));
    row("mnUserManual", QKeySequence(Qt::Key_F1));
}

// The state is set up before the check, because a disabled action would ignore its shortcut.
// "changed" moves Garden down once so Undo and Save become enabled. "undone" also undoes that move
// so Redo becomes enabled.
void TestCommands::shortcutsReachTheirCommands() {
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, state);
    TCommandsFixture f;
    f.Window->SetActiveTask(f.Garden);
    if (state == QLatin1String("changed") || state == QLatin1String("undone"))
        f.Action("mnMoveTaskDown")->trigger();
    if (state == QLatin1String("undone"))
        f.Action("mnUndo")->trigger();
    if (state == QLatin1String("expanded"))
        f.Tree()->expand(f.Index(f.Garden));
    if (state == QLatin1String("collapsed"))
        f.Tree()->collapse(f.Index(f.Garden));
    QAction* command = f.Window->findChild<QAction*>(action);
    QVERIFY(command);
    // Checked before the key is sent, so a failure says the action was disabled rather than that
    // the key was lost.
    QVERIFY2(command->isEnabled(), qPrintable(action));
    QSignalSpy triggered(command, &QAction::triggered);
    // Keys go to the outline tree, and exactly one trigger is expected. This needs the window to
    // stay active, which the fixture ensures.
    QTest::keySequence(f.Tree(), keys);
    QCOMPARE(triggered.count(), 1);
}

void TestCommands::toolBarCaptionsFollowThePreference_data() {
    QTest::addColumn<bool>("captions");
    QTest::newRow("icons only") << false;
    QTest::newRow("with captions") << true;
}

// The preference is read only when AdjustControls runs, so it is called after the setter.
void TestCommands::toolBarCaptionsFollowThePreference() {
    QFETCH(bool, captions);
    TCommandsFixture f;
    Core->GetConfig()->SetShowToolBarButtonCaptions(captions);
    f.Window->AdjustControls();
    const char* buttons[] = {"btnSave",         "btnHome",       "btnFind",
                             "btnQuickAdd",     "btnNewTask",    "btnMoveTaskUp",
                             "btnMoveTaskDown", "btnDeletetask", "btnClean"};
    for (const char* name : buttons) {
        auto* button = f.Find<QToolButton>(name);
        QVERIFY2(button, name);
        QCOMPARE(button->toolButtonStyle(),
                 captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        QVERIFY2(!button->text().isEmpty(), name);
        // The caption shows either on the button or as its hint, never both.
        QCOMPARE(button->toolTip(), captions ? QString() : button->defaultAction()->text());
    }
    QCOMPARE(f.Find<QToolButton>("btnDeletetask")->text(), QStringLiteral("Delete"));
    QCOMPARE(f.Find<QToolButton>("btnHome")->text(), QStringLiteral("Home"));
}

// The hint's text is HTML-escaped and put after an image in the second status panel. A single-shot
// 5000 ms timer then clears it.
void TestCommands::helpHintLastsFiveSeconds() {
    TCommandsFixture f;
    auto* panel = f.Find<TMarkupLabel>("StatusPanel2");
    auto* timer = f.Find<QTimer>("HelpHintTimer");
    f.Window->SetHelpHint(QStringLiteral("Press <F1>"));
    QCOMPARE(panel->GetMarkup(),
             QStringLiteral("<img src=\"idx:4\" align=\"middle\"> Press &lt;F1&gt;"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 5000);
    // The timer's timeout signal is emitted by name, so the test checks the clearing without
    // waiting five seconds.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QVERIFY(panel->GetMarkup().isEmpty());
    QVERIFY(!timer->isActive());
}

// Save is enabled only with unsaved changes, and the window title gains an asterisk while there
// are any.
void TestCommands::saveCommandsFollowNameAndChanges() {
    TCommandsFixture f;
    QAction* menuSave = f.Action("mnSaveFile");
    QAction* buttonSave = f.Action("btnSave");
    QVERIFY(!menuSave->isEnabled() && !buttonSave->isEnabled());
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Tasks.orv"));
    f.Window->SetActiveTask(f.Garden);
    QTest::keyClick(f.Tree(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(menuSave->isEnabled() && buttonSave->isEnabled());
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Tasks.orv*"));
    QTest::keyClick(f.Tree(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!Core->GetDataFile()->GetChanged());
    QVERIFY(!menuSave->isEnabled() && !buttonSave->isEnabled());

    // A file without a name: only the button saves (it asks for a name), Ctrl+S does not.
    f.Action("mnNewFile")->trigger();
    QTest::keyClick(f.Tree(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(Core->GetDataFile()->IsUntitled() && Core->GetDataFile()->GetChanged());
    QVERIFY(!menuSave->isEnabled());
    QVERIFY(buttonSave->isEnabled());
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Untitled*"));
    // The dialog records are cleared so the counts below see only this test's dialogs.
    Dialogs().Clear();
    QTest::keyClick(f.Tree(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(Dialogs().Records.isEmpty());
    buttonSave->trigger();
    QCOMPARE(Dialogs().Records.size(), 1);
    QCOMPARE(Dialogs().Records.constFirst().Kind, QStringLiteral("save"));
}

// The details tabs are hidden while the inbox is active and shown again for an ordinary item.
void TestCommands::inboxHidesTheDetails() {
    TCommandsFixture f;
    auto* details = f.Find<QTabWidget>("pgrDetails");
    f.Window->SetActiveTask(Core->GetTasks()->GetInbox());
    QVERIFY(details->isHidden());
    f.Window->SetActiveTask(f.Garden);
    QVERIFY(!details->isHidden());
}

// Non-separator entries in the outline's context menu must match this list in this order.
void TestCommands::outlineMenuOffersItemCommands() {
    TCommandsFixture f;
    auto* menu = f.Find<QMenu>("AdvPopupMenu1");
    QStringList offered;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            offered << a->objectName();
    QCOMPARE(offered, QStringList({"mnNewItem", "mnNewSubitem", "mnQuickAdd", "mnDeleteItem",
                                   "mnMoveTaskUp", "mnMoveTaskDown", "mnCollapseAll", "mnExpandAll",
                                   "mnCollapse", "mnExpand", "mnFind", "mnFindAgain", "mnClean"}));
    // A right click selects the row under the mouse and opens the menu for its item.
    f.Window->SetActiveTask(Core->GetTasks()->GetRootTask());
    // With the root active, New item is disabled; after the right click it must be enabled again
    // for Garden.
    QVERIFY(!f.Action("mnNewItem")->isEnabled());
    const QPoint at = f.Tree()->visualRect(f.Index(f.Garden)).center();
    QTest::mouseClick(f.Tree()->viewport(), Qt::RightButton, {}, at);
    // A synthesized right click does not raise the context-menu request, so the test emits the
    // tree's signal itself. QTRY_VERIFY then waits for the menu to show.
    emit f.Tree()->customContextMenuRequested(at);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(f.Window->GetActiveTask(), f.Garden);
    QVERIFY(f.Action("mnNewItem")->isEnabled());
    // The menu is closed so that it does not stay open and catch input in later tests.
    menu->close();
}

// The tool bar move buttons are enabled only on the outline page, while the menu commands stay
// enabled on the to-do page.
void TestCommands::moveButtonsWorkOnTheOutlinePage() {
    TCommandsFixture f;
    f.ShowPage("pgOutline");
    QVERIFY(f.Action("btnMoveTaskUp")->isEnabled() && f.Action("btnMoveTaskDown")->isEnabled());
    f.ShowPage("pgToDo");
    QVERIFY(!f.Action("btnMoveTaskUp")->isEnabled() && !f.Action("btnMoveTaskDown")->isEnabled());
    QVERIFY(f.Action("mnMoveTaskUp")->isEnabled());
    f.ShowPage("pgOutline");
    // The button moves the active item among its siblings, as one step.
    TTask* pond = TaskNamed(QStringLiteral("Pond"));
    f.Window->SetActiveTask(pond);
    const int before = pond->GetIndex();
    // Pond must have a sibling above it, or moving up could not lower its index.
    QVERIFY(before > 0);
    QTest::mouseClick(f.Find<QToolButton>("btnMoveTaskUp"), Qt::LeftButton);
    QCOMPARE(pond->GetIndex(), before - 1);
    QCOMPARE(f.Window->GetActiveTask(), pond);
    f.Action("mnUndo")->trigger();
    QCOMPARE(pond->GetIndex(), before);
}

// A plain click runs the drop-down's default action, New subitem: Garden gains one child and it
// becomes the active item.
void TestCommands::newButtonAndItsDropDown() {
    TCommandsFixture f;
    auto* button = f.Find<QToolButton>("btnNewTask");
    f.Window->SetActiveTask(f.Garden);
    const size_t subItems = f.Garden->GetChildren().size();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.Garden->GetChildren().size(), subItems + 1);
    QCOMPARE(f.Window->GetActiveTask()->GetParent(), f.Garden);
    auto* dropDown = f.Find<QMenu>("popNewItem");
    QCOMPARE(button->menu(), dropDown);
    QCOMPARE(dropDown->defaultAction(), f.Action("mnNewSubitem"));
    QVERIFY(dropDown->actions().contains(f.Action("mnNewItem")));
}

// Tab icons are dropped when the tab bar is too narrow for icons and whole captions, come back
// when it widens, and stay off while the preference disables them.
void TestCommands::tabIconsGiveWayToCaptions() {
    TCommandsFixture f;
    QTabWidget* lists = f.Lists();
    const auto iconCount = [lists] {
        int n = 0;
        for (int i = 0; i < lists->count(); ++i)
            n += lists->tabIcon(i).isNull() ? 0 : 1;
        return n;
    };
    f.Window->resize(1600, 900);
    // QTRY_COMPARE waits because the tab bar updates its icons only after the resize is handled.
    QTRY_COMPARE(iconCount(), lists->count());
    // Too narrow for icons and captions: the captions stay whole.
    f.Window->resize(1024, 700);
    QTRY_COMPARE(iconCount(), 0);
    for (int i = 0; i < lists->count(); ++i)
        QVERIFY(lists->tabBar()->tabRect(i).right() < lists->tabBar()->width());
    f.Window->resize(1600, 900);
    QTRY_COMPARE(iconCount(), lists->count());
    Core->GetConfig()->SetShowTabIcons(false);
    // AdjustControls applies the preference at once, so no waiting is needed here.
    f.Window->AdjustControls();
    QCOMPARE(iconCount(), 0);
}

void TestCommands::doubleClickShowsTheOutline() {
    TCommandsFixture f;
    f.ShowPage("pgToDo");
    auto* list = f.Find<TMarkupTreeList>("tlToDo");
    QVERIFY(list->GetModel()->rowCount() > 0);
    // Column 1 of the first row is aimed at; the single click before the double click matches the
    // press and release a real double click begins with.
    const QRect row = list->visualRect(list->model()->index(0, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(f.Lists()->currentWidget(), f.Find<QWidget>("pgOutline"));
}

// After New file, the root is expanded so that its inbox row is laid out and has a non-empty
// rectangle.
void TestCommands::blankFileShowsItsInbox() {
    TCommandsFixture f;
    f.Action("mnNewFile")->trigger();
    TTask* root = Core->GetTasks()->GetRootTask();
    QVERIFY(f.Tree()->isExpanded(f.Index(root)));
    const QRect inbox = f.Tree()->visualRect(f.Index(Core->GetTasks()->GetInbox()));
    QVERIFY(!inbox.isEmpty());
}

// Switching to Czech retitles the untitled window and recaptions the buttons, and switching back
// restores the English texts.
void TestCommands::languageSwitchRecaptionsCommandsAndTitle() {
    TCommandsFixture f;
    f.Action("mnNewFile")->trigger();
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Untitled"));
    f.Action("mnCzech")->trigger();
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Bez názvu"));
    QCOMPARE(f.Find<QToolButton>("btnHome")->text(), QStringLiteral("Domů"));
    QCOMPARE(f.Find<QToolButton>("btnDeletetask")->text(), QStringLiteral("Odstranit"));
    // Button texts and hints are compared with their actions' texts, so they follow the language
    // without the test repeating each translation.
    QCOMPARE(f.Find<QToolButton>("btnMoveTaskUp")->text(), f.Action("mnMoveTaskUp")->text());
    QCOMPARE(f.Find<QToolButton>("btnSave")->toolTip(), f.Action("mnSaveFile")->text());
    // The outline's menu and the New button's drop-down hold the same commands.
    QCOMPARE(f.Find<QMenu>("AdvPopupMenu1")->actions().constFirst()->text(),
             f.Action("mnNewItem")->text());
    f.Action("mnEnglish")->trigger();
    QCOMPARE(f.Find<QToolButton>("btnHome")->text(), QStringLiteral("Home"));
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Orvanta: Untitled"));
}

ORV_TEST_CLASS(TestCommands)
#include "commands_test.moc"
