/*
 * Writes a file through a QSaveFile behind a write-only, unbuffered QIODevice, so every write
 * reaches writeData, which loops over WriteSome until the whole length is taken and records the
 * first failure. Commit flushes, closes the device and commits the QSaveFile. A failure at any
 * step records its reason and goes to Cancel, which swaps in a fresh QSaveFile for the same
 * target. Call open, then write, then Commit or Cancel; the destructor cancels a file left open.
 */
#include "platform/safefile.h"

#include <QSaveFile>

namespace {
// A function-local static, so the factory exists on first use; an empty function means none is
// installed and Create builds a plain TSafeFile.
TSafeFile::TFactory& factory() {
    static TSafeFile::TFactory f;
    return f;
}
} // namespace

TSafeFile::TSafeFile(const QString& FileName)
    : Target(FileName), File(std::make_unique<QSaveFile>(FileName)) {}

TSafeFile::~TSafeFile() {
    if (isOpen())
        Cancel();
}

std::unique_ptr<TSafeFile> TSafeFile::Create(const QString& FileName) {
    if (factory())
        return factory()(FileName);
    return std::make_unique<TSafeFile>(FileName);
}

void TSafeFile::SetFactory(TFactory Factory) {
    factory() = std::move(Factory);
}

bool TSafeFile::open(OpenMode Mode) {
    WriteFailed = false;
    // Any mode holding ReadOnly (so ReadWrite too), or lacking WriteOnly, is refused before the
    // temporary file is touched.
    if ((Mode & ReadOnly) || !(Mode & WriteOnly)) {
        setErrorString(QStringLiteral("a safe file is opened for writing only"));
        return false;
    }
    if (!File->open(QIODevice::WriteOnly)) {
        setErrorString(File->errorString());
        return false;
    }
    // Unbuffered: every write reaches writeData, where its length is checked.
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 TSafeFile::writeData(const char* Data, qint64 Length) {
    // After the first failure every later write returns -1 at once, so the reason Commit reports
    // is the first one.
    if (WriteFailed)
        return -1;
    qint64 done = 0;
    // WriteSome may take less than asked: for Length 10, calls taking 6 and then 4 give done 10; a
    // call taking 0 counts as failure, so the loop cannot spin.
    while (done < Length) {
        const qint64 n = WriteSome(Data + done, Length - done);
        if (n <= 0) {
            // A short count came first; the retry of the rest tells what went wrong.
            const QString why = SystemError();
            Fail(why.isEmpty() ? QStringLiteral("the data could not be written completely "
                                                "(is the disk full?)")
                               : why);
            return -1;
        }
        done += n;
    }
    return done;
}

qint64 TSafeFile::WriteSome(const char* Data, qint64 Length) {
    return File->write(Data, Length);
}

bool TSafeFile::FlushData() {
    return File->flush() && File->error() == QFileDevice::NoError;
}

bool TSafeFile::Replace() {
    return File->commit();
}

QString TSafeFile::SystemError() const {
    return File->error() == QFileDevice::NoError ? QString() : File->errorString();
}

void TSafeFile::Fail(const QString& Why) {
    WriteFailed = true;
    setErrorString(Why);
}

bool TSafeFile::Commit() {
    if (!isOpen()) {
        // Replaces an empty or default message but keeps a reason left by a failed open.
        if (errorString().isEmpty() || errorString() == QLatin1String("Unknown error"))
            setErrorString(QStringLiteral("the file was not open for writing"));
        return false;
    }
    // Flushing is skipped after a failed write, so that write's reason is not overwritten.
    if (!WriteFailed && !FlushData())
        Fail(SystemError().isEmpty() ? QStringLiteral("the data could not be flushed to the disk")
                                     : SystemError());
    if (WriteFailed) {
        Cancel();
        return false;
    }
    // The device is closed before the rename, so after a successful Commit isOpen is false and the
    // destructor discards nothing.
    QIODevice::close();
    if (!Replace()) {
        const QString why = SystemError();
        Fail(why.isEmpty() ? QStringLiteral("the new file could not replace the old one") : why);
        Cancel();
        return false;
    }
    return true;
}

void TSafeFile::Cancel() {
    // A save file destroyed uncommitted removes its temporary file.
    File = std::make_unique<QSaveFile>(Target);
    // The new QSaveFile is unopened and for the same target, so open may be called again; the
    // device itself is closed only when Commit has not already closed it.
    if (isOpen())
        QIODevice::close();
}
