/*
 * A non-editable combo box whose items are markup text. The popup rows are drawn by a markup
 * delegate. The closed box draws its frame and arrow through the style, then paints the current
 * item's markup itself inside TextRect. Both size hints come from the delegate's row height, and
 * sizeHint also uses the widest item's markup width.
 */
#include "widgets/markupcombobox.h"

#include "widgets/markupdelegate.h"
#include "widgets/markuprender.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <cmath>

TMarkupComboBox::TMarkupComboBox(QWidget* Parent)
    : QComboBox(Parent), Delegate(new TMarkupDelegate(this)) {
    setEditable(false);
    setItemDelegate(Delegate);
}

QRect TMarkupComboBox::TextRect() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The same inset from the field's edge that the style gives a plain text.
    return field.adjusted(2, 0, -2, 0);
}

void TMarkupComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The text and icon are cleared so the style draws only the frame and arrow, and the markup is
    // painted over that empty field.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    PaintMarkup(&painter, TextRect(), currentText(), font(),
                palette().color(group, QPalette::ButtonText));
}

QSize TMarkupComboBox::sizeHint() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    int width = 0;
    // The width is rounded up per item so fractional markup widths are not clipped.
    for (int i = 0; i < count(); ++i)
        width = std::max(width, int(std::ceil(MarkupSize(itemText(i), font()).width())));
    const int height = TMarkupDelegate::RowHeight(font());
    QSize size = style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                           QSize(std::max(width, 40) + 4, height), this);
    // The height never falls below what a plain QComboBox asks for.
    return size.expandedTo(QSize(0, QComboBox::sizeHint().height()));
}

QSize TMarkupComboBox::minimumSizeHint() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option,
                           QSize(40, TMarkupDelegate::RowHeight(font())), this)
        .expandedTo(QSize(0, QComboBox::minimumSizeHint().height()));
}
