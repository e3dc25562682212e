/*
 * A custom-painted grid of day columns over a TPlannerView. The view supplies the columns, headers
 * and blocks. The widget lays the blocks out, paints them over a time grid, and turns keys and
 * mouse drags into MoveBlock and ResizeBlock calls. The layout is cached in Placed, in grid
 * coordinates, and rebuilt lazily by EnsureLayout after MarkDirty. Selected is Wanted only while
 * the view has a block for it. A drag is Pending on press, becomes Move or Resize past the drag
 * distance, and is applied on release.
 */
#include "widgets/dayplanner.h"

#include "model/datetime.h"
#include "model/task.h"
#include "platform/regionalsettings.h"
#include "views/plannerview.h"
#include "widgets/colorselector.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

constexpr int DayMinutes = 24 * 60;
// The snap step used while Shift is held during a drag.
constexpr int FineStepMinutes = 5;
constexpr int EdgeGrip = 5; // pixels above a block's lower edge that stretch it

int MinutesOfDay(const QDateTime& Moment) {
    // Whole minutes since midnight, with seconds dropped: 09:14:50 gives 554.
    return Moment.time().msecsSinceStartOfDay() / 60000;
}

QTime TimeOfMinutes(int Minutes) {
    // Converts minutes past midnight to a time. 1440 would wrap to 00:00, so callers keep Minutes
    // below DayMinutes.
    return QTime(0, 0).addSecs(qint64(Minutes) * 60);
}

int RoundTo(int Minutes, int Step) {
    // Rounds to the nearest multiple of Step, with halves away from zero. With Step 30, 44 gives
    // 30 and 45 gives 60.
    return int(std::lround(double(Minutes) / Step)) * Step;
}

// Black or white, whichever reads better on the background.
QColor TextColorOn(const QColor& Background) {
    // A weighted luminance of the background in the range 0..1. Above 0.55, black text is chosen.
    const double luminance =
        0.299 * Background.redF() + 0.587 * Background.greenF() + 0.114 * Background.blueF();
    return luminance > 0.55 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

TDayPlanner::TDayPlanner(QWidget* Parent)
    : QAbstractScrollArea(Parent), btnPrevious(new QToolButton(viewport())),
      btnNext(new QToolButton(viewport())) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tracking lets mouseMoveEvent switch the cursor over block edges even without a button held.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    btnPrevious->setObjectName(QStringLiteral("btnPlannerPrevious"));
    btnNext->setObjectName(QStringLiteral("btnPlannerNext"));
    btnPrevious->setArrowType(Qt::LeftArrow);
    btnNext->setArrowType(Qt::RightArrow);
    for (QToolButton* button : {btnPrevious, btnNext}) {
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(btnPrevious, &QToolButton::clicked, this, [this] {
        if (View)
            View->Previous();
    });
    connect(btnNext, &QToolButton::clicked, this, [this] {
        if (View)
            View->Next();
    });
    UpdateMetrics();
}

TDayPlanner::~TDayPlanner() = default;

void TDayPlanner::SetView(TPlannerView* AView) {
    // Drops every connection from the old view to this widget, including both follow lambdas.
    if (View)
        disconnect(View, nullptr, this, nullptr);
    View = AView;
    Selected = Wanted = nullptr;
    if (View) {
        // The selection follows the item asked for: its block may come later (a date given)
        // or go and come back (days stepped).
        const auto follow = [this] {
            // Re-resolved on each block change or reset. The selection thus follows its item
            // across rebuilds and is empty while the item has no block.
            Selected = View->BlockOf(Wanted) ? Wanted : nullptr;
            MarkDirty();
        };
        connect(View, &TPlannerView::BlockChanged, this, follow);
        connect(View, &TPlannerView::BlocksReset, this, follow);
    }
    MarkDirty();
}

void TDayPlanner::SetButtonHints(const QString& Previous, const QString& Next) {
    btnPrevious->setToolTip(Previous);
    btnNext->setToolTip(Next);
}

int TDayPlanner::GetTopRow() const {
    return verticalScrollBar()->value();
}

void TDayPlanner::SetTopRow(int Row) {
    UpdateScrollBar();
    // UpdateScrollBar runs first so the range matches the current height. The clamp keeps Row
    // within the row count, and the scroll bar clamps again to its own maximum.
    verticalScrollBar()->setValue(std::clamp(Row, 0, RowCount - 1));
}

void TDayPlanner::SetSelectedTask(TTask* Task) {
    Wanted = Task;
    // Wanted is remembered even without a block, so the follow handler can select the item once
    // its block appears.
    TTask* block = View && View->BlockOf(Task) ? Task : nullptr;
    // Nothing scrolls or repaints when the selection is unchanged.
    if (block == Selected)
        return;
    Selected = block;
    if (const TPlaced* placed = PlacedOf(Selected))
        ScrollToPlaced(*placed);
    viewport()->update();
}

QRect TDayPlanner::BlockRect(const TTask* Task) const {
    const TPlaced* placed = PlacedOf(Task);
    return placed ? ToViewport(placed->Rect) : QRect();
}

QPoint TDayPlanner::PointAt(int Column, const QTime& Time) const {
    const int minutes = Time.msecsSinceStartOfDay() / 60000;
    // The point is the middle of the column at the y of the time. It goes through ToViewport as a
    // 1×1 rect to pick up the header and scroll offset.
    return ToViewport(
               QRect(ColumnX(Column) + ColumnWidth() / 2, minutes * RowH / SlotMinutes, 1, 1))
        .topLeft();
}

// Geometry

void TDayPlanner::UpdateMetrics() {
    const QFontMetrics metrics = fontMetrics();
    RowH = std::max(metrics.height() + 4, 18);
    HeaderH = metrics.height() + 10;
    const int button = HeaderH - 4;
    // The label width is measured on 23:30 in the long format. The time column must also fit both
    // step buttons side by side.
    const QString widestTime = TRegionalSettings::Locale().toString(
        QTime(23, 30), TRegionalSettings::LongTimeFormatWithoutSeconds());
    TimeW = std::max(metrics.horizontalAdvance(widestTime) + 14, 2 * button + 6);
    btnPrevious->setGeometry(2, 2, button, button);
    btnNext->setGeometry(4 + button, 2, button, button);
    UpdateScrollBar();
    MarkDirty();
}

void TDayPlanner::UpdateScrollBar() {
    // Counts the rows that fit under the header, at least one. For example, a 500-pixel viewport
    // with a 26-pixel header and 22-pixel rows holds 21 rows, so the top row ranges up to RowCount
    // − 21.
    const int visibleRows = std::max(1, (viewport()->height() - HeaderH) / RowH);
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, RowCount - visibleRows));
    bar->setPageStep(visibleRows);
    bar->setSingleStep(1);
}

void TDayPlanner::MarkDirty() {
    // The layout is rebuilt on the next EnsureLayout rather than at once, so several changes cost
    // one rebuild.
    Dirty = true;
    viewport()->update();
}

int TDayPlanner::ColumnCount() const {
    // With no view, a single column keeps the width arithmetic defined.
    return View ? View->GetColumnCount() : 1;
}

int TDayPlanner::ColumnWidth() const {
    // The day columns share whatever width the time column leaves, each at least one pixel. The
    // remainder of the division stays unused at the right.
    return std::max(1, (viewport()->width() - TimeW) / ColumnCount());
}

int TDayPlanner::ColumnX(int Column) const {
    return TimeW + Column * ColumnWidth();
}

QPoint TDayPlanner::ToGrid(const QPoint& Point) const {
    // Grid y starts at the top of row 0. The viewport shows it shifted down by the header and up
    // by the scrolled rows.
    return {Point.x(), Point.y() - HeaderH + GetTopRow() * RowH};
}

QRect TDayPlanner::ToViewport(const QRect& Rect) const {
    return Rect.translated(0, HeaderH - GetTopRow() * RowH);
}

int TDayPlanner::ColumnAt(int X) const {
    // Points left of the day columns or past the last column clamp to the first or last column.
    return std::clamp((X - TimeW) / ColumnWidth(), 0, ColumnCount() - 1);
}

int TDayPlanner::MinutesAt(int Y, int Step) const {
    const int gridY = ToGrid(QPoint(0, Y)).y();
    // Converts grid y to minutes by slot size per row, then rounds to Step. A point above row 0
    // gives negative minutes.
    return RoundTo(gridY * SlotMinutes / RowH, Step);
}

// Places the blocks: each day's blocks by their start; blocks that overlap share their day's
// width in lanes, a block taking the first lane free at its start.
void TDayPlanner::EnsureLayout() const {
    // Runs from const paths; Placed and Dirty are the cache it fills.
    if (!Dirty)
        return;
    Dirty = false;
    Placed.clear();
    if (!View)
        return;
    const int columns = ColumnCount();
    const int columnWidth = ColumnWidth();
    const int gridHeight = RowCount * RowH;
    std::vector<std::vector<TPlaced>> days(static_cast<size_t>(columns));
    for (const TPlannerBlock& block : View->GetBlocks()) {
        // Blocks outside the shown columns are not placed, so they cannot be hit or selected.
        if (block.Column < 0 || block.Column >= columns)
            continue;
        TPlaced placed;
        placed.Task = block.Task;
        placed.Column = block.Column;
        placed.Start = block.Start;
        placed.End = block.End;
        placed.Caption = block.Caption;
        placed.Text = block.Text;
        placed.Color = block.Color;
        const int start = MinutesOfDay(block.Start);
        // The end is the start plus the block's length in whole minutes, capped at midnight. A
        // block running into the next day therefore ends with this one.
        const int end =
            int(std::min<qint64>(start + block.Start.secsTo(block.End) / 60, DayMinutes));
        // A block is at least one row high, so that its text shows, and ends with the day.
        int top = start * RowH / SlotMinutes;
        // Example: if RowH were 20 and SlotMinutes 30, a block from 09:00 to 09:10 gives top 360
        // and bottom max(380, 366) = 380, a full row.
        const int bottom = std::min(std::max(top + RowH, end * RowH / SlotMinutes), gridHeight);
        // A block that starts near the grid's end is pulled up so it keeps at least half a row of
        // height.
        top = std::min(top, bottom - RowH / 2);
        // x and width stay zero until the lane pass below sets them.
        placed.Rect = QRect(0, top, 0, bottom - top);
        days[size_t(block.Column)].push_back(std::move(placed));
    }
    for (int column = 0; column < columns; ++column) {
        std::vector<TPlaced>& day = days[size_t(column)];
        // The sort is stable, so blocks with the same top keep the view's order, which also
        // decides their lanes.
        std::stable_sort(day.begin(), day.end(), [](const TPlaced& A, const TPlaced& B) {
            return A.Rect.top() < B.Rect.top();
        });
        size_t first = 0;
        while (first < day.size()) {
            // One cluster: blocks linked by overlaps; each takes the first lane free at its top.
            std::vector<int> laneEnds;
            std::vector<int> lanes;
            int clusterEnd = 0;
            size_t last = first;
            do {
                const QRect& rect = day[last].Rect;
                // Example with tops and bottoms A 0–59, B 20–79 and C 60–99. A takes lane 0 and B
                // lane 1. C reuses lane 0, because A's stored end of 60 is ≤ 60. The cluster has
                // two lanes.
                auto free = std::find_if(laneEnds.begin(), laneEnds.end(),
                                         [&](int End) { return End <= rect.top(); });
                lanes.push_back(int(free - laneEnds.begin()));
                if (free == laneEnds.end())
                    laneEnds.push_back(rect.bottom() + 1);
                else
                    *free = rect.bottom() + 1;
                clusterEnd = std::max(clusterEnd, rect.bottom() + 1);
                ++last;
            } while (last < day.size() && day[last].Rect.top() < clusterEnd);
            // Every block of a cluster gets the same width, the column divided by the cluster's
            // lane count. This holds even where a block overlaps fewer blocks.
            const int laneWidth = std::max(1, columnWidth / int(laneEnds.size()));
            for (size_t i = first; i < last; ++i) {
                QRect& rect = day[i].Rect;
                const int x = ColumnX(column) + lanes[i - first] * laneWidth;
                // Leaves a one-pixel gap at the top, left and bottom of each block and two pixels
                // at the right, so neighbouring lanes do not touch.
                rect = QRect(x + 1, rect.top() + 1, std::max(1, laneWidth - 3), rect.height() - 2);
            }
            first = last;
        }
        // Placed ends up grouped by column, with each column sorted by top. SelectNeighbour relies
        // on this order.
        std::move(day.begin(), day.end(), std::back_inserter(Placed));
    }
}

const TDayPlanner::TPlaced* TDayPlanner::PlacedAt(const QPoint& ViewportPoint) const {
    // The header covers the grid's top rows on screen, so points there hit no block.
    if (ViewportPoint.y() < HeaderH)
        return nullptr;
    EnsureLayout();
    const QPoint point = ToGrid(ViewportPoint);
    // The last painted is on top.
    for (auto it = Placed.crbegin(); it != Placed.crend(); ++it)
        if (it->Rect.contains(point))
            return &*it;
    return nullptr;
}

const TDayPlanner::TPlaced* TDayPlanner::PlacedOf(const TTask* Task) const {
    if (!Task)
        return nullptr;
    EnsureLayout();
    const auto it = std::find_if(Placed.cbegin(), Placed.cend(),
                                 [Task](const TPlaced& Block) { return Block.Task == Task; });
    return it == Placed.cend() ? nullptr : &*it;
}

void TDayPlanner::ScrollToPlaced(const TPlaced& Block) {
    const int visibleRows = verticalScrollBar()->pageStep();
    const int firstRow = Block.Rect.top() / RowH;
    const int lastRow = Block.Rect.bottom() / RowH;
    const int top = GetTopRow();
    // Scrolls only when the block is out of view: up so its first row is at the top, or down so
    // its last row is at the bottom. It never scrolls past the first row, so a block taller than
    // the view shows its start.
    if (firstRow < top)
        SetTopRow(firstRow);
    else if (lastRow >= top + visibleRows)
        SetTopRow(std::min(firstRow, lastRow - visibleRows + 1));
}

// Keyboard

void TDayPlanner::SelectNeighbour(int Key) {
    EnsureLayout();
    if (Placed.empty())
        return;
    const TPlaced* current = PlacedOf(Selected);
    const TPlaced* next = nullptr;
    if (!current) {
        // The first block from the top of the view.
        const int top = GetTopRow() * RowH;
        // Placed runs column by column, so this finds the first such block in the leftmost column
        // that has one, not the topmost on screen. When every block lies above the view, the first
        // block of all is taken.
        const auto it = std::find_if(Placed.cbegin(), Placed.cend(), [top](const TPlaced& Block) {
            return Block.Rect.bottom() >= top;
        });
        next = it == Placed.cend() ? &Placed.front() : &*it;
    } else if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
        // Within the day, in the order of the start (Placed keeps it per day).
        const auto index = current - Placed.data();
        // The neighbouring entry counts only if it has the same column, so at a day's first or
        // last block the selection stays.
        const auto other = index + (Key == Qt::Key_Down ? 1 : -1);
        if (other >= 0 && size_t(other) < Placed.size() &&
            Placed[size_t(other)].Column == current->Column)
            next = &Placed[size_t(other)];
    } else {
        // The nearest in time on the closest day in that direction that has blocks.
        const int step = Key == Qt::Key_Right ? 1 : -1;
        // Columns are walked outward until one has blocks. On that day the block whose start
        // minute is closest to the current start wins; on a tie, the earlier one in layout order.
        for (int column = current->Column + step; !next && column >= 0 && column < ColumnCount();
             column += step) {
            qint64 best = -1;
            for (const TPlaced& block : Placed) {
                if (block.Column != column)
                    continue;
                const qint64 distance =
                    std::abs(MinutesOfDay(block.Start) - MinutesOfDay(current->Start));
                if (best < 0 || distance < best) {
                    best = distance;
                    next = &block;
                }
            }
        }
    }
    if (!next)
        return;
    // Keyboard selection sets Wanted too, so the selection survives the view rebuilding its
    // blocks.
    Selected = Wanted = next->Task;
    ScrollToPlaced(*next);
    viewport()->update();
}

void TDayPlanner::MoveSelected(int Days, int Minutes) {
    const TPlaced* block = PlacedOf(Selected);
    if (!block)
        return;
    const int start = MinutesOfDay(block->Start) + Minutes;
    const int column = block->Column + Days;
    // A move that would leave the day or the shown columns is ignored rather than clipped.
    if (start < 0 || start >= DayMinutes || column < 0 || column >= ColumnCount())
        return;
    TTask* task = Selected;
    // A move by days only keeps the exact start time, seconds included. A move in time rounds the
    // start to whole minutes.
    View->MoveBlock(task, column, Minutes ? TimeOfMinutes(start) : block->Start.time());
    // Scrolls to wherever the item's block is after the move, if it still has one.
    if (const TPlaced* moved = PlacedOf(task))
        ScrollToPlaced(*moved);
}

void TDayPlanner::StretchSelected(int Minutes) {
    const TPlaced* block = PlacedOf(Selected);
    if (!block)
        return;
    const int start = MinutesOfDay(block->Start);
    // The length comes from the item's duration, not from the block's rectangle. It may not reach
    // zero or run past midnight.
    const int length = TPlannerView::DurationMinutes(*Selected) + Minutes;
    if (length <= 0 || start + length > DayMinutes)
        return;
    TTask* task = Selected;
    View->ResizeBlock(task, block->Column, block->Start.time(), length);
    if (const TPlaced* stretched = PlacedOf(task))
        ScrollToPlaced(*stretched);
}

void TDayPlanner::keyPressEvent(QKeyEvent* Event) {
    const int key = Event->key();
    // Only Shift, Ctrl and Alt count, so flags such as keypad do not stop a combination from
    // matching.
    const Qt::KeyboardModifiers modifiers =
        Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // Escape during a drag drops it without calling the view.
    if (Drag != TDrag::None && key == Qt::Key_Escape) {
        CancelDrag();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Selected) {
        emit BlockActivated(Selected);
        return;
    }
    if (arrow && View) {
        const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
        const int sign = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : -1;
        // Plain arrows select and Alt+arrow moves by a day or a slot. Shift+Up or Down stretches
        // by a slot, and Ctrl+Left or Right steps the view's days. Any other combination goes to
        // the scroll area.
        if (modifiers == Qt::NoModifier)
            SelectNeighbour(key);
        else if (modifiers == Qt::AltModifier)
            MoveSelected(vertical ? 0 : sign, vertical ? sign * SlotMinutes : 0);
        else if (modifiers == Qt::ShiftModifier && vertical)
            StretchSelected(sign * SlotMinutes);
        else if (modifiers == Qt::ControlModifier && !vertical)
            sign > 0 ? View->Next() : View->Previous();
        else
            QAbstractScrollArea::keyPressEvent(Event);
        return;
    }
    QAbstractScrollArea::keyPressEvent(Event);
}

// Mouse

void TDayPlanner::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(Event);
        return;
    }
    const QPoint point = Event->position().toPoint();
    const TPlaced* block = PlacedAt(point);
    // A click on empty grid or on the header does nothing, and the selection stays.
    if (!block)
        return;
    const QRect rect = ToViewport(block->Rect);
    PressPoint = point;
    DragColumn = block->Column;
    DragStartMinutes = MinutesOfDay(block->Start);
    DragLengthMinutes = int(block->Start.secsTo(block->End) / 60);
    // Records how far into the block the press was, so a move keeps the grabbed point under the
    // cursor.
    PressOffsetMinutes = MinutesAt(point.y(), 1) - DragStartMinutes;
    // A press within the lowest EdgeGrip pixels of the block starts a resize instead of a move.
    PressedOnEdge = point.y() > rect.bottom() - EdgeGrip;
    Drag = TDrag::Pending;
    TTask* task = block->Task;
    Selected = Wanted = task;
    viewport()->update();
    // Activation is emitted on press, before any drag begins.
    emit BlockActivated(task);
}

void TDayPlanner::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint point = Event->position().toPoint();
    // Without a drag, a move only sets the cursor, showing a resize arrow over a block's lower
    // edge.
    if (Drag == TDrag::None) {
        const TPlaced* block = PlacedAt(point);
        const bool onEdge = block && point.y() > ToViewport(block->Rect).bottom() - EdgeGrip;
        viewport()->setCursor(onEdge ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return;
    }
    if (!PlacedOf(Selected)) { // the block went while the button was down
        CancelDrag();
        return;
    }
    if (Drag == TDrag::Pending) {
        // Until the pointer has moved the platform's drag distance, the press stays a click.
        if ((point - PressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        Drag = PressedOnEdge ? TDrag::Resize : TDrag::Move;
    }
    const int step = Event->modifiers() & Qt::ShiftModifier ? FineStepMinutes : SlotMinutes;
    if (Drag == TDrag::Move) {
        DragColumn = ColumnAt(point.x());
        // Example: if SlotMinutes were 30 and the press 20 minutes into the block, the cursor at
        // 10:00 gives 580. That rounds to 570, which is 09:30.
        const int start = RoundTo(MinutesAt(point.y(), 1) - PressOffsetMinutes, step);
        // Clamped so the start stays at least one step before midnight.
        DragStartMinutes = std::clamp(start, 0, DayMinutes - step);
    } else {
        const int end = std::clamp(MinutesAt(point.y(), step), 0, DayMinutes);
        const int blockStart = MinutesOfDay(PlacedOf(Selected)->Start);
        // The block keeps at least one step of length and ends by midnight.
        DragLengthMinutes = std::max(end - blockStart, step);
        if (blockStart + DragLengthMinutes > DayMinutes)
            DragLengthMinutes = DayMinutes - blockStart;
    }
    viewport()->update();
}

void TDayPlanner::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(Event);
        return;
    }
    FinishDrag();
}

void TDayPlanner::FinishDrag() {
    const TDrag drag = Drag;
    // Drag is cleared first, so every path out, including the early return, ends the drag.
    Drag = TDrag::None;
    viewport()->update();
    const TPlaced* block = PlacedOf(Selected);
    // A press released while still Pending, or a block that has gone, changes nothing.
    if (!block || (drag != TDrag::Move && drag != TDrag::Resize))
        return;
    TTask* task = Selected;
    if (drag == TDrag::Move) {
        // An unmoved start keeps its seconds.
        const QTime start = DragStartMinutes == MinutesOfDay(block->Start)
                                ? block->Start.time()
                                : TimeOfMinutes(DragStartMinutes);
        View->MoveBlock(task, DragColumn, start);
    } else {
        // A resize keeps the block's column and exact start and changes only its length.
        View->ResizeBlock(task, block->Column, block->Start.time(), DragLengthMinutes);
    }
}

void TDayPlanner::CancelDrag() {
    Drag = TDrag::None;
    viewport()->update();
}

// Painting

void TDayPlanner::paintEvent(QPaintEvent* Event) {
    EnsureLayout();
    QPainter painter(viewport());
    const QRect exposed = Event->rect();
    painter.fillRect(exposed, palette().color(QPalette::Base));
    painter.save();
    // The grid and blocks are clipped below the header, which is painted last on top of them.
    painter.setClipRect(QRect(0, HeaderH, viewport()->width(), viewport()->height() - HeaderH));
    PaintGrid(painter, exposed);
    // The exposed area in grid coordinates, so only blocks that touch it are painted.
    const QRect gridExposed = exposed.translated(0, -HeaderH + GetTopRow() * RowH);
    const TPlaced* dragged =
        Drag == TDrag::Move || Drag == TDrag::Resize ? PlacedOf(Selected) : nullptr;
    for (const TPlaced& block : Placed)
        if (block.Rect.intersects(gridExposed))
            PaintBlock(painter, block, ToViewport(block.Rect), false);
    if (dragged) {
        // Where the block would go, over the block where it is.
        const int height = std::max(RowH, DragLengthMinutes * RowH / SlotMinutes) - 2;
        const bool moving = Drag == TDrag::Move;
        const int column = moving ? DragColumn : dragged->Column;
        const int startMinutes = moving ? DragStartMinutes : MinutesOfDay(dragged->Start);
        const QRect ghost =
            moving ? QRect(ColumnX(column) + 1, startMinutes * RowH / SlotMinutes + 1,
                           ColumnWidth() - 3, height)
                   : QRect(dragged->Rect.topLeft(), QSize(dragged->Rect.width(), height));
        TPlaced shown = *dragged;
        // The ghost's caption shows the date and time the block would get: the view's first day
        // plus the column, at the dragged start.
        shown.Start = QDateTime(View->GetStartDate().addDays(column), TimeOfMinutes(startMinutes));
        shown.Caption = TRegionalSettings::DateTimeToStr(shown.Start);
        PaintBlock(painter, shown, ToViewport(ghost), true);
    }
    painter.restore();
    PaintHeader(painter);
}

void TDayPlanner::PaintGrid(QPainter& Painter, const QRect& Exposed) const {
    const QPalette& colors = palette();
    const int width = viewport()->width();
    const int columns = ColumnCount();
    const int columnWidth = ColumnWidth();
    const int right = ColumnX(columns);
    const int top = GetTopRow();
    // Today's column stands out, with a line at the present time.
    const QDateTime now = TDateTime::Now().ToDateTime();
    // Today's column index from the view's first date. It is negative or past the last column when
    // today is not shown.
    const int today = View ? int(View->GetStartDate().daysTo(now.date())) : -1;
    if (today >= 0 && today < columns)
        Painter.fillRect(QRect(ColumnX(today), HeaderH, columnWidth, viewport()->height()),
                         colors.color(QPalette::AlternateBase));
    Painter.fillRect(QRect(0, HeaderH, TimeW, viewport()->height()),
                     colors.color(QPalette::Window));
    const QColor hourLine = colors.color(QPalette::Mid);
    QColor halfLine = hourLine;
    halfLine.setAlpha(90);
    const QString timeFormat = TRegionalSettings::LongTimeFormatWithoutSeconds();
    const QLocale locale = TRegionalSettings::Locale();
    // Only rows that touch the exposed strip are drawn, plus one extra row on each side for lines
    // on the border.
    const int firstRow = std::max(0, top + (Exposed.top() - HeaderH) / RowH - 1);
    const int lastRow = std::min(RowCount - 1, top + (Exposed.bottom() - HeaderH) / RowH + 1);
    Painter.setPen(colors.color(QPalette::WindowText));
    for (int row = firstRow; row <= lastRow; ++row) {
        const int y = HeaderH + (row - top) * RowH;
        // Even rows carry the hour lines, drawn across the time column, and the hour labels. Odd
        // rows get a fainter line over the day columns only.
        const bool hour = row % 2 == 0;
        Painter.setPen(hour ? hourLine : halfLine);
        Painter.drawLine(hour ? 0 : TimeW, y, std::min(width, right), y);
        if (hour) {
            Painter.setPen(colors.color(QPalette::WindowText));
            Painter.drawText(QRect(0, y + 1, TimeW - 6, RowH - 2), Qt::AlignRight | Qt::AlignTop,
                             locale.toString(QTime(row / 2, 0), timeFormat));
        }
    }
    Painter.setPen(hourLine);
    for (int column = 0; column <= columns; ++column)
        Painter.drawLine(ColumnX(column), HeaderH, ColumnX(column), viewport()->height());
    if (today >= 0 && today < columns) {
        // The present-time line, converted from grid rows to viewport y by the scroll offset.
        const int y = HeaderH + (MinutesOfDay(now) * RowH / SlotMinutes) - top * RowH;
        Painter.setPen(QPen(QColor(0xd0, 0x30, 0x30), 2));
        Painter.drawLine(ColumnX(today), y, ColumnX(today) + columnWidth, y);
    }
}

void TDayPlanner::PaintBlock(QPainter& Painter, const TPlaced& Block, const QRect& Rect,
                             bool Ghost) const {
    const QColor fill = TColorSelector::ToQColor(Block.Color, palette());
    const bool selected = Block.Task == Selected;
    // While a move or resize runs, the selected block's own copy is faded so the ghost reads as
    // its new place.
    Painter.setOpacity(
        Ghost ? 0.75 : (Drag != TDrag::None && Drag != TDrag::Pending && selected ? 0.35 : 1.0));
    Painter.fillRect(Rect, fill);
    Painter.fillRect(QRect(Rect.left(), Rect.top(), 4, Rect.height()), fill.darker(150));
    if (selected) {
        Painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        Painter.drawRect(Rect.adjusted(1, 1, -1, -1));
    } else {
        Painter.setPen(fill.darker(140));
        Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
    }
    if (Ghost)
        Painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
    const QRect text = Rect.adjusted(7, 2, -3, -2);
    // Blocks too small for text get only their fill and frame.
    if (text.width() > 4 && text.height() > 4) {
        Painter.setPen(TextColorOn(fill));
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics boldMetrics(bold);
        Painter.setFont(bold);
        // A narrow block shows the time alone.
        const QString caption =
            boldMetrics.horizontalAdvance(Block.Caption) <= text.width()
                ? Block.Caption
                : TRegionalSettings::Locale().toString(
                      Block.Start.time(), TRegionalSettings::LongTimeFormatWithoutSeconds());
        Painter.drawText(text, Qt::AlignLeft | Qt::AlignTop,
                         boldMetrics.elidedText(caption, Qt::ElideRight, text.width()));
        Painter.setFont(font());
        const QRect body = text.adjusted(0, boldMetrics.height(), 0, 0);
        // The wrapped body text shows only when at least one full line fits under the caption.
        if (body.height() >= fontMetrics().height())
            Painter.drawText(body, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Block.Text);
    }
    if (selected && hasFocus() && !Ghost) {
        Painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
        Painter.drawRect(Rect.adjusted(3, 3, -4, -4));
    }
    Painter.setOpacity(1.0);
}

void TDayPlanner::PaintHeader(QPainter& Painter) const {
    const QPalette& colors = palette();
    const QRect header(0, 0, viewport()->width(), HeaderH);
    Painter.fillRect(header, colors.color(QPalette::Button));
    Painter.setPen(colors.color(QPalette::Mid));
    Painter.drawLine(header.bottomLeft(), header.bottomRight());
    if (!View)
        return;
    const QStringList headers = View->Headers();
    const QFontMetrics metrics = fontMetrics();
    // Column c uses headers[c + 1] and headers[0] is not drawn. A column without its header entry
    // gets no heading.
    for (int column = 0; column < ColumnCount() && column + 1 < headers.size(); ++column) {
        const QRect cell(ColumnX(column), 0, ColumnWidth(), HeaderH);
        Painter.setPen(colors.color(QPalette::Mid));
        Painter.drawLine(cell.topLeft(), cell.bottomLeft());
        Painter.setPen(colors.color(QPalette::ButtonText));
        // The day's name leads the date where the column is wide enough.
        const QDate day = View->GetStartDate().addDays(column);
        const QString named =
            TRegionalSettings::Locale().dayName(day.dayOfWeek(), QLocale::ShortFormat) +
            QLatin1Char(' ') + headers[column + 1];
        // The day-named form is used only when it fits the cell minus 2 pixels of padding on each
        // side. Otherwise the plain header is used, elided if it is still too wide.
        const QString& text =
            metrics.horizontalAdvance(named) <= cell.width() - 4 ? named : headers[column + 1];
        Painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignCenter,
                         metrics.elidedText(text, Qt::ElideRight, cell.width() - 4));
    }
}

// Events

void TDayPlanner::resizeEvent(QResizeEvent* Event) {
    QAbstractScrollArea::resizeEvent(Event);
    UpdateScrollBar();
    MarkDirty();
}

// Paint code reads the scroll value through GetTopRow, so scrolling needs only a repaint, not the
// default viewport scroll.
void TDayPlanner::scrollContentsBy(int, int) {
    viewport()->update();
}

void TDayPlanner::changeEvent(QEvent* Event) {
    QAbstractScrollArea::changeEvent(Event);
    // Font or style changes alter the row and header heights and the time column width.
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::StyleChange)
        UpdateMetrics();
    else if (Event->type() == QEvent::PaletteChange)
        viewport()->update();
}

bool TDayPlanner::viewportEvent(QEvent* Event) {
    if (Event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(Event);
        // The tooltip shows the caption and text of the block under the cursor and stays only
        // while the cursor is inside that block's rectangle.
        if (const TPlaced* block = PlacedAt(help->pos()))
            QToolTip::showText(help->globalPos(), block->Caption + QLatin1Char('\n') + block->Text,
                               viewport(), ToViewport(block->Rect));
        else
            QToolTip::hideText();
        // The event is accepted either way, so the scroll area shows no tooltip of its own.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(Event);
}
