/*
 * A tree view that installs its own markup delegate and finds the anchor under a viewport point.
 * It builds the same item option the view paints with, so hit tests line up with what is drawn.
 */
#include "widgets/markuptreebase.h"

#include "widgets/markupdelegate.h"

TMarkupTreeBase::TMarkupTreeBase(QWidget* Parent)
    : QTreeView(Parent), Delegate(new TMarkupDelegate(this)) {
    setItemDelegate(Delegate);
}

QString TMarkupTreeBase::AnchorAt(const QPoint& Pos) const {
    const QModelIndex index = indexAt(Pos);
    if (!index.isValid())
        return QString();
    return Delegate->AnchorAt(OptionFor(index), index, Pos);
}

QStyleOptionViewItem TMarkupTreeBase::OptionFor(const QModelIndex& Index) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(Index);
    return option;
}
