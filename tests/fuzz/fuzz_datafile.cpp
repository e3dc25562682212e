// The data file reader. The input is a data file; it is read by the fast reader alone, by
// libxml2 alone and by the normal combination. Whatever the fast reader accepts, libxml2 must
// accept with the same records; the normal reading must give libxml2's answer exactly (its
// result, its message on failure, its records on success).
#include "fuzzcheck.h"

#include "storage/datafilerecords.h"

#include <QBuffer>
#include <libxml/xmlerror.h>

namespace {

struct TRead {
    bool Ok = false;
    QString Error;
    TDataFileRecords Records;
};

TRead read(const QByteArray& Bytes, TXmlReaderChoice Choice) {
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    TRead r;
    r.Ok = ReadDataFileRecords(&buffer, &r.Records, &r.Error, Choice);
    return r;
}

// The first difference between two sets of records, or an empty text. Line numbers count:
// both readers number records by the line of their start tag.
QString difference(const TDataFileRecords& A, const TDataFileRecords& B) {
    using OrvFuzz::Shown;
    if (A.HasHeader != B.HasHeader)
        return QStringLiteral("header present: %1 vs %2").arg(A.HasHeader).arg(B.HasHeader);
    if (A.NextBackupNo != B.NextBackupNo)
        return QStringLiteral("nextbackupno '%1' vs '%2'")
            .arg(Shown(A.NextBackupNo), Shown(B.NextBackupNo));
    if (A.Tasks.size() != B.Tasks.size() || A.Contexts.size() != B.Contexts.size() ||
        A.Relations.size() != B.Relations.size())
        return QStringLiteral("record counts %1/%2/%3 vs %4/%5/%6")
            .arg(A.Tasks.size())
            .arg(A.Contexts.size())
            .arg(A.Relations.size())
            .arg(B.Tasks.size())
            .arg(B.Contexts.size())
            .arg(B.Relations.size());
    for (size_t i = 0; i < A.Tasks.size(); ++i) {
        const TTaskRecord &x = A.Tasks[i], &y = B.Tasks[i];
        if (x.Line != y.Line)
            return QStringLiteral("item %1: line %2 vs %3").arg(i + 1).arg(x.Line).arg(y.Line);
        if (x.ImportanceValue != y.ImportanceValue || x.EffortValue != y.EffortValue)
            return QStringLiteral("item %1: importance/effort %2/%3 vs %4/%5")
                .arg(i + 1)
                .arg(x.ImportanceValue)
                .arg(x.EffortValue)
                .arg(y.ImportanceValue)
                .arg(y.EffortValue);
        for (int f = 0; f < TTaskRecord::FieldCount; ++f) {
            const auto field = TTaskRecord::TField(f);
            if (x.Get(field) != y.Get(field))
                return QStringLiteral("item %1: %2 '%3' vs '%4'")
                    .arg(i + 1)
                    .arg(QLatin1String(TTaskRecord::FieldNames[f]), Shown(x.Get(field).toString()),
                         Shown(y.Get(field).toString()));
        }
    }
    for (size_t i = 0; i < A.Contexts.size(); ++i) {
        const TContextRecord &x = A.Contexts[i], &y = B.Contexts[i];
        if (x.Line != y.Line || x.ID != y.ID || x.Name != y.Name || x.Parameter != y.Parameter ||
            x.ContextType != y.ContextType)
            return QStringLiteral("context %1: line %2 '%3' '%4' '%5' '%6' vs line %7 '%8' '%9' "
                                  "'%10' '%11'")
                .arg(i + 1)
                .arg(x.Line)
                .arg(Shown(x.ID), Shown(x.Name), Shown(x.Parameter), Shown(x.ContextType))
                .arg(y.Line)
                .arg(Shown(y.ID), Shown(y.Name), Shown(y.Parameter), Shown(y.ContextType));
    }
    for (size_t i = 0; i < A.Relations.size(); ++i) {
        const TRelationRecord &x = A.Relations[i], &y = B.Relations[i];
        if (x.Line != y.Line || x.ParentID != y.ParentID || x.ChildID != y.ChildID)
            return QStringLiteral("relation %1: line %2 '%3' '%4' vs line %5 '%6' '%7'")
                .arg(i + 1)
                .arg(x.Line)
                .arg(Shown(x.ParentID), Shown(x.ChildID))
                .arg(y.Line)
                .arg(Shown(y.ParentID), Shown(y.ChildID));
    }
    return QString();
}

void ignoreMessage(void*, const char*, ...) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    // libxml2 also prints some errors (encodings, input) through its global handler; the
    // answers do not depend on that handler, and the prints would flood the fuzzer's log.
    static const bool quiet = (xmlSetGenericErrorFunc(nullptr, &ignoreMessage), true);
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));
    const TRead fast = read(bytes, TXmlReaderChoice::FastOnly);
    const TRead libxml = read(bytes, TXmlReaderChoice::LibXml2Only);
    const TRead automatic = read(bytes, TXmlReaderChoice::Automatic);

    if (fast.Ok) {
        FUZZ_CHECK(libxml.Ok,
                   QStringLiteral("the fast reader accepts, libxml2 refuses: ") + libxml.Error);
        const QString diff = difference(fast.Records, libxml.Records);
        FUZZ_CHECK(diff.isEmpty(), QStringLiteral("fast reader vs libxml2: ") + diff);
    }
    FUZZ_CHECK(automatic.Ok == libxml.Ok, QStringLiteral("normal reading %1 '%2', libxml2 %3 '%4'")
                                              .arg(automatic.Ok)
                                              .arg(automatic.Error)
                                              .arg(libxml.Ok)
                                              .arg(libxml.Error));
    if (libxml.Ok) {
        const QString diff = difference(automatic.Records, libxml.Records);
        FUZZ_CHECK(diff.isEmpty(), QStringLiteral("normal reading vs libxml2: ") + diff);
    } else {
        FUZZ_CHECK(
            automatic.Error == libxml.Error,
            QStringLiteral("messages differ: '%1' vs '%2'").arg(automatic.Error, libxml.Error));
        FUZZ_CHECK(!libxml.Error.isEmpty(), QStringLiteral("a refusal without a message"));
    }
    return 0;
}
