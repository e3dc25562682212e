#pragma once

#include "ui/mainform.h"

#include <QModelIndex>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QAction;
class TMarkupTreeList;
class TTask;

namespace OrvTest {

// The first item of the tested modules (Core) with this name, or none.
TTask* TaskNamed(const QString& Name);
// The names of the items of a list's rows, in the list's order.
QStringList ListNames(const TMarkupTreeList* List);

// The main window over a copy of sample.orv in a temporary folder, in English, without
// backups; not shown yet. Core is the window's modules.
struct TSampleWindow {
    TSampleWindow();
    ~TSampleWindow();
    QString FilePath() const { return Dir.filePath(QStringLiteral("Tasks.orv")); }
    template <class T> T* Find(const char* Name) const {
        return Window->findChild<T*>(QString::fromLatin1(Name));
    }
    QAction* Action(const char* Name) const;
    // The item's row in the outline.
    QModelIndex Index(const TTask* Task) const;

    QTemporaryDir Dir;
    std::unique_ptr<TfrmMainForm> Window;
};

} // namespace OrvTest
