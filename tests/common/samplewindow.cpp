#include "samplewindow.h"

#include "testenv.h"
#include "testmain.h"

#include "model/task.h"
#include "model/tasks.h"
#include "platform/scripteddialogservice.h"
#include "ui/core.h"
#include "ui/mainform.h"
#include "views/markuplistmodel.h"
#include "views/outline.h"
#include "views/outlinemodel.h"
#include "widgets/markuptreelist.h"

#include <QAction>
#include <QFile>

namespace OrvTest {

TTask* TaskNamed(const QString& Name) {
    for (TTask* t : Core->GetTasks()->GetItems())
        if (t->GetName() == Name)
            return t;
    return nullptr;
}

QStringList ListNames(const TMarkupTreeList* List) {
    QStringList names;
    const TMarkupListModel* model = List->GetModel();
    for (int r = 0; r < model->rowCount(); ++r)
        names << static_cast<TTask*>(model->RowAt(r)->GetData())->GetName();
    return names;
}

TSampleWindow::TSampleWindow() {
    Dialogs().Clear();
    QFile::copy(DataPath(QStringLiteral("sample.orv")), FilePath());
    QFile::setPermissions(FilePath(), QFile::ReadOwner | QFile::WriteOwner);
    QFile ini(Dir.filePath(QStringLiteral("Orvanta.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Preferences]\nLanguage=English\n[Environment]\nAutoBackup=0\n"
                  "[Data]\nFileName=\n");
    ini.close();
    Window = std::make_unique<TfrmMainForm>(
        TStartOptions{Dir.filePath(QStringLiteral("Orvanta.ini")), {FilePath()}, false});
    Core = Window->GetModules();
}

TSampleWindow::~TSampleWindow() = default;

QAction* TSampleWindow::Action(const char* Name) const {
    return Find<QAction>(Name);
}

QModelIndex TSampleWindow::Index(const TTask* Task) const {
    return Core->GetOutline()->GetModel()->IndexForNode(Core->GetOutline()->NodeOf(Task));
}

} // namespace OrvTest
