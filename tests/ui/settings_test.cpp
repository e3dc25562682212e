/*
 * Drives the settings dialog through the main window over the sample file, by mouse and keyboard.
 * It checks what the dialog's changes do to contexts, preferences, undo steps and the saved files.
 * TSettingsFixture::Settings installs a handler that takes the settings window when it is run
 * modally, shows and activates it, and passes it to the test's callback. The handler closes the
 * window afterwards. Dialog points at the open window only during that callback, and every lookup
 * and click helper goes through it. Nested dialogs, such as the one for deleting a context, get
 * handlers installed from inside the callback.
 */
#include "samplewindow.h"
#include "testenv.h"
#include "testmain.h"

#include "model/contexts.h"
#include "model/document.h"
#include "model/subcontexts.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/scripteddialogservice.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "ui/core.h"
#include "ui/deletecontextdialog.h"
#include "ui/settingsdialog.h"
#include "ui/taskeditor.h"
#include "views/todoview.h"
#include "widgets/markupcombobox.h"
#include "widgets/markuplabel.h"
#include "widgets/markuptreelist.h"
#include "widgets/visualstyles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <functional>

using namespace OrvTest;

namespace {

// The main window over sample.orv (contexts Office and Jane, Office including Jane), shown
// at 1024x768; the settings dialog is driven by a script while the Settings command runs.
struct TSettingsFixture : TSampleWindow {
    TSettingsFixture() {
        Window->show();
        Window->resize(1024, 768);
    }
    // Runs the Settings command; Drive works the shown dialog. A dialog Drive leaves open is
    // closed by its close box.
    void Settings(const std::function<void(TfrmSettings*)>& Drive) {
        // Only the settings window is driven; any other window reaching this handler is answered
        // with 0. The window is shown and activated first because the tests' keys and clicks need
        // it to hold focus. If it never becomes active, the test goes on with only a warning.
        Dialogs().AnswerModal([&](QObject* Window) {
            auto* dialog = qobject_cast<TfrmSettings*>(Window);
            if (!dialog)
                return 0;
            Dialog = dialog;
            dialog->show();
            dialog->activateWindow();
            if (!QTest::qWaitForWindowActive(dialog))
                qWarning("the settings dialog did not become active");
            Drive(dialog);
            // A callback that neither saved nor closed leaves the dialog open, and closing it acts
            // like the user's close box. Dialog is reset so helpers cannot reach the closed
            // window, and the dialog's result is returned as the modal outcome.
            if (dialog->isVisible())
                dialog->close();
            Dialog = nullptr;
            return dialog->result();
        });
        Action("mnSettings")->trigger();
    }
    template <class T> T* In(const char* Name) const {
        // Looks up a dialog child by object name; Dialog is null outside a Settings callback.
        return Dialog->findChild<T*>(QString::fromLatin1(Name));
    }
    void Click(const char* Name) const {
        QTest::mouseClick(In<QAbstractButton>(Name), Qt::LeftButton);
    }
    // A click on a check box's box.
    static void ClickBox(QCheckBox* Box) {
        // The click lands 8 pixels from the left edge at half the height, on the box rather than
        // the text beside it. For a 20-pixel-high box that point is (8, 10).
        QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(8, Box->height() / 2));
    }
    QTreeWidget* Contexts() const { return In<QTreeWidget>("lvContexts"); }
    QTreeWidget* SubContexts() const { return In<QTreeWidget>("lvSubContexts"); }
    QStringList Rows(const QTreeWidget* List) const {
        QStringList rows;
        for (int i = 0; i < List->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = List->topLevelItem(i);
            // A "+" is added only for rows that can be checked and are, so "Jane+" in the
            // sub-context list means the edited context includes Jane.
            const bool checkable = row->flags() & Qt::ItemIsUserCheckable;
            rows << row->text(0) + (checkable && row->checkState(0) == Qt::Checked
                                        ? QStringLiteral("+")
                                        : QString());
        }
        return rows;
    }
    // Selects the context's row in the dialog's list.
    void SelectContext(const QString& Name) const {
        // Rows must match the name exactly; if several do, the first is taken.
        const auto found = Contexts()->findItems(Name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        Contexts()->setCurrentItem(found.first());
    }
    // Toggles a row's check box from the keyboard.
    void Toggle(const QString& Name) const {
        const auto found = SubContexts()->findItems(Name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        // Focus and the current row are set first so Space reaches the list and toggles that row's
        // box.
        SubContexts()->setFocus();
        SubContexts()->setCurrentItem(found.first());
        QTest::keyClick(SubContexts(), Qt::Key_Space);
    }
    // Shows the page in the dialog by a click on its tab.
    void ShowPage(int Index) const {
        QTabBar* tabs = In<QTabWidget>("pgrSettings")->tabBar();
        // The tests use 0 for the Contexts page and 1 for the page holding the quick add, backup,
        // style and tab icon controls.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(Index).center());
    }
    static TOrvContext* ContextNamed(const QString& Name) {
        // Checks the document's contexts in order and returns the first with that name, or nullptr
        // when none has it, as the tests expect after a deletion.
        for (int i = 0; i < Core->GetContexts()->Count(); ++i)
            if (Core->GetContexts()->GetContext(i)->GetName() == Name)
                return Core->GetContexts()->GetContext(i);
        return nullptr;
    }
    QUndoStack* Stack() const { return Core->GetDocument()->GetUndoStack(); }

    TfrmSettings* Dialog = nullptr;
};

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function, so the dialog records and messages hold only
    // that test's entries.
    void init() { Dialogs().Clear(); }
    void commandOnToolBarAndMenu();
    void quickAddBox_data();
    void quickAddBox();
    void quickAddFollowsAsSteps();
    void backupSpinner();
    void scheme_data();
    void scheme();
    void addContextAndTypeName();
    void typeAndParameterBox_data();
    void typeAndParameterBox();
    void subContextList();
    void deleteContext_data();
    void deleteContext();
    void toDoContextKept_data();
    void toDoContextKept();
    void renameInPlaceAsksToSave();
    void gardenUnderHomeEndToEnd();
    void fitsSmallScreen();
    void placeKept();
    void keysOnTheContextList();
    void fileReadAgainWhileOpen();
};

void TestSettings::commandOnToolBarAndMenu() {
    TSettingsFixture f;
    auto* button = f.Find<QToolButton>("btnSettings");
    QVERIFY(button);
    QCOMPARE(button->defaultAction(), f.Action("mnSettings"));
    QCOMPARE(f.Action("mnSettings")->text(), QStringLiteral("Settings"));
    // Between Clean and the manual on the tool bar.
    const QList<QAction*> actions = f.Find<QToolBar>("MainToolBar")->actions();
    // The command's neighbours on the main tool bar are found by position, one before it and one
    // after.
    const qsizetype at = actions.indexOf(f.Action("mnSettings"));
    QCOMPARE(actions.at(at - 1), f.Action("mnClean"));
    QCOMPARE(actions.at(at + 1), f.Action("mnUserManual"));
    // The dialog is modal and goes through the dialog service.
    QTest::mouseClick(button, Qt::LeftButton);
    // The service's last record shows that the dialog was run modally and under which object name.
    QCOMPARE(Dialogs().Records.last().Kind, QStringLiteral("modal"));
    QCOMPARE(Dialogs().Records.last().Caption, QStringLiteral("frmSettings"));
}

void TestSettings::quickAddBox_data() {
    QTest::addColumn<bool>("inboxItems");
    QTest::newRow("empty Inbox") << false;
    QTest::newRow("items in the Inbox") << true;
}

void TestSettings::quickAddBox() {
    QFETCH(bool, inboxItems);
    TSettingsFixture f;
    // A named item in the Inbox is what makes the quick add box disabled.
    if (inboxItems)
        Core->GetTasks()->AddTask(Core->GetTasks()->GetInbox())->SetName(QStringLiteral("Call"));
    const QString why = QStringLiteral("Quick add can't be disabled because Inbox is not empty.");
    f.Settings([&](TfrmSettings*) {
        auto* box = f.In<QCheckBox>("chkUseQuickAdd");
        auto* status = f.In<TMarkupLabel>("sbStatusBar");
        QVERIFY(box->isChecked());
        QCOMPARE(box->isEnabled(), !inboxItems);
        // The reason appears on the status bar only while the page holding the box is shown;
        // "idx:" is looked for in the status text.
        QVERIFY(!status->text().contains(why)); // the Contexts page shows first
        f.ShowPage(1);
        QCOMPARE(status->text().contains(why), inboxItems);
        QCOMPARE(status->text().contains(QStringLiteral("idx:")), inboxItems); // the help icon
        f.ShowPage(0);
        QVERIFY(!status->text().contains(why));
    });
}

void TestSettings::quickAddFollowsAsSteps() {
    TSettingsFixture f;
    TTask* inbox = Core->GetTasks()->GetInbox();
    // One pass: open the second page, toggle the quick add box, then save.
    const auto switchQuickAdd = [&](TfrmSettings*) {
        f.ShowPage(1);
        f.ClickBox(f.In<QCheckBox>("chkUseQuickAdd"));
        f.Click("btnSave");
    };
    // Off: the empty Inbox goes, and what the dialog did before stays undoable.
    f.Settings([&](TfrmSettings* Dialog) {
        f.Click("btnAddContext");
        switchQuickAdd(Dialog);
    });
    QVERIFY(!Core->GetConfig()->UseQuickAdd);
    QCOMPARE(Core->GetTasks()->GetInbox(), nullptr);
    // On again: a new Inbox, first under the root.
    f.Settings(switchQuickAdd);
    QVERIFY(Core->GetConfig()->UseQuickAdd);
    TTask* made = Core->GetTasks()->GetInbox();
    // Switching on again makes a new Inbox object rather than restoring the removed one, and
    // places it first under the root.
    QVERIFY(made && made != inbox);
    QCOMPARE(made->GetParent(), Core->GetTasks()->GetRootTask());
    QCOMPARE(made->GetIndex(), 0);
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Undo Use Quick add"));
    // Three undos take back, in reverse order, the new Inbox and the removal of the old one, which
    // returns the same object. The third takes back the added context, after which the file counts
    // as unchanged.
    f.Action("mnUndo")->trigger();
    QCOMPARE(Core->GetTasks()->GetInbox(), nullptr);
    f.Action("mnUndo")->trigger();
    QCOMPARE(Core->GetTasks()->GetInbox(), inbox);
    f.Action("mnUndo")->trigger();
    QCOMPARE(f.ContextNamed(QStringLiteral("New context")), nullptr);
    QVERIFY(!Core->GetDataFile()->GetChanged());
}

void TestSettings::backupSpinner() {
    TSettingsFixture f;
    f.Settings([&](TfrmSettings*) {
        f.ShowPage(1);
        auto* box = f.In<QCheckBox>("chkDataAutoBackup");
        auto* spinner = f.In<QSpinBox>("spinBackupsCount");
        QVERIFY(!box->isChecked()); // the sample's INI switches backups off
        QVERIFY(!spinner->isEnabled());
        // The spinner starts at 5 with a maximum of 10 and is enabled only while the backup box is
        // ticked.
        QCOMPARE(spinner->value(), 5);
        QCOMPARE(spinner->maximum(), 10);
        f.ClickBox(box);
        QVERIFY(spinner->isEnabled());
        f.ClickBox(box);
        QVERIFY(!spinner->isEnabled());
    });
}

void TestSettings::scheme_data() {
    QTest::addColumn<QString>("closing"); // "Close", "Save" or the close box
    QTest::addColumn<int>("styleAfter");
    QTest::addColumn<bool>("tabIconsAfter");
    QTest::addColumn<QString>("iniStyle");
    // closing names the button the callback clicks; an empty value means the close box. Close
    // reverts the previewed style and keeps the tab icons. Save keeps style 3, turns the icons off
    // and writes StyleNo=3. The close box keeps style 3 as previewed but neither turns the icons
    // off nor writes the style to the INI file.
    QTest::newRow("Close") << "btnClose" << 0 << true << "";
    QTest::newRow("Save") << "btnSave" << 3 << false << "3";
    QTest::newRow("close box") << "" << 3 << true << "";
}

void TestSettings::scheme() {
    QFETCH(QString, closing);
    QFETCH(int, styleAfter);
    QFETCH(bool, tabIconsAfter);
    QFETCH(QString, iniStyle);
    TSettingsFixture f;
    const QString ini = f.Dir.filePath(QStringLiteral("Orvanta.ini"));
    f.Settings([&](TfrmSettings* Dialog) {
        f.ShowPage(1);
        auto* styles = f.In<QComboBox>("cboxStyle");
        QCOMPARE(styles->count(), 8);
        QCOMPARE(styles->itemText(1), QStringLiteral("Office2007 Obsidian"));
        QCOMPARE(styles->itemText(7), QStringLiteral("WindowsXP"));
        styles->setFocus();
        // The combo box must hold focus for the keys to reach it; three Down presses move from
        // index 0 to 3.
        QTest::keyClick(styles, Qt::Key_Down);
        QTest::keyClick(styles, Qt::Key_Down);
        QTest::keyClick(styles, Qt::Key_Down);
        QCOMPARE(styles->currentIndex(), 3);
        // The scheme shows at once on both windows.
        QCOMPARE(Core->GetConfig()->GetStyleNo(), 3);
        QCOMPARE(Dialog->property("VisualStyle").toInt(), 3);
        QCOMPARE(f.Window->property("VisualStyle").toInt(), 3);
        f.ClickBox(f.In<QCheckBox>("chkShowTabIcons"));
        if (closing.isEmpty())
            Dialog->close();
        else
            f.Click(closing.toLatin1().constData());
        QVERIFY(!Dialog->isVisible());
    });
    QCOMPARE(Core->GetConfig()->GetStyleNo(), styleAfter);
    QCOMPARE(f.Window->property("VisualStyle").toInt(), styleAfter);
    QCOMPARE(Core->GetConfig()->GetShowTabIcons(), tabIconsAfter);
    if (!tabIconsAfter)
        for (auto* pager : f.Window->findChildren<QTabWidget*>())
            for (int i = 0; i < pager->count(); ++i)
                QVERIFY(pager->tabIcon(i).isNull());
    // Only Save writes the preferences; every closing keeps the dialog's place.
    const QByteArray written = ReadAll(ini);
    QCOMPARE(written.contains("StyleNo=3"), !iniStyle.isEmpty());
    QVERIFY(written.contains("Settings.Width="));
}

void TestSettings::addContextAndTypeName() {
    TSettingsFixture f;
    const int before = Core->GetContexts()->Count();
    f.Settings([&](TfrmSettings* Dialog) {
        // Sorted when the file was read; the first row is selected.
        QCOMPARE(f.Rows(f.Contexts()), QStringList({"Jane", "Office"}));
        QCOMPARE(f.Contexts()->currentItem()->text(0), QStringLiteral("Jane"));
        f.Click("btnAddContext");
        // Add creates a row named New context and selects it. It gives the context the first type,
        // Place, and moves focus to the name box, so the row follows each typed key.
        QCOMPARE(f.Contexts()->currentItem()->text(0), QStringLiteral("New context"));
        QCOMPARE(f.In<QComboBox>("cboxContextType")->currentIndex(), 0);
        QVERIFY(f.In<QComboBox>("cboxContextType")->currentText().contains("Place"));
        auto* parameter = f.In<QLineEdit>("edContextParameter");
        QVERIFY(parameter->isVisible() && !parameter->isEnabled());
        QCOMPARE(f.In<QLabel>("labContextParameter")->text(), QStringLiteral("GPS coordinates"));
        auto* name = f.In<QLineEdit>("edContextName");
        QCOMPARE(Dialog->focusWidget(), name);
        QTest::keyClicks(name, QStringLiteral("Garden"));
        QCOMPARE(f.Contexts()->currentItem()->text(0), QStringLiteral("Garden"));
    });
    // Context edits take effect at once: closing by the close box keeps the new context, and the
    // window title gains the unsaved mark.
    QCOMPARE(Core->GetContexts()->Count(), before + 1);
    QVERIFY(f.ContextNamed(QStringLiteral("Garden")));
    QVERIFY(f.Window->windowTitle().endsWith(QLatin1Char('*')));
    // The window's context boxes offer it, and Undo takes back the typing, then the context.
    QVERIFY(f.Find<QComboBox>("cboxToDoContext")->itemText(before + 1).endsWith("Garden"));
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Undo Edit context"));
    // All typed letters form one Edit context step, so a single undo restores the name New
    // context. A second undo removes the context and clears the unsaved mark.
    f.Action("mnUndo")->trigger();
    QVERIFY(f.ContextNamed(QStringLiteral("New context")));
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Undo New context"));
    f.Action("mnUndo")->trigger();
    QCOMPARE(Core->GetContexts()->Count(), before);
    QCOMPARE(f.Find<QComboBox>("cboxToDoContext")->count(), before + 1);
    QVERIFY(!f.Window->windowTitle().endsWith(QLatin1Char('*')));
}

void TestSettings::typeAndParameterBox_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("label");
    // row is both the combo box index and the context type's value, as the check after the dialog
    // compares them. The parameter box shows for Place and Person but is editable only for Person,
    // and its label follows the type.
    QTest::newRow("Place") << 0 << true << false << "GPS coordinates";
    QTest::newRow("Person") << 1 << true << true << "Email address";
    QTest::newRow("Computer") << 2 << false << false << "";
    QTest::newRow("Phone") << 3 << false << false << "";
}

void TestSettings::typeAndParameterBox() {
    QFETCH(int, row);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(QString, label);
    TSettingsFixture f;
    TOrvContext* office = f.ContextNamed(QStringLiteral("Office"));
    f.Settings([&](TfrmSettings*) {
        f.SelectContext(QStringLiteral("Office"));
        auto* types = f.In<QComboBox>("cboxContextType");
        QCOMPARE(types->count(), 4);
        types->setCurrentIndex(row);
        auto* parameter = f.In<QLineEdit>("edContextParameter");
        QCOMPARE(parameter->isVisible(), visible);
        QCOMPARE(parameter->isEnabled(), enabled);
        if (visible)
            QCOMPARE(f.In<QLabel>("labContextParameter")->text(), label);
        // The row shows the icon of the new type.
        QCOMPARE(f.Contexts()->currentItem()->data(0, Qt::UserRole + 1).toInt(),
                 office->GetIconIndex());
    });
    QCOMPARE(int(office->GetType()), row);
    QCOMPARE(office->GetParameter(), QStringLiteral("Main street 1")); // kept, even when hidden
    // Choosing Place, the type Office already has, adds no undo step; any other type adds exactly
    // one.
    QCOMPARE(f.Stack()->count(), row == 0 ? 0 : 1);
}

void TestSettings::subContextList() {
    TSettingsFixture f;
    TOrvContext* office = f.ContextNamed(QStringLiteral("Office"));
    TOrvContext* jane = f.ContextNamed(QStringLiteral("Jane"));
    TOrvContext* anywhere = Core->GetContexts()->GetAnywhereContext();
    f.Settings([&](TfrmSettings*) {
        // Jane is edited first; the list never shows the edited context, and shows Anywhere.
        QCOMPARE(f.Rows(f.SubContexts()), QStringList({"Anywhere", "Office"}));
        f.SelectContext(QStringLiteral("Office"));
        // Office already includes Jane in the sample, so Jane's row starts checked.
        QCOMPARE(f.Rows(f.SubContexts()), QStringList({"Anywhere", "Jane+"})); // Office > Jane
        // Each toggle changes the relation at once, as its own undo step, and marks the file
        // changed.
        f.Toggle(QStringLiteral("Jane"));
        QVERIFY(!Core->GetSubContexts()->GetRelation(office, jane));
        QVERIFY(Core->GetDataFile()->GetChanged());
        f.Toggle(QStringLiteral("Anywhere"));
        QVERIFY(Core->GetSubContexts()->GetRelation(office, anywhere));
        QCOMPARE(f.Rows(f.SubContexts()), QStringList({"Anywhere+", "Jane"}));
    });
    QCOMPARE(f.Stack()->count(), 2);
    // Two undos restore both relations and the unchanged state.
    f.Action("mnUndo")->trigger();
    f.Action("mnUndo")->trigger();
    QVERIFY(Core->GetSubContexts()->GetRelation(office, jane));
    QVERIFY(!Core->GetSubContexts()->GetRelation(office, anywhere));
    QVERIFY(!Core->GetDataFile()->GetChanged());
}

void TestSettings::deleteContext_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("Delete") << true;
    QTest::newRow("Cancel") << false;
}

void TestSettings::deleteContext() {
    QFETCH(bool, confirm);
    TSettingsFixture f;
    TOrvContext* office = f.ContextNamed(QStringLiteral("Office"));
    TOrvContext* jane = f.ContextNamed(QStringLiteral("Jane"));
    TTask* project = TaskNamed(QStringLiteral("Garden & house"));
    QCOMPARE(project->GetContextID(), office->GetID());
    f.Settings([&](TfrmSettings*) {
        f.SelectContext(QStringLiteral("Office"));
        // Every other context, Anywhere first and chosen; never Office itself.
        const auto answer = [&](TfrmDeleteContext* Dialog) {
            QCOMPARE(Dialog->windowTitle(), QStringLiteral("Delete context Office"));
            auto* box = Dialog->findChild<TMarkupComboBox*>(QStringLiteral("cboxContext"));
            QCOMPARE(box->count(), 2);
            QVERIFY(box->itemText(0).endsWith(QStringLiteral("> Anywhere")));
            QVERIFY(box->itemText(1).endsWith(QStringLiteral("> Jane")));
            QCOMPARE(box->currentIndex(), 0);
            QTest::mouseClick(Dialog->findChild<QAbstractButton*>(
                                  QString::fromLatin1(confirm ? "btnDelete" : "btnCancel")),
                              Qt::LeftButton);
        };
        // This handler answers the deletion dialog that btnDeleteContext opens while the settings
        // dialog is still running. It clicks Delete or Cancel and returns that dialog's result.
        Dialogs().AnswerModal([&](QObject* Window) -> int {
            auto* dialog = qobject_cast<TfrmDeleteContext*>(Window);
            dialog->show();
            answer(dialog);
            return dialog->result();
        });
        f.Click("btnDeleteContext");
        // Deleting drops Office's row and selects the first row; after Cancel Office stays
        // selected. Either way, the name box shows the selected row's name.
        QCOMPARE(f.Rows(f.Contexts()),
                 confirm ? QStringList({"Jane"}) : QStringList({"Jane", "Office"}));
        // After deleting, the first row is selected and its context edited.
        QCOMPARE(f.Contexts()->currentItem()->text(0),
                 confirm ? QStringLiteral("Jane") : QStringLiteral("Office"));
        QCOMPARE(f.In<QLineEdit>("edContextName")->text(), f.Contexts()->currentItem()->text(0));
    });
    if (!confirm) {
        QCOMPARE(f.Stack()->count(), 0);
        QCOMPARE(project->GetContextID(), office->GetID());
        return;
    }
    QCOMPARE(f.ContextNamed(QStringLiteral("Office")), nullptr);
    // Items of the deleted context move to the context chosen in the deletion dialog, Anywhere by
    // default. Office's relation with Jane is removed along with it.
    QCOMPARE(project->GetContextID(), Core->GetContexts()->GetAnywhereContext()->GetID());
    QCOMPARE(Core->GetSubContexts()->Count(), 0); // Office's relation went with it
    QCOMPARE(f.Action("mnUndo")->text(), QStringLiteral("Undo Delete context"));
    // One undo brings back the same context object, the items' context and the relation, and the
    // To do box lists Office again.
    f.Action("mnUndo")->trigger();
    QCOMPARE(f.ContextNamed(QStringLiteral("Office")), office);
    QCOMPARE(project->GetContextID(), office->GetID());
    QVERIFY(Core->GetSubContexts()->GetRelation(office, jane));
    QVERIFY(f.Find<QComboBox>("cboxToDoContext")->itemText(3).endsWith("Office"));
}

void TestSettings::toDoContextKept_data() {
    QTest::addColumn<bool>("deleteIt");
    QTest::newRow("kept") << false;
    QTest::newRow("deleted") << true;
}

void TestSettings::toDoContextKept() {
    QFETCH(bool, deleteIt);
    TSettingsFixture f;
    TOrvContext* office = f.ContextNamed(QStringLiteral("Office"));
    auto* toDoContext = f.Find<QComboBox>("cboxToDoContext");
    // Office is chosen in the To do box before the dialog opens, matched by the context's combo
    // HTML text.
    toDoContext->setCurrentIndex(toDoContext->findText(office->GetComboHtmlText()));
    f.Settings([&](TfrmSettings*) {
        // The boxes are refilled with the new context; the chosen one stays chosen.
        f.Click("btnAddContext");
        f.SelectContext(QStringLiteral("Office"));
        if (deleteIt) {
            Dialogs().AnswerModal([](QObject* Window) -> int {
                auto* dialog = qobject_cast<TfrmDeleteContext*>(Window);
                dialog->show();
                QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("btnDelete")),
                                  Qt::LeftButton);
                return dialog->result();
            });
            f.Click("btnDeleteContext");
        }
    });
    // The To do box lists every context plus one more item at index 0, which is chosen once the
    // active context is gone.
    QCOMPARE(toDoContext->count(), Core->GetContexts()->Count() + 1);
    if (deleteIt) {
        // Gone: the To do list shows all contexts.
        QCOMPARE(Core->GetToDo()->GetActiveContext(), nullptr);
        QCOMPARE(toDoContext->currentIndex(), 0);
    } else {
        QCOMPARE(Core->GetToDo()->GetActiveContext(), office);
        QCOMPARE(toDoContext->currentText(), office->GetComboHtmlText());
    }
}

void TestSettings::renameInPlaceAsksToSave() {
    TSettingsFixture f;
    f.Settings([&](TfrmSettings*) {
        QTreeWidgetItem* row = f.Contexts()->topLevelItem(0);
        f.Contexts()->setCurrentItem(row);
        f.Contexts()->setFocus();
        QTest::keyClick(f.Contexts(), Qt::Key_F2); // the platform's rename key
        // The in-place editor is a line edit created inside the list's viewport; selecting all
        // first makes the typed text replace the old name.
        auto* editor = f.Contexts()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Jane Doe"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(row->text(0), QStringLiteral("Jane Doe")); // committed from the event loop
        // The name box follows the in-place rename.
        QCOMPARE(f.In<QLineEdit>("edContextName")->text(), QStringLiteral("Jane Doe"));
        f.Click("btnClose");
    });
    // Close keeps the rename, so the document is unsaved and closing the main window asks about
    // saving; answering No still lets it close.
    QVERIFY(f.ContextNamed(QStringLiteral("Jane Doe")));
    Dialogs().AnswerNo();
    QVERIFY(f.Window->close());
    QCOMPARE(Dialogs().Questions(), QStringList{QStringLiteral("Save changes in file Tasks.orv?")});
}

void TestSettings::gardenUnderHomeEndToEnd() {
    TSettingsFixture f;
    f.Settings([&](TfrmSettings*) {
        for (const char* name : {"Home", "Garden"}) {
            f.Click("btnAddContext");
            // Each Add moves focus to the name box, so the typed name goes to the context just
            // added.
            QTest::keyClicks(f.In<QLineEdit>("edContextName"), QString::fromLatin1(name));
        }
        f.SelectContext(QStringLiteral("Home"));
        f.Toggle(QStringLiteral("Garden"));
        QVERIFY(f.Rows(f.SubContexts()).contains(QStringLiteral("Garden+")));
        f.Click("btnSave");
    });
    TOrvContext* home = f.ContextNamed(QStringLiteral("Home"));
    TOrvContext* garden = f.ContextNamed(QStringLiteral("Garden"));
    QVERIFY(home && garden);
    // The lawn is mown in the garden: chosen in the details pane.
    TTask* lawn = TaskNamed(QStringLiteral("Mow the lawn"));
    f.Window->SetActiveTask(lawn);
    auto* itemContext = f.Find<QComboBox>("cboxTaskContext");
    itemContext->setCurrentIndex(itemContext->findText(garden->GetComboHtmlText()));
    // Applies the combo choice to the item now, before the check reads it.
    f.Window->GetTaskEditor()->CommitPendingEdit();
    QCOMPARE(lawn->GetContextID(), garden->GetID());
    // The To do list for Home shows it with "Included contexts" on, and not without.
    auto* toDoContext = f.Find<QComboBox>("cboxToDoContext");
    toDoContext->setCurrentIndex(toDoContext->findText(home->GetComboHtmlText()));
    auto* included = f.Find<QCheckBox>("chkToDoSubContexts");
    // Included contexts starts ticked, and with it the To do list for Home also shows items of
    // Garden, which Home includes. Unticking hides them, and the second click restores the tick
    // before saving.
    QVERIFY(included->isChecked());
    QVERIFY(ListNames(f.Find<TMarkupTreeList>("tlToDo")).contains(QStringLiteral("Mow the lawn")));
    QTest::mouseClick(included, Qt::LeftButton);
    QVERIFY(!ListNames(f.Find<TMarkupTreeList>("tlToDo")).contains(QStringLiteral("Mow the lawn")));
    QTest::mouseClick(included, Qt::LeftButton);
    // Saved, the file lists the contexts and the relation.
    f.Action("mnSaveFile")->trigger();
    QVERIFY(!Core->GetDataFile()->GetChanged());
    // The saved XML holds each context as its id followed by its name, and the relation as the
    // parent id, Home, then the child id, Garden.
    const QString saved = QString::fromUtf8(ReadAll(f.FilePath()));
    QVERIFY(
        saved.contains(QStringLiteral("<id>%1</id><name>Garden</name>").arg(garden->GetIDStr())));
    QVERIFY(saved.contains(QStringLiteral("<id>%1</id><name>Home</name>").arg(home->GetIDStr())));
    QVERIFY(saved.contains(QStringLiteral("<parentid>%1</parentid><childid>%2</childid>")
                               .arg(home->GetIDStr(), garden->GetIDStr())));
}

void TestSettings::fitsSmallScreen() {
    TSettingsFixture f;
    f.Settings([&](TfrmSettings* Dialog) {
        // The dialog's minimum size hint must fit within 1024 by 700, and its actual size within
        // the 1024 by 768 window size.
        QVERIFY(Dialog->minimumSizeHint().width() <= 1024);
        QVERIFY(Dialog->minimumSizeHint().height() <= 700);
        QVERIFY(Dialog->width() <= 1024 && Dialog->height() <= 768);
        f.ShowPage(1);
        // Every Environment control shows whole.
        for (auto* box : f.In<QWidget>("pgEnvironment")->findChildren<QCheckBox*>())
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->objectName()));
    });
}

void TestSettings::placeKept() {
    TSettingsFixture f;
    // The size set in the first run is kept for the next opening and written to the INI file as
    // Settings.Width.
    f.Settings([&](TfrmSettings* Dialog) { Dialog->resize(640, 580); });
    f.Settings([&](TfrmSettings* Dialog) {
        QCOMPARE(Dialog->size(), QSize(640, 580));
        // The first context is selected again, on the Contexts page.
        QCOMPARE(f.In<QTabWidget>("pgrSettings")->currentIndex(), 0);
        QCOMPARE(f.Contexts()->currentItem()->text(0), QStringLiteral("Jane"));
    });
    QVERIFY(ReadAll(f.Dir.filePath(QStringLiteral("Orvanta.ini"))).contains("Settings.Width=640"));
}

void TestSettings::keysOnTheContextList() {
    TSettingsFixture f;
    f.Settings([&](TfrmSettings*) {
        f.Contexts()->setFocus();
        // Insert appends a new context as the last row, unsorted. Delete opens the deletion
        // dialog, which no handler here confirms, so all three rows stay.
        QTest::keyClick(f.Contexts(), Qt::Key_Insert);
        QCOMPARE(f.Rows(f.Contexts()), QStringList({"Jane", "Office", "New context"}));
        f.Contexts()->setFocus();
        QTest::keyClick(f.Contexts(), Qt::Key_Delete); // the question goes unanswered
        QCOMPARE(Dialogs().Records.last().Caption, QStringLiteral("frmDeleteContext"));
        QCOMPARE(f.Rows(f.Contexts()).size(), 3);
    });
}

void TestSettings::fileReadAgainWhileOpen() {
    TSettingsFixture f;
    f.Settings([&](TfrmSettings*) {
        f.SelectContext(QStringLiteral("Office"));
        // Another program saved the file: the window reads it, with contexts made anew.
        QVERIFY(f.Window->ReloadChangedDataFile());
        QCOMPARE(f.Rows(f.Contexts()), QStringList({"Jane", "Office"}));
        QCOMPARE(f.Contexts()->currentItem()->text(0), QStringLiteral("Jane"));
        auto* name = f.In<QLineEdit>("edContextName");
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Joan"));
    });
    // The rename applies to the reloaded context, and the four typed letters make a single undo
    // step.
    QVERIFY(f.ContextNamed(QStringLiteral("Joan")));
    QCOMPARE(f.Stack()->count(), 1);
}

ORV_TEST_CLASS(TestSettings)
#include "settings_test.moc"
