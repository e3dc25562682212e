#pragma once

#include "corefixture.h"
#include "testmain.h"
#include "ui/core.h"

#include "i18n/languagesengine.h"
#include "model/task.h"
#include "model/tasks.h"
#include "storage/datafile.h"

#include <QDir>
#include <QFile>

namespace OrvTest {

// A core in English with copies of data file fixtures in its temporary folder.
struct TFileFixture : TCoreFixture {
    TFileFixture() { Core->GetLngEngine()->SetActiveLanguage(lnEnglish); }
    // A writable copy of the named fixture, under its own name or As.
    QString Copy(const QString& Fixture, const QString& As = QString()) {
        const QString target = Dir.filePath(As.isEmpty() ? Fixture : As);
        QFile::remove(target);
        QFile::copy(DataPath(Fixture), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    // Loads the file and shows the result's message, as the window does.
    bool LoadPath(const QString& Path) {
        Core->GetDataFile()->SetFullPath(Path);
        return Core->ReportResult(Core->GetDataFile()->Load());
    }
    // Saves the file and shows the result's message, as the window does.
    bool Save() { return Core->ReportResult(Core->GetDataFile()->Save()); }
    // The first item of that name, or none.
    TTask* Find(const QString& Name) const {
        for (TTask* t : Core->GetTasks()->GetItems())
            if (t->GetName() == Name)
                return t;
        return nullptr;
    }
    // The folder's entries, to see that no temporary file was left behind.
    QStringList Entries() const {
        return QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

} // namespace OrvTest
