#include "storage/fastxmlreader.h"

#include <QIODevice>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr qint64 ChunkSize = 64 * 1024;
// White space a start or end tag may hold (libxml2 gives up on very long tags).
constexpr int MaxTagSpace = 1024;
// The XML declaration is short; this bounds the bytes read for it.
constexpr int MaxDeclarationSpace = 256;
// Leading zeros included, the digits a character reference may have.
constexpr int MaxReferenceDigits = 16;
// libxml2 hands text on in pieces of this many bytes once it leaves its ASCII fast path;
// the line of a text node is where its first piece ends (past the piece's last character).
constexpr int FirstPieceBytes = 300;

// What a byte means in text content.
enum TByteClass : unsigned char {
    bPlain,   // ASCII character that stands for itself (tab included)
    bLF,      // line feed
    bCR,      // carriage return
    bLt,      // '<'
    bAmp,     // '&'
    bBracket, // ']': may start "]]>"
    bLead2,   // first byte of a two-byte UTF-8 sequence
    bLead3,
    bLead4,
    bBad // not allowed here (also the NUL after the buffer's end)
};

constexpr std::array<unsigned char, 256> makeByteClasses() {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        unsigned char k = bBad;
        if (c == '\t' || (c >= 0x20 && c <= 0x7F))
            k = bPlain;
        else if (c >= 0xC2 && c <= 0xDF)
            k = bLead2;
        else if (c >= 0xE0 && c <= 0xEF)
            k = bLead3;
        else if (c >= 0xF0 && c <= 0xF4)
            k = bLead4;
        t[size_t(c)] = k;
    }
    t['\n'] = bLF;
    t['\r'] = bCR;
    t['<'] = bLt;
    t['&'] = bAmp;
    t[']'] = bBracket;
    return t;
}
constexpr std::array<unsigned char, 256> ByteClasses = makeByteClasses();

// Element names we read fast: [A-Za-z_][A-Za-z0-9_.-]*.
constexpr std::array<bool, 256> makeNameChars(bool Start) {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[size_t(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
                       (!Start && ((c >= '0' && c <= '9') || c == '.' || c == '-'));
    return t;
}
constexpr std::array<bool, 256> NameStartChars = makeNameChars(true);
constexpr std::array<bool, 256> NameChars = makeNameChars(false);

// The bytes among the 8 at P that may need a look of their own in text: a control character
// (line feed and tab included), '<', '&', ']' or a byte of a multi-byte sequence. Each such
// byte has its high bit set in the result; the lowest set bit is always a true one.
[[gnu::always_inline]] inline quint64 specialBytes8(const unsigned char* P) {
    constexpr quint64 ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
    quint64 w;
    std::memcpy(&w, P, 8);
    auto zeroBytes = [](quint64 V) { return (V - ones) & ~V & high; };
    return (w & high) | ((w - ones * 0x20) & ~w & high) | zeroBytes(w ^ (ones * '<')) |
           zeroBytes(w ^ (ones * '&')) | zeroBytes(w ^ (ones * ']'));
}

// Moves P over plain ASCII text and line feeds (counted in Lines) to the first byte that
// needs a look of its own; the NUL after End is one.
[[gnu::always_inline]] inline const unsigned char* skipPlain(const unsigned char* P,
                                                             const unsigned char* End, int& Lines) {
    for (;;) {
        if (End - P >= 8) {
            const quint64 special = specialBytes8(P);
            if (!special) {
                P += 8;
                continue;
            }
            P += std::countr_zero(special) >> 3;
        }
        const unsigned char c = *P;
        if (ByteClasses[c] == bPlain) {
            ++P;
        } else if (c == '\n') {
            ++Lines;
            ++P;
        } else {
            return P;
        }
    }
}

bool isSpace(unsigned char C) {
    return C == ' ' || C == '\t' || C == '\n' || C == '\r';
}

// XML 1.0 Char.
bool isXmlChar(char32_t C) {
    return C == 0x9 || C == 0xA || C == 0xD || (C >= 0x20 && C <= 0xD7FF) ||
           (C >= 0xE000 && C <= 0xFFFD) || (C >= 0x10000 && C <= 0x10FFFF);
}

void appendCodePoint(QString* Sink, char32_t C) {
    if (!Sink)
        return;
    if (C < 0x10000) {
        Sink->append(QChar(char16_t(C)));
    } else {
        const QChar pair[2] = {QChar(QChar::highSurrogate(C)), QChar(QChar::lowSurrogate(C))};
        Sink->append(pair, 2);
    }
}

} // namespace

TFastXmlReader::TFastXmlReader(QIODevice* Device)
    : Device(Device), Buffer(new char[ChunkSize + 1]),
      Names(new char[size_t(MaxDepth) * (MaxNameLength + 1)]),
      Elements(new TOpenElement[MaxDepth]) {
    Pos = End = reinterpret_cast<unsigned char*>(Buffer.get());
    *End = 0;
}

TFastXmlReader::~TFastXmlReader() = default;

const char* TFastXmlReader::Name() const {
    if (Type == XML_READER_TYPE_TEXT)
        return "#text";
    if (Type == XML_READER_TYPE_ELEMENT || Type == XML_READER_TYPE_END_ELEMENT)
        return Names.get() + size_t(NodeDepth) * (MaxNameLength + 1);
    return "";
}

void TFastXmlReader::Text(QString& Out) {
    if (Type != XML_READER_TYPE_ELEMENT || Empty)
        return;
    if (PlainTextAndEndTag(&Out))
        return;
    const int depth = NodeDepth;
    while (Advance(&Out))
        if (Type == XML_READER_TYPE_END_ELEMENT && NodeDepth == depth)
            return;
}

bool TFastXmlReader::PlainTextAndEndTag(QString* Sink) {
    // Plain ASCII text (line feeds included) up to the next markup, all in the buffer.
    int lines = 0;
    const unsigned char* p = skipPlain(Pos, End, lines);
    // Then this element's end tag, without white space.
    const char* name = Names.get() + size_t(Open - 1) * (MaxNameLength + 1);
    const qint64 length = Elements[Open - 1].NameLength;
    if (End - p < length + 3 || p[0] != '<' || p[1] != '/' || p[length + 2] != '>' ||
        std::memcmp(p + 2, name, size_t(length)) != 0)
        return false;
    if (Sink && p != Pos)
        Sink->append(QLatin1String(reinterpret_cast<const char*>(Pos), p - Pos));
    LineNo += lines;
    Pos = p + length + 3;
    Type = XML_READER_TYPE_END_ELEMENT;
    NodeDepth = Open - 1;
    NodeLine = Elements[Open - 1].Line;
    PendingPop = true;
    return true;
}

void TFastXmlReader::Unsupported(const char* Reason) const {
    throw TFastXmlUnsupported(Reason, LineNo);
}

// N is a few bytes at most: the window always has room for them.
bool TFastXmlReader::Fill(qint64 N) {
    auto* base = reinterpret_cast<unsigned char*>(Buffer.get());
    qint64 have = End - Pos;
    if (Pos != base) {
        std::memmove(base, Pos, size_t(have));
        Pos = base;
        End = base + have;
    }
    while (have < N && !DeviceEnded) {
        const qint64 got = Device->read(reinterpret_cast<char*>(End), ChunkSize - have);
        if (got < 0)
            Unsupported("the device could not be read");
        if (got == 0)
            DeviceEnded = true;
        End += got;
        have += got;
    }
    *End = 0; // stops the scanning loops at the end of the data
    return have >= N;
}

bool TFastXmlReader::SkipSpace(int* Limit) {
    bool any = false;
    for (;;) {
        if (Pos == End && !Fill(1))
            return any;
        const unsigned char c = *Pos;
        if (c == '\n')
            ++LineNo;
        else if (c != ' ' && c != '\t' && c != '\r')
            return any;
        ++Pos;
        any = true;
        if (Limit && --*Limit < 0)
            Unsupported("too much white space in markup");
    }
}

bool TFastXmlReader::AdvanceSlow(QString* Sink) {
    switch (State) {
    case TState::Prolog:
        ReadProlog();
        State = TState::Content;
        break;
    case TState::Content:
        break;
    case TState::Epilog:
        ReadEpilog();
        State = TState::Done;
        Type = 0;
        return false;
    case TState::Done:
        return false;
    }
    if (!Ensure(2))
        Unsupported("the document ends inside an element");
    ReadNode(Sink);
    return true;
}

void TFastXmlReader::ReadNode(QString* Sink) {
    if (*Pos != '<') {
        Type = XML_READER_TYPE_TEXT;
        NodeDepth = Open;
        Empty = false;
        ReadText(Sink);
    } else if (Pos[1] == '/') {
        ReadEndTag();
    } else {
        ReadStartTag();
    }
}

void TFastXmlReader::ReadProlog() {
    if (Ensure(3) && Pos[0] == 0xEF && Pos[1] == 0xBB && Pos[2] == 0xBF)
        Pos += 3;
    if (Ensure(6) && std::memcmp(Pos, "<?xml", 5) == 0 && isSpace(Pos[5]))
        ReadDeclaration();
    SkipSpace(nullptr);
    if (!Ensure(1))
        Unsupported("no root element");
    if (*Pos != '<')
        Unsupported("something other than white space before the root element");
}

void TFastXmlReader::ReadDeclaration() {
    int limit = MaxDeclarationSpace;
    auto expect = [&](const char* Literal) {
        const qint64 n = qint64(std::strlen(Literal));
        if (!Ensure(n) || std::memcmp(Pos, Literal, size_t(n)) != 0)
            Unsupported("an XML declaration we do not read");
        Pos += n;
    };
    auto startsWith = [&](const char* Literal) {
        const qint64 n = qint64(std::strlen(Literal));
        return Ensure(n) && std::memcmp(Pos, Literal, size_t(n)) == 0;
    };
    // S? '=' S? and the opening quote; returns the quote.
    auto equalsAndQuote = [&]() -> unsigned char {
        SkipSpace(&limit);
        expect("=");
        SkipSpace(&limit);
        if (!Ensure(1) || (*Pos != '"' && *Pos != '\''))
            Unsupported("an XML declaration we do not read");
        return *Pos++;
    };
    auto closingQuote = [&](unsigned char Quote) {
        if (!Ensure(1) || *Pos != Quote)
            Unsupported("an XML declaration we do not read");
        ++Pos;
    };

    expect("<?xml");
    SkipSpace(&limit);
    expect("version");
    unsigned char quote = equalsAndQuote();
    expect("1.");
    int digits = 0;
    while (Ensure(1) && *Pos >= '0' && *Pos <= '9' && digits < 8) {
        ++Pos;
        ++digits;
    }
    if (digits == 0)
        Unsupported("an XML version we do not read");
    closingQuote(quote);

    bool space = SkipSpace(&limit);
    if (space && startsWith("encoding")) {
        expect("encoding");
        quote = equalsAndQuote();
        static const char utf8[] = "utf-8";
        if (!Ensure(5))
            Unsupported("an encoding other than UTF-8");
        for (int i = 0; i < 5; ++i)
            if ((Pos[i] | (Pos[i] >= 'A' && Pos[i] <= 'Z' ? 0x20 : 0)) != utf8[i])
                Unsupported("an encoding other than UTF-8");
        Pos += 5;
        closingQuote(quote);
        space = SkipSpace(&limit);
    }
    if (space && startsWith("standalone")) {
        expect("standalone");
        quote = equalsAndQuote();
        if (startsWith("yes"))
            Pos += 3;
        else if (startsWith("no"))
            Pos += 2;
        else
            Unsupported("an XML declaration we do not read");
        closingQuote(quote);
        SkipSpace(&limit);
    }
    expect("?>");
}

void TFastXmlReader::ReadEpilog() {
    SkipSpace(nullptr);
    if (Ensure(1))
        Unsupported("something other than white space after the root element");
}

void TFastXmlReader::ReadStartTag() {
    if (Open >= MaxDepth)
        Unsupported("elements nested too deeply");
    ++Pos; // '<'
    if (!NameStartChars[*Pos])
        Unsupported("markup other than an element");
    char* slot = Names.get() + size_t(Open) * (MaxNameLength + 1);
    int n = 0;
    for (;;) {
        // The name up to the next non-name byte; the NUL after End stops it too.
        const unsigned char* p = Pos;
        while (NameChars[*p]) {
            if (n == MaxNameLength)
                Unsupported("an element name too long");
            slot[n++] = char(*p++);
        }
        Pos = p;
        if (Pos != End)
            break;
        if (!Fill(1))
            Unsupported("the document ends inside a tag");
    }
    slot[n] = 0;
    if (*Pos != '>') {
        int limit = MaxTagSpace;
        SkipSpace(&limit);
        if (!Ensure(1))
            Unsupported("the document ends inside a tag");
    }
    // libxml2 numbers an element by where its start tag closes.
    NodeLine = LineNo;
    if (*Pos == '>') {
        ++Pos;
        Empty = false;
    } else if (*Pos == '/' && Ensure(2) && Pos[1] == '>') {
        Pos += 2;
        Empty = true;
    } else {
        Unsupported("attributes or other markup in a start tag");
    }
    Elements[Open] = {NodeLine, n};
    Type = XML_READER_TYPE_ELEMENT;
    NodeDepth = Open++;
    PendingPop = Empty;
}

void TFastXmlReader::ReadEndTag() {
    if (Open == 0)
        Unsupported("an end tag without its start tag");
    Pos += 2; // "</"
    const char* slot = Names.get() + size_t(Open - 1) * (MaxNameLength + 1);
    int i = 0;
    for (;;) {
        if (Pos == End && !Fill(1))
            Unsupported("the document ends inside a tag");
        const unsigned char c = *Pos;
        if (!NameChars[c])
            break;
        if (slot[i] != char(c))
            Unsupported("an end tag that does not match its start tag");
        ++i;
        ++Pos;
    }
    if (slot[i] != 0)
        Unsupported("an end tag that does not match its start tag");
    if (*Pos != '>') {
        int limit = MaxTagSpace;
        SkipSpace(&limit);
        if (!Ensure(1) || *Pos != '>')
            Unsupported("an end tag we do not read");
    }
    ++Pos;
    Type = XML_READER_TYPE_END_ELEMENT;
    NodeDepth = Open - 1;
    NodeLine = Elements[Open - 1].Line;
    Empty = false;
    PendingPop = true;
}

// Decodes one text node (up to the next '<') into Sink. Line ends become LF. The node's
// line follows libxml2: its ASCII fast path hands on text up to the first '<', '&', CR
// (a CR LF at the very start is skipped) or non-ASCII byte; a text that starts with a lone
// CR or a non-ASCII character goes through its slow path, which hands on 300-byte pieces.
void TFastXmlReader::ReadText(QString* Sink) {
    enum { Segment, Complex, Fixed } mode = Segment;
    bool segmentUsed = false; // the fast path's piece holds something
    int complexBytes = 0;
    qint64 bytes = 0; // as read; at least the decoded size
    NodeLine = LineNo;
    auto fixLine = [&] {
        NodeLine = LineNo;
        mode = Fixed;
    };
    auto countComplex = [&](int N) {
        if (mode == Complex && (complexBytes += N) >= FirstPieceBytes)
            fixLine();
    };
    for (;;) {
        if (mode != Complex) {
            // ASCII runs, appended in one go.
            const unsigned char* p = skipPlain(Pos, End, LineNo);
            if (p != Pos) {
                if (Sink)
                    Sink->append(QLatin1String(reinterpret_cast<const char*>(Pos), p - Pos));
                bytes += p - Pos;
                segmentUsed = true;
                Pos = p;
            }
        }
        if (bytes > MaxTextBytes)
            Unsupported("a text too long");
        const unsigned char c = *Pos;
        switch (ByteClasses[c]) {
        case bPlain:
        case bLF: // one at a time on the slow path only
            if (Sink)
                Sink->append(QLatin1Char(char(c)));
            if (c == '\n')
                ++LineNo;
            countComplex(1);
            ++Pos;
            ++bytes;
            break;
        case bLt:
            if (mode != Fixed)
                fixLine();
            return;
        case bAmp:
            if (mode != Fixed)
                fixLine();
            ReadReference(Sink);
            bytes += 4; // no reference is shorter than "&lt;" nor decodes to more
            break;
        case bBracket:
            if (Ensure(3) && Pos[1] == ']' && Pos[2] == '>')
                Unsupported("']]>' in text");
            if (Sink)
                Sink->append(QLatin1Char(']'));
            if (mode == Segment)
                segmentUsed = true;
            countComplex(1);
            ++Pos;
            ++bytes;
            break;
        case bCR: {
            // The text goes on after the CR (it ends with '<'); need CR, LF and one more.
            if (!Ensure(3))
                Unsupported("the document ends inside an element");
            const bool crlf = Pos[1] == '\n';
            if (mode == Segment) {
                if (segmentUsed) {
                    fixLine();
                } else if (!crlf) {
                    mode = Complex;
                } else {
                    // libxml2 resumes at the LF and stays on its fast path only when an
                    // ASCII character follows.
                    const unsigned char next = Pos[2];
                    if ((next >= 0x20 && next <= 0x7F) || next == '\t' || next == '\n')
                        segmentUsed = true;
                    else
                        mode = Complex;
                }
            }
            if (Sink)
                Sink->append(QLatin1Char('\n'));
            if (crlf) {
                ++LineNo;
                Pos += 2;
                bytes += 2;
            } else {
                ++Pos;
                ++bytes;
            }
            countComplex(1);
            break;
        }
        case bLead2:
        case bLead3:
        case bLead4: {
            const int n = ByteClasses[c] - bLead2 + 2;
            if (!Ensure(n))
                Unsupported("the document ends inside an element");
            const unsigned char b1 = Pos[1];
            auto cont = [](unsigned char B) { return (B & 0xC0) == 0x80; };
            char32_t u = 0;
            if (n == 2) {
                if (!cont(b1))
                    Unsupported("text that is not UTF-8");
                u = char32_t(c & 0x1F) << 6 | (b1 & 0x3F);
            } else if (n == 3) {
                const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
                if (b1 < lo || b1 > hi || !cont(Pos[2]))
                    Unsupported("text that is not UTF-8");
                u = char32_t(c & 0x0F) << 12 | char32_t(b1 & 0x3F) << 6 | (Pos[2] & 0x3F);
                if (u == 0xFFFE || u == 0xFFFF)
                    Unsupported("a character that XML does not allow");
            } else {
                const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
                if (b1 < lo || b1 > hi || !cont(Pos[2]) || !cont(Pos[3]))
                    Unsupported("text that is not UTF-8");
                u = char32_t(c & 0x07) << 18 | char32_t(b1 & 0x3F) << 12 |
                    char32_t(Pos[2] & 0x3F) << 6 | (Pos[3] & 0x3F);
            }
            if (mode == Segment) {
                if (segmentUsed)
                    fixLine();
                else
                    mode = Complex;
            }
            countComplex(n);
            appendCodePoint(Sink, u);
            Pos += n;
            bytes += n;
            break;
        }
        default: // bBad
            if (Pos != End)
                Unsupported("a character that XML does not allow");
            if (!Fill(1))
                Unsupported("the document ends inside an element");
            break;
        }
    }
}

// A predefined entity or a character reference; Pos is at '&'.
void TFastXmlReader::ReadReference(QString* Sink) {
    if (!Ensure(2))
        Unsupported("the document ends inside a reference");
    if (Pos[1] == '#') {
        Pos += 2;
        const bool hex = Ensure(1) && *Pos == 'x';
        if (hex)
            ++Pos;
        char32_t value = 0;
        int digits = 0;
        for (;; ++Pos, ++digits) {
            if (!Ensure(1))
                Unsupported("the document ends inside a reference");
            const unsigned char c = *Pos;
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                break;
            if (digits == MaxReferenceDigits)
                Unsupported("a character reference too long");
            value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(d), 0x110000);
        }
        if (digits == 0 || *Pos != ';' || !isXmlChar(value))
            Unsupported("a character reference we do not read");
        ++Pos;
        appendCodePoint(Sink, value);
        return;
    }
    // "&lt;" ... "&quot;": up to four letters and the semicolon.
    ++Pos;
    char name[6] = {};
    int n = 0;
    for (;;) {
        if (!Ensure(1))
            Unsupported("the document ends inside a reference");
        const unsigned char c = *Pos++;
        if (c == ';')
            break;
        if (n == 4 || c < 'a' || c > 'z')
            Unsupported("an entity other than the predefined ones");
        name[n++] = char(c);
    }
    char16_t decoded = 0;
    if (std::strcmp(name, "lt") == 0)
        decoded = u'<';
    else if (std::strcmp(name, "gt") == 0)
        decoded = u'>';
    else if (std::strcmp(name, "amp") == 0)
        decoded = u'&';
    else if (std::strcmp(name, "apos") == 0)
        decoded = u'\'';
    else if (std::strcmp(name, "quot") == 0)
        decoded = u'"';
    else
        Unsupported("an entity other than the predefined ones");
    if (Sink)
        Sink->append(QChar(decoded));
}
