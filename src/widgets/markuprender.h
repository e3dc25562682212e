#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QTextDocument;

// Lays out, paints and hit-tests row markup (see markup.h) with the shared image list.
// Laid-out documents are cached by text, font, width, link colour and pixel ratio, since rows
// repaint often.
//
// Width -1 lays the text out on one line (only <br> breaks it); a positive width wraps.
// Painting places the text at the left of Rect, vertically centred (top-aligned when it is
// taller than Rect); the hit tests take points in the same coordinates as Rect.

// The laid-out document for Markup; owned by the cache and valid until the next call.
QTextDocument* MarkupDocument(const QString& Markup, const QFont& Font, qreal Width = -1);
// The same with every character, links included, in OneColor.
QTextDocument* MarkupDocument(const QString& Markup, const QFont& Font, qreal Width,
                              const QColor& OneColor);

// The size Markup needs (one line per <br>-separated line when Width is -1).
QSizeF MarkupSize(const QString& Markup, const QFont& Font, qreal Width = -1);

// Paints Markup into Rect, clipped to it; a single line that does not fit ends in "…".
// TextColor is the colour of text without a colour of its own; anchors use the application
// palette's link colour unless the markup colours them. OneColor paints everything in
// TextColor (a selected row, whose own colours may not read on the highlight).
void PaintMarkup(QPainter* Painter, const QRectF& Rect, const QString& Markup, const QFont& Font,
                 const QColor& TextColor, qreal Width = -1, bool OneColor = false);

// The target of the anchor under Point when Markup is painted into Rect; empty when there is
// no anchor there.
QString MarkupAnchorAt(const QString& Markup, const QFont& Font, const QRectF& Rect,
                       const QPointF& Point, qreal Width = -1);

// The bounding rectangle of the first anchor whose target is Href when Markup is painted into
// Rect; empty when there is none.
QRectF MarkupAnchorRect(const QString& Markup, const QFont& Font, const QRectF& Rect,
                        const QString& Href, qreal Width = -1);

// Drops every cached layout.
void ClearMarkupCache();
