/*
 * Builds an outline row's markup from parts already decided, escaping the name only when it holds
 * a markup character, and decides the name's colour and whether a note shows its mark.
 */
#include "views/outlinetext.h"

#include "views/markup.h"

QString OutlineNodeColor(TTaskType Type, TStatusType Status, bool Checked, bool HeldBack) {
    if (HeldBack || Type == ttIdea || Status == stSuspended || Status == stUnclear || Checked)
        return QStringLiteral("clSilver");
    return QStringLiteral("clBlack");
}

namespace {

// Most names hold nothing to escape; they are used as they are.
QString escapedName(const QString& Name) {
    for (const QChar c : Name) {
        if (c == u'&' || c == u'<' || c == u'>' || c == u'"')
            return EscapeMarkup(Name);
    }
    return Name;
}

} // namespace

bool HasNoteText(const QString& Note) {
    for (const QChar c : Note) {
        // Code points up to 32 are controls or the space, and isSpace catches other white space,
        // so a note of only tabs and newlines gets no mark.
        if (c.unicode() > 32 && !c.isSpace())
            return true;
    }
    return false;
}

QString ComposeOutlineNodeText(const TOutlineNodeParts& Parts) {
    QString text = Parts.IconHtml + QStringLiteral(" <font color=\"") + Parts.Color +
                   QStringLiteral("\">") + escapedName(Parts.Name) + QStringLiteral("</font>");
    if (Parts.NoteMark)
        text += QStringLiteral(" <font size=\"6\">*</font>");
    if (Parts.ShowDate)
        text += QStringLiteral("    ") + Parts.DateHtml;
    text += QString(10, QLatin1Char(' '));
    return text;
}
