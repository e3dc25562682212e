#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <vector>

// The row markup that the program writes into lists, labels, combo boxes and status panels:
// <img src="idx:N" align="middle">, <font color="clRed" size="N">, <a href="NAME">, <b>,
// <br>, &nbsp; and the standard entities. These functions need no widget.
//
// The reader is tolerant: a '<' that does not start a well-formed tag is text, unknown tags
// are dropped, unmatched closing tags are ignored, unclosed elements end with the text, and
// sizes are kept within MarkupMinPointSize..MarkupMaxPointSize.

// Images of the shared image list; image markup beyond it shows nothing.
constexpr int MarkupImageCount = 24;
constexpr int MarkupMinPointSize = 1;
constexpr int MarkupMaxPointSize = 96;

// One piece of a markup text with the formatting in force where it stands.
struct TMarkupRun {
    enum TKind : unsigned char { rkText, rkImage, rkBreak };
    TKind Kind = rkText;
    QString Text;        // rkText: the decoded text (&nbsp; as U+00A0)
    int ImageIndex = -1; // rkImage: the image list position
    QColor Color;        // invalid: the default text colour
    int PointSize = 0;   // 0: the default font size
    bool Bold = false;
    QString Href; // the enclosing anchor's target; empty outside anchors

    bool SameFormat(const TMarkupRun& Other) const {
        return Color == Other.Color && PointSize == Other.PointSize && Bold == Other.Bold &&
               Href == Other.Href;
    }
};

// The runs of a markup text, in order. Adjacent text runs of the same format are merged.
std::vector<TMarkupRun> ParseMarkup(const QString& Markup);

// Qt rich text for the markup. Images become <img src="idx:N"> of 16x16 pixels, vertically
// centred; their resource name is MarkupImageName(N); indexes outside the image list are
// dropped. Blanks keep their count (the program
// aligns with runs of blanks) and line feeds in the text are blanks: only <br> breaks lines.
QString MarkupToRichText(const QString& Markup);

struct TPlainTextOptions {
    // Text standing for an image, by image list position; images not listed are dropped.
    QHash<int, QString> ImageTexts;
    QString LineBreak = QStringLiteral("\n");
};

// The text without markup: entities decoded, &nbsp; as a blank, images dropped or replaced
// by Options.ImageTexts, <br> as Options.LineBreak.
QString MarkupToPlainText(const QString& Markup,
                          const TPlainTextOptions& Options = TPlainTextOptions());

// Image texts for printing rows as plain text: the done boxes "[ ]" and "[x]", the note "*".
QHash<int, QString> DefaultImageTexts();

// A colour constant name of the markup ("clRed", "clSilver", ...; letter case ignored) or
// "#RRGGBB"; an invalid colour for anything else.
QColor MarkupColor(const QString& Name);

// The resource name of image N in rich text ("idx:N"), and back (-1 when Name is none).
QString MarkupImageName(int Index);
int MarkupImageIndex(const QString& Name);

// User text made safe for markup: & < > " become entities.
QString EscapeMarkup(const QString& Text);
