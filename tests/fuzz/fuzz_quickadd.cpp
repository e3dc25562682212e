// The quick-add line grammar. The input (UTF-8) is what a user types or pipes into quick add.
// Splitting must keep every character but the line breaks, and each parsed line must follow
// the grammar: a line starting with a space is a sub-line, a top-level line followed by a
// sub-line is a project, the name is the line without surrounding white space.
#include "fuzzcheck.h"

#include "model/quickaddlines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    using OrvFuzz::Shown;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(Data), qsizetype(Size));

    const QStringList lines = SplitQuickAddText(input);
    // The lines joined by line feeds are the text with its line breaks (CR LF, CR or LF)
    // made line feeds and one final line break dropped.
    QString normal = input;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (normal.endsWith(QLatin1Char('\n')))
        normal.chop(1);
    if (input.isEmpty())
        FUZZ_CHECK(lines.isEmpty(), QStringLiteral("%1 lines from no text").arg(lines.size()));
    else
        FUZZ_CHECK(lines.join(QLatin1Char('\n')) == normal,
                   QStringLiteral("lines '%1' from '%2'")
                       .arg(Shown(lines.join(QLatin1Char('|'))), Shown(input)));
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')),
                   QStringLiteral("a line break inside '%1'").arg(Shown(line)));

    const std::vector<TQuickAddLine> parsed = ParseQuickAddLines(lines);
    FUZZ_CHECK(parsed.size() == size_t(lines.size()),
               QStringLiteral("%1 lines parsed from %2").arg(parsed.size()).arg(lines.size()));
    for (size_t i = 0; i < parsed.size(); ++i) {
        const TQuickAddLine& l = parsed[i];
        const QString what = QStringLiteral("line %1 '%2'").arg(i + 1).arg(Shown(l.Text));
        FUZZ_CHECK(l.Text == lines[qsizetype(i)], what + QStringLiteral(": text"));
        FUZZ_CHECK(l.Name == l.Text.trimmed(), what + QStringLiteral(": name ") + Shown(l.Name));
        FUZZ_CHECK(l.SubLine == l.Text.startsWith(QLatin1Char(' ')),
                   what + QStringLiteral(": sub-line"));
        const bool nextIsSub = i + 1 < parsed.size() && parsed[i + 1].SubLine;
        FUZZ_CHECK(l.ProjectLine == (!l.SubLine && nextIsSub), what + QStringLiteral(": project"));
        FUZZ_CHECK(!(l.SubLine && l.ProjectLine), what + QStringLiteral(": sub-line and project"));
    }
    // Lines written one per line read back as the same lines (unless the last is empty: a
    // final line break adds no line).
    if (!lines.isEmpty() && !lines.last().isEmpty())
        FUZZ_CHECK(SplitQuickAddText(lines.join(QLatin1Char('\n'))) == lines,
                   QStringLiteral("lines change when written and split again"));
    return 0;
}
