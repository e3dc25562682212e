/*
 * Parses comma-separated tag texts, counts distinct tags over all items, and builds the tag cloud
 * and the suggestion markup. TTags keeps Items in first-seen order, with ByIdentity mapping each
 * folded name to its position. RefreshFromTasks clears both, feeds every piece through AddPiece,
 * then RefreshFontSizes ranks the counts into cloud sizes.
 */
#include "model/tags.h"

#include "core/core.h"
#include "i18n/languagesengine.h"
#include "model/icontype.h"
#include "model/task.h"
#include "model/tasks.h"
#include "storage/config.h"
#include "views/markup.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

QString TagIdentity(const QString& Name) {
    return FoldAsciiCase(Name);
}

bool SameTag(const QString& A, const QString& B) {
    // A size mismatch answers false before any folding is done.
    return A.size() == B.size() && TagIdentity(A) == TagIdentity(B);
}

QList<QStringView> TagPieces(QStringView TagsStr) {
    QList<QStringView> pieces = TagsStr.split(u',', Qt::SkipEmptyParts);
    // Example: "a, b,,  c" gives "a", "b" and " c". The empty piece between the commas is skipped,
    // and only one leading space is removed.
    for (QStringView& piece : pieces)
        if (piece.startsWith(u' '))
            piece = piece.mid(1);
    return pieces;
}

bool IsBlankTagPiece(QStringView Piece) {
    for (const QChar c : Piece)
        if (c.unicode() > 0x20)
            return false;
    return true;
}

QStringList SplitTags(const QString& TagsStr) {
    QStringList names;
    // Blank pieces stay blank without their leading space, so one test after it serves.
    for (const QStringView piece : TagPieces(TagsStr))
        if (!IsBlankTagPiece(piece))
            names << piece.toString();
    return names;
}

std::vector<int> RankFontSizes(const std::vector<int>& Counts) {
    // The four largest counts in one pass; equal counts of different tags fill separate
    // ranks, a rank no tag fills stays 0.
    std::array<int, 4> m{0, 0, 0, 0};
    // Example: counts 5, 3, 5, 1 leave m as 5, 5, 3, 1, so the sizes are 12, 10, 12, 9. The second
    // 5 takes rank two and pushes 3 down to rank three.
    for (const int x : Counts) {
        if (x > m[0]) {
            m = {x, m[0], m[1], m[2]};
        } else if (x > m[1]) {
            m = {m[0], x, m[1], m[2]};
        } else if (x > m[2]) {
            m = {m[0], m[1], x, m[2]};
        } else if (x > m[3]) {
            m[3] = x;
        }
    }
    std::vector<int> sizes;
    sizes.reserve(Counts.size());
    for (const int x : Counts)
        sizes.push_back(x == m[0] ? 12 : x == m[1] ? 11 : x == m[2] ? 10 : x == m[3] ? 9 : 8);
    return sizes;
}

QString TagCloudLine(const TTag& Tag, const QString& ActiveTag, bool ShowCount) {
    // User text goes into the markup escaped; the label decodes the anchor's target again,
    // so a click reports the name itself.
    const QString name = EscapeMarkup(Tag.Name);
    QString line = u"<a href=\""_s + name + u"\"><font"_s;
    // The active tag is matched by exact text, not by identity, and gets the red colour attribute.
    line += Tag.Name == ActiveTag ? u" color=\"clRed\""_s : u" "_s;
    line += u" size=\""_s + QString::number(Tag.FontSize) + u"\">"_s + name + u"</font></a>"_s;
    if (ShowCount)
        line += u"&nbsp;("_s + QString::number(Tag.HowMuch) + u")&nbsp;&nbsp;"_s;
    line += u"&nbsp;&nbsp;&nbsp;"_s;
    return line;
}

QString ComposeTagCloud(const std::vector<TTag>& Tags, const QString& ActiveTag, bool ShowCount) {
    QStringList lines;
    lines.reserve(qsizetype(Tags.size()));
    for (const TTag& tag : Tags)
        lines << TagCloudLine(tag, ActiveTag, ShowCount);
    return lines.join(u'\n');
}

QString ComposeSuggestions(const std::vector<TTag>& Tags, const QString& NewTag,
                           const QString& Prefix) {
    if (NewTag.isEmpty())
        return QString();
    const QString typed = TagIdentity(NewTag);
    for (const TTag& tag : Tags)
        if (TagIdentity(tag.Name) == typed)
            return QString(); // the typed tag is already known
    QString result = Prefix;
    int total = 0;
    bool any = false;
    for (const TTag& tag : Tags) {
        // Matches by substring of the folded names, so typing "ar" suggests Garden and Car.
        if (!TagIdentity(tag.Name).contains(typed))
            continue;
        total += int(tag.Name.size());
        // Name lengths are summed. The first name that pushes the sum past SuggestionsBudget ends
        // the list without being added, even if shorter names follow.
        if (total > SuggestionsBudget)
            break;
        const QString name = EscapeMarkup(tag.Name);
        result += u"<a href=\""_s + name + u"\">"_s + name + u"</a>&nbsp;&nbsp;&nbsp;"_s;
        any = true;
    }
    // With no match an empty string comes back, so the prefix is never shown alone.
    return any ? result : QString();
}

TTags::TTags() = default;

void TTags::AddIfNotExists(const QString& Name) {
    QString key;
    AddPiece(Name, key);
}

void TTags::AddPiece(QStringView Name, QString& Key) {
    // Blankness is tested before the leading space is dropped; a blank piece stays blank either
    // way.
    if (IsBlankTagPiece(Name))
        return;
    if (Name.startsWith(u' '))
        Name = Name.mid(1);
    // The identity (see TagIdentity), built in a buffer the caller reuses.
    Key.resize(Name.size());
    QChar* out = Key.data();
    // Folds A-Z to lower case one character at a time. The length does not change, so the buffer
    // resized above is filled exactly.
    for (const QChar c : Name) {
        const char16_t u = c.unicode();
        *out++ = u >= u'A' && u <= u'Z' ? QChar(char16_t(u + (u'a' - u'A'))) : c;
    }
    const auto it = ByIdentity.constFind(Key);
    if (it != ByIdentity.constEnd()) {
        // A repeat only adds to the count; the stored name keeps the first occurrence's spelling.
        ++Items[size_t(*it)].HowMuch;
        return;
    }
    ByIdentity.insert(Key, int(Items.size()));
    // A new tag starts with one use and the smallest cloud size until RefreshFontSizes runs.
    Items.push_back(TTag{Name.toString(), 1, 8});
}

void TTags::RefreshFromTags() {
    // Without a core or its item list, the tags are cleared rather than left stale.
    if (Core && Core->GetTasks())
        RefreshFromTasks(*Core->GetTasks());
    else
        Clear();
}

void TTags::RefreshFromTasks(const TTasks& Tasks) {
    Clear();
    QString key;
    for (const TTask* task : Tasks.GetItems()) {
        // AddPiece drops blank pieces and the one leading space itself.
        const QString& text = task->GetTags();
        qsizetype from = 0;
        // Cuts at commas by index into views of the tag text, so no piece list is built per item.
        // The test comma > from skips empty pieces, as TagPieces does.
        while (from < text.size()) {
            qsizetype comma = text.indexOf(u',', from);
            if (comma < 0)
                comma = text.size();
            if (comma > from)
                AddPiece(QStringView(text).mid(from, comma - from), key);
            from = comma + 1;
        }
    }
    RefreshFontSizes();
}

void TTags::RefreshFontSizes() {
    std::vector<int> counts;
    counts.reserve(Items.size());
    for (const TTag& tag : Items)
        counts.push_back(tag.HowMuch);
    const std::vector<int> sizes = RankFontSizes(counts);
    for (size_t i = 0; i < Items.size(); ++i)
        Items[i].FontSize = sizes[i];
}

void TTags::Clear() {
    Items.clear();
    ByIdentity.clear();
}

const TTag* TTags::Find(const QString& Name) const {
    const auto it = ByIdentity.constFind(TagIdentity(Name));
    return it == ByIdentity.constEnd() ? nullptr : &Items[size_t(*it)];
}

QString TTags::GetCloudMarkup() const {
    const bool showCount = Core && Core->GetConfig() && Core->GetConfig()->GetShowCountInTagCloud();
    return ComposeTagCloud(Items, ActiveTag, showCount);
}

QString TTags::GetSuggestions(const QString& NewTag) const {
    const QString suggestions = LngStr(QStringLiteral("Suggestions"));
    // The prefix is the tags icon, a space, the translated word and a colon.
    return ComposeSuggestions(Items, NewTag, IconHtmlCode(icTags) + u' ' + suggestions + u": "_s);
}
