#include "testmain.h"

#include "storage/datafilerecords.h"
#include "storage/fastxmlreader.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace OrvTest;

namespace {

// Hands out at most one byte per read, so every token and text crosses a read boundary.
class TOneByteBuffer : public QBuffer {
public:
    explicit TOneByteBuffer(const QByteArray& Data) {
        setData(Data);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char* Data, qint64 Max) override {
        return QBuffer::readData(Data, qMin<qint64>(Max, 1));
    }
};

// A device that cannot seek: the records reader goes to libxml2 directly, as it always did.
class TSequentialBuffer : public QIODevice {
public:
    explicit TSequentialBuffer(const QByteArray& Data) : Data(Data) { open(ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* Out, qint64 Max) override {
        const qint64 n = qMin(Max, qint64(Data.size()) - Offset);
        std::memcpy(Out, Data.constData() + Offset, size_t(n));
        Offset += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray Data;
    qint64 Offset = 0;
};

// The nodes a reader reports, one line each, or why it refused the document.
struct TEvents {
    QStringList Lines;
    bool Refused = false;
    QString Why;
};

// One node as text: type, depth, name, emptiness and text (the fast reader keeps no line
// numbers; libxml2 numbers the lines of every message).
QString eventLine(int Type, int Depth, const char* Name, bool Empty, const QString& Text) {
    if (Type == XML_READER_TYPE_WHITESPACE || Type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE)
        Type = XML_READER_TYPE_TEXT;
    const QByteArray utf8 = Text.toUtf8();
    QString shown = Text;
    if (utf8.size() > 200)
        shown = QStringLiteral("%1 bytes, md5 %2")
                    .arg(utf8.size())
                    .arg(QString::fromLatin1(
                        QCryptographicHash::hash(utf8, QCryptographicHash::Md5).toHex()));
    shown.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), "\\n");
    return QStringLiteral("%1 %2 %3%4 [%5]")
        .arg(Type)
        .arg(Depth)
        .arg(QString::fromUtf8(Name), Empty ? QStringLiteral("/") : QString(), shown);
}

TEvents fastEvents(QIODevice* Device) {
    TEvents e;
    try {
        TFastXmlReader xml(Device);
        while (xml.Next())
            e.Lines << eventLine(xml.NodeType(), xml.Depth(), xml.Name(), xml.IsEmptyElement(),
                                 xml.TextValue());
    } catch (const TFastXmlUnsupported& u) {
        e.Refused = true;
        e.Why = QString::fromLatin1(u.Reason);
    }
    return e;
}

TEvents fastEvents(const QByteArray& Doc) {
    QBuffer buffer;
    buffer.setData(Doc);
    buffer.open(QIODevice::ReadOnly);
    return fastEvents(&buffer);
}

// libxml2's streaming reader as the data file reader sets it up.
TEvents libxmlEvents(const QByteArray& Doc) {
    struct TContext {
        QBuffer Buffer;
        QString Error;
    } context;
    context.Buffer.setData(Doc);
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
    TEvents e;
    if (!reader) {
        e.Refused = true;
        return e;
    }
    xmlTextReaderSetStructuredErrorHandler(reader, error, &context);
    int rc = 0;
    while ((rc = xmlTextReaderRead(reader)) == 1 && context.Error.isEmpty()) {
        const auto* value = reinterpret_cast<const char*>(xmlTextReaderConstValue(reader));
        e.Lines << eventLine(
            xmlTextReaderNodeType(reader), xmlTextReaderDepth(reader),
            reinterpret_cast<const char*>(xmlTextReaderConstLocalName(reader)),
            xmlTextReaderIsEmptyElement(reader) == 1,
            QStringDecoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom)(QByteArrayView(value)));
    }
    e.Refused = rc < 0 || !context.Error.isEmpty();
    e.Why = context.Error;
    xmlFreeTextReader(reader);
    return e;
}

struct TRead {
    bool Ok = false;
    QString Error;
    TDataFileRecords Records;
};

TRead readRecords(QIODevice* Device) {
    TRead r;
    r.Ok = ReadDataFileRecords(Device, &r.Records, &r.Error);
    return r;
}

// The first difference between two reads, or an empty text. Record lines do not count: only
// libxml2's reading sets them, for its messages, and the messages are compared.
QString difference(const TRead& A, const TRead& B) {
    if (A.Ok != B.Ok || A.Error != B.Error)
        return QStringLiteral("result %1 '%2' vs %3 '%4'")
            .arg(A.Ok)
            .arg(A.Error)
            .arg(B.Ok)
            .arg(B.Error);
    const TDataFileRecords &a = A.Records, &b = B.Records;
    if (a.HasHeader != b.HasHeader || a.NextBackupNo != b.NextBackupNo)
        return QStringLiteral("header");
    if (a.Tasks.size() != b.Tasks.size() || a.Contexts.size() != b.Contexts.size() ||
        a.Relations.size() != b.Relations.size())
        return QStringLiteral("record counts");
    for (size_t i = 0; i < a.Tasks.size(); ++i) {
        const TTaskRecord &x = a.Tasks[i], &y = b.Tasks[i];
        if (x.ImportanceValue != y.ImportanceValue || x.EffortValue != y.EffortValue)
            return QStringLiteral("item %1: numbers").arg(i + 1);
        for (int f = 0; f < TTaskRecord::FieldCount; ++f)
            if (x.Get(TTaskRecord::TField(f)) != y.Get(TTaskRecord::TField(f)))
                return QStringLiteral("item %1: %2").arg(i + 1).arg(TTaskRecord::FieldNames[f]);
    }
    for (size_t i = 0; i < a.Contexts.size(); ++i) {
        const TContextRecord &x = a.Contexts[i], &y = b.Contexts[i];
        if (x.ID != y.ID || x.Name != y.Name || x.Parameter != y.Parameter ||
            x.ContextType != y.ContextType)
            return QStringLiteral("context %1").arg(i + 1);
    }
    for (size_t i = 0; i < a.Relations.size(); ++i) {
        const TRelationRecord &x = a.Relations[i], &y = b.Relations[i];
        if (x.ParentID != y.ParentID || x.ChildID != y.ChildID)
            return QStringLiteral("relation %1").arg(i + 1);
    }
    return QString();
}

QByteArray fixture(const QString& Name) {
    QFile f(DataPath(Name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small data file with Note as the raw content of its one item's note.
QByteArray dataFile(const QByteArray& Note) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document><header><nextbackupno>3"
           "</nextbackupno></header>\n<tasks><task><id>{0B4F7A21-5C3E-4D8A-9E61-2F7C3B9A1D04}"
           "</id><parentid>root</parentid><name>Home</name><importance>100</importance><effort>"
           "50</effort><note>" +
           Note +
           "</note><tasktype>Area</tasktype></task></tasks>\n<contexts><context><id>"
           "{AC378A1A-C28D-4D18-8C75-43BE352DB025}</id><name>Anywhere</name></context>"
           "</contexts>\n<subcontexts></subcontexts></document>\n";
}

QByteArray nested(int Depth) {
    return QByteArray("<e>").repeated(Depth) + "x" + QByteArray("</e>").repeated(Depth);
}

// A document whose element <t> begins Offset bytes before the reader's 64 KB chunk border;
// its text and the element after it hold every kind of token.
QByteArray acrossBorder(int Offset) {
    const QByteArray head = "<a><pad>", middle = "</pad>";
    const int pad = 64 * 1024 - Offset - int(head.size() + middle.size());
    return head + QByteArray(pad, 'p') + middle +
           "<t>ab&amp;\xC5\xBE\xE2\x82\xAC\xF0\x9D\x84\x9E\r\nc\rd&#x41;]]</t >"
           "<longer.element-name>e</longer.element-name\n></a>";
}

} // namespace

class TestFastXmlReader : public QObject {
    Q_OBJECT
private slots:
    void acceptedLikeLibxml_data();
    void acceptedLikeLibxml();
    void leftToLibxml_data();
    void leftToLibxml();
    void malformedRefused_data();
    void malformedRefused();
    void recordsLikeLibxml_data();
    void recordsLikeLibxml();
    void generatedFileLikeLibxml();
    void textOfNestedElements();
};

void TestFastXmlReader::acceptedLikeLibxml_data() {
    QTest::addColumn<QByteArray>("doc");
    QTest::newRow("one empty root") << QByteArray("<a/>");
    QTest::newRow("empty elements") << QByteArray("<a><b/><c></c><d /><e\n/><f\n></f></a>");
    QTest::newRow("name characters")
        << QByteArray("<doc><x.y-z_1><_u>t</_u></x.y-z_1><A9>u</A9></doc>");
    QTest::newRow("space in tags") << QByteArray("<a ><b\t\r\n>t</b ><c\n/></a\n>");
    QTest::newRow("mixed content") << QByteArray("<a>t1<b>t2</b>t3<c/>t4\n</a>");
    QTest::newRow("predefined entities")
        << QByteArray("<a>&lt;&gt;&amp;&apos;&quot; x&amp;y &lt;b&gt;</a>");
    QTest::newRow("character references")
        << QByteArray("<a>&#65;&#x41;&#x6a;&#x6A;&#0000065;&#x1F600;&#xD7FF;&#xE000;&#xFFFD;"
                      "&#x10000;&#x10FFFF;&#128;&#xFDD0;&#60;&#38;</a>");
    QTest::newRow("white space references") << QByteArray("<a>&#9;&#10;&#13;&#32;&#xD;</a>");
    QTest::newRow("reference, then lines") << QByteArray("<a>&amp;\nx\r\ny</a>");
    QTest::newRow("CR LF in text") << QByteArray("<a>x\r\ny\r\n</a>");
    QTest::newRow("lone CR in text") << QByteArray("<a>x\ry\r</a>");
    QTest::newRow("CR, CR LF") << QByteArray("<a>\r\r\nx\ny</a>");
    QTest::newRow("CR LF first") << QByteArray("<a>\r\nx\ny\r\nz</a>");
    QTest::newRow("CR LF, then non-ASCII") << QByteArray("<a>\r\n\xC5\xBE\nx</a>");
    QTest::newRow("CR LF, then CR") << QByteArray("<a>\r\n\rx\ny</a>");
    QTest::newRow("CR LF between elements")
        << QByteArray("<a>\r\n  <b>x</b>\r\n\t<c/>\r\n</a>\r\n");
    QTest::newRow("lines before the root") << QByteArray("\n\n \t\r\n<a>\n<b>x</b>\n</a>\n\n");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF<a>x</a>");
    QTest::newRow("byte order mark and declaration")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>x</a>");
    QTest::newRow("declaration, version only") << QByteArray("<?xml version=\"1.0\"?><a/>");
    QTest::newRow("declaration, single quotes")
        << QByteArray("<?xml version='1.0' encoding='utf-8'?><a/>");
    QTest::newRow("declaration, standalone")
        << QByteArray("<?xml version=\"1.1\" encoding=\"UTF-8\" standalone=\"yes\"?><a/>");
    QTest::newRow("declaration, spaced")
        << QByteArray("<?xml version = \"1.0\"\n encoding = \"Utf-8\" standalone='no' ?>\n<a/>");
    QTest::newRow("declaration, version 1.10") << QByteArray("<?xml version=\"1.10\"?><a/>");
    QTest::newRow("non-ASCII text")
        << QString::fromUtf8("<a>Příliš žluťoučký kůň úpěl ďábelské ódy — € 𝄞 \u0080 \x7f "
                             "\uFDD0 \uFFFD</a>")
               .toUtf8();
    QTest::newRow("non-ASCII, then lines") << QByteArray("<a>\xC5\xBE\nx\ny</a>");
    QTest::newRow("brackets and greater-than") << QByteArray("<a>]] ] ]> > x]]</a>");
    QTest::newRow("tabs") << QByteArray("<a>\tx\t</a>");
    QTest::newRow("slow path, 300-byte piece")
        << QByteArray("<a>\xC5\xBE") + QByteArray("x\n").repeated(200) + "</a>";
    QTest::newRow("slow path from a lone CR")
        << QByteArray("<a>\r") + QByteArray("x\n").repeated(200) + "</a>";
    QTest::newRow("slow path, piece ends on a line feed")
        << QByteArray("<a>\xC5\xBE") + QByteArray(297, 'x') + "\nyy\nzz</a>";
    QTest::newRow("sample data file") << fixture(QStringLiteral("sample.orv"));
    QTest::newRow("indented data file with CR LF") << fixture(QStringLiteral("bom-crlf.orv"));
    QTest::newRow("deepest nesting") << nested(TFastXmlReader::MaxDepth);
    QTest::newRow("longest name") << "<" + QByteArray(TFastXmlReader::MaxNameLength, 'n') + "/>";
    for (int offset = 1; offset <= 90; offset += offset < 40 ? 1 : 7)
        QTest::newRow(qPrintable(QStringLiteral("chunk border %1 bytes into the text").arg(offset)))
            << acrossBorder(offset);
    const QByteArray noteLine = "A line of a long note with \xC5\xBE, &amp; and &#x41;.\r\n";
    QTest::newRow("multi-megabyte note")
        << "<a><note>" + noteLine.repeated(5 * 1024 * 1024 / noteLine.size()) + "</note></a>";
    QTest::newRow("text above ten megabytes") << "<a>" + QByteArray(12000000, 'y') + "</a>";
}

void TestFastXmlReader::acceptedLikeLibxml() {
    QFETCH(QByteArray, doc);
    QVERIFY(!doc.isEmpty());
    const TEvents expected = libxmlEvents(doc);
    QVERIFY2(!expected.Refused, qPrintable(expected.Why));
    const TEvents fast = fastEvents(doc);
    QVERIFY2(!fast.Refused, qPrintable(fast.Why));
    QCOMPARE(fast.Lines, expected.Lines);
    // The same through a device that hands out one byte at a time.
    if (doc.size() < 1024 * 1024) {
        TOneByteBuffer slow(doc);
        char first[2];
        QCOMPARE(slow.read(first, 2), qint64(1));
        QVERIFY(slow.seek(0));
        QCOMPARE(fastEvents(&slow).Lines, expected.Lines);
    }
}

void TestFastXmlReader::leftToLibxml_data() {
    QTest::addColumn<QByteArray>("doc");
    QTest::newRow("document type") << QByteArray("<!DOCTYPE a><a/>");
    QTest::newRow("CDATA") << QByteArray("<a><![CDATA[x]]></a>");
    QTest::newRow("processing instruction") << QByteArray("<a><?pi x?></a>");
    QTest::newRow("processing instruction first") << QByteArray("<?pi?><a/>");
    QTest::newRow("comment") << QByteArray("<a><!-- c --></a>");
    QTest::newRow("comment before the root") << QByteArray("<!-- c -->\n<a/>");
    QTest::newRow("comment after the root") << QByteArray("<a/><!-- c -->");
    QTest::newRow("attribute") << QByteArray("<a b=\"c\"/>");
    QTest::newRow("attribute inside") << QByteArray("<a><b c='d'>x</b></a>");
    QTest::newRow("default namespace") << QByteArray("<a xmlns=\"urn:x\"/>");
    QTest::newRow("prefixed name") << QByteArray("<x:a xmlns:x=\"urn:x\"><x:b/></x:a>");
    QTest::newRow("ISO-8859-1") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>");
    QTest::newRow("encoding spelled UTF8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF8\"?><a/>");
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE<\0a\0/\0>\0", 10);
    QTest::newRow("non-ASCII name") << QByteArray("<\xC5\xBE\xC3\xA1\x62\x61/>");
    QTest::newRow("name too long")
        << "<" + QByteArray(TFastXmlReader::MaxNameLength + 1, 'n') + "/>";
    QTest::newRow("nesting too deep") << nested(TFastXmlReader::MaxDepth + 1);
    QTest::newRow("much white space in a tag") << "<a" + QByteArray(2000, ' ') + "/>";
    QTest::newRow("version without minor digits") << QByteArray("<?xml version=\"1.\"?><a/>");
    QTest::newRow("reference with many zeros") << QByteArray("<a>&#00000000000000000065;</a>");
}

void TestFastXmlReader::leftToLibxml() {
    QFETCH(QByteArray, doc);
    const TEvents expected = libxmlEvents(doc);
    QVERIFY2(!expected.Refused, qPrintable(expected.Why));
    QVERIFY(fastEvents(doc).Refused);
    // The data file reader still gives libxml2's answer.
    QBuffer seekable;
    seekable.setData(doc);
    seekable.open(QIODevice::ReadOnly);
    TSequentialBuffer sequential(doc);
    QCOMPARE(difference(readRecords(&seekable), readRecords(&sequential)), QString());
}

void TestFastXmlReader::malformedRefused_data() {
    QTest::addColumn<QByteArray>("doc");
    auto note = [](const char* Name, const QByteArray& Note) {
        QTest::newRow(Name) << dataFile(Note);
    };
    note("mismatched end tag", "<b>x</c>");
    note("end tag shorter", "<abc>x</ab>");
    note("end tag longer", "<ab>x</abc>");
    note("unclosed element", "<b>x");
    note("end tag without start", "x</b>");
    note("less-than in text", "a < b");
    note("bare ampersand", "a & b");
    note("unknown entity", "&nbsp;");
    note("entity without semicolon", "&amp x");
    note("entity with a NUL", QByteArray("&lt\0;", 5));
    note("CDATA end in text", "a]]>b");
    note("overlong two bytes", "\xC0\x80");
    note("overlong three bytes", "\xE0\x80\xAF");
    note("overlong four bytes", "\xF0\x80\x80\xAF");
    note("surrogate", "\xED\xA0\x80");
    note("above U+10FFFF", "\xF4\x90\x80\x80");
    note("lead byte F5", "\xF5\x80\x80\x80");
    note("lone continuation byte", "a\x80z");
    note("truncated sequence", "\xE2\x82");
    note("NUL", QByteArray("a\0b", 3));
    note("control character 01", "\x01");
    note("control character 0B", "\x0B");
    note("control character 1F", "\x1F");
    note("U+FFFE", "\xEF\xBF\xBE");
    note("U+FFFF", "\xEF\xBF\xBF");
    note("reference to NUL", "&#0;");
    note("reference to a control character", "&#1;");
    note("reference to a surrogate", "&#xD800;");
    note("reference to U+FFFE", "&#xFFFE;");
    note("reference above U+10FFFF", "&#x110000;");
    note("reference far too large", "&#99999999999999999999;");
    note("reference without digits", "&#;");
    note("hex reference without digits", "&#x;");
    note("reference with capital X", "&#X41;");
    note("reference without semicolon", "&#65 x");
    note("attribute without value", "<b c/>");
    note("space before slash", "<b/ >");
    const QByteArray good = dataFile("note");
    for (int cut : {1, 5, 30, 45, 60, 100, 141, 142, 143, int(good.size()) - 12})
        QTest::newRow(qPrintable(QStringLiteral("cut after %1 bytes").arg(cut))) << good.left(cut);
    QTest::newRow("cut inside a reference") << good.left(good.indexOf("note</note>")) + "&am";
    QTest::newRow("cut inside a character") << good.left(good.indexOf("note</note>")) + "\xC5";
    QTest::newRow("text after the root") << good + "x";
    QTest::newRow("two roots") << QByteArray("<a/><b/>");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("white space only") << QByteArray(" \n\t");
    QTest::newRow("declaration not at the start") << " " + good;
    QTest::newRow("version 2.0") << QByteArray("<?xml version=\"2.0\"?><a/>");
    QTest::newRow("standalone maybe")
        << QByteArray("<?xml version=\"1.0\" standalone=\"maybe\"?><a/>");
    QTest::newRow("declaration without space")
        << QByteArray("<?xml version=\"1.0\"encoding=\"UTF-8\"?><a/>");
    QTest::newRow("standalone before encoding")
        << QByteArray("<?xml version=\"1.0\" standalone=\"no\" encoding=\"UTF-8\"?><a/>");
    QTest::newRow("mismatched quotes") << QByteArray("<?xml version=\"1.0'?><a/>");
}

void TestFastXmlReader::malformedRefused() {
    QFETCH(QByteArray, doc);
    QVERIFY(libxmlEvents(doc).Refused);
    QVERIFY(fastEvents(doc).Refused);
    if (doc.size() < 1024 * 1024) {
        TOneByteBuffer slow(doc);
        QVERIFY(fastEvents(&slow).Refused);
    }
    // The message is libxml2's, as it was before the fast reader.
    QBuffer seekable;
    seekable.setData(doc);
    seekable.open(QIODevice::ReadOnly);
    TSequentialBuffer sequential(doc);
    const TRead fast = readRecords(&seekable), old = readRecords(&sequential);
    QVERIFY(!fast.Ok);
    QCOMPARE(fast.Error, old.Error);
}

void TestFastXmlReader::recordsLikeLibxml_data() {
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<bool>("fast");     // read by the fast reader (else it falls back)
    QTest::addColumn<QString>("error"); // part of the expected message; empty: loads
    for (const QString& name : QDir(DataPath(QString())).entryList({QStringLiteral("*.orv")}))
        QTest::newRow(qPrintable(name)) << fixture(name) << true << QString();
    QTest::newRow("note with references and lines")
        << dataFile("a &lt;b&gt; &#x10FFFF;\r\nline\rline\n\xC5\xBE") << true << QString();
    QTest::newRow("note with nested markup") << dataFile("a<b>b<c/>c</b>d") << true << QString();
    QTest::newRow("long note") << dataFile(QByteArray("note\r\n").repeated(40000)) << true
                               << QString();
    QTest::newRow("comment inside") << dataFile("<!-- c -->x") << false << QString();
    QTest::newRow("bad item id") << dataFile("x").replace("{0B4F7A21-5C3E", "{0B4F7A21-5C3X")
                                 << true
                                 << "Item 1 (line 3): element 'id' has the value '{0B4F7A21-5C3X";
    QTest::newRow("bad importance") << dataFile("x").replace("<importance>100", "<importance>1e2")
                                    << true << "not a whole number";
    QTest::newRow("bad context id")
        << dataFile("x").replace("{AC378A1A", "{XC378A1A") << true << "Context 1 (line 4)";
    // The fast reader counts no lines; the message still numbers them as libxml2 does, here
    // after line ends of every kind inside a long note (a lone CR does not count there).
    QTest::newRow("bad context id after a note of many lines")
        << dataFile(QByteArray("\xC5\xBE line\r\nline\rline\n").repeated(50))
               .replace("{AC378A1A", "{XC378A1A")
        << true << "Context 1 (line 104)";
    QTest::newRow("contexts missing")
        << dataFile("x").replace("<contexts>", "<kontexts>").replace("</contexts>", "</kontexts>")
        << true << "the element 'contexts' is missing";
    QTest::newRow("document type")
        << dataFile("x").replace("<document>", "<!DOCTYPE document><document>") << false
        << "document type declaration";
}

void TestFastXmlReader::recordsLikeLibxml() {
    QFETCH(QByteArray, doc);
    QFETCH(bool, fast);
    QFETCH(QString, error);
    QCOMPARE(!fastEvents(doc).Refused, fast);
    TSequentialBuffer sequential(doc);
    const TRead old = readRecords(&sequential);
    QCOMPARE(old.Ok, error.isEmpty());
    QVERIFY2(old.Error.contains(error), qPrintable(old.Error));
    QBuffer seekable;
    seekable.setData(doc);
    seekable.open(QIODevice::ReadOnly);
    QCOMPARE(difference(readRecords(&seekable), old), QString());
    // Where the fast reader reads the file, short reads change nothing. (libxml2 itself may
    // number a document type declaration differently then.)
    if (fast) {
        TOneByteBuffer slow(doc);
        QCOMPARE(difference(readRecords(&slow), old), QString());
    }
}

void TestFastXmlReader::generatedFileLikeLibxml() {
    const QString generator = QStringLiteral(ORV_TEST_DATA_DIR "/../../bench/generate.py");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("generated.orv"));
    QProcess python;
    python.start(QStringLiteral("python3"), {generator, QStringLiteral("600"), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        QSKIP("python3 is not available to generate data");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray doc = file.readAll();
    QVERIFY(!fastEvents(doc).Refused);
    QCOMPARE(fastEvents(doc).Lines, libxmlEvents(doc).Lines);
    file.seek(0);
    TSequentialBuffer sequential(doc);
    const TRead old = readRecords(&sequential);
    QVERIFY2(old.Ok, qPrintable(old.Error));
    QCOMPARE(old.Records.Tasks.size(), size_t(600));
    QCOMPARE(difference(readRecords(&file), old), QString());
}

void TestFastXmlReader::textOfNestedElements() {
    // Text() gathers the text of nested elements and consumes the element, as libxml2's does.
    QBuffer buffer;
    buffer.setData("<a><b>x<c>y<d/>z</c>&amp;</b><e>plain</e><f/></a>");
    buffer.open(QIODevice::ReadOnly);
    TFastXmlReader xml(&buffer);
    QVERIFY(xml.Next());
    QStringList texts;
    xml.Children([&] {
        const QString name = QString::fromLatin1(xml.Name());
        texts << name + "=" + xml.Text();
    });
    QCOMPARE(texts, (QStringList{"b=xyz&", "e=plain", "f="}));
    QCOMPARE(xml.NodeType(), int(XML_READER_TYPE_END_ELEMENT));
    QCOMPARE(QByteArray(xml.Name()), QByteArray("a"));
    QVERIFY(!xml.Next());
    QVERIFY(!xml.Next());
}

ORV_TEST_CLASS(TestFastXmlReader)
#include "fastxmlreader_test.moc"
