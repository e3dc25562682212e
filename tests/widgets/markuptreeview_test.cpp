/*
 * Tests TMarkupTreeView, the outline's tree widget, over a QStandardItemModel built by
 * TTreeFixture, with QAbstractItemModelTester watching the model. Tests drive the view with real
 * mouse and key events from QTest and with drag events that dragTo sends straight to the viewport.
 * They observe it through QSignalSpy on checkBoxClicked, anchorClicked and nodeDropped, and
 * through the items' check states. Each test builds its own fixture and waits for the window to be
 * exposed before using visual rectangles. The drop tests show that the view only reports where a
 * node was dropped and leaves moving it to whoever owns the model.
 */
#include "testmain.h"

#include "widgets/markupdelegate.h"
#include "widgets/markuptreeview.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <memory>

namespace {

// Builds a node's markup: an icon, a space, the name in a font colour, then trailing spaces. The
// two-argument arg fills %2 and %3 in one pass, so a "%" inside Color or Name is not substituted
// again.
QString node(int Icon, const QString& Color, const QString& Name) {
    return QStringLiteral("<img src=\"idx:%1\" align=\"middle\"> <font color=\"%2\">%3</font>"
                          "          ")
        .arg(Icon)
        .arg(Color, Name);
}

// An outline as the program shows it, in a plain item model: the root (an area, no box), the
// Inbox, a task with a sub-task, a done project and an idea.
struct TTreeFixture {
    QStandardItemModel Model;
    // Checks every model change made during the test and reports an inconsistent model as a QtTest
    // failure.
    QAbstractItemModelTester Tester{&Model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    // Declared after Model, so it is built after the model and destroyed before it; the view never
    // outlives the model it shows.
    TMarkupTreeView View;
    // Root is never made checkable, so it has no check state and no box.
    QStandardItem* Root = new QStandardItem(node(3, "clBlack", "Root"));
    QStandardItem* Inbox = new QStandardItem(node(10, "clBlack", "Inbox"));
    // The appended run has a smaller font size of its own, matching the note marker the program
    // adds after a task.
    QStandardItem* Task =
        new QStandardItem(node(0, "clBlack", "Call Bob") + " <font size=\"6\">*</font>");
    QStandardItem* Sub = new QStandardItem(node(0, "clBlack", "Find the number"));
    QStandardItem* Done = new QStandardItem(node(1, "clSilver", "Old project"));
    QStandardItem* Idea =
        new QStandardItem(node(4, "clSilver", "Idea") + " <a href=\"more\">more</a>");

    TTreeFixture() {
        // Only these four items get a box. Root and Inbox keep no CheckStateRole data, which the
        // no-box tests rely on.
        for (QStandardItem* item : {Task, Sub, Done, Idea}) {
            item->setCheckable(true);
            item->setCheckState(Qt::Unchecked);
        }
        // Done starts ticked, so a click on its box is expected to untick it.
        Done->setCheckState(Qt::Checked);
        Root->appendRow(Inbox);
        Root->appendRow(Task);
        Task->appendRow(Sub);
        Root->appendRow(Done);
        Root->appendRow(Idea);
        Model.appendRow(Root);
        View.setModel(&Model);
        // Expanding every node gives Sub a visible rectangle. The 300-pixel height leaves empty
        // space below Idea for the viewport drop.
        View.expandAll();
        View.resize(400, 300);
        View.show();
    }

    QModelIndex Index(QStandardItem* Item) const { return Model.indexFromItem(Item); }
    // visualRect is in viewport coordinates, which is what the mouse and drag events sent to the
    // viewport expect.
    QRect Rect(QStandardItem* Item) const { return View.visualRect(Index(Item)); }
};

// Sends a drag of Data over the view's viewport at Pos: enter, move, then drop when asked.
// Returns whether the view accepted the move (and the drop).
bool dragTo(TMarkupTreeView& View, QMimeData* Data, const QPoint& Pos, bool Drop) {
    // If the enter event is refused, no move or drop is sent and the result is false.
    QDragEnterEvent enter(Pos, Qt::MoveAction, Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View.viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(Pos, Qt::MoveAction, Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View.viewport(), &move);
    // Stopping after the move leaves the drag hovering, so its drop indicator stays painted until
    // a leave event arrives.
    if (!Drop)
        return move.isAccepted();
    QDropEvent drop(QPointF(Pos), Qt::MoveAction, Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View.viewport(), &drop);
    // The result is true only if both the move and the drop were accepted.
    return move.isAccepted() && drop.isAccepted();
}

} // namespace

class TestMarkupTreeView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void configuredForTheOutline();
    void checkBoxClickToggles();
    void nodeWithoutBoxIgnoresClicks();
    void spaceToggles();
    void boxNotUserCheckable();
    void tristateBoxCycles();
    void rightClickSelects();
    void anchorClick();
    void dropReportsTargetAndPosition_data();
    void dropReportsTargetAndPosition();
    void dropIntoOwnSubtreeRefused();
    void foreignDataRefused();
    void dropIndicatorPainted();
};

void TestMarkupTreeView::initTestCase() {
    // Registration lets QSignalSpy store nodeDropped's TDropPosition argument in a QVariant and
    // read it back with value().
    qRegisterMetaType<TMarkupTreeView::TDropPosition>();
}

// Checks the outline's setup. Rows are 16 pixels high, and a child is indented 19 pixels right of
// its parent. There is no header, drags move items within the view, and editing is off. The box
// stands inside the row within 8 pixels of its left edge.
void TestMarkupTreeView::configuredForTheOutline() {
    TTreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    QCOMPARE(f.View.indentation(), 19);
    QVERIFY(f.View.isHeaderHidden());
    QCOMPARE(f.Rect(f.Task).height(), 16);
    QCOMPARE(f.Rect(f.Sub).left() - f.Rect(f.Task).left(), 19);
    QCOMPARE(f.View.dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(f.View.editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(qobject_cast<TMarkupDelegate*>(f.View.itemDelegate()) != nullptr);
    // The box stands before the text, inside the node's row.
    const QRect box = f.View.CheckBoxRect(f.Index(f.Task));
    QVERIFY(!box.isEmpty());
    QVERIFY(f.Rect(f.Task).contains(box));
    QVERIFY(box.left() - f.Rect(f.Task).left() < 8);
}

void TestMarkupTreeView::checkBoxClickToggles() {
    TTreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    // Starting with Root current lets the test see that the press on Task's box also makes Task
    // current.
    f.View.setCurrentIndex(f.Index(f.Root));
    QSignalSpy clicked(&f.View, &TMarkupTreeView::checkBoxClicked);
    // The press selects the node; the click ticks its box through the model.
    QTest::mouseClick(f.View.viewport(), Qt::LeftButton, {},
                      f.View.CheckBoxRect(f.Index(f.Task)).center());
    QCOMPARE(f.Task->checkState(), Qt::Checked);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked[0][0].toModelIndex(), f.Index(f.Task));
    QCOMPARE(f.View.currentIndex(), f.Index(f.Task));
    QTest::mouseClick(f.View.viewport(), Qt::LeftButton, {},
                      f.View.CheckBoxRect(f.Index(f.Done)).center());
    // Done starts checked, so the same click unticks it and the signal count reaches 2.
    QCOMPARE(f.Done->checkState(), Qt::Unchecked);
    QCOMPARE(clicked.count(), 2);
    // A click on the text beside the box leaves it.
    QTest::mouseClick(f.View.viewport(), Qt::LeftButton, {}, f.Rect(f.Task).center());
    QCOMPARE(f.Task->checkState(), Qt::Checked);
    QCOMPARE(clicked.count(), 2);
}

// Root has no box. CheckBoxRect is empty for it, and a click where a box would stand emits nothing
// and leaves its check state unset.
void TestMarkupTreeView::nodeWithoutBoxIgnoresClicks() {
    TTreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    QVERIFY(f.View.CheckBoxRect(f.Index(f.Root)).isEmpty());
    QSignalSpy clicked(&f.View, &TMarkupTreeView::checkBoxClicked);
    const QRect root = f.Rect(f.Root);
    QTest::mouseClick(f.View.viewport(), Qt::LeftButton, {}, root.topLeft() + QPoint(4, 8));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!f.Index(f.Root).data(Qt::CheckStateRole).isValid());
}

// Space toggles the current node's box and emits checkBoxClicked once. On Root, which has no box,
// Space emits nothing.
void TestMarkupTreeView::spaceToggles() {
    TTreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    QSignalSpy clicked(&f.View, &TMarkupTreeView::checkBoxClicked);
    f.View.setCurrentIndex(f.Index(f.Sub));
    QTest::keyClick(&f.View, Qt::Key_Space);
    QCOMPARE(f.Sub->checkState(), Qt::Checked);
    QCOMPARE(clicked.count(), 1);
    f.View.setCurrentIndex(f.Index(f.Root));
    QTest::keyClick(&f.View, Qt::Key_Space);
    QCOMPARE(clicked.count(), 1);
}

// The flag is cleared before the view is shown. The box still has a rectangle because the item
// keeps a check state, but a click on it neither ticks it nor emits.
void TestMarkupTreeView::boxNotUserCheckable() {
    TTreeFixture f;
    f.Idea->setFlags(f.Idea->flags() & ~Qt::ItemIsUserCheckable);
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    QSignalSpy clicked(&f.View, &TMarkupTreeView::checkBoxClicked);
    QTest::mouseClick(f.View.viewport(), Qt::LeftButton, {},
                      f.View.CheckBoxRect(f.Index(f.Idea)).center());
    QCOMPARE(f.Idea->checkState(), Qt::Unchecked);
    QCOMPARE(clicked.count(), 0);
}

// With user tristate set, each click steps Unchecked, then PartiallyChecked, then Checked, then
// back to Unchecked.
void TestMarkupTreeView::tristateBoxCycles() {
    TTreeFixture f;
    f.Task->setUserTristate(true);
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    const QPoint box = f.View.CheckBoxRect(f.Index(f.Task)).center();
    QTest::mouseClick(f.View.viewport(), Qt::LeftButton, {}, box);
    QCOMPARE(f.Task->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(f.View.viewport(), Qt::LeftButton, {}, box);
    QCOMPARE(f.Task->checkState(), Qt::Checked);
    QTest::mouseClick(f.View.viewport(), Qt::LeftButton, {}, box);
    QCOMPARE(f.Task->checkState(), Qt::Unchecked);
}

// A right click moves the current index and replaces the selection. Root, which was current, ends
// up unselected.
void TestMarkupTreeView::rightClickSelects() {
    TTreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    f.View.setCurrentIndex(f.Index(f.Root));
    QTest::mouseClick(f.View.viewport(), Qt::RightButton, {}, f.Rect(f.Sub).center());
    QCOMPARE(f.View.currentIndex(), f.Index(f.Sub));
    QVERIFY(f.View.selectionModel()->isSelected(f.Index(f.Sub)));
    QVERIFY(!f.View.selectionModel()->isSelected(f.Index(f.Root)));
    // A right click on the box selects but does not tick it.
    QTest::mouseClick(f.View.viewport(), Qt::RightButton, {},
                      f.View.CheckBoxRect(f.Index(f.Task)).center());
    QCOMPARE(f.View.currentIndex(), f.Index(f.Task));
    QCOMPARE(f.Task->checkState(), Qt::Unchecked);
}

void TestMarkupTreeView::anchorClick() {
    TTreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    QSignalSpy clicks(&f.View, &TMarkupTreeView::anchorClicked);
    // The option is built as the delegate's paint option would be, with the row's visual
    // rectangle, so AnchorRect returns viewport coordinates.
    QStyleOptionViewItem option;
    option.initFrom(&f.View);
    option.rect = f.Rect(f.Idea);
    const QRect more = f.View.GetDelegate()->AnchorRect(option, f.Index(f.Idea), "more");
    QVERIFY(!more.isEmpty());
    QCOMPARE(f.View.AnchorAt(more.center()), QStringLiteral("more"));
    QTest::mouseClick(f.View.viewport(), Qt::LeftButton, {}, more.center());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks[0][0].toModelIndex(), f.Index(f.Idea));
    QCOMPARE(clicks[0][1].toString(), QStringLiteral("more"));
    QTest::mouseMove(f.View.viewport(), more.center());
    // QTRY_COMPARE retries because the cursor may change only after the move event has been
    // processed.
    QTRY_COMPARE(f.View.viewport()->cursor().shape(), Qt::PointingHandCursor);
}

void TestMarkupTreeView::dropReportsTargetAndPosition_data() {
    QTest::addColumn<int>("band"); // -1 top edge, 0 middle, 1 bottom edge
    QTest::addColumn<int>("position");
    QTest::newRow("on the node") << 0 << int(TMarkupTreeView::dpOnNode);
    QTest::newRow("above the node") << -1 << int(TMarkupTreeView::dpAboveNode);
    QTest::newRow("below the node") << 1 << int(TMarkupTreeView::dpBelowNode);
}

void TestMarkupTreeView::dropReportsTargetAndPosition() {
    QFETCH(int, band);
    QFETCH(int, position);
    TTreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    QSignalSpy dropped(&f.View, &TMarkupTreeView::nodeDropped);
    const QRect target = f.Rect(f.Done);
    // Picks a point one pixel inside Done's top edge, one pixel inside its bottom edge, or at its
    // centre, according to band.
    const QPoint at(target.center().x(), band < 0   ? target.top() + 1
                                         : band > 0 ? target.bottom() - 1
                                                    : target.center().y());
    // The view builds the drag data itself; other drag data is refused, as foreignDataRefused
    // shows.
    std::unique_ptr<QMimeData> data(f.View.MakeDragData(f.Index(f.Sub)));
    QVERIFY(dragTo(f.View, data.get(), at, true));
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped[0][0].toModelIndex(), f.Index(f.Sub));
    QCOMPARE(dropped[0][1].toModelIndex(), f.Index(f.Done));
    QCOMPARE(int(dropped[0][2].value<TMarkupTreeView::TDropPosition>()), position);
    // The view moves nothing itself: the model's owner does.
    QCOMPARE(f.Sub->parent(), f.Task);
    // The model is unchanged after the drop. Sub is still Task's child, and Root still has its
    // four children.
    QCOMPARE(f.Model.rowCount(f.Index(f.Root)), 4);
}

// Task may not be dropped on itself or on its own child Sub, and DropTarget gives the same verdict
// without sending any events. The reverse, Sub onto Task, is allowed. The same drag data is reused
// for every drag.
void TestMarkupTreeView::dropIntoOwnSubtreeRefused() {
    TTreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    QSignalSpy dropped(&f.View, &TMarkupTreeView::nodeDropped);
    std::unique_ptr<QMimeData> data(f.View.MakeDragData(f.Index(f.Task)));
    QVERIFY(!dragTo(f.View, data.get(), f.Rect(f.Sub).center(), true));
    QVERIFY(!dragTo(f.View, data.get(), f.Rect(f.Task).center(), true));
    QCOMPARE(dropped.count(), 0);
    QVERIFY(!f.View.DropTarget(f.Index(f.Task), f.Rect(f.Sub).center()).Allowed);
    QVERIFY(!f.View.DropTarget(f.Index(f.Task), f.Rect(f.Task).center()).Allowed);
    QVERIFY(f.View.DropTarget(f.Index(f.Sub), f.Rect(f.Task).center()).Allowed);
    // Below the last node: the empty area, allowed.
    const QPoint empty(100, f.Rect(f.Idea).bottom() + 40);
    // A drop on empty viewport space is accepted and reported with an invalid target index and
    // dpOnViewport.
    QVERIFY(dragTo(f.View, data.get(), empty, true));
    QCOMPARE(dropped.count(), 1);
    QVERIFY(!dropped[0][1].toModelIndex().isValid());
    QCOMPARE(dropped[0][2].value<TMarkupTreeView::TDropPosition>(), TMarkupTreeView::dpOnViewport);
}

// Plain text data is refused. So is data made by another view on the same model, so this view
// accepts only drags it started itself.
void TestMarkupTreeView::foreignDataRefused() {
    TTreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    QSignalSpy dropped(&f.View, &TMarkupTreeView::nodeDropped);
    QMimeData text;
    text.setText("Call Bob");
    QVERIFY(!dragTo(f.View, &text, f.Rect(f.Done).center(), true));
    // A drag that another view started.
    TMarkupTreeView other;
    other.setModel(&f.Model);
    std::unique_ptr<QMimeData> data(other.MakeDragData(f.Index(f.Sub)));
    QVERIFY(!dragTo(f.View, data.get(), f.Rect(f.Done).center(), true));
    QCOMPARE(dropped.count(), 0);
}

void TestMarkupTreeView::dropIndicatorPainted() {
    TTreeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.View));
    // Making Root current keeps the current-row highlight off Done's row, whose pixels are
    // counted.
    f.View.setCurrentIndex(f.Index(f.Root));
    const QRect target = f.Rect(f.Done);
    // Grabs the viewport as it now stands and counts dark pixels (grey below 80) along row Y
    // across Done's width.
    const auto darkPixelsOnLine = [&](int Y) {
        const QImage shot = f.View.viewport()->grab().toImage();
        int count = 0;
        for (int x = target.left(); x <= target.right(); ++x)
            if (qGray(shot.pixel(x, Y)) < 80)
                ++count;
        return count;
    };
    const int before = darkPixelsOnLine(target.top());
    std::unique_ptr<QMimeData> data(f.View.MakeDragData(f.Index(f.Sub)));
    // Hovering one pixel below Done's top edge without dropping must draw a dark line over more
    // than half the row's width.
    QVERIFY(dragTo(f.View, data.get(), QPoint(target.center().x(), target.top() + 1), false));
    QVERIFY(darkPixelsOnLine(target.top()) > before + target.width() / 2);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(f.View.viewport(), &leave);
    // After the leave event the line is gone and the count returns to its earlier value.
    QCOMPARE(darkPixelsOnLine(target.top()), before);
}

ORV_TEST_CLASS(TestMarkupTreeView)
#include "markuptreeview_test.moc"
