#pragma once

#include "widgets/markuptreebase.h"

#include <QPersistentModelIndex>

class QMimeData;

// A tree whose node texts render row markup, with the optional three-state check box of
// Qt::CheckStateRole (none, empty, ticked), for the outline. Works with any item model.
//
// - A click on a box (or Space on the current node) toggles it through the model's
//   setData(Qt::CheckStateRole) and emits checkBoxClicked; the press selects the node first.
// - A right click selects the node under the mouse before the context menu opens.
// - A node can be dragged with its subtree to another place in the same view. The view only
//   shows where it would land and reports the drop with nodeDropped; the model's owner moves
//   it (or refuses). Drops on the node itself or inside its own subtree are not offered.
//   Nodes whose flags lack Qt::ItemIsDragEnabled cannot be dragged.
class TMarkupTreeView : public TMarkupTreeBase {
    Q_OBJECT
public:
    // Where a dropped node goes relative to the target node; OnViewport is the empty area
    // below the last node (no target).
    enum TDropPosition { dpOnNode, dpAboveNode, dpBelowNode, dpOnViewport };
    Q_ENUM(TDropPosition)

    struct TDropTarget {
        QModelIndex Target;
        TDropPosition Position = dpOnViewport;
        bool Allowed = false;
    };

    explicit TMarkupTreeView(QWidget* Parent = nullptr);

    // The check box of the node at Index (viewport coordinates); empty when it has none.
    QRect CheckBoxRect(const QModelIndex& Index) const;
    // Where a drop at Pos (viewport coordinates) would land for a drag of Source. Not allowed
    // on Source itself or inside its subtree.
    TDropTarget DropTarget(const QModelIndex& Source, const QPoint& Pos) const;

    // The data a drag of Source carries; only this view accepts it. Starting a drag builds
    // it, and so can a test that drives the drop events itself.
    QMimeData* MakeDragData(const QModelIndex& Source);

    static constexpr int NodeIndentation = 19;
    static const char* const DragMimeType;

signals:
    void anchorClicked(const QModelIndex& Index, const QString& Href);
    void checkBoxClicked(const QModelIndex& Index);
    void nodeDropped(const QModelIndex& Source, const QModelIndex& Target,
                     TMarkupTreeView::TDropPosition Position);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void startDrag(Qt::DropActions SupportedActions) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dragLeaveEvent(QDragLeaveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    bool IsOwnDrag(const QDropEvent* Event) const;
    void ClearDropIndicator();
    QByteArray DragTag() const;

    QPersistentModelIndex Dragged;
    QPersistentModelIndex IndicatorTarget;
    TDropPosition IndicatorPosition = dpOnViewport;
    bool IndicatorShown = false;
};
