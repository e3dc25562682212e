#pragma once

#include "platform/errors.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;
class TConfig;
class TDataFileLock;
class TDocument;
class TTask;
struct TDataFileRecords;

// The one open data file: its name, the unsaved-changes flag, reading and writing the whole
// file, blank files and backups. It shows nothing: failures are returned as results for the
// user interface to show, and the file dialogs and the save prompt are the interface's.
class TDataFile {
public:
    // Document is what is read and written; Config remembers the file's name and holds the
    // backup settings and the backup rotation number. Neither is owned.
    TDataFile(TDocument* ADocument, TConfig* AConfig);
    ~TDataFile();

    TDocument* GetDocument() const { return Document; }
    TConfig* GetConfig() const { return Config; }
    // Called whenever what the window shows of the file changed (the changed flag set here,
    // a save): the window updates its title and commands.
    void SetStateChangedHandler(std::function<void()> Handler) {
        StateChanged = std::move(Handler);
    }

    // The name without folder, or the localised "Untitled" for a file never saved.
    QString GetFileName() const;
    // The name without folder as it is set: empty for a file never saved.
    QString GetStoredFileName() const { return FileName; }
    QString GetPath() const { return Path; }
    QString GetFullPath() const { return Path + FileName; }
    bool IsUntitled() const { return FileName.isEmpty(); }
    void SetFileName(const QString& Value) { FileName = Value; }
    void SetPath(const QString& Value) { Path = Value; }
    // Sets Path and FileName from a full path.
    void SetFullPath(const QString& FullPath);
    // A file the user chose: it becomes this file's name, and the configuration remembers it.
    void SetChosenFullPath(const QString& FullPath);

    // Whether the document holds changes not yet saved.
    bool GetChanged() const;
    // Stores the flag and tells the state-changed handler.
    void SetChanged(bool Value);

    // At start: one positional argument names the file, otherwise the configuration does.
    void AssignAfterStartApp(const QStringList& Arguments);
    void SetFileNameByIni();

    // Writes the whole file. On failure (including a short write on a full disk, a failed
    // flush or a failed replace) Changed stays set, the file on disk is left byte-identical,
    // and the result tells "ErrorSave" with the file and what failed.
    TResult Save();
    // Reads the named file. A file that is not there gives a blank untitled file. The load is
    // all or nothing: on failure the result tells "ErrorLoad" with the file and what failed,
    // and the data, the file name and the changed flag stay as they were (a blank untitled
    // file when nothing was loaded before). A successful load makes the next backup when
    // automatic backups are on, except a reload of the open file after another program
    // changed it (MakeBackup false), which would only use up the rotation; a backup that
    // fails leaves the load successful and its message in the result.
    TResult Load(bool MakeBackup = true);
    // Replaces everything in memory by a blank file: the root item (and the Inbox), which the
    // document asks to make active (FocusRequested). A failure to place the Inbox is returned.
    TResult CreateNewBlankFile();
    // Copies the file on disk to the next backup in the rotation. The backup it replaces is
    // kept until the new copy is complete; a copy that fails keeps the old backup and the
    // rotation number and is returned as "Error creating backup file" with the backup's
    // name and what failed.
    TResult CreateBackupFile();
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
    // Puts the records into the document; a failure to place the Inbox is returned.
    TResult ApplyRecords(TDataFileRecords& Records);
    void ApplyHeader(const TDataFileRecords& Records);
    void NotifyStateChanged() const;

    TDocument* Document;
    TConfig* Config;
    std::function<void()> StateChanged;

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
