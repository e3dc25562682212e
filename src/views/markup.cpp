/*
 * Turns the row markup into runs of formatted text, into Qt rich text, or into plain text.
 * ScanMarkup walks the string once and splits it into decoded text pieces and well-formed tags,
 * using parseTag and decodeEntity. TMarkupReader keeps a stack of open font, anchor and bold
 * elements and stamps each text, image or break with the format in force on top of that stack.
 * MarkupToRichText writes those runs back as Qt HTML with spans, links and non-breaking spaces.
 * MarkupToPlainText reuses ScanMarkup with its own callbacks and ignores formats. The colour,
 * image-name and escape helpers serve both directions.
 */
#include "views/markup.h"

#include <QVarLengthArray>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Opening tags deeper than this are ignored: real markup nests two or three levels, and the
// bound keeps malformed input linear.
constexpr int MaxOpenElements = 64;

// The formatting fields that one element can set; a default TFormat means default colour and size,
// not bold, and no link.
struct TFormat {
    QColor Color;
    int PointSize = 0;
    bool Bold = false;
    QString Href;
};

enum class TElement : unsigned char { Font, Anchor, Bold };

// Own is kept apart from Effective so that Pop can rebuild the effective formats of later elements
// when an element in the middle of the stack closes.
struct TOpenElement {
    TElement Kind;
    TFormat Own;       // what the element sets (only its own fields are meaningful)
    TFormat Effective; // the format in force inside it
};

struct TTag {
    QString Name; // lower case
    bool Closing = false;
    // Lower-case names and decoded values, in order; the first of a name wins. Tags carry
    // one or two attributes, so a short array beats a hash.
    QVarLengthArray<std::pair<QString, QString>, 4> Attributes;

    // Returns an empty string both when the attribute is missing and when it has no value, as in
    // <a href> and <a>; HasAttribute tells these apart.
    QString Attribute(QStringView Name) const {
        for (const auto& [name, value] : Attributes)
            if (name == Name)
                return value;
        return QString();
    }
    bool HasAttribute(QStringView Name) const {
        return std::any_of(Attributes.begin(), Attributes.end(),
                           [Name](const auto& a) { return a.first == Name; });
    }
};

bool isAsciiLetter(QChar C) {
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

bool isAsciiDigit(QChar C) {
    return C >= u'0' && C <= u'9';
}

// The five blanks of HTML; MarkupToRichText also uses them to decide which characters become
// spaces or &nbsp;.
bool isBlank(QChar C) {
    return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f';
}

// Parses a run of decimal digits (at most MaxDigits); -1 when Text is not such a run.
int parseDecimal(QStringView Text, int MaxDigits) {
    // MaxDigits bounds the length so that value * 10 cannot overflow int: six digits give at most
    // 999999.
    if (Text.isEmpty() || Text.size() > MaxDigits)
        return -1;
    int value = 0;
    for (QChar c : Text) {
        if (!isAsciiDigit(c))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Decodes the entity that starts at Pos (a '&') into Out. Returns the characters used, or 0
// when no valid entity stands there (the '&' is then plain text).
int decodeEntity(const QString& S, qsizetype Pos, QString& Out) {
    qsizetype semi = -1;
    // Looks for the ';' within the next 12 characters and stops at the first character that cannot
    // be in an entity name, so an '&' before ordinary text costs at most a dozen steps.
    for (qsizetype i = Pos + 1; i < S.size() && i <= Pos + 12; ++i) {
        if (S[i] == u';') {
            semi = i;
            break;
        }
        if (!isAsciiLetter(S[i]) && !isAsciiDigit(S[i]) && S[i] != u'#')
            break;
    }
    // No ';' within reach, or '&;' with an empty name: not an entity.
    if (semi < 0 || semi == Pos + 1)
        return 0;
    const QStringView name = QStringView(S).mid(Pos + 1, semi - Pos - 1);
    char32_t code = 0;
    // Numeric reference: '#' followed by decimal digits, or '#x'/'#X' followed by hex digits;
    // &#x41; gives the digits "41" and the value 0x41.
    if (name[0] == u'#') {
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        const QStringView digits = name.mid(hex ? 2 : 1);
        if (digits.isEmpty())
            return 0;
        quint32 value = 0;
        for (QChar c : digits) {
            int d;
            if (isAsciiDigit(c))
                d = c.unicode() - u'0';
            else if (hex && c.toLower() >= u'a' && c.toLower() <= u'f')
                d = c.toLower().unicode() - u'a' + 10;
            else
                return 0;
            value = value * (hex ? 16 : 10) + quint32(d);
            // Checked after each digit, so the value never passes 0x10FFFF * 16 + 15 and cannot
            // wrap; anything beyond the last Unicode code point is rejected.
            if (value > 0x10FFFF)
                return 0;
        }
        // NUL, control characters other than tab, line feed and carriage return, and surrogate
        // halves are rejected, so the '&' stays literal text.
        const bool control = value < 0x20 && value != u'\t' && value != u'\n' && value != u'\r';
        if (value == 0 || control || (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        code = value;
    } else {
        static const struct {
            const char16_t* Name;
            char16_t Code;
        } named[] = {{u"nbsp", 0x00A0}, {u"lt", u'<'},    {u"gt", u'>'},    {u"amp", u'&'},
                     {u"quot", u'"'},   {u"apos", u'\''}, {u"copy", 0x00A9}};
        // Names compare case-sensitively, so &LT; is not decoded.
        for (const auto& entity : named)
            if (name == QStringView(entity.Name))
                code = entity.Code;
        if (code == 0)
            return 0;
    }
    // fromUcs4 writes one or two UTF-16 units, so a code point above U+FFFF becomes a surrogate
    // pair.
    Out += QString::fromUcs4(&code, 1);
    // Counts the '&', the name and the ';': &amp; returns 5.
    return int(semi - Pos + 1);
}

// Decodes entities in an attribute value; an '&' that begins no valid entity is copied as it is.
QString decodeText(QStringView Text) {
    QString out;
    const QString s = Text.toString();
    for (qsizetype i = 0; i < s.size();) {
        if (s[i] == u'&') {
            const int used = decodeEntity(s, i, out);
            if (used > 0) {
                i += used;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

// Reads the tag that starts at Pos (a '<'). Returns the position after its '>', or -1 when
// no well-formed tag starts there.
qsizetype parseTag(const QString& S, qsizetype Pos, TTag& Tag) {
    const qsizetype n = S.size();
    qsizetype i = Pos + 1;
    if (i < n && S[i] == u'/') {
        Tag.Closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    // A tag name must start with an ASCII letter, so '< b>', '<1>' and '</ >' are not tags, and
    // their '<' becomes text.
    if (i >= n || !isAsciiLetter(S[i]))
        return -1;
    while (i < n && (isAsciiLetter(S[i]) || isAsciiDigit(S[i])))
        ++i;
    // Lower-cased so that tag matching ignores letter case.
    Tag.Name = S.mid(nameStart, i - nameStart).toLower();
    while (true) {
        // Reaching the end without a '>' fails the whole tag.
        if (i >= n)
            return -1;
        const QChar c = S[i];
        if (c == u'>')
            return i + 1;
        // A '<' inside a tag makes it malformed: the first '<' becomes text, and scanning resumes
        // right after it, where the second '<' may start a tag.
        if (c == u'<')
            return -1;
        if (c == u'"' || c == u'\'') { // stray quoted text: skipped whole
            const qsizetype close = S.indexOf(c, i + 1);
            if (close < 0)
                return -1;
            i = close + 1;
            continue;
        }
        if (!isAsciiLetter(c)) { // blanks, '/', and junk between attributes
            ++i;
            continue;
        }
        const qsizetype attrStart = i;
        // Attribute names may also contain '-', '_' and ':', and are lower-cased like tag names.
        while (i < n && (isAsciiLetter(S[i]) || isAsciiDigit(S[i]) || S[i] == u'-' ||
                         S[i] == u'_' || S[i] == u':'))
            ++i;
        const QString attr = S.mid(attrStart, i - attrStart).toLower();
        qsizetype j = i;
        while (j < n && isBlank(S[j]))
            ++j;
        QString value;
        // An attribute without '=' keeps an empty value.
        if (j < n && S[j] == u'=') {
            ++j;
            while (j < n && isBlank(S[j]))
                ++j;
            // A quoted value runs to the same quote character and may contain '>' or '<'; an
            // unclosed quote fails the tag.
            if (j < n && (S[j] == u'"' || S[j] == u'\'')) {
                const qsizetype close = S.indexOf(S[j], j + 1);
                if (close < 0)
                    return -1;
                value = decodeText(QStringView(S).mid(j + 1, close - j - 1));
                i = close + 1;
            } else {
                const qsizetype valueStart = j;
                // An unquoted value ends at a blank, '>' or '<'.
                while (j < n && !isBlank(S[j]) && S[j] != u'>' && S[j] != u'<')
                    ++j;
                value = decodeText(QStringView(S).mid(valueStart, j - valueStart));
                i = j;
            }
        }
        if (!Tag.HasAttribute(attr))
            Tag.Attributes.append({attr, std::move(value)});
    }
}

// Reads markup from start to end: OnText gets the decoded text pieces in order (a '<' or '&'
// that starts no tag or entity is text), OnTag every well-formed tag.
template <class FText, class FTag> void ScanMarkup(const QString& S, FText OnText, FTag OnTag) {
    const qsizetype n = S.size();
    qsizetype i = 0;
    QString decoded;
    while (i < n) {
        const QChar c = S[i];
        if (c == u'<') {
            TTag tag;
            const qsizetype end = parseTag(S, i, tag);
            if (end < 0) {
                // A failed tag yields only its '<' as text, and the characters after it are
                // scanned again, so 'a<b' gives the pieces 'a', '<' and 'b'.
                OnText(QStringView(S).mid(i, 1));
                ++i;
            } else {
                OnTag(tag);
                i = end;
            }
        } else if (c == u'&') {
            // decoded is reused for each entity, so OnText must copy the view before the next
            // entity overwrites it; AddText and MarkupToPlainText both copy it.
            decoded.clear();
            const int used = decodeEntity(S, i, decoded);
            OnText(used > 0 ? QStringView(decoded) : QStringView(S).mid(i, 1));
            i += used > 0 ? used : 1;
        } else {
            qsizetype j = i;
            // Plain text runs up to the next '<' or '&' and is passed on without copying.
            while (j < n && S[j] != u'<' && S[j] != u'&')
                ++j;
            OnText(QStringView(S).mid(i, j - i));
            i = j;
        }
    }
}

// Turns the scanner's callbacks into runs. Open is the stack of open elements, and each text,
// image or break takes the effective format of the top element.
class TMarkupReader {
public:
    std::vector<TMarkupRun> Runs;

    void Read(const QString& S) {
        ScanMarkup(
            S, [this](QStringView Text) { AddText(Text); },
            [this](const TTag& Tag) { HandleTag(Tag); });
    }

private:
    std::vector<TOpenElement> Open;

    const TFormat& Current() const {
        // Outside every element the format is the default; it is held in a static so that a
        // reference can be returned.
        static const TFormat none;
        return Open.empty() ? none : Open.back().Effective;
    }

    // A font overrides only the fields it sets, so <font size=12> inside a red font stays red; an
    // anchor replaces the link even with an empty href.
    static void Apply(TFormat& Target, TElement Kind, const TFormat& Own) {
        switch (Kind) {
        case TElement::Font:
            if (Own.Color.isValid())
                Target.Color = Own.Color;
            if (Own.PointSize > 0)
                Target.PointSize = Own.PointSize;
            break;
        case TElement::Anchor:
            Target.Href = Own.Href;
            break;
        case TElement::Bold:
            Target.Bold = true;
            break;
        }
    }

    void Push(TElement Kind, const TFormat& Own) {
        // Past the limit the opening tag has no effect on the stack.
        if (Open.size() >= MaxOpenElements)
            return;
        TOpenElement e{Kind, Own, Current()};
        Apply(e.Effective, Kind, Own);
        Open.push_back(std::move(e));
    }

    // Closes the innermost open element of Kind; elements opened inside it stay open.
    void Pop(TElement Kind) {
        auto it = std::find_if(Open.rbegin(), Open.rend(),
                               [Kind](const TOpenElement& e) { return e.Kind == Kind; });
        if (it == Open.rend())
            return;
        // std::next(it).base() is the forward iterator to the element that it points at.
        const auto pos = std::next(it).base() - Open.begin();
        Open.erase(Open.begin() + pos);
        // Elements after the removed one are rebuilt from their predecessor: with <b><font
        // color=clRed>x</b>y, y stays red but is no longer bold.
        for (auto k = size_t(pos); k < Open.size(); ++k) {
            Open[k].Effective = k == 0 ? TFormat() : Open[k - 1].Effective;
            Apply(Open[k].Effective, Open[k].Kind, Open[k].Own);
        }
    }

    TMarkupRun NewRun(TMarkupRun::TKind Kind) const {
        TMarkupRun run;
        run.Kind = Kind;
        const TFormat& f = Current();
        run.Color = f.Color;
        run.PointSize = f.PointSize;
        run.Bold = f.Bold;
        run.Href = f.Href;
        return run;
    }

    void AddText(QStringView Text) {
        if (Text.isEmpty())
            return;
        TMarkupRun run = NewRun(TMarkupRun::rkText);
        // Adjacent texts of the same format merge, so 'a&amp;b' yields one run 'a&b' instead of
        // three.
        if (!Runs.empty() && Runs.back().Kind == TMarkupRun::rkText &&
            Runs.back().SameFormat(run)) {
            Runs.back().Text += Text;
            return;
        }
        run.Text = Text.toString();
        Runs.push_back(std::move(run));
    }

    void HandleTag(const TTag& Tag) {
        if (Tag.Name == u"br") {
            // A closing </br> also breaks the line, because only the name is checked.
            Runs.push_back(NewRun(TMarkupRun::rkBreak));
        } else if (Tag.Name == u"img") {
            // A closing </img> or a source that is not idx:N adds nothing.
            const int index = Tag.Closing ? -1 : MarkupImageIndex(Tag.Attribute(u"src"));
            if (index >= 0) {
                TMarkupRun run = NewRun(TMarkupRun::rkImage);
                run.ImageIndex = index;
                Runs.push_back(std::move(run));
            }
        } else if (Tag.Name == u"font") {
            if (Tag.Closing)
                return Pop(TElement::Font);
            TFormat own;
            own.Color = MarkupColor(Tag.Attribute(u"color").trimmed());
            // Sizes are decimal point sizes of at most six digits. Zero, signs or junk leave the
            // size unset, and other values are clamped into
            // MarkupMinPointSize..MarkupMaxPointSize.
            const int size = parseDecimal(Tag.Attribute(u"size").trimmed(), 6);
            if (size > 0)
                own.PointSize = std::clamp(size, MarkupMinPointSize, MarkupMaxPointSize);
            Push(TElement::Font, own);
        } else if (Tag.Name == u"a") {
            if (Tag.Closing)
                return Pop(TElement::Anchor);
            // Anchors do not nest: a new one ends the one before.
            while (std::any_of(Open.begin(), Open.end(),
                               [](const TOpenElement& e) { return e.Kind == TElement::Anchor; }))
                Pop(TElement::Anchor);
            TFormat own;
            own.Href = Tag.Attribute(u"href");
            Push(TElement::Anchor, own);
        } else if (Tag.Name == u"b" || Tag.Name == u"strong") {
            if (Tag.Closing)
                return Pop(TElement::Bold);
            // Bold has no fields of its own; Apply sets it.
            Push(TElement::Bold, TFormat());
        }
        // Any other tag is dropped; its content stays as text.
    }
};

// Escapes the four characters that would change the meaning of markup or rich text; the apostrophe
// is left as it is.
QString htmlEscaped(QChar C) {
    switch (C.unicode()) {
    case u'<':
        return QStringLiteral("&lt;");
    case u'>':
        return QStringLiteral("&gt;");
    case u'&':
        return QStringLiteral("&amp;");
    case u'"':
        return QStringLiteral("&quot;");
    default:
        return QString(C);
    }
}

} // namespace

std::vector<TMarkupRun> ParseMarkup(const QString& Markup) {
    TMarkupReader reader;
    reader.Read(Markup);
    return std::move(reader.Runs);
}

QString MarkupToRichText(const QString& Markup) {
    const std::vector<TMarkupRun> runs = ParseMarkup(Markup);
    QString out;
    out.reserve(Markup.size() + 32);
    // href is the link currently open in the output. A run with another Href closes it and opens
    // the new one, so consecutive runs of one link share a single <a>.
    QString href;
    // Qt collapses blanks; every blank that would be collapsed (at a line start, after an
    // image or after another blank) is written as a non-breaking space instead.
    bool afterBlank = true;
    for (const TMarkupRun& run : runs) {
        if (run.Href != href) {
            if (!href.isEmpty())
                out += u"</a>"_s;
            href = run.Href;
            if (!href.isEmpty())
                out += u"<a href=\""_s + href.toHtmlEscaped() + u"\">"_s;
        }
        switch (run.Kind) {
        case TMarkupRun::rkBreak:
            out += u"<br />"_s;
            afterBlank = true;
            break;
        case TMarkupRun::rkImage:
            // Indexes come from MarkupImageIndex and are never negative; those at or past
            // MarkupImageCount write nothing.
            if (run.ImageIndex >= MarkupImageCount)
                break;
            out += QStringLiteral("<img src=\"%1\" width=\"16\" height=\"16\" align=\"middle\" />")
                       .arg(MarkupImageName(run.ImageIndex));
            afterBlank = true;
            break;
        case TMarkupRun::rkText: {
            // Each formatted text run gets its own span; a run in the default format is written
            // bare.
            QString style;
            if (run.Color.isValid())
                style += u"color:"_s + run.Color.name() + u';';
            if (run.PointSize > 0)
                style += QStringLiteral("font-size:%1pt;").arg(run.PointSize);
            if (run.Bold)
                style += u"font-weight:700;"_s;
            if (!style.isEmpty())
                out += u"<span style=\""_s + style + u"\">"_s;
            for (QChar c : run.Text) {
                // With the line start counting as a blank, 'a  b' writes 'a &nbsp;b' and '  a'
                // writes '&nbsp;&nbsp;a'; a line feed in the text is written like a space.
                if (isBlank(c)) {
                    out += afterBlank ? u"&nbsp;"_s : u" "_s;
                    afterBlank = true;
                } else if (c == QChar(0x00A0)) {
                    out += u"&nbsp;"_s;
                    afterBlank = false;
                } else {
                    out += htmlEscaped(c);
                    afterBlank = false;
                }
            }
            if (!style.isEmpty())
                out += u"</span>"_s;
            break;
        }
        }
    }
    // Closes the link left open by the last run.
    if (!href.isEmpty())
        out += u"</a>"_s;
    return out;
}

QString MarkupToPlainText(const QString& Markup, const TPlainTextOptions& Options) {
    // The same reading as ParseMarkup, without formats: only texts, images and breaks count.
    QString out;
    out.reserve(Markup.size());
    ScanMarkup(
        Markup,
        [&out](QStringView Text) {
            // Only the newly appended part is scanned for U+00A0, which becomes an ordinary space.
            const qsizetype from = out.size();
            out += Text;
            for (qsizetype k = from; k < out.size(); ++k)
                if (out[k] == QChar(0x00A0))
                    out[k] = u' ';
        },
        [&out, &Options](const TTag& Tag) {
            if (Tag.Name == u"br") {
                out += Options.LineBreak;
            } else if (Tag.Name == u"img" && !Tag.Closing) {
                const int index = MarkupImageIndex(Tag.Attribute(u"src"));
                if (index >= 0)
                    out += Options.ImageTexts.value(index);
            }
        });
    return out;
}

QHash<int, QString> DefaultImageTexts() {
    return {{5, QStringLiteral("[ ]")}, {6, QStringLiteral("[x]")}, {7, QStringLiteral("*")}};
}

QColor MarkupColor(const QString& Name) {
    // Keys are lower case because the lookup lower-cases the name, so 'clRed' and 'CLRED' both
    // match.
    static const QHash<QString, QRgb> colors = {
        {u"clblack"_s, 0x000000},      {u"clmaroon"_s, 0x800000},  {u"clgreen"_s, 0x008000},
        {u"clolive"_s, 0x808000},      {u"clnavy"_s, 0x000080},    {u"clpurple"_s, 0x800080},
        {u"clteal"_s, 0x008080},       {u"clgray"_s, 0x808080},    {u"clsilver"_s, 0xC0C0C0},
        {u"clred"_s, 0xFF0000},        {u"cllime"_s, 0x00FF00},    {u"clyellow"_s, 0xFFFF00},
        {u"clblue"_s, 0x0000FF},       {u"clfuchsia"_s, 0xFF00FF}, {u"claqua"_s, 0x00FFFF},
        {u"clwhite"_s, 0xFFFFFF},      {u"clltgray"_s, 0xC0C0C0},  {u"cldkgray"_s, 0x808080},
        {u"clmoneygreen"_s, 0xC0DCC0}, {u"clskyblue"_s, 0xA6CAF0}, {u"clcream"_s, 0xFFFBF0},
        {u"clmedgray"_s, 0xA0A0A4}};
    const auto it = colors.constFind(Name.toLower());
    if (it != colors.constEnd())
        return QColor::fromRgb(*it);
    // A '#' followed by six hex digits, parsed as 0xRRGGBB; '#12345G' fails and gives an invalid
    // colour.
    if (Name.size() == 7 && Name[0] == u'#') {
        bool ok = false;
        const uint rgb = QStringView(Name).mid(1).toUInt(&ok, 16);
        if (ok)
            return QColor::fromRgb(rgb);
    }
    return QColor();
}

QString MarkupImageName(int Index) {
    return u"idx:"_s + QString::number(Index);
}

// Surrounding blanks and the letter case of the prefix are ignored, so 'IDX:7' gives 7; 'idx:' or
// 'idx:x' gives -1 through parseDecimal.
int MarkupImageIndex(const QString& Name) {
    const QString s = Name.trimmed();
    if (!s.startsWith(u"idx:"_s, Qt::CaseInsensitive))
        return -1;
    return parseDecimal(QStringView(s).mid(4), 6);
}

QString EscapeMarkup(const QString& Text) {
    QString out;
    out.reserve(Text.size());
    // Escaped one character at a time, with the same table as the rich-text output.
    for (QChar c : Text)
        out += htmlEscaped(c);
    return out;
}
