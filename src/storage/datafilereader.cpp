// Reading the data file into records. Our own pull reader (TFastXmlReader) handles the plain
// XML we write; anything else goes to libxml2's streaming reader, which Qt's XML reader is
// several times slower than on large files. No network access, no DTD, no entity
// substitution.
#include "storage/datafilerecords.h"

#include "model/guid.h"
#include "storage/fastxmlreader.h"

#include <QIODevice>
#include <QStringDecoder>
#include <array>
#include <cstring>
#include <libxml/xmlreader.h>

namespace {

// libxml2's UTF-8 as a string. QString::fromUtf8 would drop a U+FEFF at the start of a text,
// which is the user's character here, not a byte order mark.
QString fromXmlUtf8(const xmlChar* Text) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(reinterpret_cast<const char*>(Text)));
}

// Thrown inside the reader for a record that fails the load.
struct TReadFailure {
    QString Message;
};

class TReader {
public:
    explicit TReader(QIODevice* Device) : Device(Device) {
        Reader = xmlReaderForIO(&TReader::ReadCallback, nullptr, this, nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_COMPACT |
                                    XML_PARSE_HUGE);
        if (Reader)
            xmlTextReaderSetStructuredErrorHandler(Reader, &TReader::ErrorCallback, this);
    }
    ~TReader() {
        if (Reader)
            xmlFreeTextReader(Reader);
    }
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

    // Moves to the next node; false at the end of the document. Throws on malformed XML.
    bool Next() {
        if (!Reader)
            throw TReadFailure{QStringLiteral("the XML reader could not be created")};
        const int rc = xmlTextReaderRead(Reader);
        if (rc < 0 || !Error.isEmpty())
            throw TReadFailure{Error.isEmpty() ? QStringLiteral("the file is not well-formed XML")
                                               : Error};
        if (rc == 0)
            return false;
        Type = xmlTextReaderNodeType(Reader);
        if (Type == XML_READER_TYPE_DOCUMENT_TYPE)
            throw TReadFailure{QStringLiteral("line %1: a document type declaration is not "
                                              "allowed in a data file")
                                   .arg(Line())};
        return true;
    }
    int NodeType() const { return Type; }
    int Depth() const { return xmlTextReaderDepth(Reader); }
    bool IsEmptyElement() const { return xmlTextReaderIsEmptyElement(Reader) == 1; }
    // The line of the current node (the parser itself may have read further).
    int Line() const {
        xmlNodePtr node = xmlTextReaderCurrentNode(Reader);
        const long line = node ? xmlGetLineNo(node) : -1;
        return line > 0 ? int(line) : xmlTextReaderGetParserLineNumber(Reader);
    }
    const char* Name() const {
        return reinterpret_cast<const char*>(xmlTextReaderConstLocalName(Reader));
    }
    QString Value() const { return fromXmlUtf8(xmlTextReaderConstValue(Reader)); }

    // Skips to the end of the current element (when it is a start tag).
    void Skip() {
        if (Type != XML_READER_TYPE_ELEMENT || IsEmptyElement())
            return;
        const int depth = Depth();
        while (Next())
            if (Type == XML_READER_TYPE_END_ELEMENT && Depth() == depth)
                return;
    }

    // Calls Child() for each child element of the current element; Child must consume the
    // child (its end tag included), e.g. with Text or Skip.
    template <class F> void Children(F Child) {
        if (Type != XML_READER_TYPE_ELEMENT || IsEmptyElement())
            return;
        const int depth = Depth();
        while (Next()) {
            if (Type == XML_READER_TYPE_END_ELEMENT && Depth() == depth)
                return;
            if (Type == XML_READER_TYPE_ELEMENT)
                Child();
        }
    }

    // Appends the text of the current element (nested elements' text included) to Out and
    // consumes the element.
    void Text(QString& Out) {
        if (Type != XML_READER_TYPE_ELEMENT || IsEmptyElement())
            return;
        const int depth = Depth();
        while (Next()) {
            switch (Type) {
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_CDATA:
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
                Out += fromXmlUtf8(xmlTextReaderConstValue(Reader));
                break;
            case XML_READER_TYPE_ENTITY_REFERENCE:
                throw TReadFailure{QStringLiteral("line %1: undefined entity").arg(Line())};
            case XML_READER_TYPE_END_ELEMENT:
                if (Depth() == depth)
                    return;
                break;
            default:
                break;
            }
        }
    }
    QString Text() {
        QString s;
        Text(s);
        return s;
    }

private:
    static int ReadCallback(void* Context, char* Buffer, int Length) {
        auto* self = static_cast<TReader*>(Context);
        const qint64 n = self->Device->read(Buffer, Length);
        return n < 0 ? -1 : int(n);
    }
    static void ErrorCallback(void* Context, xmlErrorPtr Error) {
        auto* self = static_cast<TReader*>(Context);
        if (!self->Error.isEmpty() || !Error || Error->level < XML_ERR_ERROR)
            return;
        self->Error = QStringLiteral("line %1, column %2: %3")
                          .arg(Error->line)
                          .arg(Error->int2)
                          .arg(QString::fromUtf8(Error->message).trimmed());
    }

    QIODevice* Device;
    xmlTextReaderPtr Reader = nullptr;
    int Type = 0;
    QString Error;
};

// The line of the record whose start tag the reader stands on, for messages. The fast
// reader keeps no line numbers: whatever fails there, a record that fails the load included,
// is read again with libxml2, and that reading words the message with its lines.
int recordLine(const TReader& Xml) {
    return Xml.Line();
}
int recordLine(const TFastXmlReader&) {
    return 0;
}

QString describe(const QString& What, int Number, const QString& Element, QStringView Value,
                 int Line, const QString& Problem) {
    return QStringLiteral("%1 %2 (line %3): element '%4' has the value '%5', which is %6")
        .arg(What)
        .arg(Number)
        .arg(Line)
        .arg(Element, Value.left(80).toString(), Problem);
}

void requireGUID(const QString& What, int Number, const QString& Element, QStringView Value,
                 int Line) {
    bool ok = false;
    TryStringToGUID(Value, &ok);
    if (!ok)
        throw TReadFailure{
            describe(What, Number, Element, Value, Line, QStringLiteral("not a GUID"))};
}

int requireInteger(const QString& What, int Number, const QString& Element, QStringView Value,
                   int Line) {
    bool ok = false;
    const int v = Value.toInt(&ok, 10);
    if (!ok)
        throw TReadFailure{
            describe(What, Number, Element, Value, Line, QStringLiteral("not a whole number"))};
    return v;
}

// The field of an element name, or -1. Files list the fields in order, so the one after the
// previous field (Expected) is tried first.
int taskField(const char* Name, int Expected) {
    using F = TTaskRecord;
    if (Expected < F::FieldCount) {
        const char* a = F::FieldNames[Expected];
        const char* b = Name;
        while (*a && *a == *b)
            ++a, ++b;
        if (*a == *b)
            return Expected;
    }
    static const auto lengths = [] {
        std::array<size_t, F::FieldCount> l{};
        for (int i = 0; i < F::FieldCount; ++i)
            l[size_t(i)] = std::strlen(F::FieldNames[i]);
        return l;
    }();
    const size_t length = std::strlen(Name);
    for (int i = 0; i < F::FieldCount; ++i)
        if (lengths[size_t(i)] == length && std::memcmp(F::FieldNames[i], Name, length) == 0)
            return i;
    return -1;
}

// Scratch holds the item's texts while they are read (reused from item to item), so that
// the pool is allocated once at its final size.
template <class TXml> void readTask(TXml& Xml, TDataFileRecords* R, QString& Scratch) {
    TTaskRecord t;
    t.Line = recordLine(Xml);
    Scratch.truncate(0);
    quint32 seen = 0;
    int expected = 0;
    Xml.Children([&] {
        const int field = taskField(Xml.Name(), expected);
        if (field < 0 || (seen & (1u << field))) {
            Xml.Skip();
            return;
        }
        seen |= 1u << field;
        expected = field + 1;
        t.Start[size_t(field)] = quint32(Scratch.size());
        Xml.Text(Scratch);
        t.Length[size_t(field)] = quint32(Scratch.size()) - t.Start[size_t(field)];
    });
    t.Pool = QString(Scratch.constData(), Scratch.size());
    const int n = int(R->Tasks.size()) + 1;
    using F = TTaskRecord;
    requireGUID(QStringLiteral("Item"), n, QStringLiteral("id"), t.Get(F::fID), t.Line);
    t.ImportanceValue = requireInteger(QStringLiteral("Item"), n, QStringLiteral("importance"),
                                       t.Get(F::fImportance), t.Line);
    t.EffortValue = requireInteger(QStringLiteral("Item"), n, QStringLiteral("effort"),
                                   t.Get(F::fEffort), t.Line);
    R->Tasks.push_back(std::move(t));
}

template <class TXml> void readContext(TXml& Xml, TDataFileRecords* R) {
    TContextRecord c;
    c.Line = recordLine(Xml);
    quint32 seen = 0;
    Xml.Children([&] {
        static const char* const names[] = {"id", "name", "parameter", "contexttype"};
        QString* fields[] = {&c.ID, &c.Name, &c.Parameter, &c.ContextType};
        for (int i = 0; i < 4; ++i)
            if (std::strcmp(Xml.Name(), names[i]) == 0 && !(seen & (1u << i))) {
                seen |= 1u << i;
                Xml.Text(*fields[i]);
                return;
            }
        Xml.Skip();
    });
    requireGUID(QStringLiteral("Context"), int(R->Contexts.size()) + 1, QStringLiteral("id"), c.ID,
                c.Line);
    R->Contexts.push_back(std::move(c));
}

template <class TXml> void readRelation(TXml& Xml, TDataFileRecords* R) {
    TRelationRecord s;
    s.Line = recordLine(Xml);
    quint32 seen = 0;
    Xml.Children([&] {
        if (std::strcmp(Xml.Name(), "parentid") == 0 && !(seen & 1u)) {
            seen |= 1u;
            Xml.Text(s.ParentID);
        } else if (std::strcmp(Xml.Name(), "childid") == 0 && !(seen & 2u)) {
            seen |= 2u;
            Xml.Text(s.ChildID);
        } else {
            Xml.Skip();
        }
    });
    const int n = int(R->Relations.size()) + 1;
    requireGUID(QStringLiteral("Included context relation"), n, QStringLiteral("childid"),
                s.ChildID, s.Line);
    requireGUID(QStringLiteral("Included context relation"), n, QStringLiteral("parentid"),
                s.ParentID, s.Line);
    R->Relations.push_back(std::move(s));
}

// Reads the whole document into R; throws TReadFailure for a record or section that fails
// the load (and whatever the reader throws for the XML itself).
template <class TXml> void readRecords(TXml& xml, TDataFileRecords& r) {
    bool hasTasks = false, hasContexts = false, hasRelations = false;
    bool root = false;
    while (!root && xml.Next())
        root = xml.NodeType() == XML_READER_TYPE_ELEMENT;
    if (!root)
        throw TReadFailure{QStringLiteral("the file holds no XML document")};
    // The root's children, found by name; the same section twice is read once.
    xml.Children([&] {
        const char* name = xml.Name();
        if (!hasTasks && std::strcmp(name, "tasks") == 0) {
            hasTasks = true;
            QString scratch;
            scratch.reserve(1024);
            xml.Children([&] { readTask(xml, &r, scratch); });
        } else if (!hasContexts && std::strcmp(name, "contexts") == 0) {
            hasContexts = true;
            xml.Children([&] { readContext(xml, &r); });
        } else if (!hasRelations && std::strcmp(name, "subcontexts") == 0) {
            hasRelations = true;
            xml.Children([&] { readRelation(xml, &r); });
        } else if (!r.HasHeader && std::strcmp(name, "header") == 0) {
            r.HasHeader = true;
            xml.Children([&] {
                if (std::strcmp(xml.Name(), "nextbackupno") == 0)
                    r.NextBackupNo = xml.Text();
                else
                    xml.Skip();
            });
        } else {
            xml.Skip();
        }
    });
    // The rest of the document must be well-formed too.
    while (xml.Next()) {
    }
    for (auto [present, section] :
         {std::pair{hasTasks, "tasks"}, {hasContexts, "contexts"}, {hasRelations, "subcontexts"}})
        if (!present)
            throw TReadFailure{
                QStringLiteral("the element '%1' is missing").arg(QLatin1String(section))};
}

// The fast reader; false when the document needs libxml2 or fails to load. A failure's
// message is dropped here (the fast reader knows no lines): libxml2's reading gives the one
// the user sees.
bool readFast(QIODevice* Device, TDataFileRecords* Records) {
    try {
        TDataFileRecords r;
        TFastXmlReader xml(Device);
        readRecords(xml, r);
        *Records = std::move(r);
        return true;
    } catch (const TFastXmlUnsupported&) {
    } catch (const TReadFailure&) {
    }
    return false;
}

} // namespace

const char* const TTaskRecord::FieldNames[TTaskRecord::FieldCount] = {
    "id",       "parentid",  "context_id",     "name",          "importance",       "effort",
    "note",     "tasktype",  "accomplishtype", "repeattype",    "repeatvalue",      "nextdate",
    "leadtype", "leadvalue", "durationtype",   "durationvalue", "status",           "calendarcolor",
    "tags",     "created",   "lastmodified",   "checked",       "dependonprevious", "expanded"};

bool ReadDataFileRecords(QIODevice* Device, TDataFileRecords* Records, QString* Error,
                         TXmlReaderChoice Choice) {
    // An empty file, or one that holds only a byte order mark and white space, says so
    // rather than what an XML parser makes of it.
    const QByteArray head = Device->peek(4096);
    if (head.size() < 4096 &&
        QByteArrayView(head).sliced(head.startsWith("\xEF\xBB\xBF") ? 3 : 0).trimmed().isEmpty()) {
        if (Error)
            *Error = QStringLiteral("the file is empty");
        return false;
    }
    if (Choice == TXmlReaderChoice::FastOnly) {
        const bool ok = readFast(Device, Records);
        if (!ok && Error)
            *Error = QStringLiteral("the fast reader left the file to libxml2");
        return ok;
    }
    // The fast reader first. Whenever it does not succeed (a construct it leaves to libxml2,
    // malformed XML, or a record that fails the load) the file is read again from the start
    // with libxml2, and that result is the answer: accepted files, records (but for their
    // lines, which only libxml2 sets) and every message (its line and column numbers
    // included) stay libxml2's. A device that cannot seek back goes to libxml2 directly.
    if (Choice == TXmlReaderChoice::Automatic && !Device->isSequential()) {
        const qint64 start = Device->pos();
        if (readFast(Device, Records))
            return true;
        if (!Device->seek(start)) {
            if (Error)
                *Error = Device->errorString();
            return false;
        }
    }
    TDataFileRecords r;
    try {
        TReader xml(Device);
        readRecords(xml, r);
    } catch (const TReadFailure& failure) {
        if (Error)
            *Error = failure.Message;
        return false;
    }
    *Records = std::move(r);
    return true;
}
