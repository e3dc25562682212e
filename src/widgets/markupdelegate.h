#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

// Paints a cell's Qt::DisplayRole as row markup (icons of the shared image list, colours,
// bold, font sizes, anchors drawn as links), with the optional check box of
// Qt::CheckStateRole before it (no box when the role holds nothing). Rows are 16 pixels high
// at normal font sizes and grow with larger fonts or <br>. Text that does not fit is clipped,
// never elided.
//
// A click on an anchor (press and release over the same anchor of the same cell) emits
// anchorClicked. A click on the box, or Space on a cell with a box, toggles it through the
// model's setData(Qt::CheckStateRole) when the cell is user-checkable and emits checkClicked.
class TMarkupDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TMarkupDelegate(QObject* Parent = nullptr);

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const override;
    bool editorEvent(QEvent* Event, QAbstractItemModel* Model, const QStyleOptionViewItem& Option,
                     const QModelIndex& Index) override;

    // The anchor target under Pos in the cell that Option describes (Option.rect is the cell,
    // as the view paints it); empty when there is none.
    QString AnchorAt(const QStyleOptionViewItem& Option, const QModelIndex& Index,
                     const QPoint& Pos) const;
    // Where the first anchor with target Href lies in that cell; empty when nowhere.
    QRect AnchorRect(const QStyleOptionViewItem& Option, const QModelIndex& Index,
                     const QString& Href) const;
    // The check box of that cell; empty when the cell has none.
    QRect CheckRect(const QStyleOptionViewItem& Option, const QModelIndex& Index) const;
    // The rectangle the markup is painted into.
    QRect TextRect(const QStyleOptionViewItem& Option, const QModelIndex& Index) const;

    // The height of a one-line row in Font: 16 pixels or the font's line height if larger.
    static int RowHeight(const QFont& Font);

signals:
    void anchorClicked(const QModelIndex& Index, const QString& Href);
    void checkClicked(const QModelIndex& Index);

private:
    QStyleOptionViewItem Prepared(const QStyleOptionViewItem& Option,
                                  const QModelIndex& Index) const;
    bool ToggleCheck(QAbstractItemModel* Model, const QModelIndex& Index);

    QPersistentModelIndex PressedIndex;
    QString PressedAnchor;
    bool PressedCheck = false;
};
