#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <vector>

class TTasks;

// Tag text rules. An item's tag text holds tag names separated by commas.

// The identity of a tag name: only the letters A-Z fold to lower case; every other
// character, accented letters included, must match exactly.
QString TagIdentity(const QString& Name);
bool SameTag(const QString& A, const QString& B);

// The pieces of a tag text: cut at every comma, empty pieces dropped, one leading space of
// each piece removed (further leading and any trailing spaces stay). The pieces look into
// TagsStr. This is also the rule by which an item is matched against the active tag.
QList<QStringView> TagPieces(QStringView TagsStr);
// A piece made only of spaces and control characters (or nothing) names no tag.
bool IsBlankTagPiece(QStringView Piece);
// The tag names of a tag text, in order, as the tag list counts them: the pieces that are
// not blank, each without its one leading space.
QStringList SplitTags(const QString& TagsStr);

// One distinct tag over all items.
struct TTag {
    QString Name;     // the text and letter case of its first occurrence
    int HowMuch = 1;  // tag entries naming it, over all items
    int FontSize = 8; // its size in the cloud, 8 to 12
};

// The cloud font sizes for tag counts, in the same order: 12, 11, 10 and 9 for the counts
// equal to the four largest counts (equal counts of different tags fill separate ranks),
// 8 for the rest.
std::vector<int> RankFontSizes(const std::vector<int>& Counts);

// The distinct tags of all items with their counts and cloud sizes, and the active tag the
// user picked in the tag cloud. The list is rebuilt on demand; the active tag survives
// rebuilds and the loading of another data file.
class TTags {
public:
    // Tasks is the item list RefreshFromTags counts (not owned; none: it clears).
    explicit TTags(const TTasks* ATasks = nullptr);
    TTags(const TTags&) = delete;
    TTags& operator=(const TTags&) = delete;

    // Counts one tag entry (blank entries are ignored, one leading space is dropped): the
    // tag of the same identity, or a new tag used once.
    void AddIfNotExists(const QString& Name);
    // Rebuilds the list from every item's tag text, in item list order, then the sizes.
    void RefreshFromTags();
    // As above over the given items.
    void RefreshFromTasks(const TTasks& Tasks);
    void RefreshFontSizes();
    void Clear();

    const std::vector<TTag>& GetItems() const { return Items; }
    int Count() const { return int(Items.size()); }
    // The tag of Name's identity, or none.
    const TTag* Find(const QString& Name) const;

    QString GetActiveTag() const { return ActiveTag; }
    void SetActiveTag(const QString& Value) { ActiveTag = Value; }

private:
    // AddIfNotExists for a piece of a tag text; Key is scratch space for its identity.
    void AddPiece(QStringView Name, QString& Key);

    const TTasks* Tasks;
    std::vector<TTag> Items;
    QHash<QString, int> ByIdentity; // TagIdentity -> position in Items
    QString ActiveTag;
};
