/*
 * Builds the status-bar markup for the quick-add line under the caret. It parses all the lines at
 * once, so a line's meaning can depend on the lines above it, then picks one of four texts: a
 * hint, a project, a task of the project above, or a plain item.
 */
#include "views/quickaddpreview.h"

#include "i18n/languagesengine.h"
#include "model/quickaddlines.h"
#include "views/iconprovider.h"

namespace {

QString bold(const QString& Key) {
    return QStringLiteral(" <b>") + LngStr(Key).toHtmlEscaped() + QStringLiteral("</b>");
}

QString quoted(const QString& Text) {
    return QStringLiteral(": \"") + Text.toHtmlEscaped() + QLatin1Char('"');
}

// The nearest top-level line above line Index, if any.
const TQuickAddLine* TopLevelAbove(const std::vector<TQuickAddLine>& Lines, int Index) {
    for (int i = Index - 1; i >= 0; --i)
        if (!Lines[size_t(i)].SubLine)
            return &Lines[size_t(i)];
    return nullptr;
}

} // namespace

QString QuickAddPreview(const QStringList& Lines, int CaretLine, const TIconProvider& Icons) {
    const std::vector<TQuickAddLine> lines = ParseQuickAddLines(Lines);
    // A caret beyond the parsed lines yields no markup.
    if (CaretLine < 0 || CaretLine >= int(lines.size()))
        return QString();
    const TQuickAddLine& line = lines[size_t(CaretLine)];
    if (line.Name.isEmpty()) {
        // Only a box holding a single empty line counts as empty; a blank line among others gets
        // the entry hint instead.
        const bool textEmpty = Lines.size() == 1 && Lines.front().isEmpty();
        if (textEmpty)
            return Icons.GetIconHtmlCode(icHelp) +
                   bold(QStringLiteral("Each line will be inserted as one item to the Inbox."));
        QString hint = Icons.GetIconHtmlCode(icHelp) + bold(QStringLiteral("Enter new item."));
        // The subitem hint appears only when a top-level line with text lies above, since a
        // subitem needs a project to go under.
        if (const TQuickAddLine* above = TopLevelAbove(lines, CaretLine);
            above && !above->Text.isEmpty())
            hint += bold(QStringLiteral("Start with space for project subitem."));
        return hint;
    }
    if (line.ProjectLine)
        return Icons.GetIconHtmlCode(icProject) + LngStr(QStringLiteral("Project")) +
               quoted(line.Name);
    const TQuickAddLine* above = TopLevelAbove(lines, CaretLine);
    // A sub-line without a top-level line with text above is shown as a plain item.
    if (line.SubLine && above && !above->Text.isEmpty())
        return Icons.GetIconHtmlCode(icTask) + LngStr(QStringLiteral("Task")) + quoted(line.Name) +
               QLatin1Char(' ') + LngStr(QStringLiteral("of project")) + quoted(above->Text);
    return Icons.GetIconHtmlCode(icIdea) + LngStr(QStringLiteral("Item")) + quoted(line.Name);
}
