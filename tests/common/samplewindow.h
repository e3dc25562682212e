#pragma once

#include "ui/mainform.h"

#include <QModelIndex>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QAction;
class TMarkupTreeView;
class TTask;

namespace OrvTest {

// The item of that name in the session's list; nullptr when there is none.
TTask* taskNamed(const QString& Name);

// The main window over a copy of sample.orv, in English, without backups, shown.
struct TSampleWindow {
    TSampleWindow();
    QString FilePath() const { return Dir.filePath(QStringLiteral("Tasks.orv")); }
    template <class T> T* Find(const char* Name) const {
        return Window->findChild<T*>(QString::fromLatin1(Name));
    }
    QAction* Action(const char* Name) const;
    TMarkupTreeView* Tree() const;
    QModelIndex Index(const TTask* Task) const;
    // A click on the item's check box in the outline.
    bool ClickBox(const TTask* Task) const;
    // A drag of the item's row dropped on the middle of the target's row.
    void DragOnto(const TTask* Task, const TTask* Target) const;
    QString ActiveName() const;

    QTemporaryDir Dir;
    std::unique_ptr<TfrmMainForm> Window;
};

} // namespace OrvTest
