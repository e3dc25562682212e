#pragma once

#include <QString>
#include <QStringList>

class QIODevice;
struct TDataFileRecords;

// The one open data file: its name, the unsaved-changes flag, reading and writing the whole
// file, blank files, the save prompt and backups.
class TDataFile {
public:
    // The name without folder, or the localised "Untitled" for a file never saved.
    QString GetFileName() const;
    QString GetFullPath() const { return Path + FileName; }
    bool IsUntitled() const { return FileName.isEmpty(); }
    void SetFileName(const QString& Value) { FileName = Value; }
    void SetPath(const QString& Value) { Path = Value; }
    // Sets Path and FileName from a full path.
    void SetFullPath(const QString& FullPath);

    bool GetChanged() const { return Changed; }
    // Stores the flag and lets the main window update its title and commands.
    void SetChanged(bool Value);

    // At start: one positional argument names the file, otherwise the configuration does.
    void AssingAfterStartApp(const QStringList& Arguments);
    void SetFileNameByIni();
    // Ask for a file; true when one was chosen (it is then remembered in the configuration).
    bool SetFileNameByOpenDialog();
    bool SetFileNameBySaveDialog();

    // Writes the whole file. On failure the message is shown, Changed stays set, the file on
    // disk is left as it was, and false is returned.
    bool Save();
    // Asks for a name, then saves; false when cancelled or failed.
    bool SaveAs();
    // Reads the named file. A file that is not there gives a blank untitled file. The load is
    // all or nothing: on failure the message tells the file and what failed, and the data,
    // the file name and the changed flag stay as they were (a blank untitled file when nothing
    // was loaded before).
    bool Load();
    // Replaces everything in memory by a blank file: the root item (and the Inbox).
    void CreateNewBlankFile();
    // With unsaved changes, asks whether to save them and saves on Yes. False when the user
    // answered Yes but the changes were not saved (failed or cancelled): the caller must not
    // go on discarding them.
    bool AskForSaveIfChanged();
    // Copies the file on disk to the next backup in the rotation.
    void CreateBackupFile();
    static QString BackupFileName(const QString& FullPath, int Number);

    // The whole file as it would be written.
    void WriteTo(QIODevice* Device) const;

private:
    void ApplyRecords(TDataFileRecords& Records);
    void ApplyHeader(const TDataFileRecords& Records);

    QString FileName;
    QString Path;
    bool Changed = false;
    // The file whose data is in memory, for undoing a name change when a load fails.
    QString LoadedFileName;
    QString LoadedPath;
    bool Loaded = false;
};
