#pragma once
// A small, strict pull reader for the XML our data files use: UTF-8, elements without
// attributes, text with the predefined entities and character references. It reports the
// same nodes, depths, names and texts as libxml2's streaming reader does for such files.
// Anything outside that subset, and every malformation, throws TFastXmlUnsupported, after
// which the caller reads the file again with libxml2; this reader therefore never accepts a
// document that libxml2 rejects. It keeps no line numbers: every message a user sees comes
// from libxml2's reading, which numbers the lines.

#include <QString>
#include <exception>
#include <libxml/xmlreader.h>
#include <memory>

class QIODevice;

// The document leaves the subset this reader handles (or is not well-formed).
class TFastXmlUnsupported : public std::exception {
public:
    explicit TFastXmlUnsupported(const char* Reason) : Reason(Reason) {}
    const char* what() const noexcept override { return Reason; }
    const char* Reason; // a static text naming the construct
};

class TFastXmlReader {
public:
    // Reads Device from its current position, in chunks; the device is read ahead.
    explicit TFastXmlReader(QIODevice* Device);
    ~TFastXmlReader();
    TFastXmlReader(const TFastXmlReader&) = delete;
    TFastXmlReader& operator=(const TFastXmlReader&) = delete;

    // Largest text (in UTF-8 bytes, as read) and nesting this reader accepts. libxml2, told
    // that huge documents are fine (no DTD or entity is ever processed), takes texts up to
    // 1,000,000,000 bytes; the writer never writes a longer one.
    static constexpr qint64 MaxTextBytes = 1000000000;
    static constexpr int MaxDepth = 256;
    static constexpr int MaxNameLength = 127;

    // Moves to the next node; false at the end of the document.
    bool Next() {
        Value.truncate(0);
        return Advance(&Value);
    }
    // XML_READER_TYPE_ELEMENT, _END_ELEMENT or _TEXT (whitespace-only text included).
    int NodeType() const { return Type; }
    int Depth() const { return NodeDepth; }
    bool IsEmptyElement() const { return Type == XML_READER_TYPE_ELEMENT && Empty; }
    // The element name, or "#text".
    const char* Name() const;
    // The text of a text node reached by Next().
    const QString& TextValue() const { return Value; }

    // Skips to the end of the current element (when it is a start tag).
    void Skip() {
        if (Type != XML_READER_TYPE_ELEMENT || Empty || PlainTextAndEndTag(nullptr))
            return;
        const int depth = NodeDepth;
        while (Advance(nullptr))
            if (Type == XML_READER_TYPE_END_ELEMENT && NodeDepth == depth)
                return;
    }

    // Calls Child() for each child element of the current element; Child must consume the
    // child (its end tag included), e.g. with Text or Skip.
    template <class F> void Children(F Child) {
        if (Type != XML_READER_TYPE_ELEMENT || Empty)
            return;
        const int depth = NodeDepth;
        while (Advance(nullptr)) {
            if (Type == XML_READER_TYPE_END_ELEMENT && NodeDepth == depth)
                return;
            if (Type == XML_READER_TYPE_ELEMENT)
                Child();
        }
    }

    // Appends the text of the current element (nested elements' text included) to Out and
    // consumes the element. The text is decoded straight into Out.
    void Text(QString& Out);
    QString Text() {
        QString s;
        Text(s);
        return s;
    }

private:
    // Reads the next node; a text node's text is appended to Sink (when given).
    bool Advance(QString* Sink) {
        if (PendingPop) {
            PendingPop = false;
            if (--Open == 0)
                State = TState::Epilog;
        }
        if (State != TState::Content || End - Pos < 2)
            return AdvanceSlow(Sink);
        ReadNode(Sink);
        return true;
    }
    bool AdvanceSlow(QString* Sink);
    // At a start tag: when plain text and the element's end tag follow, all at hand, appends
    // the text to Sink (when given), moves to the end tag and returns true; else moves nothing.
    bool PlainTextAndEndTag(QString* Sink);
    void ReadNode(QString* Sink);
    void ReadProlog();
    void ReadDeclaration();
    void ReadStartTag();
    void ReadEndTag();
    void ReadText(QString* Sink);
    void ReadReference(QString* Sink);
    void ReadEpilog();
    // Skips S; returns whether there was any. Limit bounds the bytes skipped.
    bool SkipSpace(int* Limit);
    // Makes at least N bytes available at Pos; false when the device ends first.
    bool Ensure(qint64 N) { return End - Pos >= N || Fill(N); }
    bool Fill(qint64 N);
    [[noreturn]] void Unsupported(const char* Reason) const;

    enum class TState { Prolog, Content, Epilog, Done };

    QIODevice* Device;
    std::unique_ptr<char[]> Buffer; // the sliding window over the device, NUL after End
    const unsigned char* Pos = nullptr;
    unsigned char* End = nullptr;
    bool DeviceEnded = false;

    TState State = TState::Prolog;
    int Type = 0;
    int NodeDepth = 0;
    bool Empty = false;
    bool PendingPop = false; // the current node closes an element
    int Open = 0;            // elements open
    // Open elements: their names (fixed slots) and name lengths.
    std::unique_ptr<char[]> Names;
    std::unique_ptr<int[]> NameLengths;
    QString Value;
};
