#pragma once

#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

class QSaveFile;

// A file written whole or not at all. The bytes go to a temporary file beside the target;
// every write is checked for its full length (a full disk shows as a short count with no
// error), the data is flushed and synced, and only then does the temporary file replace the
// target. On any failure the target stays byte-identical and ErrorString says why.
//
// Use: open(WriteOnly), write, then Commit(); destroying it uncommitted discards the
// temporary file.
class TSafeFile : public QIODevice {
public:
    explicit TSafeFile(const QString& FileName);
    ~TSafeFile() override;

    const QString& FileName() const { return Target; }
    bool open(OpenMode Mode) override;
    bool isSequential() const override { return true; }
    // Flushes, syncs and replaces the target; false (with ErrorString) when any step failed,
    // in which case the temporary file is removed and the target is untouched.
    bool Commit();
    // Discards what was written; the target is untouched.
    void Cancel();
    // Whether a write has failed since open.
    bool Failed() const { return WriteFailed; }

    // Creates the writer for a file; tests install a factory that hands out faulty ones.
    using TFactory = std::function<std::unique_ptr<TSafeFile>(const QString& FileName)>;
    static std::unique_ptr<TSafeFile> Create(const QString& FileName);
    static void SetFactory(TFactory Factory);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* Data, qint64 Length) override;

    // The steps below are the seams fault-injection tests override.
    // Writes at most Length bytes to the temporary file; the count taken, or -1.
    virtual qint64 WriteSome(const char* Data, qint64 Length);
    // Pushes buffered bytes to the temporary file.
    virtual bool FlushData();
    // Syncs the temporary file and renames it over the target.
    virtual bool Replace();
    // Why the last step failed, in the words of the system.
    QString SystemError() const;

private:
    void Fail(const QString& Why);

    QString Target;
    std::unique_ptr<QSaveFile> File;
    bool WriteFailed = false;
};
