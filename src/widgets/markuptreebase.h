#pragma once

#include <QStyleOptionViewItem>
#include <QTreeView>

class TMarkupDelegate;

// What the markup tree widgets share: a tree view whose cells are drawn by a markup delegate,
// and the style option that places a cell where the view shows it.
class TMarkupTreeBase : public QTreeView {
    Q_OBJECT
public:
    explicit TMarkupTreeBase(QWidget* Parent = nullptr);

    TMarkupDelegate* GetDelegate() const { return Delegate; }
    // The anchor target under Pos (viewport coordinates); empty when there is none.
    QString AnchorAt(const QPoint& Pos) const;

protected:
    // The view's item option with the rectangle of Index as shown.
    QStyleOptionViewItem OptionFor(const QModelIndex& Index) const;

    TMarkupDelegate* const Delegate;
};
