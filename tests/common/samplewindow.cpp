/*
 * Opens the main window over a copy of the sample data file and gives tests handles into it. These
 * cover named actions and children, the outline tree, model indexes of items, check-box clicks, a
 * simulated drag and drop, and the active item's name. The constructor sets the global Core to the
 * window's modules, and taskNamed, Index and DragOnto read that pointer, so a TSampleWindow must
 * exist before they are called.
 */
#include "samplewindow.h"

#include "outlinehelpers.h"
#include "testenv.h"
#include "testmain.h"

#include "model/task.h"
#include "model/tasks.h"
#include "platform/scripteddialogservice.h"
#include "ui/core.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "widgets/markuptreeview.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>

namespace OrvTest {

// Linear search over the session's item list. With duplicate names the first one in list order is
// returned.
TTask* taskNamed(const QString& Name) {
    for (TTask* t : Core->GetTasks()->GetItems())
        if (t->GetName() == Name)
            return t;
    return nullptr;
}

TSampleWindow::TSampleWindow() {
    // Clears the scripted dialog record first, so dialogs recorded by earlier tests do not mix
    // with this window's.
    Dialogs().Clear();
    QFile::copy(DataPath(QStringLiteral("sample.orv")), FilePath());
    // Owner read and write permissions are set on the copy so the window can write to it.
    QFile::setPermissions(FilePath(), QFile::ReadOwner | QFile::WriteOwner);
    QFile ini(Dir.filePath(QStringLiteral("Orvanta.ini")));
    // English interface, AutoBackup off and an empty FileName under [Data]. The data file to open
    // is passed separately in TStartOptions.
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Preferences]\nLanguage=English\n[Environment]\nAutoBackup=0\n"
                  "[Data]\nFileName=\n");
    ini.close();
    Window = std::make_unique<TfrmMainForm>(
        TStartOptions{Dir.filePath(QStringLiteral("Orvanta.ini")), {FilePath()}, false});
    Core = Window->GetModules();
    Window->show();
}

QAction* TSampleWindow::Action(const char* Name) const {
    return Find<QAction>(Name);
}

TMarkupTreeView* TSampleWindow::Tree() const {
    return Find<TMarkupTreeView>("treeOutline");
}

QModelIndex TSampleWindow::Index(const TTask* Task) const {
    return Core->GetOutline()->GetModel()->IndexForNode(Core->GetOutline()->NodeOf(Task));
}

bool TSampleWindow::ClickBox(const TTask* Task) const {
    return ClickCheckBox(*Tree(), Index(Task));
}

// The dragged item is selected first. Enter, move and drop events then go to the tree's viewport
// in that order, all at the centre of the target's row. The mime data outlives all three sends,
// because the events only hold its pointer.
void TSampleWindow::DragOnto(const TTask* Task, const TTask* Target) const {
    Core->GetOutline()->SelectTask(Task);
    std::unique_ptr<QMimeData> data(Tree()->MakeDragData(Index(Task)));
    const QPoint pos = Tree()->visualRect(Index(Target)).center();
    QDragEnterEvent enter(pos, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Tree()->viewport(), &enter);
    QDragMoveEvent move(pos, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Tree()->viewport(), &move);
    QDropEvent drop(QPointF(pos), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Tree()->viewport(), &drop);
}

QString TSampleWindow::ActiveName() const {
    // With no active task the name is an empty string.
    const TTask* t = Window->GetActiveTask();
    return t ? t->GetName() : QString();
}

} // namespace OrvTest
