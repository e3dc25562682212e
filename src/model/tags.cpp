#include "model/tags.h"

#include "i18n/languagesengine.h"
#include "model/task.h"
#include "model/tasks.h"

#include <array>

QString TagIdentity(const QString& Name) {
    return FoldAsciiCase(Name);
}

bool SameTag(const QString& A, const QString& B) {
    return A.size() == B.size() && TagIdentity(A) == TagIdentity(B);
}

QList<QStringView> TagPieces(QStringView TagsStr) {
    QList<QStringView> pieces = TagsStr.split(u',', Qt::SkipEmptyParts);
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

TTags::TTags(const TTasks* ATasks) : Tasks(ATasks) {}

void TTags::AddIfNotExists(const QString& Name) {
    QString key;
    AddPiece(Name, key);
}

void TTags::AddPiece(QStringView Name, QString& Key) {
    if (IsBlankTagPiece(Name))
        return;
    if (Name.startsWith(u' '))
        Name = Name.mid(1);
    // The identity (see TagIdentity), built in a buffer the caller reuses.
    Key.resize(Name.size());
    QChar* out = Key.data();
    for (const QChar c : Name) {
        const char16_t u = c.unicode();
        *out++ = u >= u'A' && u <= u'Z' ? QChar(char16_t(u + (u'a' - u'A'))) : c;
    }
    const auto it = ByIdentity.constFind(Key);
    if (it != ByIdentity.constEnd()) {
        ++Items[size_t(*it)].HowMuch;
        return;
    }
    ByIdentity.insert(Key, int(Items.size()));
    Items.push_back(TTag{Name.toString(), 1, 8});
}

void TTags::RefreshFromTags() {
    if (Tasks)
        RefreshFromTasks(*Tasks);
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
