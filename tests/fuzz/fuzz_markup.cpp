// The markup reader. The input (UTF-8) is row markup as lists, labels and status panels show
// it. Besides running every reader without a fault: the plain text must say what the parsed
// runs say, the runs must keep the documented bounds, and user text escaped for markup must
// read back as exactly that text.
#include "fuzzcheck.h"

#include "views/markup.h"

#include <algorithm>

namespace {

// The plain text the runs stand for, as MarkupToPlainText writes it.
QString plainFromRuns(const std::vector<TMarkupRun>& Runs, const TPlainTextOptions& Options) {
    QString out;
    for (const TMarkupRun& run : Runs) {
        switch (run.Kind) {
        case TMarkupRun::rkText: {
            QString text = run.Text;
            text.replace(QChar(0x00A0), QLatin1Char(' '));
            out += text;
            break;
        }
        case TMarkupRun::rkImage:
            out += Options.ImageTexts.value(run.ImageIndex);
            break;
        case TMarkupRun::rkBreak:
            out += Options.LineBreak;
            break;
        }
    }
    return out;
}

void checkRuns(const std::vector<TMarkupRun>& Runs) {
    for (size_t i = 0; i < Runs.size(); ++i) {
        const TMarkupRun& run = Runs[i];
        FUZZ_CHECK(run.PointSize == 0 ||
                       (run.PointSize >= MarkupMinPointSize && run.PointSize <= MarkupMaxPointSize),
                   QStringLiteral("run %1: size %2").arg(i).arg(run.PointSize));
        if (run.Kind == TMarkupRun::rkText) {
            FUZZ_CHECK(!run.Text.isEmpty(), QStringLiteral("run %1: empty text").arg(i));
            // Adjacent texts of one format are one run.
            if (i > 0 && Runs[i - 1].Kind == TMarkupRun::rkText)
                FUZZ_CHECK(!Runs[i - 1].SameFormat(run),
                           QStringLiteral("runs %1 and %2 not merged").arg(i - 1).arg(i));
        }
        if (run.Kind == TMarkupRun::rkImage)
            FUZZ_CHECK(run.ImageIndex >= 0, QStringLiteral("run %1: image index").arg(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    using OrvFuzz::Shown;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(Data), qsizetype(Size));

    const std::vector<TMarkupRun> runs = ParseMarkup(input);
    checkRuns(runs);
    const QString rich = MarkupToRichText(input);
    FUZZ_CHECK(runs.empty() || !rich.isEmpty() ||
                   std::all_of(runs.begin(), runs.end(),
                               [](const TMarkupRun& r) {
                                   return r.Kind == TMarkupRun::rkImage &&
                                          r.ImageIndex >= MarkupImageCount;
                               }),
               QStringLiteral("runs, but no rich text"));

    TPlainTextOptions options;
    options.ImageTexts = DefaultImageTexts();
    options.LineBreak = QStringLiteral(" / ");
    const QString plain = MarkupToPlainText(input, options);
    const QString expected = plainFromRuns(runs, options);
    FUZZ_CHECK(plain == expected,
               QStringLiteral("plain text '%1', runs say '%2'").arg(Shown(plain), Shown(expected)));
    MarkupToPlainText(input);

    // The input taken as user text: escaped, it is one plain run of exactly that text.
    const std::vector<TMarkupRun> escaped = ParseMarkup(EscapeMarkup(input));
    if (input.isEmpty()) {
        FUZZ_CHECK(escaped.empty(), QStringLiteral("runs for no text"));
    } else {
        FUZZ_CHECK(escaped.size() == 1, QStringLiteral("%1 runs").arg(escaped.size()));
        const TMarkupRun& run = escaped.front();
        FUZZ_CHECK(run.Kind == TMarkupRun::rkText && run.Text == input && !run.Bold &&
                       !run.Color.isValid() && run.PointSize == 0 && run.Href.isEmpty(),
                   QStringLiteral("escaped text reads as '%1'").arg(Shown(run.Text)));
    }
    QString plainInput = input;
    plainInput.replace(QChar(0x00A0), QLatin1Char(' '));
    FUZZ_CHECK(MarkupToPlainText(EscapeMarkup(input)) == plainInput,
               QStringLiteral("escaped text as plain text"));

    // The colour and image names the tags carry.
    MarkupColor(input);
    MarkupImageIndex(input);
    return 0;
}
