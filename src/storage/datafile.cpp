/*
 * Connects the open data file to the document and the configuration: it resolves the file's name,
 * saves and loads the whole file, creates blank files and rotates backups. Save and Load each take
 * the cross-process lock through HoldLock and release it when they finish. Load parses the file
 * into records first and applies them to the document only when parsing succeeded. FileName and
 * Path hold the current name, while LoadedFileName, LoadedPath and Loaded remember whose data is
 * in memory so that a failed load can restore the name. Stamp records the file's disk identity
 * after each read or write, and ChangedOnDisk compares the disk against it.
 */
#include "storage/datafile.h"

#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "model/document.h"
#include "model/guid.h"
#include "model/subcontexts.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/appstatus.h"
#include "platform/debuglog.h"
#include "platform/safefile.h"
#include "storage/config.h"
#include "storage/datafilelock.h"
#include "storage/datafilerecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>

namespace {

void status(const QString& Text) {
    OrvStatus(Text);
}

} // namespace

TDataFile::TDataFile(TDocument* ADocument, TConfig* AConfig)
    : Document(ADocument), Config(AConfig) {}

TDataFile::~TDataFile() = default;

QString TDataFile::GetFileName() const {
    return FileName.isEmpty() ? LngStr(QStringLiteral("Untitled")) : FileName;
}

void TDataFile::NotifyStateChanged() const {
    if (StateChanged)
        StateChanged();
}

// Path becomes the absolute folder in native separators with a trailing separator, so GetFullPath
// can join it to FileName directly. For example, with current folder /home/u, "docs/a.or" gives
// Path "/home/u/docs/" and FileName "a.or".
void TDataFile::SetFullPath(const QString& FullPath) {
    const QFileInfo info(FullPath);
    Path = QDir::toNativeSeparators(info.absolutePath());
    if (!Path.endsWith(QDir::separator()))
        Path += QDir::separator();
    FileName = info.fileName();
}

void TDataFile::SetChosenFullPath(const QString& FullPath) {
    SetFullPath(FullPath);
    Config->SetFileName(GetFullPath());
}

bool TDataFile::GetChanged() const {
    return Document->IsChanged();
}

void TDataFile::SetChanged(bool Value) {
    Document->SetChanged(Value);
    NotifyStateChanged();
}

void TDataFile::AssignAfterStartApp(const QStringList& Arguments) {
    // Only exactly one argument is taken as the file; none or several fall back to the name in the
    // configuration.
    if (Arguments.size() == 1) {
        OrvLog(QStringLiteral("Launched with param ") + Arguments.first());
        SetFullPath(Arguments.first());
    } else {
        OrvLog(QStringLiteral("Launched without param - data file will open by ini"));
        SetFileNameByIni();
    }
}

void TDataFile::SetFileNameByIni() {
    const QString name = Config->GetFileName();
    // An empty configured name leaves Path and FileName as they are.
    if (name.isEmpty())
        return;
    SetFullPath(name);
    OrvLog(QStringLiteral("Data file set to ") + GetFullPath());
}

TResult TDataFile::Save() {
    OrvLog(QStringLiteral("TDataFile.Save start"));
    status(LngStr(QStringLiteral("Saving file ...")));
    QString failure;
    // When the lock cannot be taken, failure already holds the lock's message and the file is
    // never opened.
    if (HoldLock(&failure)) {
        std::unique_ptr<TSafeFile> file = TSafeFile::Create(GetFullPath());
        if (!file->open(QIODevice::WriteOnly))
            failure = file->errorString();
        else if (!WriteTo(file.get()) || !file->Commit())
            failure = file->errorString();
        // The stamp is read before the lock is released, so it describes this program's own write
        // and not one from a writer that came after.
        if (failure.isEmpty())
            Stamp = ReadDiskStamp();
        ReleaseLock();
    }
    TResult result;
    // The changed flag is cleared, and the loaded name moved to this file, only on success. That
    // way ChangedOnDisk compares against the file just written.
    if (failure.isEmpty()) {
        Document->MarkSaved();
        LoadedFileName = FileName;
        LoadedPath = Path;
        Loaded = true;
        NotifyStateChanged();
    } else {
        result = TResult::Failure(LngStr(QStringLiteral("ErrorSave")),
                                  GetFullPath() + QStringLiteral(": ") + failure);
    }
    status(QString());
    return result;
}

bool TDataFile::HoldLock(QString* Error) {
    // A second hold on the same path only counts up. A hold while a different path is locked
    // builds a new lock, and assigning it to Lock destroys the old one.
    if (LockHolds > 0 && LockedPath == GetFullPath()) {
        ++LockHolds;
        return true;
    }
    auto lock = std::make_unique<TDataFileLock>(GetFullPath());
    if (!lock->Acquire(TDataFileLock::DefaultTimeoutMs, Error))
        return false;
    Lock = std::move(lock);
    LockedPath = GetFullPath();
    LockHolds = 1;
    return true;
}

void TDataFile::ReleaseLock() {
    // A release with no holds does nothing. After two holds, the first release keeps the lock and
    // the second destroys it.
    if (LockHolds > 0 && --LockHolds == 0)
        Lock.reset();
}

TDataFile::TDiskStamp TDataFile::ReadDiskStamp() const {
    TDiskStamp stamp;
    struct stat info {};
    // An untitled file or a failed stat gives the default stamp (Exists false, Size -1), which
    // differs from the stamp of any existing file.
    if (IsUntitled() || ::stat(QFile::encodeName(GetFullPath()).constData(), &info) != 0)
        return stamp;
    stamp.Exists = true;
    stamp.Inode = quint64(info.st_ino);
    stamp.Size = qint64(info.st_size);
    // Seconds and nanoseconds are combined into one count, e.g. 2 s and 5 ns give 2000000005.
    stamp.ModifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

bool TDataFile::ChangedOnDisk() const {
    // This is false when the current name is no longer the loaded one, e.g. after SetFullPath
    // without a load, so a renamed file is never reported as changed.
    return !IsUntitled() && LoadedPath + LoadedFileName == GetFullPath() &&
           ReadDiskStamp() != Stamp;
}

TResult TDataFile::Load(bool MakeBackup) {
    // A name that is empty after trimming, or a path that is not a regular file, gives a blank
    // file instead of an error.
    if (FileName.trimmed().isEmpty() || !QFileInfo(GetFullPath()).isFile()) {
        TResult blank = CreateNewBlankFile();
        blank.Ok = true; // the blank file is there: only the Inbox's placement failed
        return blank;
    }
    status(LngStr(QStringLiteral("Reading file")) + QLatin1Char(' ') + FileName);
    TDataFileRecords records;
    QString failure;
    TDiskStamp stamp;
    // Under the lock until the backup is made, so that no writer replaces the file while it
    // is read or copied.
    const bool locked = HoldLock(&failure);
    if (locked) {
        stamp = ReadDiskStamp();
        QFile file(GetFullPath());
        if (!file.open(QIODevice::ReadOnly))
            failure = file.errorString();
        else if (!ReadDataFileRecords(&file, &records, &failure) && failure.isEmpty())
            failure = QStringLiteral("unreadable file");
    }
    // A failed HoldLock also lands here with its own message. The lock is released only when it
    // was taken.
    if (!failure.isEmpty()) {
        if (locked)
            ReleaseLock();
        status(QString());
        const QString failedPath = GetFullPath();
        // Nothing in memory was touched; the name goes back to the data that is there.
        if (Loaded) {
            FileName = LoadedFileName;
            Path = LoadedPath;
        } else {
            static_cast<void>(CreateNewBlankFile()); // the load's failure is the one to tell
        }
        return TResult::Failure(LngStr(QStringLiteral("ErrorLoad")),
                                failedPath + QStringLiteral(": ") + failure);
    }
    // The records are applied only after the whole file parsed, which is what leaves the document
    // untouched on any read failure.
    TResult result = ApplyRecords(records);
    result.Ok = true; // the data is in: only the Inbox's placement failed
    status(QString());
    LoadedFileName = FileName;
    LoadedPath = Path;
    Loaded = true;
    // This stamp was read under the lock before the file was read, so it matches the bytes that
    // were parsed.
    Stamp = stamp;
    // Memory now matches the file on disk; nothing before the load can be undone.
    Document->ResetHistory();
    if (MakeBackup && Config->GetAutoBackup()) {
        const TResult backup = CreateBackupFile();
        // A message from placing the Inbox takes precedence; the backup's result is shown only
        // when the load left none.
        if (!result.HasMessage())
            result = backup;
        result.Ok = true; // a backup that failed does not undo the load
    }
    // The lock is released only after the backup copy, so the file that was read is also the one
    // copied.
    ReleaseLock();
    return result;
}

void TDataFile::ApplyHeader(const TDataFileRecords& Records) {
    TConfig* config = Config;
    bool ok = false;
    // Only the rotation's range means anything; a damaged or hostile number is kept in it.
    const int number = std::clamp(Records.NextBackupNo.trimmed().toInt(&ok, 10), 0,
                                  std::max(1, config->GetBackupsCount()));
    // A missing header or text that is not a decimal number restarts the rotation at 1.
    if (Records.HasHeader && ok) {
        config->SetNextBackupNo(number);
        OrvLog(QStringLiteral("NextBackupNo set to ") + QString::number(number));
    } else {
        config->SetNextBackupNo(1);
        OrvLog(QStringLiteral("Unable to get NextBackupNo from data file - set to 1"));
    }
}

TResult TDataFile::ApplyRecords(TDataFileRecords& Records) {
    TContexts* contexts = Document->GetContexts();
    TSubContexts* relations = Document->GetSubContexts();
    TTasks* tasks = Document->GetTasks();
    TDocument* document = Document;

    // One reset of the views for the whole load.
    document->BeginBulk();
    // The order matters: contexts exist before the items that name them, and before the relations
    // that look them up.
    ApplyHeader(Records);

    status(LngStr(QStringLiteral("Reading contexts")));
    contexts->ClearContexts();
    for (const TContextRecord& r : Records.Contexts) {
        TOrvContext* c = contexts->AddContext();
        c->SetID(r.ID);
        c->SetName(r.Name);
        c->SetParameter(r.Parameter);
        c->SetType(r.ContextType);
        contexts->UpdatePosition(c);
    }
    status(QString());

    status(LngStr(QStringLiteral("Reading items")));
    tasks->Clear();
    using R = TTaskRecord;
    for (TTaskRecord& r : Records.Tasks) {
        // The reader has checked the ID.
        TTask* t =
            tasks->AddLoadedTask(tasks->GetTask(r.Get(R::fParentID)), StringToGUID(r.Get(R::fID)));
        t->SetContextID(r.Get(R::fContextID));
        t->SetName(r.Str(R::fName));
        t->SetImportance(r.ImportanceValue);
        t->SetEffort(r.EffortValue);
        t->SetNote(r.Str(R::fNote));
        t->SetTaskType(r.Get(R::fTaskType));
        t->SetAccomplishType(r.Get(R::fAccomplishType));
        // Only the exact text "true" sets a flag; any other value, including "True", reads as
        // false.
        t->SetChecked(r.Get(R::fChecked) == QLatin1String("true"));
        t->SetRepeatType(r.Get(R::fRepeatType));
        t->SetRepeatValue(r.Get(R::fRepeatValue));
        t->SetNextDate(r.Get(R::fNextDate));
        t->SetLeadType(r.Get(R::fLeadType));
        t->SetLeadValue(r.Get(R::fLeadValue));
        t->SetDurationType(r.Get(R::fDurationType));
        t->SetDurationValue(r.Get(R::fDurationValue));
        t->SetStatusType(r.Get(R::fStatus));
        t->SetTags(r.Str(R::fTags));
        t->SetDependOnPrevious(r.Get(R::fDependOnPrevious) == QLatin1String("true"));
        t->SetCreated(r.Get(R::fCreated));
        t->SetCalendarColor(r.Get(R::fCalendarColor));
        t->SetLastModified(r.Get(R::fLastModified));
        t->SetExpanded(r.Get(R::fExpanded) == QLatin1String("true"));
        r.Pool = QString(); // handed over: its memory serves the items that follow
    }
    const TResult inbox = tasks->AdjustInbox();
    status(QString());

    status(LngStr(QStringLiteral("Reading included contexts")));
    relations->Clear();
    for (const TRelationRecord& r : Records.Relations) {
        // Both ends of each relation are looked up by ID among the contexts just loaded, and the
        // results are passed on unchecked.
        TOrvContext* child = contexts->GetContext(r.ChildID);
        TOrvContext* parent = contexts->GetContext(r.ParentID);
        relations->AddRelation(parent, child);
    }
    status(QString());

    document->EndBulk();
    return inbox;
}

TResult TDataFile::CreateNewBlankFile() {
    OrvLog(QStringLiteral("Creating new blank data file"));
    // Clearing the name makes the file untitled. Loaded is then set with empty loaded names, so a
    // later failed load falls back to this untitled state.
    FileName.clear();
    Path.clear();
    TDocument* document = Document;
    document->BeginBulk();
    document->GetContexts()->ClearContexts();
    document->GetSubContexts()->Clear();
    document->GetTasks()->Clear();
    TTask* root = document->GetTasks()->AddTask(nullptr);
    // The root stands open, so that a new user sees the Inbox beneath it.
    root->SetExpanded(true);
    const TResult inbox = document->GetTasks()->AdjustInbox();
    document->EndBulk();
    document->ResetHistory();
    document->NotifyFocus(root);
    LoadedFileName.clear();
    LoadedPath.clear();
    Loaded = true;
    // A default stamp, together with the untitled name, keeps ChangedOnDisk false until a save.
    Stamp = TDiskStamp();
    OrvLog(QStringLiteral("New blank data file sucesfully created "));
    return inbox;
}

QString TDataFile::BackupFileName(const QString& FullPath, int Number) {
    // For example, "/d/a.or" and 3 give "/d/a.or - backup 3.or~".
    return FullPath + QStringLiteral(" - backup ") + QString::number(Number) +
           QStringLiteral(".or~");
}

TResult TDataFile::CreateBackupFile() {
    TConfig* config = Config;
    const int previousNumber = config->GetNextBackupNo();
    // The rotation number is advanced before the copy and restored below when the copy fails, so a
    // failure does not skip a slot.
    config->IncreaseNextBackupNo();
    const QString target = BackupFileName(GetFullPath(), config->GetNextBackupNo());
    OrvLog(QStringLiteral("Creating backup file ") + target);
    // The copy replaces the older backup of the same number only once it is complete, so a
    // failing copy (a full disk) never costs a backup that was there.
    QString failure;
    QFile source(GetFullPath());
    std::unique_ptr<TSafeFile> copy = TSafeFile::Create(target);
    if (!source.open(QIODevice::ReadOnly)) {
        failure = source.errorString();
    } else if (!copy->open(QIODevice::WriteOnly)) {
        failure = copy->errorString();
    } else {
        QByteArray chunk;
        // The file is copied in 1 MiB chunks. An empty read ends the loop both at end of file and
        // on an error, so the source's error state is checked afterwards.
        while (failure.isEmpty() && !(chunk = source.read(1 << 20)).isEmpty())
            if (copy->write(chunk) != chunk.size())
                failure = copy->errorString();
        if (failure.isEmpty() && source.error() != QFileDevice::NoError)
            failure = source.errorString();
        if (failure.isEmpty() && !copy->Commit())
            failure = copy->errorString();
    }
    if (failure.isEmpty())
        return TResult::Success();
    // Cancelling discards the partial copy and leaves any existing backup with that number in
    // place.
    copy->Cancel();
    config->SetNextBackupNo(previousNumber);
    OrvLog(QStringLiteral("Backup copy failed: ") + target + QStringLiteral(": ") + failure);
    return TResult::Failure(LngStr(QStringLiteral("Error creating backup file")),
                            target + QStringLiteral(": ") + failure);
}
