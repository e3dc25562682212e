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

// What a byte means in text content.
enum TByteClass : unsigned char {
    bPlain,   // ASCII character that stands for itself (tab and line feed included)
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
        if (c == '\t' || c == '\n' || (c >= 0x20 && c <= 0x7F))
            k = bPlain;
        else if (c >= 0xC2 && c <= 0xDF)
            k = bLead2;
        else if (c >= 0xE0 && c <= 0xEF)
            k = bLead3;
        else if (c >= 0xF0 && c <= 0xF4)
            k = bLead4;
        t[size_t(c)] = k;
    }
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

// Moves P over plain ASCII text (line feeds and tabs included) to the first byte that needs
// a look of its own; the NUL after End is one.
[[gnu::always_inline]] inline const unsigned char* skipPlain(const unsigned char* P,
                                                             const unsigned char* End) {
    for (;;) {
        if (End - P >= 8) {
            const quint64 special = specialBytes8(P);
            if (!special) {
                P += 8;
                continue;
            }
            P += std::countr_zero(special) >> 3;
        }
        if (ByteClasses[*P] != bPlain)
            return P;
        ++P;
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
      Names(new char[size_t(MaxDepth) * (MaxNameLength + 1)]), NameLengths(new int[MaxDepth]) {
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
    const unsigned char* p = skipPlain(Pos, End);
    // Then this element's end tag, without white space.
    const char* name = Names.get() + size_t(Open - 1) * (MaxNameLength + 1);
    const qint64 length = NameLengths[Open - 1];
    if (End - p < length + 3 || p[0] != '<' || p[1] != '/' || p[length + 2] != '>' ||
        std::memcmp(p + 2, name, size_t(length)) != 0)
        return false;
    if (Sink && p != Pos)
        Sink->append(QLatin1String(reinterpret_cast<const char*>(Pos), p - Pos));
    Pos = p + length + 3;
    Type = XML_READER_TYPE_END_ELEMENT;
    NodeDepth = Open - 1;
    PendingPop = true;
    return true;
}

void TFastXmlReader::Unsupported(const char* Reason) const {
    throw TFastXmlUnsupported(Reason);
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
        if (!isSpace(c))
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
    if (*Pos == '>') {
        ++Pos;
        Empty = false;
    } else if (*Pos == '/' && Ensure(2) && Pos[1] == '>') {
        Pos += 2;
        Empty = true;
    } else {
        Unsupported("attributes or other markup in a start tag");
    }
    NameLengths[Open] = n;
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
    Empty = false;
    PendingPop = true;
}

// Decodes one text node (up to the next '<') into Sink. Line ends become LF.
void TFastXmlReader::ReadText(QString* Sink) {
    qint64 bytes = 0; // as read; at least the decoded size
    for (;;) {
        // ASCII runs, line feeds included, appended in one go.
        const unsigned char* p = skipPlain(Pos, End);
        if (p != Pos) {
            if (Sink)
                Sink->append(QLatin1String(reinterpret_cast<const char*>(Pos), p - Pos));
            bytes += p - Pos;
            Pos = p;
        }
        if (bytes > MaxTextBytes)
            Unsupported("a text too long");
        const unsigned char c = *Pos;
        switch (ByteClasses[c]) {
        case bLt:
            return;
        case bAmp:
            ReadReference(Sink);
            bytes += 4; // no reference is shorter than "&lt;" nor decodes to more
            break;
        case bBracket:
            if (Ensure(3) && Pos[1] == ']' && Pos[2] == '>')
                Unsupported("']]>' in text");
            if (Sink)
                Sink->append(QLatin1Char(']'));
            ++Pos;
            ++bytes;
            break;
        case bCR: {
            // CR LF and a lone CR both become one LF. The text goes on after the CR (it ends
            // with '<'), so the byte after it must be there.
            if (!Ensure(2))
                Unsupported("the document ends inside an element");
            if (Sink)
                Sink->append(QLatin1Char('\n'));
            const int n = Pos[1] == '\n' ? 2 : 1;
            Pos += n;
            bytes += n;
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
            appendCodePoint(Sink, u);
            Pos += n;
            bytes += n;
            break;
        }
        default: // bBad (skipPlain has taken every bPlain byte)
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
