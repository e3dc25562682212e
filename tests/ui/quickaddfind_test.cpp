/*
 * Drives the quick add window and the Find dialog through the main window over the sample
 * document, using simulated keys and clicks. Each test registers a handler with WhenModal before
 * it triggers the menu action or tool button, so the handler can work the window while it is open.
 * The test then checks the outcome after the window closes. TShownSample shows the window at a
 * fixed size and empties the undo stack, so undo counts cover only the test's own actions.
 * TFindFixture adds items for searching, and Inbox() flattens the Inbox into "Type:Name" strings
 * that tests compare before and after filing.
 */
#include "modal.h"
#include "samplewindow.h"
#include "testenv.h"
#include "testmain.h"

#include "model/document.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "ui/core.h"
#include "ui/finddialog.h"
#include "ui/helpwindow.h"
#include "ui/mainform.h"
#include "ui/quickadd.h"
#include "ui/singleinstance.h"
#include "views/iconprovider.h"
#include "widgets/markuplabel.h"
#include "widgets/markuptreeview.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <future>

using namespace OrvTest;

namespace {

// Types Text into the box, Enter for each line break.
void Type(QWidget* Box, const QString& Text) {
    // Splitting on line breaks and pressing Return before every line but the first reproduces the
    // text exactly: "A\n B" becomes A, Return, then space and B. A trailing break leaves an empty
    // last line, so it adds a Return and types nothing.
    const QStringList lines = Text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(Box, Qt::Key_Return);
        QTest::keyClicks(Box, lines[i]);
    }
}

// Expected status-bar markup is built from the provider's own icon HTML, so the preview rows
// follow whatever markup it emits.
QString Icon(TIconType Type) {
    return Core->GetIcons()->GetIconHtmlCode(Type);
}

// The sample window, shown at 1024 x 768, in English.
struct TShownSample : TSampleWindow {
    TShownSample() {
        Window->show();
        Window->resize(1024, 768);
        // Clearing here lets tests compare Stack()->count() with the steps their own actions made,
        // not with any left by loading the sample.
        Core->GetDocument()->GetUndoStack()->clear();
    }
    QUndoStack* Stack() const { return Core->GetDocument()->GetUndoStack(); }
    // The Inbox's items as "Type:Name", each followed by its sub-items.
    QStringList Inbox() const {
        QStringList out;
        // A std::function rather than auto is needed so the lambda can call itself. The walk is
        // depth-first, parent before children, and indents one space per level below the Inbox,
        // which is not itself listed. For example, project Trip with task Pack gives
        // "Project:Trip" then " Task:Pack".
        const std::function<void(const TTask*, const QString&)> walk = [&](const TTask* Task,
                                                                           const QString& Indent) {
            for (const TTask* child : Task->GetChildren()) {
                out << Indent + child->GetTaskTypeStr() + QLatin1Char(':') + child->GetName();
                walk(child, Indent + QLatin1Char(' '));
            }
        };
        walk(Core->GetTasks()->GetInbox(), QString());
        return out;
    }
};

} // namespace

class TestQuickAddWindow : public QObject {
    Q_OBJECT
private slots:
    void opensFromEveryEntry();
    void filesTheLinesAsOneStep_data();
    void filesTheLinesAsOneStep();
    void closeDiscards();
    void previewOfTheCaretsLine_data();
    void previewOfTheCaretsLine();
    void runningProgramOpensItFromSocket();
};

void TestQuickAddWindow::opensFromEveryEntry() {
    TShownSample f;
    QVERIFY(f.Action("mnQuickAdd")->isEnabled());
    QCOMPARE(f.Action("mnQuickAdd")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    QVERIFY(f.Find<QToolButton>("btnQuickAdd")->isVisible());
    // The menu command and the tool button must each open the window empty, focused on its text
    // box, at the same size and centred over the main window.
    for (const char* entry : {"mnQuickAdd", "btnQuickAdd"}) {
        QSize client;
        QPoint centre;
        const auto seen = WhenModal<TfrmQuickAdd>([&](TfrmQuickAdd* Window) {
            client = Window->size();
            centre = Window->frameGeometry().center();
            QCOMPARE(Window->windowTitle(), QStringLiteral("Quick add"));
            QVERIFY(Window->memItems->toPlainText().isEmpty());
            QCOMPARE(Window->focusWidget(), Window->memItems); // its focus, active or not
        });
        f.Action(entry)->trigger();
        QVERIFY2(*seen, entry);
        QCOMPARE(client, QSize(459, 292));
        // The centres may differ by under 40 pixels, counting the x and y distances together.
        QVERIFY((centre - f.Window->frameGeometry().center()).manhattanLength() < 40);
    }
    // Its Help opens the manual's page on quick add, the window staying open.
    bool stillOpen = false;
    // On a further opening, Help is pressed and visibility is read straight after, which shows
    // Help leaves the window open.
    WhenModal<TfrmQuickAdd>([&](TfrmQuickAdd* Window) {
        Window->btnHelp->trigger();
        stillOpen = Window->isVisible();
    });
    f.Action("mnQuickAdd")->trigger();
    QVERIFY(stillOpen);
    QCOMPARE(Core->GetHelpWindow()->CurrentTopic(), QStringLiteral("QuickAdd"));
    // Off in the settings: the button goes, the menu item is disabled.
    Core->GetConfig()->UseQuickAdd = false;
    // AdjustControls applies the changed setting to the controls; QTRY_VERIFY retries while the
    // event loop runs, in case hiding the button takes effect later.
    f.Window->AdjustControls();
    QTRY_VERIFY(!f.Find<QToolButton>("btnQuickAdd")->isVisible());
    QVERIFY(!f.Action("mnQuickAdd")->isEnabled());
}

void TestQuickAddWindow::filesTheLinesAsOneStep_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("filed");
    // An unindented line followed by indented lines becomes a project with tasks; one without
    // indented followers becomes an idea. An indented first line has no project above it, so it is
    // filed as an idea with its blanks dropped. In the last row the empty middle line is filed as
    // an empty idea, but the empty line after the final break is not.
    QTest::newRow("empty files nothing") << "" << QStringList{};
    QTest::newRow("project with tasks, then an idea")
        << "Trip\n Book hotel\n Pack\nCall mom"
        << QStringList{"Project:Trip", " Task:Book hotel", " Task:Pack", "Idea:Call mom"};
    QTest::newRow("sub-line at the very top")
        << "  Early bird\nLater" << QStringList{"Idea:Early bird", "Idea:Later"};
    QTest::newRow("empty middle line") << "One\n\nTwo\n"
                                       << QStringList{"Idea:One", "Idea:", "Idea:Two"};
}

void TestQuickAddWindow::filesTheLinesAsOneStep() {
    QFETCH(QString, typed);
    QFETCH(QStringList, filed);
    TShownSample f;
    const QStringList before = f.Inbox();
    // Typing, the optional screenshot and Save all happen while the window is open, and Save must
    // close it.
    const auto seen = WhenModal<TfrmQuickAdd>([&](TfrmQuickAdd* Window) {
        Type(Window->memItems, typed);
        // A screenshot is saved only when ORVANTA_SCREENSHOTS names a folder, and never for the
        // empty row.
        const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOTS");
        if (!folder.isEmpty() && !typed.isEmpty())
            Window->grab().save(folder + QStringLiteral("/quickadd.png"));
        Window->btnSave->trigger();
        QVERIFY(!Window->isVisible());
    });
    f.Action("mnQuickAdd")->trigger();
    QVERIFY(*seen);
    // New items are appended after whatever the sample's Inbox already held.
    QCOMPARE(f.Inbox(), before + filed);
    QCOMPARE(Core->GetDataFile()->GetChanged(), !filed.isEmpty());
    // All lines are filed as a single undo step. Nothing is recorded when nothing was filed, and
    // the changed flag follows the same rule.
    QCOMPARE(f.Stack()->count(), filed.isEmpty() ? 0 : 1);
    for (const TTask* t : Core->GetTasks()->GetInbox()->GetChildren())
        QCOMPARE(t->GetStatusType(), stUnclear);
    if (filed.isEmpty())
        return;
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Undo Quick add"));
    // Undo removes every filed line at once and also clears the changed flag; redo files them
    // again in the same places.
    f.Stack()->undo();
    QCOMPARE(f.Inbox(), before);
    QVERIFY(!Core->GetDataFile()->GetChanged());
    f.Stack()->redo();
    QCOMPARE(f.Inbox(), before + filed);
}

void TestQuickAddWindow::closeDiscards() {
    TShownSample f;
    const QStringList before = f.Inbox();
    // The Close button and the close box must each drop the typed text; the Inbox and changed flag
    // are checked once after both ways.
    for (bool closeBox : {false, true}) {
        WhenModal<TfrmQuickAdd>([closeBox](TfrmQuickAdd* Window) {
            QTest::keyClicks(Window->memItems, QStringLiteral("Forget me"));
            if (closeBox)
                Window->close();
            else
                Window->btnClose->trigger();
        });
        f.Action("mnQuickAdd")->trigger();
    }
    QCOMPARE(f.Inbox(), before);
    QVERIFY(!Core->GetDataFile()->GetChanged());
}

void TestQuickAddWindow::previewOfTheCaretsLine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<QString>("expected");
    // The status bar previews the line the caret is on; an empty box gives the help icon and a
    // general hint. A blank line below a non-empty line adds the hint about a leading space for a
    // project sub-item; below an empty line it does not. Names are HTML-escaped, so "<b>" shows as
    // "&lt;b&gt;" and "&" as "&amp;".
    const QString help = Icon(icHelp);
    const QString each =
        QStringLiteral(" <b>Each line will be inserted as one item to the Inbox.</b>");
    const QString enter = QStringLiteral(" <b>Enter new item.</b>");
    const QString space = QStringLiteral(" <b>Start with space for project subitem.</b>");
    QTest::newRow("empty box") << "" << 0 << help + each;
    QTest::newRow("project line") << "Renovate kitchen\n Buy paint" << 0
                                  << Icon(icProject) + "Project: \"Renovate kitchen\"";
    QTest::newRow("sub-line") << "Renovate kitchen\n Buy paint" << 1
                              << Icon(icTask) +
                                     "Task: \"Buy paint\" of project: \"Renovate kitchen\"";
    QTest::newRow("plain line") << "Call mom" << 0 << Icon(icIdea) + "Item: \"Call mom\"";
    QTest::newRow("blank under a line") << "Call mom\n" << 1 << help + enter + space;
    QTest::newRow("blank under an empty line") << "Call mom\n\n" << 2 << help + enter;
    QTest::newRow("markup is shown as text")
        << "<b>x</b> & y" << 0 << Icon(icIdea) + "Item: \"&lt;b&gt;x&lt;/b&gt; &amp; y\"";
}

void TestQuickAddWindow::previewOfTheCaretsLine() {
    QFETCH(QString, typed);
    QFETCH(int, caretLine);
    QFETCH(QString, expected);
    TShownSample f;
    QString shown;
    WhenModal<TfrmQuickAdd>([&](TfrmQuickAdd* Window) {
        Type(Window->memItems, typed);
        // Up to the line, by the keyboard.
        QTest::keyClick(Window->memItems, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < caretLine; ++i)
            QTest::keyClick(Window->memItems, Qt::Key_Down);
        QTest::keyClick(Window->memItems, Qt::Key_End);
        shown = Window->sbStatusBar->GetMarkup();
    });
    f.Action("mnQuickAdd")->trigger();
    QCOMPARE(shown, expected);
}

void TestQuickAddWindow::runningProgramOpensItFromSocket() {
    // A later start with --quick-add reaches this window, which opens quick add.
    TShownSample f;
    // The server name is derived from a path in the fixture's own folder, f.Dir.
    const QString name = TSingleInstance::ServerNameFor(f.Dir.filePath(QStringLiteral("q.ini")));
    TSingleInstance instance(name);
    instance.SetOpenFileProvider([] { return QString(); });
    QVERIFY(instance.Listen());
    // Connects the main window to the listening instance, so requests that reach it are acted on.
    f.Window->FollowRequests(&instance);
    const auto seen = WhenModal<TfrmQuickAdd>([](TfrmQuickAdd*) {});
    // Send runs on another thread because it waits, up to 5000 ms, for an answer. The GUI thread
    // can give that answer only while its event loop runs, and QTRY_VERIFY keeps the loop running
    // until the quick add window has been seen.
    auto answer = std::async(std::launch::async, [name] {
        return TSingleInstance::Send(name, TSingleInstance::rqQuickAdd, 5000);
    });
    QTRY_VERIFY(*seen);
    // get() waits for the sending thread; Reached reports that the request got to the listening
    // instance.
    QVERIFY(answer.get().Reached);
}

class TestFind : public QObject {
    Q_OBJECT
private slots:
    void findsTheFirstMatch_data();
    void findsTheFirstMatch();
    void notesOnlyWhenAsked();
    void findAgainWalksOnWithoutWrapping();
    void nothingToFindAgain();
    void dialogOpensEmptyAndKeepsItsHeight();
    void bothWindowsTakeLanguageAndScheme();
};

namespace {

// The sample with a few more items: a collapsed branch under Pond, notes, repeated words.
struct TFindFixture : TShownSample {
    // The extra items give searches something to tell apart: accented capitals, a name in another
    // case, a match only in a note, and a second lawn item. Collapsing Pond hides the three items
    // under it until a search opens the branch. The undo stack and dialog records are emptied
    // again so tests see only what Find did.
    TFindFixture() {
        Pond = TaskNamed(QStringLiteral("Pond"));
        Part = Add(Pond, QStringLiteral("ČÁST plánu"));
        Bank = Add(TaskNamed(QStringLiteral("Garden & house")), QStringLiteral("Call the BANK"));
        Pump = Add(Pond, QStringLiteral("Maintenance"));
        Pump->SetNote(QStringLiteral("ask about the pump"));
        Lawn2 = Add(Pond, QStringLiteral("Lawn edges"));
        Core->GetTasks()->GetRootTask()->SetName(QStringLiteral("Zebra root"));
        Tree()->collapse(Index(Pond));
        Core->GetDocument()->GetUndoStack()->clear();
        Dialogs().Clear();
    }
    TTask* Add(TTask* Parent, const QString& Name) {
        TTask* t = Core->GetTasks()->AddTask(Parent);
        t->SetName(Name);
        t->RefreshNodes();
        return t;
    }
    TMarkupTreeView* Tree() const { return Find<TMarkupTreeView>("treeOutline"); }
    // Runs Find with the text typed and Enter pressed in the box.
    void FindText(const QString& Text, bool Notes = false) {
        WhenModal<TfrmFind>([&](TfrmFind* Dialog) {
            // insert() puts the text in directly, so accented letters such as those in "část"
            // arrive without key events for them; Return then runs the search.
            Dialog->edSearchedString->insert(Text); // as typed or pasted, any letters
            Dialog->chkIncludingNotes->setChecked(Notes);
            QTest::keyClick(Dialog->edSearchedString, Qt::Key_Return);
        });
        Action("mnFind")->trigger();
    }
    TTask* Pond = nullptr;
    TTask* Part = nullptr;
    TTask* Bank = nullptr;
    TTask* Pump = nullptr;
    TTask* Lawn2 = nullptr;
};

} // namespace

void TestFind::findsTheFirstMatch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    // Matching ignores case, accented capitals included, and trims surrounding blanks but keeps
    // inner ones. It also searches the root item and stops at the first match in outline order. So
    // "lawn" finds the sample's "Mow the lawn" before the added "Lawn edges".
    QTest::newRow("other case, A to Z") << "bank"
                                        << "Call the BANK";
    QTest::newRow("other case, accented") << "část"
                                          << "ČÁST plánu";
    QTest::newRow("blanks around are trimmed") << "  \tbank  "
                                               << "Call the BANK";
    QTest::newRow("inner blank counts") << "the bank"
                                        << "Call the BANK";
    QTest::newRow("the root") << "zebra"
                              << "Zebra root";
    QTest::newRow("first in outline order") << "lawn"
                                            << "Mow the lawn";
}

void TestFind::findsTheFirstMatch() {
    QFETCH(QString, text);
    QFETCH(QString, found);
    TFindFixture f;
    // Starting on the To do page checks that a match switches the pager to the outline.
    f.Find<QTabWidget>("pgrLists")->setCurrentWidget(f.Find<QWidget>("pgToDo"));
    f.FindText(text);
    QVERIFY(f.Window->GetActiveTask());
    QCOMPARE(f.Window->GetActiveTask()->GetName(), found);
    QCOMPARE(f.Find<QTabWidget>("pgrLists")->currentWidget(), f.Find<QWidget>("pgOutline"));
    // Its row is selected and in view: a collapsed branch above it opens.
    const QModelIndex row = f.Index(f.Window->GetActiveTask());
    QCOMPARE(f.Tree()->currentIndex(), row);
    // A valid visual rect means the row is laid out and visible. For the items under Pond, that
    // requires the collapsed branch to have been expanded.
    QVERIFY(f.Tree()->visualRect(row).isValid());
    QVERIFY(f.Find<TMarkupLabel>("StatusPanel2")
                ->GetMarkup()
                .contains(QStringLiteral("Press F3 for Find Next")));
    QVERIFY(Dialogs().Messages().isEmpty());
    // A successful search shows no message and leaves no undo step.
    QCOMPARE(f.Stack()->count(), 0);
}

void TestFind::notesOnlyWhenAsked() {
    TFindFixture f;
    // The only "pump" is in Maintenance's note, so it is found only with the notes box ticked, in
    // either case.
    f.FindText(QStringLiteral("pump"), false);
    QCOMPARE(Dialogs().Messages(), QStringList{"Searched string not found"});
    f.FindText(QStringLiteral("PUMP"), true);
    QCOMPARE(f.Window->GetActiveTask(), f.Pump);
}

void TestFind::findAgainWalksOnWithoutWrapping() {
    TFindFixture f;
    f.FindText(QStringLiteral("lawn"));
    QCOMPARE(f.Window->GetActiveTask(), TaskNamed(QStringLiteral("Mow the lawn")));
    QCOMPARE(f.Action("mnFindAgain")->shortcut(), QKeySequence(Qt::Key_F3));
    // Find Next starts after the active item: from "Mow the lawn" it reaches "Lawn edges".
    f.Action("mnFindAgain")->trigger();
    QCOMPARE(f.Window->GetActiveTask(), f.Lawn2);
    // After the last match: reported, nothing changes, no wrap-around.
    f.Action("mnFindAgain")->trigger();
    QCOMPARE(Dialogs().Messages(), QStringList{"Searched string not found"});
    QCOMPARE(f.Window->GetActiveTask(), f.Lawn2);
    // The user picked another item meanwhile: the walk goes on after it.
    f.Window->SetActiveTask(Core->GetTasks()->GetRootTask());
    f.Action("mnFindAgain")->trigger();
    QCOMPARE(f.Window->GetActiveTask(), TaskNamed(QStringLiteral("Mow the lawn")));
}

void TestFind::nothingToFindAgain() {
    TFindFixture f;
    TTask* before = f.Window->GetActiveTask();
    // Find Next with no search yet leaves the active item as it was.
    f.Action("mnFindAgain")->trigger(); // before any Find
    QCOMPARE(f.Window->GetActiveTask(), before);
    f.FindText(QStringLiteral("bank"));
    // Closed by its close box: the search is forgotten.
    WhenModal<TfrmFind>([](TfrmFind* Dialog) {
        QTest::keyClicks(Dialog->edSearchedString, QStringLiteral("lawn"));
        Dialog->close();
    });
    f.Action("mnFind")->trigger();
    f.Window->SetActiveTask(Core->GetTasks()->GetRootTask());
    f.Action("mnFindAgain")->trigger();
    QCOMPARE(f.Window->GetActiveTask(), Core->GetTasks()->GetRootTask());
    // Blanks only: nothing happens, without a message.
    f.FindText(QStringLiteral("   "));
    QCOMPARE(f.Window->GetActiveTask(), Core->GetTasks()->GetRootTask());
    QVERIFY(Dialogs().Messages().isEmpty());
}

void TestFind::dialogOpensEmptyAndKeepsItsHeight() {
    TFindFixture f;
    // A search with notes ticked runs first, so the next opening shows whether the text and the
    // tick carry over; neither may.
    f.FindText(QStringLiteral("bank"), true);
    bool checked = true;
    QString text = QStringLiteral("?");
    WhenModal<TfrmFind>([&](TfrmFind* Dialog) {
        text = Dialog->edSearchedString->text();
        const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOTS");
        if (!folder.isEmpty())
            Dialog->grab().save(folder + QStringLiteral("/find.png"));
        checked = Dialog->chkIncludingNotes->isChecked();
        QCOMPARE(Dialog->focusWidget(), Dialog->edSearchedString);
        QVERIFY(Dialog->btnFind->isDefault());
        QCOMPARE(Dialog->windowTitle(), QStringLiteral("Find"));
        // Equal minimum and maximum heights fix the height, while the width can grow from at least
        // 332.
        QCOMPARE(Dialog->minimumHeight(), Dialog->maximumHeight());
        QVERIFY(Dialog->minimumWidth() >= 332);
        QVERIFY(Dialog->maximumWidth() > Dialog->minimumWidth());
    });
    f.Action("mnFind")->trigger();
    QCOMPARE(text, QString());
    QVERIFY(!checked);
}

void TestFind::bothWindowsTakeLanguageAndScheme() {
    TShownSample f;
    // Czech and scheme 3 are set through the main window. Its colour must differ from the default
    // palette, so that the dialogs matching it proves they took the scheme.
    f.Action("mnCzech")->trigger();
    Core->GetConfig()->SetStyleNo(3);
    f.Window->ApplyStyle();
    const QColor window = f.Window->palette().color(QPalette::Window);
    QVERIFY(window != QPalette().color(QPalette::Window));
    QStringList titles;
    QList<QColor> colors;
    WhenModal<TfrmFind>([&](TfrmFind* Dialog) {
        titles << Dialog->windowTitle() << Dialog->chkIncludingNotes->text();
        colors << Dialog->palette().color(QPalette::Window);
    });
    f.Action("mnFind")->trigger();
    WhenModal<TfrmQuickAdd>([&](TfrmQuickAdd* Quick) {
        titles << Quick->windowTitle() << Quick->btnSave->text();
        colors << Quick->palette().color(QPalette::Window);
    });
    f.Action("mnQuickAdd")->trigger();
    // Both windows must show Czech text and the main window's colour.
    QCOMPARE(titles, QStringList({"Najít", "Včetně poznámek", "Rychlé přidání", "Uložit"}));
    QCOMPARE(colors, QList<QColor>({window, window}));
}

ORV_TEST_CLASS(TestQuickAddWindow)
ORV_TEST_CLASS(TestFind)
#include "quickaddfind_test.moc"
