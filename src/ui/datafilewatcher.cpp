#include "ui/datafilewatcher.h"

#include "i18n/languagesengine.h"
#include "platform/debuglog.h"
#include "platform/dialogservice.h"
#include "storage/datafile.h"
#include "ui/core.h"
#include "ui/filedialogs.h"

#include <QFileInfo>

TDataFileWatcher::TDataFileWatcher(TDataFile* DataFile, std::function<bool()> ReloadFile,
                                   QObject* Parent)
    : QObject(Parent), File(DataFile), Reload(std::move(ReloadFile)) {
    setObjectName(QStringLiteral("FileWatcher"));
    Settle.setSingleShot(true);
    Settle.setInterval(SettleMs);
    connect(&Settle, &QTimer::timeout, this, &TDataFileWatcher::OnSettled);
    connect(&Watcher, &QFileSystemWatcher::fileChanged, this, &TDataFileWatcher::OnNotified);
    connect(&Watcher, &QFileSystemWatcher::directoryChanged, this, &TDataFileWatcher::OnNotified);
}

TDataFileWatcher::~TDataFileWatcher() = default;

void TDataFileWatcher::SetActive(bool Value) {
    if (Active == Value)
        return;
    Active = Value;
    if (!Active) {
        Settle.stop();
        if (!Watcher.files().isEmpty())
            Watcher.removePaths(Watcher.files());
        if (!Watcher.directories().isEmpty())
            Watcher.removePaths(Watcher.directories());
        FilePath.clear();
        FolderPath.clear();
        return;
    }
    Follow();
    // The file may have changed between the load and now.
    Settle.start();
}

void TDataFileWatcher::Follow() {
    if (!Active)
        return;
    const QString path = File->IsUntitled() ? QString() : File->GetFullPath();
    if (path != FilePath) {
        if (!FilePath.isEmpty())
            Watcher.removePath(FilePath);
        if (!FolderPath.isEmpty())
            Watcher.removePath(FolderPath);
        FilePath = path;
        FolderPath = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
        Handled.reset();
        if (!FolderPath.isEmpty())
            Watcher.addPath(FolderPath);
    }
    Rewatch();
}

void TDataFileWatcher::Rewatch() {
    if (FilePath.isEmpty())
        return;
    // A file replaced by a rename is a new file: a watch still set on the old one would
    // never report again, so the watch is set anew each time.
    Watcher.removePath(FilePath);
    if (QFileInfo::exists(FilePath))
        Watcher.addPath(FilePath);
    if (!Watcher.directories().contains(FolderPath) && QFileInfo::exists(FolderPath))
        Watcher.addPath(FolderPath);
}

void TDataFileWatcher::OnNotified(const QString& Path) {
    Q_UNUSED(Path);
    Rewatch();
    // Waits for the burst (the lock file, the temporary file, the rename) to end.
    Settle.start();
}

void TDataFileWatcher::OnSettled() {
    if (Active)
        CheckNow();
}

void TDataFileWatcher::EndBusy() {
    if (--Busy == 0 && Pending) {
        Pending = false;
        Settle.start();
    }
}

TDataFileWatcher::TPause::TPause(TDataFileWatcher* Watcher) : Owner(Watcher) {
    if (Owner)
        Owner->BeginBusy();
}

TDataFileWatcher::TPause::~TPause() {
    if (Owner)
        Owner->EndBusy();
}

TDataFileWatcher::TCheckResult TDataFileWatcher::CheckNow() {
    TCheckResult result = crPostponed;
    if (Busy > 0) {
        // A question is open, or the window is reading or writing the file itself.
        Pending = true;
    } else {
        const TPause pause(this);
        result = Examine();
    }
    emit Checked(result);
    return result;
}

TDataFileWatcher::TCheckResult TDataFileWatcher::Examine() {
    if (File->IsUntitled() || !File->ChangedOnDisk()) {
        Handled.reset();
        return crNoChange;
    }
    const TDataFile::TDiskStamp now = File->ReadDiskStamp();
    if (Handled && now == *Handled)
        return crAlreadyHandled;
    Handled = now;
    if (!now.Exists) {
        // Reading a missing file would give a blank one: the data stays, and closing the
        // window offers to save it.
        OrvLog(QStringLiteral("Data file removed or renamed by another program: ") +
               File->GetFullPath() + QStringLiteral("; the data is kept as unsaved changes"));
        File->SetChanged(true);
        return crFileRemoved;
    }
    if (File->GetChanged()) {
        const QString question =
            LngStr(QStringLiteral("FileChangedReload")).arg(File->GetFileName());
        if (!TDialogService::Instance().AskYesNo(LngStr(QStringLiteral("Confirmation")),
                                                 question)) {
            OrvLog(QStringLiteral("Data file changed by another program; the window keeps "
                                  "its unsaved changes"));
            return crChangesKept;
        }
    }
    OrvLog(QStringLiteral("Data file changed by another program; reloading ") +
           File->GetFullPath());
    return Reload() ? crReloaded : crReloadFailed;
}

bool TDataFileWatcher::AskOverwrite() const {
    const QString question =
        LngStr(QStringLiteral("FileChangedOverwrite")).arg(File->GetFileName());
    return TDialogService::Instance().AskYesNo(LngStr(QStringLiteral("Confirmation")), question);
}

bool TDataFileWatcher::Save(TSaveMode Mode) {
    const TPause pause(this);
    for (;;) {
        // The state of the file the user agrees to replace (or the one last read or written).
        // Read before ChangedOnDisk: a save by another program in between then shows as a
        // difference under the lock below, never as a state nobody was asked about.
        const TDataFile::TDiskStamp agreed = File->ReadDiskStamp();
        if (File->ChangedOnDisk() && agreed.Exists) {
            if (Mode == smQuiet) {
                OrvLog(QStringLiteral("Auto-save skipped: the data file was changed by "
                                      "another program"));
                return false;
            }
            if (!AskOverwrite()) {
                OrvLog(QStringLiteral("Save cancelled: the data file was changed by another "
                                      "program"));
                return false;
            }
        } else if (File->ChangedOnDisk() && Mode == smQuiet) {
            // Gone: writing it again is the user's decision, not the timer's.
            OrvLog(QStringLiteral("Auto-save skipped: the data file was removed"));
            return false;
        }
        // Another writer may save between the look above and the save: under the lock the
        // file must still be the one looked at.
        QString failure;
        if (!File->HoldLock(&failure)) {
            TCore::ErrorMessage(LngStr(QStringLiteral("ErrorSave")),
                                File->GetFullPath() + QStringLiteral(": ") + failure);
            return false;
        }
        if (!File->ChangedOnDisk() || File->ReadDiskStamp() == agreed) {
            const bool saved = SaveDataFile(*File);
            File->ReleaseLock();
            return saved;
        }
        File->ReleaseLock(); // changed once more meanwhile: look again
    }
}

bool TDataFileWatcher::AskForSaveIfChanged() {
    return ::AskForSaveIfChanged(*File, [this] { return Save(smAsk); });
}
