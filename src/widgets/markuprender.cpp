/*
 * Turns row markup into QTextDocuments and uses them to measure, paint and hit-test it.
 * MarkupDocument is the single source of documents: it converts the markup to rich text, lays it
 * out at the given width and keeps the result in a process-wide cache keyed by everything that
 * changes the layout, so the painting and hit tests of one cell share one layout. Painting and
 * both hit tests place the document with origin, which is why their coordinates agree.
 */
#include "widgets/markuprender.h"

#include "views/imagelist.h"
#include "views/markup.h"

#include <QAbstractTextDocumentLayout>
#include <QCache>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace {

// Enough for every visible cell of the lists, the outline and the labels at once.
constexpr int CacheSize = 2000;

// A function-local static, built on first use. QCache owns the documents and deletes the ones it
// evicts; each document is inserted at cost 1, so at most CacheSize documents live at once.
QCache<QString, QTextDocument>& cache() {
    static QCache<QString, QTextDocument> documents(CacheSize);
    return documents;
}

QPointF origin(const QRectF& Rect, const QSizeF& Size) {
    // Example: a 16-pixel rect and a 13-pixel document leave 3 pixels, so the text starts
    // floor(1.5) = 1 pixel down. A taller document starts at the top.
    const qreal spare = Rect.height() - Size.height();
    return QPointF(Rect.left(), Rect.top() + (spare > 0 ? std::floor(spare / 2) : 0));
}

} // namespace

QTextDocument* MarkupDocument(const QString& Markup, const QFont& Font, qreal Width) {
    return MarkupDocument(Markup, Font, Width, QColor());
}

QTextDocument* MarkupDocument(const QString& Markup, const QFont& Font, qreal Width,
                              const QColor& OneColor) {
    // The link colour and the images' pixel ratio are taken when the text is laid out.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The parts are separated by NUL characters, which keeps each part of the key apart from its
    // neighbours.
    QString key = Markup;
    key += QChar(0);
    key += Font.key();
    key += QChar(0);
    key += QString::number(Width);
    key += QChar(0);
    key += QString::number(QGuiApplication::palette().color(QPalette::Link).rgba(), 16);
    key += QChar(0);
    key += QString::number(ratio);
    // The one-colour variant adds a part to the key, so it gets a cache entry of its own.
    if (OneColor.isValid()) {
        key += QChar(0);
        key += QString::number(OneColor.rgba(), 16);
    }
    if (QTextDocument* doc = cache().object(key))
        return doc;
    auto* doc = new QTextDocument;
    doc->setUndoRedoEnabled(false);
    // With no margin, the document's origin is the first pixel of text, which origin() can place
    // directly.
    doc->setDocumentMargin(0);
    doc->setDefaultFont(Font);
    doc->setResourceProvider(TImageList::Shared().ResourceProvider());
    doc->setHtml(MarkupToRichText(Markup));
    // A width of -1 turns wrapping off, so only <br> starts a new line.
    doc->setTextWidth(Width);
    if (OneColor.isValid()) {
        // Text and links alike take the one colour (a selected row on the highlight).
        QTextCursor all(doc);
        all.select(QTextCursor::Document);
        QTextCharFormat format;
        format.setForeground(OneColor);
        all.mergeCharFormat(format);
    }
    // From here on the cache owns doc; a later insert may evict and delete it, so callers use the
    // pointer at once.
    cache().insert(key, doc);
    return doc;
}

QSizeF MarkupSize(const QString& Markup, const QFont& Font, qreal Width) {
    QTextDocument* doc = MarkupDocument(Markup, Font, Width);
    // With wrapping the width is the layout width. On one line it is idealWidth, the width the
    // text actually needs.
    return QSizeF(Width > 0 ? doc->size().width() : doc->idealWidth(), doc->size().height());
}

void PaintMarkup(QPainter* Painter, const QRectF& Rect, const QString& Markup, const QFont& Font,
                 const QColor& TextColor, qreal Width, bool OneColor) {
    // Empty markup or an empty rect is neither laid out nor painted.
    if (Markup.isEmpty() || Rect.isEmpty())
        return;
    QTextDocument* doc = MarkupDocument(Markup, Font, Width, OneColor ? TextColor : QColor());
    const QPointF at = origin(Rect, doc->size());
    Painter->save();
    QRectF clip = Rect;
    // A single line too long for its place ends in an ellipsis at a character boundary.
    QPointF ellipsisAt;
    const QString ellipsis(QChar(0x2026));
    // Only unwrapped text in a single block is cut. The half pixel keeps rounding from adding an
    // ellipsis to text that just fits.
    if (Width <= 0 && doc->blockCount() == 1 && doc->idealWidth() > Rect.width() + 0.5) {
        const QTextLine line = doc->begin().layout()->lineAt(0);
        // Example: a 100-pixel rect and an 8-pixel ellipsis leave 92 pixels, and the cut is the
        // last character boundary at or left of 92.
        const qreal room = Rect.width() - QFontMetricsF(Font).horizontalAdvance(ellipsis);
        if (line.isValid() && room > 0) {
            int cut = line.xToCursor(room, QTextLine::CursorBetweenCharacters);
            // xToCursor may land on a boundary past room, so the loop steps back until the text
            // before the cut fits.
            while (cut > 0 && line.cursorToX(cut) > room)
                --cut;
            const qreal x = line.cursorToX(cut);
            // The clip ends at the cut, so no partial glyph shows beside the ellipsis.
            clip.setWidth(x);
            // The ellipsis sits on the line's baseline, right after the cut.
            ellipsisAt = QPointF(at.x() + x, at.y() + line.y() + line.ascent());
        }
    }
    Painter->setClipRect(clip, Qt::IntersectClip);
    Painter->translate(at);
    QAbstractTextDocumentLayout::PaintContext context;
    // Text without a colour of its own takes TextColor through the context's palette.
    context.palette.setColor(QPalette::Text, TextColor);
    // The context's clip is in document coordinates, so it is moved back by the origin.
    context.clip = clip.translated(-at);
    doc->documentLayout()->draw(Painter, context);
    Painter->restore();
    if (!ellipsisAt.isNull()) {
        Painter->save();
        // The ellipsis lies beyond the shortened clip, so it is drawn after restore, clipped only
        // to the full Rect.
        Painter->setClipRect(Rect, Qt::IntersectClip);
        Painter->setFont(Font);
        Painter->setPen(TextColor);
        Painter->drawText(ellipsisAt, ellipsis);
        Painter->restore();
    }
}

QString MarkupAnchorAt(const QString& Markup, const QFont& Font, const QRectF& Rect,
                       const QPointF& Point, qreal Width) {
    // A point outside Rect never hits, even where laid-out text spills past it.
    if (Markup.isEmpty() || !Rect.contains(Point))
        return QString();
    QTextDocument* doc = MarkupDocument(Markup, Font, Width);
    // The point is moved into document coordinates by the same origin that painting uses.
    return doc->documentLayout()->anchorAt(Point - origin(Rect, doc->size()));
}

QRectF MarkupAnchorRect(const QString& Markup, const QFont& Font, const QRectF& Rect,
                        const QString& Href, qreal Width) {
    if (Markup.isEmpty() || Href.isEmpty())
        return QRectF();
    QTextDocument* doc = MarkupDocument(Markup, Font, Width);
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    QRectF found;
    // Unites the pieces of the first run of consecutive fragments whose target is Href. The first
    // fragment with another target after a match ends the search, so a later anchor with the same
    // target is ignored.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* textLayout = block.layout();
        const QPointF blockAt = layout->blockBoundingRect(block).topLeft();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != Href) {
                if (!found.isNull())
                    return found.translated(origin(Rect, doc->size()));
                continue;
            }
            // Positions are relative to the block, as QTextLine expects.
            const int from = fragment.position() - block.position();
            const int to = from + fragment.length();
            const QTextLine line = textLayout->lineForTextPosition(from);
            if (!line.isValid())
                continue;
            const qreal x1 = line.cursorToX(from);
            const qreal x2 = line.cursorToX(to);
            const QRectF piece(blockAt.x() + std::min(x1, x2), blockAt.y() + line.y(),
                               std::abs(x2 - x1), line.height());
            found = found.isNull() ? piece : found.united(piece);
        }
        // A match that runs to the end of its block ends the search there.
        if (!found.isNull())
            break;
    }
    return found.isNull() ? QRectF() : found.translated(origin(Rect, doc->size()));
}

void ClearMarkupCache() {
    // Deletes every cached document, so a pointer from an earlier MarkupDocument call must not be
    // used afterwards.
    cache().clear();
}
