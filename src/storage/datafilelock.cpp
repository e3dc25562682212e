#include "storage/datafilelock.h"

#include <QLockFile>

TDataFileLock::TDataFileLock(const QString& DataFilePath)
    : Path(LockFileName(DataFilePath)), Lock(std::make_unique<QLockFile>(Path)) {
    // A lock whose process is gone is stale at once; the age limit only covers a holder
    // that hangs (saving even a very large file takes seconds).
    Lock->setStaleLockTime(5 * 60 * 1000);
}

TDataFileLock::~TDataFileLock() {
    Release();
}

QString TDataFileLock::LockFileName(const QString& DataFilePath) {
    return DataFilePath + QStringLiteral(".lock");
}

bool TDataFileLock::Acquire(int TimeoutMs, QString* Error) {
    if (Held)
        return true;
    if (Lock->tryLock(TimeoutMs)) {
        Held = true;
        return true;
    }
    if (Lock->error() != QLockFile::LockFailedError) {
        // No lock can be made here (a read-only folder or medium): no other writer can make
        // one either, and reading the file must still work. Go on without it.
        Unavailable = true;
        return true;
    }
    if (Error) {
        qint64 pid = 0;
        QString host, application;
        Lock->getLockInfo(&pid, &host, &application);
        *Error = QStringLiteral("the file is in use by another program (%1, process %2); "
                                "try again when it has finished")
                     .arg(application.isEmpty() ? QStringLiteral("unknown") : application)
                     .arg(pid);
    }
    return false;
}

void TDataFileLock::Release() {
    if (Held)
        Lock->unlock();
    Held = false;
}
