/*
 * Tests the free markup functions. MarkupSize measures a markup string. MarkupAnchorRect and
 * MarkupAnchorAt map between a link target and positions inside a given rectangle. MarkupDocument
 * hands out cached text documents, and PaintMarkup draws into a QImage whose pixels are then
 * counted with countNear. Every call uses the font from testFont, so a size taken in one call
 * matches the layout used by the hit and paint calls that follow. Geometry tests first ask for an
 * anchor's rectangle and then probe points derived from it, so they do not depend on exact glyph
 * widths.
 */
#include "pixels.h"
#include "testmain.h"

#include "views/imagelist.h"
#include "widgets/markuprender.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextDocument>

namespace {

// Builds a fresh font on each call with a fixed family and size, so every measurement in this file
// is taken with the same metrics.
QFont testFont() {
    QFont font = QFont(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    return font;
}

} // namespace

class TestMarkupRender : public QObject {
    Q_OBJECT
private slots:
    void anchorHits_data();
    void anchorHits();
    void imageAnchorBothHalves();
    void verticalCentring();
    void wrappedAnchors();
    void pointOutsideRect();
    void oneLineUnlessBreak();
    void cachedByTextFontAndWidth();
    void paintsColoursAndImages();
    void paintsDefaultColour();
    void linkColourFollowsPalette();
    void tooLongLineEndsInEllipsis();
    void oneColourForSelectedRows();
};

// Each row pairs some markup with the href expected to be hit. The rows cover a plain word, either
// of two links, an anchor holding only an image, a sized font inside an anchor followed by
// non-breaking padding, a non-ASCII target, an entity-escaped target and bold text inside an
// anchor. In the escaped row the expected href is the decoded "R&D", not the raw "R&amp;D".
void TestMarkupRender::anchorHits_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("href");
    QTest::newRow("word") << "Call <a href=\"bob\">Bob</a> now"
                          << "bob";
    QTest::newRow("first of two") << "<a href=\"1\">one</a> and <a href=\"2\">two</a>"
                                  << "1";
    QTest::newRow("second of two") << "<a href=\"1\">one</a> and <a href=\"2\">two</a>"
                                   << "2";
    QTest::newRow("done box") << "<a href=\"done\"><img src=\"idx:5\" align=\"middle\"></a>"
                              << "done";
    QTest::newRow("sized tag") << "<a href=\"home\"><font color=\"clRed\" size=\"12\">home</font>"
                                  "</a>&nbsp;(3)&nbsp;&nbsp;&nbsp;"
                               << "home";
    QTest::newRow("accented target") << "<a href=\"\u010Dty\u0159i\">\u010Dty\u0159i</a>"
                                     << "\u010Dty\u0159i";
    QTest::newRow("escaped target") << "<a href=\"R&amp;D\">R&amp;D</a>"
                                    << "R&D";
    QTest::newRow("bold in anchor") << "x <a href=\"b\"><b>bold</b> plain</a> y"
                                    << "b";
}

// Round trip between the two lookups. The rectangle found for href must be non-empty and centred
// inside the row. Its centre and points 1 pixel inside each end must map back to href. A point 3
// pixels past its right end must not.
void TestMarkupRender::anchorHits() {
    QFETCH(QString, markup);
    QFETCH(QString, href);
    // The row is offset to (10, 20), so both lookups must apply the rectangle's origin rather than
    // assume (0, 0).
    const QRectF rect(10, 20, 400, 16);
    const QRectF anchor = MarkupAnchorRect(markup, testFont(), rect, href);
    QVERIFY(!anchor.isEmpty());
    QVERIFY(rect.contains(anchor.center()));
    QCOMPARE(MarkupAnchorAt(markup, testFont(), rect, anchor.center()), href);
    QCOMPARE(
        MarkupAnchorAt(markup, testFont(), rect, QPointF(anchor.left() + 1, anchor.center().y())),
        href);
    QCOMPARE(
        MarkupAnchorAt(markup, testFont(), rect, QPointF(anchor.right() - 1, anchor.center().y())),
        href);
    // Beyond the anchor there is other text, a blank, or nothing.
    QVERIFY(MarkupAnchorAt(markup, testFont(), rect,
                           QPointF(anchor.right() + 3, anchor.center().y())) != href);
    // For this rectangle right() is 410, so the probe is at x = 409. Every data row's markup must
    // end before that point, leaving blank space there.
    QVERIFY(MarkupAnchorAt(markup, testFont(), rect, QPointF(rect.right() - 1, anchor.center().y()))
                .isEmpty());
}

// An anchor whose only content is an image must be hit across its whole 16-pixel width, not only
// over part of it.
void TestMarkupRender::imageAnchorBothHalves() {
    const QString markup =
        QStringLiteral("<a href=\"done\"><img src=\"idx:6\" align=\"middle\"></a> Task");
    const QRectF rect(0, 0, 200, 16);
    const QRectF anchor = MarkupAnchorRect(markup, testFont(), rect, QStringLiteral("done"));
    // The image anchor is exactly as wide as the 16-pixel image and starts at the rectangle's left
    // edge.
    QCOMPARE(anchor.width(), 16.0);
    QCOMPARE(anchor.left(), 0.0);
    for (qreal x : {1.0, 4.0, 8.0, 12.0, 15.0})
        QCOMPARE(MarkupAnchorAt(markup, testFont(), rect, QPointF(x, 8)), QStringLiteral("done"));
    // x = 30 lies past the 16-pixel image, over the unlinked " Task" or blank space.
    QVERIFY(MarkupAnchorAt(markup, testFont(), rect, QPointF(30, 8)).isEmpty());
}

// In a 60-high rectangle, a single line must be centred vertically. The anchor's centre must land
// within 2 pixels of y = 30, and its height must equal the line height reported by MarkupSize.
void TestMarkupRender::verticalCentring() {
    const QString markup = QStringLiteral("<a href=\"x\">link</a>");
    const QRectF tall(0, 0, 200, 60);
    const QRectF anchor = MarkupAnchorRect(markup, testFont(), tall, QStringLiteral("x"));
    const QSizeF size = MarkupSize(markup, testFont());
    QVERIFY(std::abs(anchor.center().y() - 30) <= 2);
    QCOMPARE(anchor.height(), size.height());
    QCOMPARE(MarkupAnchorAt(markup, testFont(), tall, anchor.center()), QStringLiteral("x"));
    // y = 2 is above the centred line, so nothing is hit there even at the anchor's x.
    QVERIFY(MarkupAnchorAt(markup, testFont(), tall, QPointF(anchor.center().x(), 2)).isEmpty());
    // Taller than its rectangle: placed at the top, clipped below.
    const QString twoLines = QStringLiteral("<a href=\"x\">one</a><br>two<br>three");
    const QRectF row(0, 100, 200, 16);
    const QRectF first = MarkupAnchorRect(twoLines, testFont(), row, QStringLiteral("x"));
    // Centring three lines in a 16-high row would give a negative offset. The first line's anchor
    // must instead start at the row's top, y = 100.
    QCOMPARE(first.top(), 100.0);
}

// Builds a tag cloud of 12 links with font sizes 8 to 12 (8 + i % 5), each followed by padding and
// a newline. The wrap width given to MarkupSize must also be passed to MarkupAnchorRect and
// MarkupAnchorAt so that all three lay the text out the same way.
void TestMarkupRender::wrappedAnchors() {
    QString cloud;
    for (int i = 0; i < 12; ++i)
        cloud += QStringLiteral("<a href=\"tag%1\"><font size=\"%2\">tag%1</font></a>"
                                "&nbsp;&nbsp;&nbsp;\n")
                     .arg(i)
                     .arg(8 + i % 5);
    const qreal width = 150;
    const QSizeF size = MarkupSize(cloud, testFont(), width);
    QVERIFY(size.height() > 40); // wrapped onto several lines
    // Wrapping must keep the measured width within the 150-pixel limit.
    QVERIFY(size.width() <= width);
    const QRectF rect(0, 0, width, size.height());
    const QRectF first = MarkupAnchorRect(cloud, testFont(), rect, "tag0", width);
    const QRectF last = MarkupAnchorRect(cloud, testFont(), rect, "tag11", width);
    // The last tag must sit on a later line than the first, which shows the text really wrapped.
    QVERIFY(last.top() > first.bottom());
    QCOMPARE(MarkupAnchorAt(cloud, testFont(), rect, last.center(), width),
             QStringLiteral("tag11"));
    QCOMPARE(MarkupAnchorAt(cloud, testFont(), rect, first.center(), width),
             QStringLiteral("tag0"));
}

// Misses of every kind give empty results: a point left of the rectangle (x 10 < 50), a point
// below it (y 100 > 66), empty markup, and an href that occurs nowhere.
void TestMarkupRender::pointOutsideRect() {
    const QString markup = QStringLiteral("<a href=\"x\">link</a>");
    const QRectF rect(50, 50, 100, 16);
    QVERIFY(MarkupAnchorAt(markup, testFont(), rect, QPointF(10, 58)).isEmpty());
    QVERIFY(MarkupAnchorAt(markup, testFont(), rect, QPointF(60, 100)).isEmpty());
    QVERIFY(MarkupAnchorAt(QString(), testFont(), rect, QPointF(60, 58)).isEmpty());
    QVERIFY(MarkupAnchorRect(markup, testFont(), rect, QStringLiteral("y")).isEmpty());
}

// Without a width argument nothing wraps. The 500-character line measures over 1000 pixels yet is
// as high as one word, and only <br> adds a line.
void TestMarkupRender::oneLineUnlessBreak() {
    const QString longText = QString(QStringLiteral("word ")).repeated(100);
    const QSizeF one = MarkupSize(longText, testFont());
    const QSizeF two = MarkupSize(QStringLiteral("word<br>word"), testFont());
    const QSizeF single = MarkupSize(QStringLiteral("word"), testFont());
    QVERIFY(one.width() > 1000);
    QCOMPARE(one.height(), single.height());
    QVERIFY(two.height() > single.height() * 1.5);
    // A row with an icon stays a 16-pixel row at the normal font size.
    const QSizeF iconRow =
        MarkupSize(QStringLiteral("<img src=\"idx:0\" align=\"middle\"> Task"), testFont());
    // The middle-aligned icon must not push the row beyond 18 pixels. On failure, QVERIFY2 prints
    // the measured height.
    QVERIFY2(iconRow.height() <= 18, qPrintable(QString::number(iconRow.height())));
}

// The document cache is keyed by text, font and width. Equal keys return the same pointer, and a
// change in any part returns another document. The 20-point document must be taller than the
// 9-point one. The test never deletes the returned documents.
void TestMarkupRender::cachedByTextFontAndWidth() {
    const QString markup = QStringLiteral("<b>cached</b>");
    QTextDocument* a = MarkupDocument(markup, testFont());
    QCOMPARE(MarkupDocument(markup, testFont()), a);
    QFont bigger = testFont();
    bigger.setPointSize(20);
    QTextDocument* b = MarkupDocument(markup, bigger);
    QVERIFY(b != a);
    QVERIFY(b->size().height() > MarkupDocument(markup, testFont())->size().height());
    QVERIFY(MarkupDocument(markup, testFont(), 100) != MarkupDocument(markup, testFont()));
    // After clearing the cache, a fresh lookup must still build and return a document.
    ClearMarkupCache();
    QVERIFY(MarkupDocument(markup, testFont()) != nullptr);
}

// Paints an image followed by red bold block characters onto white, then checks the icon, the red
// text and the untouched white area.
void TestMarkupRender::paintsColoursAndImages() {
    QImage image(200, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintMarkup(&painter, QRectF(0, 0, 200, 16),
                    QStringLiteral("<img src=\"idx:2\" align=\"middle\"><font color=\"clRed\">"
                                   "<b>\u2588\u2588\u2588\u2588</b></font>"),
                    testFont(), Qt::black);
    }
    // The goal icon's red centre from the image list, then red text.
    const QImage icon = TImageList::Shared().Image(2);
    // Only the centre pixel is compared; it matches when the icon is drawn at the row's left edge
    // at its own size.
    QCOMPARE(image.pixelColor(8, 8), icon.pixelColor(8, 8));
    // The region from x = 17 to x = 76 lies past the 16-pixel icon, where the red blocks must
    // appear.
    QVERIFY(countNear(image, QRect(17, 0, 60, 16), QColor(255, 0, 0)) > 20);
    // With tolerance 0, all 1600 pixels (100 × 16) of the right half must stay exactly white.
    QCOMPARE(countNear(image, QRect(100, 0, 100, 16), QColor(255, 255, 255), 0), 1600);
}

// Text with no font colour of its own must take the colour passed to PaintMarkup, here blue, and
// no red may appear anywhere.
void TestMarkupRender::paintsDefaultColour() {
    QImage image(100, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintMarkup(&painter, QRectF(0, 0, 100, 16), QStringLiteral("\u2588\u2588\u2588"),
                    testFont(), QColor(0, 0, 255));
    }
    QVERIFY(countNear(image, QRect(0, 0, 40, 16), QColor(0, 0, 255)) > 20);
    QCOMPARE(countNear(image, QRect(0, 0, 100, 16), QColor(255, 0, 0)), 0);
}

void TestMarkupRender::tooLongLineEndsInEllipsis() {
    // Red blocks, the ellipsis in the text colour (blue) where the blocks are cut.
    const QString blocks = QStringLiteral("<font color=\"clRed\">%1</font>");
    // Paints into an image 120 pixels wide but a rectangle only 60 wide, so anything drawn outside
    // the rectangle would show in the right half.
    const auto paint = [&](int Blocks) {
        QImage image(120, 16, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintMarkup(&painter, QRectF(0, 0, 60, 16), blocks.arg(QString(Blocks, QChar(0x2588))),
                    testFont(), QColor(0, 0, 255));
        return image;
    };
    // Forty block characters are far wider than 60 pixels, so this line must be cut.
    const QImage cut = paint(40);
    QVERIFY(countNear(cut, QRect(0, 0, 30, 16), QColor(255, 0, 0)) > 20);
    // The dots are small: any bluish pixel counts.
    QVERIFY(countNear(cut, QRect(40, 0, 20, 16), QColor(100, 100, 255), 100) > 0);
    // x = 60 to 119 must stay exactly white (960 pixels), so nothing is painted past the
    // rectangle.
    QCOMPARE(countNear(cut, QRect(60, 0, 60, 16), QColor(255, 255, 255), 0), 60 * 16);
    // A line that fits has no ellipsis.
    QCOMPARE(countNear(paint(1), QRect(0, 0, 120, 16), QColor(100, 100, 255), 100), 0);
}

// The trailing true paints every run in the single colour given, here yellow on black. Both the
// clGray run and the link must come out yellow, and no grey near 128 may remain.
void TestMarkupRender::oneColourForSelectedRows() {
    QImage image(100, 16, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        PaintMarkup(&painter, QRectF(0, 0, 100, 16),
                    QStringLiteral("<font color=\"clGray\">\u2588\u2588</font><a href=\"x\">"
                                   "\u2588\u2588</a>"),
                    testFont(), QColor(255, 255, 0), -1, true);
    }
    QVERIFY(countNear(image, QRect(0, 0, 100, 16), QColor(255, 255, 0), 10) > 40);
    QCOMPARE(countNear(image, QRect(0, 0, 100, 16), QColor(128, 128, 128), 30), 0);
}

// The link colour is read from the application palette's Link role when painting. Two paints with
// the same markup, font and width must differ once the palette changes.
void TestMarkupRender::linkColourFollowsPalette() {
    const QString markup = QStringLiteral("<a href=\"x\">\u2588\u2588\u2588</a>");
    const auto paint = [&] {
        QImage image(60, 16, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintMarkup(&painter, QRectF(0, 0, 60, 16), markup, testFont(), Qt::black);
        return image;
    };
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    QGuiApplication::setPalette(palette);
    QVERIFY(countNear(paint(), QRect(0, 0, 60, 16), QColor(0, 0, 255)) > 20);
    palette.setColor(QPalette::Link, QColor(0, 160, 0));
    QGuiApplication::setPalette(palette);
    const QImage green = paint();
    // The saved palette is restored before the last checks, so a failure in them does not leave
    // the global palette changed for later tests.
    QGuiApplication::setPalette(saved);
    QVERIFY(countNear(green, QRect(0, 0, 60, 16), QColor(0, 160, 0)) > 20);
    QCOMPARE(countNear(green, QRect(0, 0, 60, 16), QColor(0, 0, 255)), 0);
}

ORV_TEST_CLASS(TestMarkupRender)
#include "markuprender_test.moc"
