/*
 * Lets a node be dragged to another place in the same view and draws its own drop indicator; it
 * also handles the cursor over anchors and right clicks. startDrag builds the drag data through
 * MakeDragData, which records the dragged node in Dragged. Each drag event then checks IsOwnDrag
 * and asks DropTarget where the node would land. dragMoveEvent keeps that answer in the Indicator
 * fields, and paintEvent draws them over the base painting. dropEvent clears them and emits
 * nodeDropped, and the model's owner makes the move.
 */
#include "widgets/markuptreeview.h"

#include "widgets/markupdelegate.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

// The format under which the drag data carries DragTag; drags without it are ignored by every drag
// handler below.
const char* const TMarkupTreeView::DragMimeType = "application/x-orvanta-node";

TMarkupTreeView::TMarkupTreeView(QWidget* Parent) : TMarkupTreeBase(Parent) {
    setHeaderHidden(true);
    setIndentation(NodeIndentation);
    setUniformRowHeights(true);
    setAnimated(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTextElideMode(Qt::ElideNone);
    setMouseTracking(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDropIndicatorShown(false); // the view draws its own, see paintEvent

    // The delegate does the hit testing on anchors and boxes; its signals are passed on as the
    // view's own.
    connect(Delegate, &TMarkupDelegate::anchorClicked, this, &TMarkupTreeView::anchorClicked);
    connect(Delegate, &TMarkupDelegate::checkClicked, this, &TMarkupTreeView::checkBoxClicked);
}

QRect TMarkupTreeView::CheckBoxRect(const QModelIndex& Index) const {
    if (!Index.isValid())
        return QRect();
    // An invalid index gives an empty rectangle before the delegate is asked.
    return Delegate->CheckRect(OptionFor(Index), Index);
}

TMarkupTreeView::TDropTarget TMarkupTreeView::DropTarget(const QModelIndex& Source,
                                                         const QPoint& Pos) const {
    TDropTarget drop;
    // Normalised to column 0, so that it compares equal to Source and its ancestors whichever
    // column was hit.
    const QModelIndex target = indexAt(Pos).siblingAtColumn(0);
    if (!target.isValid()) {
        // Target stays invalid and Position stays dpOnViewport, the defaults of TDropTarget.
        drop.Allowed = true; // the empty area below the nodes
        return drop;
    }
    const QModelIndex source = Source.siblingAtColumn(0);
    // Walks from the target up through its parents; meeting the source means the node would land
    // inside itself, so the default drop with Allowed false is returned.
    for (QModelIndex up = target; up.isValid(); up = up.parent())
        if (up == source)
            return drop; // onto itself or into its own subtree
    drop.Target = target;
    drop.Allowed = true;
    // The same bands as Qt's own item views: a few pixels at the top and bottom of a row
    // mean before and after it, the middle means into it.
    const QRect rect = visualRect(target);
    // For a 22-pixel row, qRound(22 / 5.5) = 4: the top 4 pixels mean above, the bottom 4 below,
    // the 14 between into it. The clamp keeps the bands between 2 and 12 pixels for very short or
    // very tall rows.
    const int margin = std::clamp(qRound(rect.height() / 5.5), 2, 12);
    if (Pos.y() - rect.top() < margin)
        drop.Position = dpAboveNode;
    else if (rect.bottom() - Pos.y() < margin)
        drop.Position = dpBelowNode;
    else
        drop.Position = dpOnNode;
    return drop;
}

QByteArray TMarkupTreeView::DragTag() const {
    // The process id and this view's address, so drag data from another process or another view
    // carries a different tag and is refused.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
           QByteArray::number(quintptr(this), 16);
}

QMimeData* TMarkupTreeView::MakeDragData(const QModelIndex& Source) {
    // Persistent, so it keeps pointing at the node if rows move during the drag; IsOwnDrag also
    // requires it to be valid.
    Dragged = Source.siblingAtColumn(0);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(DragMimeType), DragTag());
    return data;
}

bool TMarkupTreeView::IsOwnDrag(const QDropEvent* Event) const {
    const QMimeData* data = Event->mimeData();
    // Both conditions are needed: the tag alone would also match data arriving after startDrag has
    // reset Dragged.
    return Dragged.isValid() && data && data->data(QString::fromLatin1(DragMimeType)) == DragTag();
}

void TMarkupTreeView::ClearDropIndicator() {
    // Repaints only when a line was drawn, so that the old indicator is erased.
    if (IndicatorShown)
        viewport()->update();
    IndicatorShown = false;
    IndicatorTarget = QPersistentModelIndex();
}

void TMarkupTreeView::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::RightButton) {
        // The context menu acts on the node under the mouse: select it first.
        const QModelIndex index = indexAt(Event->position().toPoint());
        // Made current before the base handling, so the context menu that follows acts on this
        // node.
        if (index.isValid())
            setCurrentIndex(index);
    }
    QTreeView::mousePressEvent(Event);
}

void TMarkupTreeView::mouseMoveEvent(QMouseEvent* Event) {
    QTreeView::mouseMoveEvent(Event);
    // The base handling runs first; then the pointing hand shows only while an anchor is under the
    // mouse.
    if (AnchorAt(Event->position().toPoint()).isEmpty())
        viewport()->unsetCursor();
    else
        viewport()->setCursor(Qt::PointingHandCursor);
}

void TMarkupTreeView::leaveEvent(QEvent* Event) {
    // No move event arrives once the mouse has left, so the cursor is reset here.
    viewport()->unsetCursor();
    QTreeView::leaveEvent(Event);
}

void TMarkupTreeView::startDrag(Qt::DropActions) {
    const QModelIndex source = currentIndex().siblingAtColumn(0);
    // A node whose flags lack Qt::ItemIsDragEnabled starts no drag at all.
    if (!source.isValid() || !(model()->flags(source) & Qt::ItemIsDragEnabled))
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(MakeDragData(source));
    // The dragged node's row as it looks in the view.
    const QRect rect = visualRect(source);
    if (rect.isValid()) {
        const qreal ratio = devicePixelRatio();
        // Scaled by the device pixel ratio so the picture stays sharp; with ratio 2 a 200x22 row
        // becomes a 400x44 pixmap drawn as 200x22.
        QPixmap picture(rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        // At the origin, so the delegate paints into the pixmap's own coordinates and not at the
        // row's place in the viewport.
        option.rect = QRect(QPoint(0, 0), rect.size());
        Delegate->paint(&painter, option, source);
        painter.end();
        drag->setPixmap(picture);
        // The cursor keeps the same offset within the picture as it has within the row.
        drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rect.topLeft());
    }
    // exec returns once the drag is dropped or cancelled; only a move is offered.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    // Cleared afterwards so that IsOwnDrag refuses any later drag that did not go through
    // MakeDragData.
    Dragged = QPersistentModelIndex();
    ClearDropIndicator();
}

void TMarkupTreeView::dragEnterEvent(QDragEnterEvent* Event) {
    if (!IsOwnDrag(Event)) {
        Event->ignore();
        return;
    }
    // Accepted as a move at once; whether this position is allowed is decided in dragMoveEvent.
    Event->setDropAction(Qt::MoveAction);
    Event->accept();
}

void TMarkupTreeView::dragMoveEvent(QDragMoveEvent* Event) {
    if (!IsOwnDrag(Event)) {
        Event->ignore();
        return;
    }
    // Qt's own handling scrolls near the edges and expands hovered nodes; it refuses the
    // drop itself, since the model does not know this data.
    QTreeView::dragMoveEvent(Event);
    // Recomputed on each move from the recorded node, not from the current index.
    const TDropTarget drop = DropTarget(Dragged, Event->position().toPoint());
    // Repaints only when the answer changed, not on every mouse move.
    if (drop.Allowed != IndicatorShown || drop.Target != IndicatorTarget ||
        drop.Position != IndicatorPosition)
        viewport()->update();
    // These fields are what paintEvent draws from.
    IndicatorShown = drop.Allowed;
    IndicatorTarget = drop.Target;
    IndicatorPosition = drop.Position;
    if (drop.Allowed) {
        Event->setDropAction(Qt::MoveAction);
        Event->accept();
    } else {
        // Refusing turns the cursor to no-drop; IndicatorShown is already false, so no line is
        // drawn.
        Event->ignore();
    }
}

void TMarkupTreeView::dragLeaveEvent(QDragLeaveEvent* Event) {
    ClearDropIndicator();
    QTreeView::dragLeaveEvent(Event);
}

void TMarkupTreeView::dropEvent(QDropEvent* Event) {
    if (!IsOwnDrag(Event)) {
        Event->ignore();
        return;
    }
    const QPersistentModelIndex source = Dragged;
    // The target is computed again at the drop point rather than taken from the last move.
    const TDropTarget drop = DropTarget(source, Event->position().toPoint());
    ClearDropIndicator();
    // The base dropEvent is not called, so the auto-scroll and the state of the base drag-move
    // handling are ended here.
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    if (!drop.Allowed) {
        Event->ignore();
        return;
    }
    Event->setDropAction(Qt::MoveAction);
    Event->accept();
    // Target is invalid and Position dpOnViewport for a drop on the empty area; the slot decides
    // what that means.
    emit nodeDropped(source, drop.Target, drop.Position);
}

void TMarkupTreeView::paintEvent(QPaintEvent* Event) {
    QTreeView::paintEvent(Event);
    // A target that has been removed leaves the persistent index invalid, and nothing is drawn.
    if (!IndicatorShown || !IndicatorTarget.isValid())
        return;
    const QRect rect = visualRect(IndicatorTarget);
    QStyleOption option;
    option.initFrom(this);
    switch (IndicatorPosition) {
    case dpAboveNode:
        // A zero-height rectangle, which Qt's common style draws as a line along the row's top
        // edge.
        option.rect = QRect(rect.left(), rect.top(), rect.width(), 0);
        break;
    case dpBelowNode:
        // One pixel past rect.bottom(), that is, at the top edge of the next row.
        option.rect = QRect(rect.left(), rect.bottom() + 1, rect.width(), 0);
        break;
    // dpOnNode: the whole row, drawn as a frame; dpOnViewport never gets here because its target
    // is invalid.
    default:
        option.rect = rect;
        break;
    }
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter, this);
}
