/*
 * Turns quick-add text into lines and marks each line as a sub-line or a project line for filing.
 */
#include "model/quickaddlines.h"

QStringList SplitQuickAddText(const QString& Text) {
    if (Text.isEmpty())
        return {};
    QString text = Text;
    // The pairs are replaced before lone carriage returns, so a Windows line break yields one
    // line, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

std::vector<TQuickAddLine> ParseQuickAddLines(const QStringList& Lines) {
    std::vector<TQuickAddLine> out;
    out.reserve(size_t(Lines.size()));
    for (const QString& line : Lines) {
        TQuickAddLine l;
        l.Text = line;
        l.Name = line.trimmed();
        l.SubLine = line.startsWith(QLatin1Char(' '));
        out.push_back(std::move(l));
    }
    // The last line is never a project line, since no line follows it.
    for (size_t i = 0; i + 1 < out.size(); ++i)
        out[i].ProjectLine = !out[i].SubLine && out[i + 1].SubLine;
    return out;
}
