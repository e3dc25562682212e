#include "widgets/markuprender.h"

#include "views/imagelist.h"
#include "views/markup.h"

#include <QAbstractTextDocumentLayout>
#include <QCache>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace {

// Enough for every visible cell of the lists, the outline and the labels at once.
constexpr int CacheSize = 2000;

QCache<QString, QTextDocument>& cache() {
    static QCache<QString, QTextDocument> documents(CacheSize);
    return documents;
}

QPointF origin(const QRectF& Rect, const QSizeF& Size) {
    const qreal spare = Rect.height() - Size.height();
    return QPointF(Rect.left(), Rect.top() + (spare > 0 ? std::floor(spare / 2) : 0));
}

} // namespace

QTextDocument* MarkupDocument(const QString& Markup, const QFont& Font, qreal Width) {
    // The link colour and the images' pixel ratio are taken when the text is laid out.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QString key = Markup;
    key += QChar(0);
    key += Font.key();
    key += QChar(0);
    key += QString::number(Width);
    key += QChar(0);
    key += QString::number(QGuiApplication::palette().color(QPalette::Link).rgba(), 16);
    key += QChar(0);
    key += QString::number(ratio);
    if (QTextDocument* doc = cache().object(key))
        return doc;
    auto* doc = new QTextDocument;
    doc->setUndoRedoEnabled(false);
    doc->setDocumentMargin(0);
    doc->setDefaultFont(Font);
    doc->setResourceProvider(TImageList::Shared().ResourceProvider());
    doc->setHtml(MarkupToRichText(Markup));
    doc->setTextWidth(Width);
    cache().insert(key, doc);
    return doc;
}

QSizeF MarkupSize(const QString& Markup, const QFont& Font, qreal Width) {
    QTextDocument* doc = MarkupDocument(Markup, Font, Width);
    return QSizeF(Width > 0 ? doc->size().width() : doc->idealWidth(), doc->size().height());
}

void PaintMarkup(QPainter* Painter, const QRectF& Rect, const QString& Markup, const QFont& Font,
                 const QColor& TextColor, qreal Width) {
    if (Markup.isEmpty() || Rect.isEmpty())
        return;
    QTextDocument* doc = MarkupDocument(Markup, Font, Width);
    const QPointF at = origin(Rect, doc->size());
    Painter->save();
    Painter->setClipRect(Rect, Qt::IntersectClip);
    Painter->translate(at);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, TextColor);
    context.clip = Rect.translated(-at);
    doc->documentLayout()->draw(Painter, context);
    Painter->restore();
}

QString MarkupAnchorAt(const QString& Markup, const QFont& Font, const QRectF& Rect,
                       const QPointF& Point, qreal Width) {
    if (Markup.isEmpty() || !Rect.contains(Point))
        return QString();
    QTextDocument* doc = MarkupDocument(Markup, Font, Width);
    return doc->documentLayout()->anchorAt(Point - origin(Rect, doc->size()));
}

QRectF MarkupAnchorRect(const QString& Markup, const QFont& Font, const QRectF& Rect,
                        const QString& Href, qreal Width) {
    if (Markup.isEmpty() || Href.isEmpty())
        return QRectF();
    QTextDocument* doc = MarkupDocument(Markup, Font, Width);
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    QRectF found;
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
        if (!found.isNull())
            break;
    }
    return found.isNull() ? QRectF() : found.translated(origin(Rect, doc->size()));
}

void ClearMarkupCache() {
    cache().clear();
}
