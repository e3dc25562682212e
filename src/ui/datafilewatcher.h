#pragma once

#include "storage/datafile.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

// Keeps the main window's data in step with the file on disk, which other programs (the
// command line's --add, another window) may rewrite at any time.
//
// It watches the file and its folder (a save replaces the file by a rename, which drops a
// watch on the file itself). A burst of notifications gives one check after a short pause.
// A check that finds the file really changed reloads it when the window has no unsaved
// changes, asks first when it has, and only marks the data changed when the file is gone.
// The window's own saves go through Save and AskForSaveIfChanged, which never overwrite a
// file another program changed without the user's consent.
class TDataFileWatcher : public QObject {
    Q_OBJECT
public:
    // What a check found and did.
    enum TCheckResult {
        crNoChange,       // the file on disk is the one last read or written
        crAlreadyHandled, // changed, but this state of the file was dealt with before
        crReloaded,       // read again
        crReloadFailed,   // reading it again failed; the data stayed
        crChangesKept,    // the user kept the window's unsaved changes
        crFileRemoved,    // the file is gone; the data stays, marked changed
        crPostponed       // the window was busy with the file: checked again later
    };
    Q_ENUM(TCheckResult)

    // How a save treats a file changed by another program.
    enum TSaveMode {
        smAsk,  // asks whether to overwrite it (the Save command, the save prompt)
        smQuiet // leaves it alone and logs (auto-save)
    };

    // Reload reads the file again keeping what the window shows; false when reading failed.
    TDataFileWatcher(TDataFile* File, std::function<bool()> Reload, QObject* Parent = nullptr);
    ~TDataFileWatcher() override;

    // Starts reacting to notifications (the window does so once it is shown; a window that
    // is never shown, as the command line's, never needs to).
    void SetActive(bool Value);
    bool IsActive() const { return Active; }
    // Watches the data file under its current name; call after every load, new file and
    // save under a new name. An untitled file is not watched.
    void Follow();
    QStringList WatchedPaths() const { return Watcher.files() + Watcher.directories(); }

    // Checks the file on disk now and reacts as described above.
    TCheckResult CheckNow();
    // Saves the data file unless another program changed it since it was last read or
    // written and the user does not agree to overwrite (smQuiet: never overwrites). A file
    // that is gone is simply written again. True when saved.
    bool Save(TSaveMode Mode);
    // The save prompt: with unsaved changes, asks whether to save them and saves on Yes as
    // Save(smAsk) does. False when the user answered Yes but nothing was saved.
    bool AskForSaveIfChanged();

    // While a pause lasts, checks wait (they run after it). The window pauses the watcher
    // while it reads or writes the file itself, so that it never reacts in the middle of it.
    class TPause {
    public:
        explicit TPause(TDataFileWatcher* Watcher);
        ~TPause();
        TPause(const TPause&) = delete;
        TPause& operator=(const TPause&) = delete;

    private:
        TDataFileWatcher* Owner;
    };

    // The pause between the last notification of a burst and the check.
    static constexpr int SettleMs = 250;

signals:
    // After every check, with what it found.
    void Checked(TDataFileWatcher::TCheckResult Result);

private:
    TCheckResult Examine();
    void OnNotified(const QString& Path);
    void OnSettled();
    void Rewatch();
    void BeginBusy() { ++Busy; }
    void EndBusy();
    bool AskOverwrite() const;

    TDataFile* File;
    std::function<bool()> Reload;
    QFileSystemWatcher Watcher;
    QTimer Settle;
    bool Active = false;
    QString FilePath;
    QString FolderPath;
    int Busy = 0;
    bool Pending = false;
    // The changed state of the file already reacted to, so that one change is asked about
    // (or reported) once, however many notifications follow.
    std::optional<TDataFile::TDiskStamp> Handled;
};
