// The main window's print, quick add and find commands.
#include "ui/mainform.h"

#include "i18n/languagesengine.h"
#include "storage/config.h"
#include "ui/finddialog.h"
#include "ui/printdialog.h"
#include "ui/quickadd.h"
#include "ui/singleinstance.h"
#include "ui/taskeditor.h"
#include "views/findtask.h"
#include "widgets/visualstyles.h"

#include <QLineEdit>
#include <QTabWidget>

void TfrmMainForm::FollowRequests(TSingleInstance* Instance) {
    // Queued: the request's answer goes back to the caller before a window opens here.
    connect(
        Instance, &TSingleInstance::RequestReceived, this,
        [this](TSingleInstance::TRequest Request) {
            if (Request == TSingleInstance::rqQuickAdd)
                QuickAddCommand();
            else
                BringToFront();
        },
        Qt::QueuedConnection);
}

void TfrmMainForm::QuickAddCommand() {
    BringToFront();
    if (!Modules->GetConfig()->UseQuickAdd)
        return;
    // The hot key while the window is open brings that window up instead of a second one.
    if (TfrmQuickAdd* open = findChild<TfrmQuickAdd*>(QString(), Qt::FindDirectChildrenOnly)) {
        open->activateWindow();
        return;
    }
    TaskEditor->CommitPendingEdit(); // so that Undo takes back the filing alone
    TfrmQuickAdd window(Modules.get(), this);
    // It blocks this window only: the manual opened from it stays usable.
    window.setWindowModality(Qt::WindowModal);
    window.exec();
}

void TfrmMainForm::PrintCommand() {
    TaskEditor->CommitPendingEdit(); // the print-out shows what was typed
    TfrmPrintOut dialog(Modules.get(), this);
    const std::pair<QWidget*, const char*> pages[] = {{pgOutline, "Outline"},   {pgToDo, "To do"},
                                                      {pgProjects, "Projects"}, {pgGoals, "Goals"},
                                                      {pgIdeas, "Ideas"},       {pgDone, "Done"}};
    for (const auto& [page, name] : pages)
        if (pgrLists->currentWidget() == page)
            dialog.PreselectPrintOut(LngStr(QString::fromLatin1(name)));
    dialog.exec();
}

void TfrmMainForm::FindCommand() {
    TfrmFind dialog(this);
    ApplyVisualStyle(&dialog, Modules->GetConfig()->GetStyle());
    dialog.exec();
    // Closed without Find: no text, so that Find again does nothing.
    FindString = dialog.ReturnValue();
    FindInNotes = dialog.FindInNotes();
    FindNext(true);
}

void TfrmMainForm::FindAgainCommand() {
    FindNext(false);
}

void TfrmMainForm::FindNext(bool FromStart) {
    const QString text = TrimSearchText(FindString);
    if (text.isEmpty())
        return;
    TTask* found = FindTaskInOutline(*Modules->GetTasks(), FromStart ? nullptr : ActiveTask, text,
                                     FindInNotes);
    if (!found) {
        TCore::ShowMsg(LngStr(QStringLiteral("Searched string not found")));
        return;
    }
    SetActiveTask(found); // selects its row, opening the branches above it
    SwitchToOutline();
    SetHelpHint(LngStr(QStringLiteral("Press F3 for Find Next")));
}
