#include "storage/datafile.h"

#include "core/appstatus.h"
#include "core/core.h"
#include "model/contexts.h"
#include "model/document.h"
#include "model/guid.h"
#include "model/subcontexts.h"
#include "model/task.h"
#include "model/tasks.h"
#include "platform/appinfo.h"
#include "platform/dialogservice.h"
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

QString fileFilter() {
    return GetAppName() + QLatin1Char(' ') + Core->LngStr(QStringLiteral("data file")) +
           QStringLiteral(" (*.orv)");
}

void status(const QString& Text) {
    if (Core->GetStatusProvider())
        Core->GetStatusProvider()->UpdateStatus(Text);
}

} // namespace

TDataFile::TDataFile() = default;
TDataFile::~TDataFile() = default;

QString TDataFile::GetFileName() const {
    return FileName.isEmpty() ? Core->LngStr(QStringLiteral("Untitled")) : FileName;
}

void TDataFile::SetFullPath(const QString& FullPath) {
    const QFileInfo info(FullPath);
    Path = QDir::toNativeSeparators(info.absolutePath());
    if (!Path.endsWith(QDir::separator()))
        Path += QDir::separator();
    FileName = info.fileName();
}

bool TDataFile::GetChanged() const {
    return Core->GetDocument()->IsChanged();
}

void TDataFile::SetChanged(bool Value) {
    Core->GetDocument()->SetChanged(Value);
    Core->OnDataChanged();
}

void TDataFile::AssignAfterStartApp(const QStringList& Arguments) {
    if (Arguments.size() == 1) {
        Core->Log(QStringLiteral("Launched with param ") + Arguments.first());
        SetFullPath(Arguments.first());
    } else {
        Core->Log(QStringLiteral("Launched without param - data file will open by ini"));
        SetFileNameByIni();
    }
}

void TDataFile::SetFileNameByIni() {
    const QString name = Core->GetConfig()->GetFileName();
    if (name.isEmpty())
        return;
    SetFullPath(name);
    Core->Log(QStringLiteral("Data file set to ") + GetFullPath());
}

bool TDataFile::SetFileNameByOpenDialog() {
    const QString chosen =
        TDialogService::Instance().GetOpenFileName(QString(), Path + GetFileName(), fileFilter());
    if (chosen.isEmpty())
        return false;
    SetFullPath(chosen);
    Core->GetConfig()->SetFileName(GetFullPath());
    return true;
}

bool TDataFile::SetFileNameBySaveDialog() {
    QString chosen = TDialogService::Instance().GetSaveFileName(
        QString(), Path + GetFileName(), fileFilter(), QStringLiteral("orv"));
    if (chosen.isEmpty())
        return false;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".orv");
    SetFullPath(chosen);
    Core->GetConfig()->SetFileName(GetFullPath());
    return true;
}

bool TDataFile::SaveAs() {
    return SetFileNameBySaveDialog() && Save();
}

bool TDataFile::Save() {
    Core->Log(QStringLiteral("TDataFile.Save start"));
    status(Core->LngStr(QStringLiteral("Saving file ...")));
    QString failure;
    if (HoldLock(&failure)) {
        std::unique_ptr<TSafeFile> file = TSafeFile::Create(GetFullPath());
        if (!file->open(QIODevice::WriteOnly))
            failure = file->errorString();
        else if (!WriteTo(file.get()) || !file->Commit())
            failure = file->errorString();
        if (failure.isEmpty())
            Stamp = ReadDiskStamp();
        ReleaseLock();
    }
    if (failure.isEmpty()) {
        Core->GetDocument()->MarkSaved();
        LoadedFileName = FileName;
        LoadedPath = Path;
        Loaded = true;
        Core->OnDataChanged();
    } else {
        Core->ErrorMessage(Core->LngStr(QStringLiteral("ErrorSave")),
                           GetFullPath() + QStringLiteral(": ") + failure);
    }
    status(QString());
    return failure.isEmpty();
}

bool TDataFile::HoldLock(QString* Error) {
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
    if (LockHolds > 0 && --LockHolds == 0)
        Lock.reset();
}

TDataFile::TDiskStamp TDataFile::ReadDiskStamp() const {
    TDiskStamp stamp;
    struct stat info {};
    if (IsUntitled() || ::stat(QFile::encodeName(GetFullPath()).constData(), &info) != 0)
        return stamp;
    stamp.Exists = true;
    stamp.Inode = quint64(info.st_ino);
    stamp.Size = qint64(info.st_size);
    stamp.ModifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

bool TDataFile::ChangedOnDisk() const {
    return !IsUntitled() && LoadedPath + LoadedFileName == GetFullPath() &&
           ReadDiskStamp() != Stamp;
}

bool TDataFile::Load(bool MakeBackup) {
    if (FileName.trimmed().isEmpty() || !QFileInfo(GetFullPath()).isFile()) {
        CreateNewBlankFile();
        return true;
    }
    status(Core->LngStr(QStringLiteral("Reading file")) + QLatin1Char(' ') + FileName);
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
            CreateNewBlankFile();
        }
        Core->ErrorMessage(Core->LngStr(QStringLiteral("ErrorLoad")),
                           failedPath + QStringLiteral(": ") + failure);
        return false;
    }
    ApplyRecords(records);
    status(QString());
    LoadedFileName = FileName;
    LoadedPath = Path;
    Loaded = true;
    Stamp = stamp;
    // Memory now matches the file on disk; nothing before the load can be undone.
    Core->GetDocument()->ResetHistory();
    if (MakeBackup && Core->GetConfig()->GetAutoBackup())
        CreateBackupFile();
    ReleaseLock();
    return true;
}

void TDataFile::ApplyHeader(const TDataFileRecords& Records) {
    TConfig* config = Core->GetConfig();
    bool ok = false;
    // Only the rotation's range means anything; a damaged or hostile number is kept in it.
    const int number = std::clamp(Records.NextBackupNo.trimmed().toInt(&ok, 10), 0,
                                  std::max(1, config->GetBackupsCount()));
    if (Records.HasHeader && ok) {
        config->SetNextBackupNo(number);
        Core->Log(QStringLiteral("NextBackupNo set to ") + QString::number(number));
    } else {
        config->SetNextBackupNo(1);
        Core->Log(QStringLiteral("Unable to get NextBackupNo from data file - set to 1"));
    }
}

void TDataFile::ApplyRecords(TDataFileRecords& Records) {
    TContexts* contexts = Core->GetContexts();
    TSubContexts* relations = Core->GetSubContexts();
    TTasks* tasks = Core->GetTasks();
    TDocument* document = Core->GetDocument();

    // One reset of the views for the whole load.
    document->BeginBulk();
    ApplyHeader(Records);

    status(Core->LngStr(QStringLiteral("Reading contexts")));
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

    status(Core->LngStr(QStringLiteral("Reading items")));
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
    tasks->AdjustInbox();
    status(QString());

    status(Core->LngStr(QStringLiteral("Reading included contexts")));
    relations->Clear();
    for (const TRelationRecord& r : Records.Relations) {
        TOrvContext* child = contexts->GetContext(r.ChildID);
        TOrvContext* parent = contexts->GetContext(r.ParentID);
        relations->AddRelation(parent, child);
    }
    status(QString());

    document->EndBulk();
}

void TDataFile::CreateNewBlankFile() {
    Core->Log(QStringLiteral("Creating new blank data file"));
    FileName.clear();
    Path.clear();
    TDocument* document = Core->GetDocument();
    document->BeginBulk();
    Core->GetContexts()->ClearContexts();
    Core->GetSubContexts()->Clear();
    Core->GetTasks()->Clear();
    TTask* root = Core->GetTasks()->AddTask(nullptr);
    Core->GetTasks()->AdjustInbox();
    document->EndBulk();
    document->ResetHistory();
    Core->SetActiveTask(root);
    LoadedFileName.clear();
    LoadedPath.clear();
    Loaded = true;
    Stamp = TDiskStamp();
    Core->Log(QStringLiteral("New blank data file sucesfully created "));
}

bool TDataFile::AskForSaveIfChanged(const std::function<bool()>& SaveNamed) {
    if (!GetChanged())
        return true;
    const QString question = Core->LngStr(QStringLiteral("Save changes")) + QLatin1Char(' ') +
                             Core->LngStr(QStringLiteral("in file")) + QLatin1Char(' ') + FileName +
                             QLatin1Char('?');
    if (!TDialogService::Instance().AskYesNo(Core->LngStr(QStringLiteral("Confirmation")),
                                             question))
        return true;
    if (IsUntitled())
        return SaveAs();
    return SaveNamed ? SaveNamed() : Save();
}

QString TDataFile::BackupFileName(const QString& FullPath, int Number) {
    return FullPath + QStringLiteral(" - backup ") + QString::number(Number) +
           QStringLiteral(".or~");
}

bool TDataFile::CreateBackupFile() {
    TConfig* config = Core->GetConfig();
    const int previousNumber = config->GetNextBackupNo();
    config->IncreaseNextBackupNo();
    const QString target = BackupFileName(GetFullPath(), config->GetNextBackupNo());
    Core->Log(QStringLiteral("Creating backup file ") + target);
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
        while (failure.isEmpty() && !(chunk = source.read(1 << 20)).isEmpty())
            if (copy->write(chunk) != chunk.size())
                failure = copy->errorString();
        if (failure.isEmpty() && source.error() != QFileDevice::NoError)
            failure = source.errorString();
        if (failure.isEmpty() && !copy->Commit())
            failure = copy->errorString();
    }
    if (failure.isEmpty())
        return true;
    copy->Cancel();
    config->SetNextBackupNo(previousNumber);
    Core->Log(QStringLiteral("Backup copy failed: ") + target + QStringLiteral(": ") + failure);
    Core->ErrorMessage(Core->LngStr(QStringLiteral("Error creating backup file")),
                       target + QStringLiteral(": ") + failure);
    return false;
}
