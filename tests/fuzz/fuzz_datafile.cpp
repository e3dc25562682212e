// The data file reader. The input is a data file; it is read by the fast reader alone, by
// libxml2 alone and by the normal combination. Whatever the fast reader accepts, libxml2 must
// accept with the same records; the normal reading must give libxml2's answer exactly (its
// result, its message on failure, its records on success).
//
// Most inputs fail to load as data files (a broken GUID is enough), so the two XML readers
// are also compared node by node, as the data file reader sees them: whenever the fast
// reader reads a document to its end, libxml2 must read it too and report the same nodes.
#include "fuzzcheck.h"

#include "storage/datafilerecords.h"
#include "storage/fastxmlreader.h"

#include <QBuffer>
#include <QStringDecoder>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <vector>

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

// The first difference between two sets of records, or an empty text. Line numbers do not
// count: only libxml2's reading sets them, for its messages.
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
        if (x.ID != y.ID || x.Name != y.Name || x.Parameter != y.Parameter ||
            x.ContextType != y.ContextType)
            return QStringLiteral("context %1: '%2' '%3' '%4' '%5' vs '%6' '%7' '%8' '%9'")
                .arg(i + 1)
                .arg(Shown(x.ID), Shown(x.Name), Shown(x.Parameter), Shown(x.ContextType))
                .arg(Shown(y.ID), Shown(y.Name), Shown(y.Parameter), Shown(y.ContextType));
    }
    for (size_t i = 0; i < A.Relations.size(); ++i) {
        const TRelationRecord &x = A.Relations[i], &y = B.Relations[i];
        if (x.ParentID != y.ParentID || x.ChildID != y.ChildID)
            return QStringLiteral("relation %1: '%2' '%3' vs '%4' '%5'")
                .arg(i + 1)
                .arg(Shown(x.ParentID), Shown(x.ChildID), Shown(y.ParentID), Shown(y.ChildID));
    }
    return QString();
}

void ignoreMessage(void*, const char*, ...) {}

// One node as a reader reports it.
struct TNode {
    int Type = 0; // whitespace-only text counts as text
    int Depth = 0;
    QByteArray Name;
    bool Empty = false;
    QString Text;
};

int plainType(int Type) {
    return Type == XML_READER_TYPE_WHITESPACE || Type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE
               ? int(XML_READER_TYPE_TEXT)
               : Type;
}

// The nodes of the fast reader; false when it leaves the document to libxml2.
bool fastNodes(const QByteArray& Bytes, std::vector<TNode>* Nodes) {
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        TFastXmlReader xml(&buffer);
        while (xml.Next())
            Nodes->push_back({xml.NodeType(), xml.Depth(), QByteArray(xml.Name()),
                              xml.IsEmptyElement(), xml.TextValue()});
    } catch (const TFastXmlUnsupported&) {
        return false;
    }
    return true;
}

// The nodes of libxml2's streaming reader set up as the data file reader sets it up, texts
// decoded as it decodes them (a leading U+FEFF kept); false with Why on an error.
bool libxmlNodes(const QByteArray& Bytes, std::vector<TNode>* Nodes, QString* Why) {
    struct TContext {
        QBuffer Buffer;
        QString Error;
    } context;
    context.Buffer.setData(Bytes);
    context.Buffer.open(QIODevice::ReadOnly);
    auto read = [](void* C, char* Out, int Length) {
        return int(static_cast<TContext*>(C)->Buffer.read(Out, Length));
    };
    auto error = [](void* C, xmlErrorPtr Error) {
        auto* c = static_cast<TContext*>(C);
        if (c->Error.isEmpty() && Error && Error->level >= XML_ERR_ERROR)
            c->Error = QString::fromUtf8(Error->message).trimmed();
    };
    xmlTextReaderPtr reader =
        xmlReaderForIO(read, nullptr, &context, nullptr, nullptr,
                       XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_COMPACT | XML_PARSE_HUGE);
    if (!reader) {
        *Why = QStringLiteral("no reader");
        return false;
    }
    xmlTextReaderSetStructuredErrorHandler(reader, error, &context);
    int rc = 0;
    while ((rc = xmlTextReaderRead(reader)) == 1 && context.Error.isEmpty()) {
        const auto* value = reinterpret_cast<const char*>(xmlTextReaderConstValue(reader));
        Nodes->push_back(
            {plainType(xmlTextReaderNodeType(reader)), xmlTextReaderDepth(reader),
             QByteArray(reinterpret_cast<const char*>(xmlTextReaderConstLocalName(reader))),
             xmlTextReaderIsEmptyElement(reader) == 1,
             QStringDecoder(QStringConverter::Utf8,
                            QStringConverter::Flag::ConvertInitialBom)(QByteArrayView(value))});
    }
    xmlFreeTextReader(reader);
    *Why = rc < 0 && context.Error.isEmpty() ? QStringLiteral("read error") : context.Error;
    return Why->isEmpty();
}

// Whatever the fast reader reads to its end, libxml2 reads with the same nodes: types, depths,
// names, emptiness and texts (the fast reader keeps no line numbers).
void compareNodes(const QByteArray& Bytes) {
    using OrvFuzz::Shown;
    std::vector<TNode> fast, libxml;
    if (!fastNodes(Bytes, &fast))
        return;
    QString why;
    FUZZ_CHECK(libxmlNodes(Bytes, &libxml, &why),
               QStringLiteral("the fast reader reads the document, libxml2 refuses: ") + why);
    FUZZ_CHECK(fast.size() == libxml.size(),
               QStringLiteral("%1 nodes vs %2").arg(fast.size()).arg(libxml.size()));
    for (size_t i = 0; i < fast.size(); ++i) {
        const TNode &a = fast[i], &b = libxml[i];
        FUZZ_CHECK(a.Type == b.Type && a.Depth == b.Depth && a.Name == b.Name &&
                       a.Empty == b.Empty && a.Text == b.Text,
                   QStringLiteral("node %1: %2 %3 %4%5 '%6' vs %7 %8 %9%10 '%11'")
                       .arg(i + 1)
                       .arg(a.Type)
                       .arg(a.Depth)
                       .arg(QString::fromUtf8(a.Name), a.Empty ? QStringLiteral("/") : QString())
                       .arg(Shown(a.Text))
                       .arg(b.Type)
                       .arg(b.Depth)
                       .arg(QString::fromUtf8(b.Name), b.Empty ? QStringLiteral("/") : QString())
                       .arg(Shown(b.Text)));
    }
}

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
    compareNodes(bytes);
    return 0;
}
