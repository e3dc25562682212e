/*
 * Shows row markup in a QLabel by converting it to rich text, and keeps the markup itself in
 * Markup so it can be read back, extended line by line and hit-tested. AnchorRect lays the stored
 * markup out again through the shared renderer at the label's content width, and places it from
 * the top of that area.
 */
#include "widgets/markuplabel.h"

#include "views/imagelist.h"
#include "views/markup.h"
#include "widgets/markuprender.h"

TMarkupLabel::TMarkupLabel(QWidget* Parent) : QLabel(Parent) {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Images in the converted text resolve through the shared image list, as they do in painted
    // rows.
    setResourceProvider(TImageList::Shared().ResourceProvider());
    connect(this, &QLabel::linkActivated, this, &TMarkupLabel::anchorClicked);
}

void TMarkupLabel::SetMarkup(const QString& Value) {
    Markup = Value;
    setText(MarkupToRichText(Value));
}

void TMarkupLabel::AddLine(const QString& Line) {
    // An empty label takes the line alone, without a leading line end.
    SetMarkup(Markup.isEmpty() ? Line : Markup + QLatin1Char('\n') + Line);
}

void TMarkupLabel::Clear() {
    SetMarkup(QString());
}

QRect TMarkupLabel::AnchorRect(const QString& Href) const {
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // The label lays its text out like a document of its width, from the top.
    const QSizeF size = MarkupSize(Markup, font(), wordWrap() ? area.width() : -1);
    const QRectF top(area.topLeft(), QSizeF(area.width(), size.height()));
    return MarkupAnchorRect(Markup, font(), top, Href, wordWrap() ? area.width() : -1)
        .toAlignedRect();
}
