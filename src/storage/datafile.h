#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;
class TDataFileLock;
struct TDataFileRecords;

// The one open data file: its name, the unsaved-changes flag, reading and writing the whole
// file, blank files, the save prompt and backups.
class TDataFile {
public:
    TDataFile();
    ~TDataFile();

    // The name without folder, or the localised "Untitled" for a file never saved.
    QString GetFileName() const;
    QString GetFullPath() const { return Path + FileName; }
    bool IsUntitled() const { return FileName.isEmpty(); }
    void SetFileName(const QString& Value) { FileName = Value; }
    void SetPath(const QString& Value) { Path = Value; }
    // Sets Path and FileName from a full path.
    void SetFullPath(const QString& FullPath);

    // Whether the document holds changes not yet saved.
    bool GetChanged() const;
    // Stores the flag and lets the main window update its title and commands.
    void SetChanged(bool Value);

    // At start: one positional argument names the file, otherwise the configuration does.
    void AssignAfterStartApp(const QStringList& Arguments);
    void SetFileNameByIni();
    // Ask for a file; true when one was chosen (it is then remembered in the configuration).
    bool SetFileNameByOpenDialog();
    bool SetFileNameBySaveDialog();

    // Writes the whole file. On failure (including a short write on a full disk, a failed
    // flush or a failed replace) the message is shown, Changed stays set, the file on disk is
    // left byte-identical, and false is returned.
    bool Save();
    // Asks for a name, then saves; false when cancelled or failed.
    bool SaveAs();
    // Reads the named file. A file that is not there gives a blank untitled file. The load is
    // all or nothing: on failure the message tells the file and what failed, and the data,
    // the file name and the changed flag stay as they were (a blank untitled file when nothing
    // was loaded before). A successful load makes the next backup when automatic backups are
    // on, except a reload of the open file after another program changed it (MakeBackup
    // false), which would only use up the rotation.
    bool Load(bool MakeBackup = true);
    // Replaces everything in memory by a blank file: the root item (and the Inbox).
    void CreateNewBlankFile();
    // With unsaved changes, asks whether to save them and saves on Yes. False when the user
    // answered Yes but the changes were not saved (failed or cancelled): the caller must not
    // go on discarding them. SaveNamed, when given, saves a file that has a name instead of
    // Save (the window checks first whether another program changed the file).
    bool AskForSaveIfChanged(const std::function<bool()>& SaveNamed = {});
    // Copies the file on disk to the next backup in the rotation. The backup it replaces is
    // kept until the new copy is complete; a copy that fails is reported, keeps the old backup
    // and the rotation number, and returns false.
    bool CreateBackupFile();
    static QString BackupFileName(const QString& FullPath, int Number);

    // The whole file as it would be written; false when the device did not take every byte.
    bool WriteTo(QIODevice* Device) const;

    // The lock that serialises writers of the file among processes. Load and Save hold it for
    // their own duration; HoldLock keeps it from now until ReleaseLock, so that a load, an
    // edit and a save form one step no other writer can interleave. Holds nest.
    bool HoldLock(QString* Error);
    void ReleaseLock();

    // What identifies the file's contents on disk without reading it: a save replaces the
    // file (a new inode), and any write changes its size or modification time.
    struct TDiskStamp {
        bool Exists = false;
        quint64 Inode = 0;
        qint64 Size = -1;
        qint64 ModifiedNs = 0;
        bool operator==(const TDiskStamp&) const = default;
    };
    // The file as it is on disk now (nothing for an untitled file).
    TDiskStamp ReadDiskStamp() const;
    // Whether the file on disk is no longer the one this program last read or wrote (another
    // program saved it since, or it was removed).
    bool ChangedOnDisk() const;

private:
    void ApplyRecords(TDataFileRecords& Records);
    void ApplyHeader(const TDataFileRecords& Records);
    // Holds the lock for one operation (nothing when the caller already holds it); false
    // with the message shown.
    bool LockFor(const QString& ErrorCaption);

    QString FileName;
    QString Path;
    // The file whose data is in memory, for undoing a name change when a load fails.
    QString LoadedFileName;
    QString LoadedPath;
    bool Loaded = false;
    TDiskStamp Stamp;
    std::unique_ptr<TDataFileLock> Lock;
    QString LockedPath;
    int LockHolds = 0;
};
