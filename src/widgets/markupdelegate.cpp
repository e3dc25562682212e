/*
 * Draws item-view cells whose display text is row markup, and turns mouse and key events on those
 * cells into anchor clicks and check-box toggles. Every geometry method starts from Prepared,
 * which gives the style a one-blank text so that it lays out box, icon and text area the same way
 * for paint, sizeHint and the hit tests; TextRect then narrows the style's text rectangle by the
 * text margin. editorEvent records the anchor and box under a left press in PressedIndex,
 * PressedAnchor and PressedCheck, and acts on the release only when it lands on the same cell and
 * the same target.
 */
#include "widgets/markupdelegate.h"

#include "views/markup.h"
#include "widgets/markuprender.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <cmath>

namespace {

// Falls back to the application style when the option carries no widget, so geometry can still be
// computed without a view.
QStyle* styleOf(const QStyleOptionViewItem& Option) {
    return Option.widget ? Option.widget->style() : QApplication::style();
}

// The blank that the style keeps between the cell's edge and its text.
int textMargin(const QStyleOptionViewItem& Option) {
    // The focus-frame margin plus one pixel, taken off each side of the text rectangle in TextRect
    // and added to both sides of the width in sizeHint, so that painting and sizing agree.
    return styleOf(Option)->pixelMetric(QStyle::PM_FocusFrameHMargin, &Option, Option.widget) + 1;
}

QString markupOf(const QModelIndex& Index) {
    // The markup is the display string itself; no other role supplies text.
    return Index.data(Qt::DisplayRole).toString();
}

} // namespace

TMarkupDelegate::TMarkupDelegate(QObject* Parent) : QStyledItemDelegate(Parent) {}

int TMarkupDelegate::RowHeight(const QFont& Font) {
    // Example: a font whose line height is 13 still gives 16; one of 19 gives 19.
    return std::max(16, QFontMetrics(Font).height());
}

QStyleOptionViewItem TMarkupDelegate::Prepared(const QStyleOptionViewItem& Option,
                                               const QModelIndex& Index) const {
    QStyleOptionViewItem opt(Option);
    // Fills the option from the index's roles (check state, icon, font, colours), and the style's
    // layout then follows them.
    initStyleOption(&opt, Index);
    // A blank stands for the markup in the style's layout of the cell (box, icon, text).
    opt.text = QStringLiteral(" ");
    // Without HasDisplay the style reserves no text area; WrapText is cleared because the renderer
    // lays the markup out on one line, not the style.
    opt.features |= QStyleOptionViewItem::HasDisplay;
    opt.features &= ~QStyleOptionViewItem::WrapText;
    return opt;
}

QRect TMarkupDelegate::TextRect(const QStyleOptionViewItem& Option,
                                const QModelIndex& Index) const {
    const QStyleOptionViewItem opt = Prepared(Option, Index);
    const int margin = textMargin(opt);
    // Only the sides are inset; vertical placement is left to PaintMarkup, which centres the text.
    return styleOf(opt)
        ->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget)
        .adjusted(margin, 0, -margin, 0);
}

QRect TMarkupDelegate::CheckRect(const QStyleOptionViewItem& Option,
                                 const QModelIndex& Index) const {
    const QStyleOptionViewItem opt = Prepared(Option, Index);
    // A cell whose check-state role is empty has no box, and the empty rectangle contains no
    // point, so no press there counts as a box press.
    if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator))
        return QRect();
    return styleOf(opt)->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
}

void TMarkupDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                            const QModelIndex& Index) const {
    QStyleOptionViewItem opt = Prepared(Option, Index);
    const QRect textRect = TextRect(Option, Index);
    // The blank is cleared so CE_ItemViewItem draws no text of its own; the markup goes into the
    // rectangle computed from the blank just before.
    opt.text.clear();
    // Background, selection, check box and focus as the style draws them.
    styleOf(opt)->drawControl(QStyle::CE_ItemViewItem, &opt, Painter, opt.widget);

    // Picks the palette group as the style would: disabled first, then active window versus
    // inactive.
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    // A selected row takes the highlighted text colour, and the selected flag is passed on as
    // OneColor so that the markup's own colours give way to it.
    const QColor color = opt.palette.color(
        group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
    PaintMarkup(Painter, textRect, markupOf(Index), opt.font, color, -1,
                (opt.state & QStyle::State_Selected) != 0);
}

QSize TMarkupDelegate::sizeHint(const QStyleOptionViewItem& Option,
                                const QModelIndex& Index) const {
    const QStyleOptionViewItem opt = Prepared(Option, Index);
    const QString markup = markupOf(Index);
    // Width -1 measures the markup on one line, at its ideal width.
    const QSizeF size = MarkupSize(markup, opt.font);
    int height = RowHeight(opt.font);
    // Only a line break or a font larger than the cell's makes a row taller than one line.
    bool taller = markup.contains(QLatin1String("<br"), Qt::CaseInsensitive);
    // The plain text search for "size" only decides whether parsing is worth it. Example: one run
    // of 14 points in a 9-point cell makes the row as tall as the laid-out markup.
    if (!taller && markup.contains(QLatin1String("size"), Qt::CaseInsensitive))
        for (const TMarkupRun& run : ParseMarkup(markup))
            taller = taller || run.PointSize > opt.font.pointSize();
    if (taller)
        height = std::max(height, int(std::ceil(size.height())));
    // Example: a markup width of 101.3 rounds up to 102, and a margin of 3 on each side gives 108.
    int width = int(std::ceil(size.width())) + 2 * textMargin(opt);
    if (opt.features & QStyleOptionViewItem::HasCheckIndicator) {
        const QRect check =
            styleOf(opt)->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
        // A box adds its own width and another pair of margins.
        width += check.width() + 2 * textMargin(opt);
    }
    return QSize(width, height);
}

QWidget* TMarkupDelegate::createEditor(QWidget*, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
    return nullptr; // markup cells are read-only
}

QString TMarkupDelegate::AnchorAt(const QStyleOptionViewItem& Option, const QModelIndex& Index,
                                  const QPoint& Pos) const {
    // An invalid index, such as a point below the last row, has no cell and so no anchor.
    if (!Index.isValid())
        return QString();
    const QStyleOptionViewItem opt = Prepared(Option, Index);
    // Pos must be in the same coordinates as Option.rect, because TextRect is derived from it.
    return MarkupAnchorAt(markupOf(Index), opt.font, TextRect(Option, Index), Pos);
}

QRect TMarkupDelegate::AnchorRect(const QStyleOptionViewItem& Option, const QModelIndex& Index,
                                  const QString& Href) const {
    if (!Index.isValid())
        return QRect();
    const QStyleOptionViewItem opt = Prepared(Option, Index);
    return MarkupAnchorRect(markupOf(Index), opt.font, TextRect(Option, Index), Href)
        .toAlignedRect();
}

// Changes nothing and returns false unless the cell has a check state and is both user-checkable
// and enabled.
bool TMarkupDelegate::ToggleCheck(QAbstractItemModel* Model, const QModelIndex& Index) {
    const Qt::ItemFlags flags = Model->flags(Index);
    const QVariant value = Index.data(Qt::CheckStateRole);
    if (!value.isValid() || !(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return false;
    const int state = value.toInt();
    // Tristate cells cycle 0, 1, 2 and back to 0. Two-state cells go to unchecked only from
    // checked, so a partly checked value becomes checked.
    const int next = (flags & Qt::ItemIsUserTristate) ? (state + 1) % 3
                     : state == Qt::Checked           ? Qt::Unchecked
                                                      : Qt::Checked;
    // The model may move or remove the row while it handles the change.
    const QPersistentModelIndex index(Index);
    Model->setData(Index, next, Qt::CheckStateRole);
    // The persistent index follows the row if setData moved it, or becomes invalid if setData
    // removed it.
    emit checkClicked(index);
    return true;
}

bool TMarkupDelegate::editorEvent(QEvent* Event, QAbstractItemModel* Model,
                                  const QStyleOptionViewItem& Option, const QModelIndex& Index) {
    // Returning true consumes the event so the view does not act on it as well; every other path
    // returns false.
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const QPoint pos = mouse->position().toPoint();
        // Each left press overwrites whatever an earlier press recorded.
        PressedIndex = Index;
        PressedAnchor = AnchorAt(Option, Index, pos);
        // The box counts only on a user-checkable cell. The anchor is recorded as well, and on
        // release the box is tried first.
        PressedCheck = CheckRect(Option, Index).contains(pos) &&
                       (Model->flags(Index) & Qt::ItemIsUserCheckable);
        // A press selects the row as usual; a double click on a box or an anchor is a second
        // click there, not an activation of the row.
        return Event->type() == QEvent::MouseButtonDblClick &&
               (PressedCheck || !PressedAnchor.isEmpty());
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const QPoint pos = mouse->position().toPoint();
        // A release on another cell, or with no press recorded, does nothing beyond clearing the
        // record.
        const bool sameCell = PressedIndex.isValid() && PressedIndex == Index;
        const QString anchor = PressedAnchor;
        const bool check = PressedCheck;
        // The record is cleared before any check, so that every return path leaves no state behind
        // for the next click.
        PressedIndex = QPersistentModelIndex();
        PressedAnchor.clear();
        PressedCheck = false;
        if (!sameCell)
            return false;
        // The press and the release must both lie in the box; dragging off the box cancels the
        // toggle.
        if (check && CheckRect(Option, Index).contains(pos))
            return ToggleCheck(Model, Index);
        // The anchor under the release must be the one that was pressed. Pressing target a and
        // releasing over target b emits nothing.
        if (!anchor.isEmpty() && AnchorAt(Option, Index, pos) == anchor) {
            emit anchorClicked(Index, anchor);
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(Event);
        // Only Space or Select with no modifier other than the keypad flag toggles; Shift+Space
        // and the like go to the view.
        if ((key->key() != Qt::Key_Space && key->key() != Qt::Key_Select) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        // For a cell without a box ToggleCheck returns false, which leaves the key to the view.
        return ToggleCheck(Model, Index);
    }
    default:
        return false;
    }
}
