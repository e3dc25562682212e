#pragma once

#include <QString>
#include <memory>

class QLockFile;

// The lock beside a data file ("<file>.lock") that makes every read-modify-write of the file
// one step among processes: two writers wait for each other instead of overwriting each
// other's changes. A lock left by a process that died is recovered.
class TDataFileLock {
public:
    explicit TDataFileLock(const QString& DataFilePath);
    ~TDataFileLock();
    TDataFileLock(const TDataFileLock&) = delete;
    TDataFileLock& operator=(const TDataFileLock&) = delete;

    // Waits up to TimeoutMs for the lock; false with a message for the user when another
    // process keeps holding it. Where no lock file can be created at all (a read-only
    // folder), it goes on without one and says so through IsUnavailable.
    bool Acquire(int TimeoutMs, QString* Error);
    void Release();
    bool IsHeld() const { return Held; }
    bool IsUnavailable() const { return Unavailable; }

    static QString LockFileName(const QString& DataFilePath);
    // How long a save may wait for another writer.
    static constexpr int DefaultTimeoutMs = 15000;

private:
    QString Path; // of the lock file
    std::unique_ptr<QLockFile> Lock;
    bool Held = false;
    bool Unavailable = false;
};
