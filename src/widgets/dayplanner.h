#pragma once

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QRect>
#include <vector>

class QToolButton;
class TPlannerView;
class TTask;

// The day planner of the calendar page: one column per day shown, half-hour rows over the
// whole day, and the appointments of the planner view as blocks. Blocks that overlap stand
// side by side. A click selects a block and announces its item; a block is dragged to another
// day or time, or stretched at its lower edge, in half-hour steps (five minutes with Shift),
// and the change goes to the view as one undoable step.
//
// Keys: the arrows select the nearest block above, below, left or right; Enter announces the
// selected block's item; Alt with an arrow moves the selected block half an hour or a day;
// Shift with Up or Down shortens or lengthens it by half an hour; Ctrl with Left or Right
// shows the previous or next day; Page Up and Page Down scroll.
class TDayPlanner : public QAbstractScrollArea {
    Q_OBJECT
    Q_MOC_INCLUDE("model/task.h")
public:
    static constexpr int RowCount = 48; // half hours of a day
    static constexpr int SlotMinutes = 30;

    explicit TDayPlanner(QWidget* Parent = nullptr);
    ~TDayPlanner() override;

    // The view whose days and blocks are shown; not owned.
    void SetView(TPlannerView* AView);
    TPlannerView* GetView() const { return View; }

    // The first half-hour row scrolled into view (0 is midnight).
    int GetTopRow() const;
    void SetTopRow(int Row);

    TTask* GetSelectedTask() const { return Selected; }
    // Selects the item's block (none when it has none) and scrolls it into view; announces
    // nothing.
    void SetSelectedTask(TTask* Task);

    // Where the block of the item is painted, in viewport coordinates; empty when it has none.
    QRect BlockRect(const TTask* Task) const;
    // The viewport point at the given day column and time of day.
    QPoint PointAt(int Column, const QTime& Time) const;
    QToolButton* GetPreviousButton() const { return btnPrevious; }
    QToolButton* GetNextButton() const { return btnNext; }
    // Hints of the two buttons, in the language of the moment.
    void SetButtonHints(const QString& Previous, const QString& Next);

signals:
    // The user selected the item's block (a click) or confirmed it (Enter).
    void BlockActivated(TTask* Task);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool viewportEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;

private:
    // A block as painted: its item, day column and rectangle in grid coordinates (row 0 at
    // y 0, the first day column at x 0).
    struct TPlaced {
        TTask* Task = nullptr;
        int Column = 0;
        QRect Rect;
        QDateTime Start;
        QDateTime End;
        QString Caption;
        QString Text;
        qint32 Color = 0;
    };
    enum class TDrag { None, Pending, Move, Resize };

    void UpdateMetrics();
    void UpdateScrollBar();
    void MarkDirty();
    void EnsureLayout() const;
    int HeaderHeight() const { return HeaderH; }
    int ColumnCount() const;
    int ColumnX(int Column) const;
    int ColumnWidth() const;
    // Grid coordinates of a viewport point and back.
    QPoint ToGrid(const QPoint& Point) const;
    QRect ToViewport(const QRect& Rect) const;
    const TPlaced* PlacedAt(const QPoint& ViewportPoint) const;
    const TPlaced* PlacedOf(const TTask* Task) const;
    // The day column under a viewport x, clamped to the shown days.
    int ColumnAt(int X) const;
    // Minutes after midnight at a viewport y, snapped to Step minutes.
    int MinutesAt(int Y, int Step) const;
    void ScrollToPlaced(const TPlaced& Block);
    void SelectNeighbour(int Key);
    void MoveSelected(int Days, int Minutes);
    void StretchSelected(int Minutes);
    void FinishDrag();
    void CancelDrag();
    void PaintGrid(QPainter& Painter, const QRect& Exposed) const;
    void PaintBlock(QPainter& Painter, const TPlaced& Block, const QRect& Rect, bool Ghost) const;
    void PaintHeader(QPainter& Painter) const;

    TPlannerView* View = nullptr;
    QToolButton* btnPrevious;
    QToolButton* btnNext;
    int RowH = 20;
    int HeaderH = 24;
    int TimeW = 48;
    TTask* Selected = nullptr; // always an item with a block
    TTask* Wanted = nullptr;   // the item to select whenever it has a block; never dereferenced

    mutable bool Dirty = true;
    mutable std::vector<TPlaced> Placed;

    TDrag Drag = TDrag::None;
    QPoint PressPoint;
    bool PressedOnEdge = false;
    int PressOffsetMinutes = 0; // from the block's start to the pointer at the press
    int DragColumn = 0;
    int DragStartMinutes = 0;
    int DragLengthMinutes = 0;
};
