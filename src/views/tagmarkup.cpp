/*
 * Composes the tag cloud's and the tag suggestions' markup. Each tag becomes an anchor whose
 * target is its escaped name, so a click reports the name back. Suggestions list the known tags
 * that contain the typed text.
 */
#include "views/tagmarkup.h"

#include "i18n/languagesengine.h"
#include "model/icontype.h"
#include "views/markup.h"

using namespace Qt::Literals::StringLiterals;

QString TagCloudLine(const TTag& Tag, const QString& ActiveTag, bool ShowCount) {
    // User text goes into the markup escaped; the label decodes the anchor's target again,
    // so a click reports the name itself.
    const QString name = EscapeMarkup(Tag.Name);
    QString line = u"<a href=\""_s + name + u"\"><font"_s;
    // Only the active tag gets a colour attribute; the others get a space in its place.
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
    // Tags are compared through TagIdentity, so an exact match and a partial one are judged the
    // same way.
    const QString typed = TagIdentity(NewTag);
    for (const TTag& tag : Tags)
        if (TagIdentity(tag.Name) == typed)
            return QString(); // the typed tag is already known
    QString result = Prefix;
    int total = 0;
    bool any = false;
    for (const TTag& tag : Tags) {
        if (!TagIdentity(tag.Name).contains(typed))
            continue;
        total += int(tag.Name.size());
        // Name lengths add up until the budget is passed; the tag that passes it is left out, and
        // later matches are not tried.
        if (total > SuggestionsBudget)
            break;
        const QString name = EscapeMarkup(tag.Name);
        result += u"<a href=\""_s + name + u"\">"_s + name + u"</a>&nbsp;&nbsp;&nbsp;"_s;
        any = true;
    }
    // When nothing matched, the prefix is dropped as well.
    return any ? result : QString();
}

QString TagSuggestions(const TTags& Tags, const QString& NewTag) {
    const QString suggestions = LngStr(QStringLiteral("Suggestions"));
    return ComposeSuggestions(Tags.GetItems(), NewTag,
                              IconHtmlCode(icTags) + u' ' + suggestions + u": "_s);
}
