/*
 * Tests the widgets built on the markup renderer: TMarkupTreeList, TMarkupDelegate row heights,
 * TMarkupComboBox and TMarkupLabel. TListFixture builds a list of four columns: a zero-width key
 * column, a 25-wide column holding DoneBox, the item text, and notes. The list hands back
 * TMarkupRow pointers that tests use as row handles. Tests check geometry through AnchorRect,
 * visualRect and AnchorAt, and check painting by counting colours in grabbed images with
 * countNear.
 */
#include "pixels.h"
#include "testmain.h"

#include "views/imagelist.h"
#include "views/markup.h"
#include "widgets/markupcombobox.h"
#include "widgets/markupdelegate.h"
#include "widgets/markuplabel.h"
#include "widgets/markuptreelist.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {

// An anchor whose only content is an image, so clicking anywhere on the icon hits "done".
const QString DoneBox = QStringLiteral("<a href=\"done\"><img src=\"idx:5\" align=\"middle\"></a>");

// A list set up as the program's lists are: a hidden score column, the done box, the item.
struct TListFixture {
    TMarkupTreeList List;
    QAbstractItemModelTester Tester{List.GetModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest};
    // Their addresses are passed as each row's data, and GetData is expected to return the same
    // address.
    int Items[3] = {1, 2, 3};
    TMarkupRow* Rows[3] = {};

    TListFixture() {
        List.resize(500, 200);
        List.AddColumn("", 0);
        List.AddColumn("", 25);
        List.AddColumn("Item", 300);
        List.AddColumn("Notes", 60);
        // AddRow takes one markup string per column, the row's data pointer and an optional hint;
        // only the first row gets a hint.
        Rows[0] = List.AddRow({"0030", DoneBox, "<b>First</b>", ""}, &Items[0], "First hint");
        Rows[1] = List.AddRow({"0020", DoneBox, "Second <a href=\"more\">more</a>", ""}, &Items[1]);
        Rows[2] = List.AddRow({"0010", DoneBox, "Third", "<img src=\"idx:7\" align=\"middle\">"},
                              &Items[2]);
        List.show();
    }
};

} // namespace

class TestMarkupWidgets : public QObject {
    Q_OBJECT
private slots:
    void listRowsSortedAndSixteenHigh();
    void listPaintsMarkup();
    void anchorClickReportsRow();
    void clickBesideAnchorReportsNothing();
    void anchorHandlerMayRemoveTheRow();
    void pointingHandOverAnchors();
    void rowsGrowWithTheFont();
    void hintIsTooltip();
    void comboKeepsMarkupTexts();
    void comboPaintsMarkup();
    void labelShowsMarkupAndReportsAnchors();
    void labelLines();
};

// Rows were added with keys 0030, 0020 and 0010 and must show in ascending key order, the reverse
// of how they were added. Rows are 16 pixels high, the header is visible, there is no root
// decoration and editing is off.
void TestMarkupWidgets::listRowsSortedAndSixteenHigh() {
    TListFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.List));
    QCOMPARE(f.List.IndexForRow(f.Rows[2]).row(), 0);
    QCOMPARE(f.List.IndexForRow(f.Rows[0]).row(), 2);
    QCOMPARE(f.List.visualRect(f.List.IndexForRow(f.Rows[0], 2)).height(), 16);
    QVERIFY(!f.List.isHeaderHidden());
    QVERIFY(!f.List.rootIsDecorated());
    QCOMPARE(f.List.editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(qobject_cast<TMarkupDelegate*>(f.List.itemDelegate()) != nullptr);
}

void TestMarkupWidgets::listPaintsMarkup() {
    TListFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.List));
    // The current row gets the style's focus tint; keep it off the row looked at.
    f.List.SetSelectedRow(f.Rows[0]);
    const QImage shot = f.List.viewport()->grab().toImage();
    // The unchecked box's grey frame where the done anchor is.
    const QRect box = f.List.AnchorRect(f.Rows[1], 1, "done");
    QCOMPARE(box.size(), QSize(16, 16));
    QVERIFY(countNear(shot, box, QColor(0x55, 0x57, 0x53), 10) > 20);
    // The note icon's yellow in the notes cell of the third item.
    const QRect notes = f.List.visualRect(f.List.IndexForRow(f.Rows[2], 3));
    QVERIFY(countNear(shot, notes, QColor(0xfc, 0xe9, 0x4f), 10) > 20);
    // The link drawn in the link colour; no markup text shows as text.
    const QRect more = f.List.AnchorRect(f.Rows[1], 2, "more");
    QVERIFY(!more.isEmpty());
    QVERIFY(countNear(shot, more, f.List.palette().color(QPalette::Link), 60) > 3);
    const QRect main = f.List.visualRect(f.List.IndexForRow(f.Rows[2], 2));
    // If the tags were drawn as literal text, the cell would hold far more near-black pixels than
    // the word "Third" alone.
    QVERIFY(countNear(shot, main, QColor(0, 0, 0), 100) < 80); // "Third" only, no tag text
}

// A left click on an anchor emits the row's handle and the href, and the press has already
// selected that row. A press on one anchor with the release on another emits nothing, and the
// right button never clicks anchors.
void TestMarkupWidgets::anchorClickReportsRow() {
    TListFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.List));
    QSignalSpy clicks(&f.List, &TMarkupTreeList::anchorClicked);
    const QRect box = f.List.AnchorRect(f.Rows[1], 1, "done");
    QTest::mouseClick(f.List.viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks[0][0].value<TMarkupRow*>(), f.Rows[1]);
    QCOMPARE(clicks[0][1].toString(), QStringLiteral("done"));
    // The press selected the row first.
    QCOMPARE(f.List.GetSelectedRow(), f.Rows[1]);
    QCOMPARE(static_cast<int*>(f.List.GetSelectedRow()->GetData()), &f.Items[1]);
    const QRect more = f.List.AnchorRect(f.Rows[1], 2, "more");
    QTest::mouseClick(f.List.viewport(), Qt::LeftButton, {}, more.center());
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks[1][1].toString(), QStringLiteral("more"));
    // Pressed on one anchor, released on another: no click.
    QTest::mousePress(f.List.viewport(), Qt::LeftButton, {}, box.center());
    QTest::mouseRelease(f.List.viewport(), Qt::LeftButton, {},
                        f.List.AnchorRect(f.Rows[2], 1, "done").center());
    QCOMPARE(clicks.count(), 2);
    // The right button does not click anchors.
    QTest::mouseClick(f.List.viewport(), Qt::RightButton, {}, box.center());
    QCOMPARE(clicks.count(), 2);
}

void TestMarkupWidgets::clickBesideAnchorReportsNothing() {
    TListFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.List));
    QSignalSpy clicks(&f.List, &TMarkupTreeList::anchorClicked);
    const QRect main = f.List.visualRect(f.List.IndexForRow(f.Rows[0], 2));
    QTest::mouseClick(f.List.viewport(), Qt::LeftButton, {}, main.center());
    const QRect more = f.List.AnchorRect(f.Rows[1], 2, "more");
    // Eight pixels left of "more" is the unlinked "Second " text, so the click selects Rows[1]
    // without emitting.
    QTest::mouseClick(f.List.viewport(), Qt::LeftButton, {}, more.topLeft() - QPoint(8, 0));
    // Below the three rows nothing is hit, and the earlier selection of Rows[1] stays.
    QTest::mouseClick(f.List.viewport(), Qt::LeftButton, {}, QPoint(250, 150)); // below rows
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(f.List.GetSelectedRow(), f.Rows[1]);
}

// The handler removes the clicked row while the signal is being emitted. The list must cope,
// leaving no selected row and two live rows. A later click on another row's anchor must still be
// found and handled.
void TestMarkupWidgets::anchorHandlerMayRemoveTheRow() {
    TListFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.List));
    int handled = 0;
    connect(&f.List, &TMarkupTreeList::anchorClicked, &f.List,
            [&](TMarkupRow* Row, const QString&) {
                ++handled;
                f.List.RemoveRow(Row);
            });
    QTest::mouseClick(f.List.viewport(), Qt::LeftButton, {},
                      f.List.AnchorRect(f.Rows[1], 1, "done").center());
    QCOMPARE(handled, 1);
    QCOMPARE(f.List.LiveRowCount(), 2);
    QCOMPARE(f.List.GetSelectedRow(), nullptr);
    QTest::mouseClick(f.List.viewport(), Qt::LeftButton, {},
                      f.List.AnchorRect(f.Rows[0], 1, "done").center());
    QCOMPARE(handled, 2);
    QCOMPARE(f.List.LiveRowCount(), 1);
}

void TestMarkupWidgets::pointingHandOverAnchors() {
    TListFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.List));
    const QRect box = f.List.AnchorRect(f.Rows[0], 1, "done");
    QTest::mouseMove(f.List.viewport(), box.center());
    // QTRY_COMPARE retries because the cursor updates only after the move event is processed.
    QTRY_COMPARE(f.List.viewport()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(f.List.AnchorAt(box.center()), QStringLiteral("done"));
    const QRect main = f.List.visualRect(f.List.IndexForRow(f.Rows[0], 2));
    QTest::mouseMove(f.List.viewport(), main.center());
    QTRY_COMPARE(f.List.viewport()->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(f.List.AnchorAt(main.center()).isEmpty());
}

// The larger font is set before the list is shown. Rows must then take exactly the height
// RowHeight gives for that font, which is above 16.
void TestMarkupWidgets::rowsGrowWithTheFont() {
    TListFixture f;
    QFont big = f.List.font();
    big.setPointSize(24);
    f.List.setFont(big);
    QVERIFY(QTest::qWaitForWindowExposed(&f.List));
    const int height = f.List.visualRect(f.List.IndexForRow(f.Rows[0], 2)).height();
    QVERIFY(height > 16);
    QCOMPARE(height, TMarkupDelegate::RowHeight(big));
    // A <br> makes its row taller than one line.
    QStandardItemModel model;
    model.appendRow(new QStandardItem("one<br>two"));
    model.appendRow(new QStandardItem("<img src=\"idx:0\" align=\"middle\"> one"));
    TMarkupDelegate delegate;
    QStyleOptionViewItem option;
    // At the 9-point size a single line with an icon must stay at 16 pixels, while a <br> pushes
    // the row past 24.
    option.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    QCOMPARE(delegate.sizeHint(option, model.index(1, 0)).height(), 16);
    QVERIFY(delegate.sizeHint(option, model.index(0, 0)).height() > 24);
    // A smaller font of its own (the outline's note star) keeps the row at 16 pixels; a
    // larger one grows it.
    model.appendRow(new QStandardItem("<img src=\"idx:0\" align=\"middle\"> one "
                                      "<font size=\"6\">*</font>"));
    model.appendRow(new QStandardItem("<font size=\"20\">big</font>"));
    // A run with a smaller font size of its own leaves the row at 16 pixels, and a size-20 run
    // makes it taller than 24.
    QCOMPARE(delegate.sizeHint(option, model.index(2, 0)).height(), 16);
    QVERIFY(delegate.sizeHint(option, model.index(3, 0)).height() > 24);
}

// The hint is served as the tooltip. It is set through AddRow for the first row and later through
// SetHint. The later hint reads back from column 0 and the earlier one from column 2, so the hint
// is not limited to one column.
void TestMarkupWidgets::hintIsTooltip() {
    TListFixture f;
    QCOMPARE(f.List.IndexForRow(f.Rows[0], 2).data(Qt::ToolTipRole).toString(),
             QStringLiteral("First hint"));
    QVERIFY(!f.List.IndexForRow(f.Rows[1], 2).data(Qt::ToolTipRole).isValid());
    f.List.SetHint(f.Rows[1], "Second hint");
    QCOMPARE(f.List.IndexForRow(f.Rows[1], 0).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Second hint"));
}

// The combo keeps the raw markup as its item texts, so currentText, itemText and findText all work
// with markup. The combo and its popup view both draw through TMarkupDelegate.
void TestMarkupWidgets::comboKeepsMarkupTexts() {
    TMarkupComboBox combo;
    const QString all = QStringLiteral("<img src=\"idx:12\" align=\"middle\"> All contexts");
    const QString jane = QStringLiteral("<img src=\"idx:15\" align=\"middle\"> Jane");
    combo.addItems({all, jane});
    combo.setCurrentIndex(1);
    QCOMPARE(combo.currentText(), jane);
    QCOMPARE(combo.itemText(0), all);
    QCOMPARE(combo.findText(jane), 1);
    QVERIFY(qobject_cast<TMarkupDelegate*>(combo.itemDelegate()) != nullptr);
    QVERIFY(qobject_cast<TMarkupDelegate*>(combo.view()->itemDelegate()) != nullptr);
    QVERIFY(!combo.isEditable());
    // Sized for what shows, not for the markup's characters.
    const int markupWidth = combo.fontMetrics().horizontalAdvance(all);
    // The size hint must be narrower than the raw markup string would measure, yet wider than its
    // visible words.
    QVERIFY(combo.sizeHint().width() < markupWidth);
    QVERIFY(combo.sizeHint().width() > combo.fontMetrics().horizontalAdvance("All contexts"));
    QVERIFY(combo.sizeHint().height() >= 16);
}

void TestMarkupWidgets::comboPaintsMarkup() {
    TMarkupComboBox combo;
    combo.addItems({QStringLiteral("<img src=\"idx:13\" align=\"middle\"> Office"),
                    QStringLiteral("<img src=\"idx:16\" align=\"middle\"> Phone")});
    combo.resize(200, combo.sizeHint().height());
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    const QImage place = combo.grab().toImage();
    // TextRect is where the current item is drawn inside the combo, so colours are only looked for
    // there.
    const QRect text = combo.TextRect();
    // The place pin's red shows in the text field; the phone's green does not.
    QVERIFY(countNear(place, text, QColor(0xef, 0x29, 0x29), 10) > 10);
    QCOMPARE(countNear(place, text, QColor(0x8a, 0xe2, 0x34), 10), 0);
    combo.setCurrentIndex(1);
    // A fresh grab after changing the current index must show the new item's icon in the same
    // place.
    const QImage phone = combo.grab().toImage();
    QVERIFY(countNear(phone, text, QColor(0x8a, 0xe2, 0x34), 10) > 10);
    // Popup rows use the markup delegate's 16-pixel rows.
    const QModelIndex first = combo.model()->index(0, 0);
    QStyleOptionViewItem option;
    option.initFrom(combo.view());
    option.font = combo.font();
    QCOMPARE(combo.itemDelegate()->sizeHint(option, first).height(),
             TMarkupDelegate::RowHeight(combo.font()));
}

// SetMarkup stores the raw markup, which GetMarkup returns unchanged. The label itself shows the
// MarkupToRichText conversion as rich text. AnchorRect gives label coordinates, and clicks there
// emit the href.
void TestMarkupWidgets::labelShowsMarkupAndReportsAnchors() {
    TMarkupLabel label;
    label.resize(300, 120);
    const QString cloud =
        QStringLiteral("<a href=\"home\"><font color=\"clRed\" size=\"12\">home</font></a>"
                       "&nbsp;&nbsp;&nbsp;\n<a href=\"work\"><font  size=\"10\">work</font></a>"
                       "&nbsp;&nbsp;&nbsp;\n<img src=\"idx:2\" align=\"middle\"> goal");
    label.SetMarkup(cloud);
    QCOMPARE(label.GetMarkup(), cloud);
    QCOMPARE(label.textFormat(), Qt::RichText);
    QCOMPARE(label.text(), MarkupToRichText(cloud));
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QSignalSpy clicks(&label, &TMarkupLabel::anchorClicked);
    const QRect work = label.AnchorRect("work");
    QVERIFY(!work.isEmpty());
    QTest::mouseClick(&label, Qt::LeftButton, {}, work.center());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks[0][0].toString(), QStringLiteral("work"));
    const QRect home = label.AnchorRect("home");
    QTest::mouseClick(&label, Qt::LeftButton, {}, home.center());
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks[1][0].toString(), QStringLiteral("home"));
    // Painted: the active tag in red, the goal icon from the image list.
    const QImage shot = label.grab().toImage();
    // The home tag's colour, clRed, must show near pure red inside its anchor rectangle.
    QVERIFY(countNear(shot, home, QColor(255, 0, 0), 40) > 10);
    QVERIFY(countNear(shot, label.rect(), QColor(0xcc, 0, 0), 10) > 3);
}

// AddLine joins lines with "\n", and MarkupToPlainText drops the tags but keeps the newline. Clear
// empties both the stored markup and the shown text.
void TestMarkupWidgets::labelLines() {
    TMarkupLabel label;
    label.AddLine("one");
    label.AddLine("<b>two</b>");
    QCOMPARE(label.GetMarkup(), QStringLiteral("one\n<b>two</b>"));
    QCOMPARE(MarkupToPlainText(label.GetMarkup()), QStringLiteral("one\ntwo"));
    label.Clear();
    QCOMPARE(label.GetMarkup(), QString());
    QCOMPARE(label.text(), QString());
}

ORV_TEST_CLASS(TestMarkupWidgets)
#include "markupwidgets_test.moc"
