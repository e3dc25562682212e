/*
 * Checks the shared list of 16×16 SVG icons and the provider that maps icon types to it. Each
 * index must load from its resource and give a pixmap, icon and image that are 16×16 in
 * device-independent size. The pixel size grows with the device pixel ratio. The test requires
 * every image to differ from the others, and indexes outside the list to give null results.
 * TIconProvider turns a TIconType into a list index, an "idx:N" image code and a bitmap. It uses
 * TImageList::Shared until given another list, and the core holds one of its own.
 */
#include "corefixture.h"
#include "testmain.h"

#include "views/iconprovider.h"
#include "views/imagelist.h"

#include <QFile>
#include <QSvgRenderer>
#include <QTest>

namespace {

// How many pixels of Image are not fully transparent.
int visiblePixels(const QImage& Image) {
    // Counts every pixel whose alpha is not zero, so pixels that are only partly transparent count
    // as well.
    int count = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (qAlpha(Image.pixel(x, y)) != 0)
                ++count;
    return count;
}

} // namespace

class TestIcons : public QObject {
    Q_OBJECT
private slots:
    void allImagesLoad_data();
    void allImagesLoad();
    void blankIsTransparent();
    void sharpAtHighRatio();
    void imagesDiffer();
    void outsideTheList();
    void iconIndexes_data();
    void iconIndexes();
    void providerImageList();
    void coreOwnsProvider();
};

void TestIcons::allImagesLoad_data() {
    QTest::addColumn<int>("index");
    // One data row per image index, named by its number.
    for (int i = 0; i < TImageList::Count; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i;
}

void TestIcons::allImagesLoad() {
    QFETCH(int, index);
    OrvInitResources();
    const QString path = TImageList::ResourcePath(index);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    // The SVG itself must declare 16×16, since the list's sizes are checked against that.
    QCOMPARE(renderer.defaultSize(), QSize(16, 16));

    const TImageList& list = TImageList::Shared();
    const QPixmap pixmap = list.Pixmap(index);
    QCOMPARE(pixmap.size(), QSize(16, 16));
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(16, 16));
    const QIcon icon = list.Icon(index);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(16, 16).size(), QSize(16, 16));
    // Index 12 is the blank image (icBlank maps to it below), so it is spared the check that more
    // than 20 pixels show.
    if (index != 12)
        QVERIFY2(visiblePixels(list.Image(index)) > 20, "the image shows something");
}

void TestIcons::blankIsTransparent() {
    // Blank must stay empty at both ratios, not just at 1.
    QCOMPARE(visiblePixels(TImageList::Shared().Image(12)), 0);
    QCOMPARE(visiblePixels(TImageList::Shared().Image(12, 2.0)), 0);
}

// At ratio 2.0 the image has 32×32 pixels but still 16×16 device-independent size.
void TestIcons::sharpAtHighRatio() {
    const TImageList& list = TImageList::Shared();
    const QImage doubled = list.Image(0, 2.0);
    QCOMPARE(doubled.size(), QSize(32, 32));
    QCOMPARE(doubled.devicePixelRatio(), 2.0);
    QCOMPARE(doubled.deviceIndependentSize(), QSizeF(16, 16));
    // Drawn at the higher resolution, not scaled up: more distinct edge pixels.
    const QImage scaled = list.Image(0).scaled(32, 32);
    QVERIFY(doubled != scaled);
    const QPixmap fromIcon = list.Icon(0).pixmap(QSize(16, 16), 2.0);
    QCOMPARE(fromIcon.size(), QSize(32, 32));
    // A ratio of 1.5 gives 16 × 1.5 = 24 pixels on each side.
    QCOMPARE(list.Pixmap(0, 1.5).size(), QSize(24, 24));
}

void TestIcons::imagesDiffer() {
    const TImageList& list = TImageList::Shared();
    // Compares each pair once (b starts after a) and names both indexes when they match.
    for (int a = 0; a < TImageList::Count; ++a)
        for (int b = a + 1; b < TImageList::Count; ++b)
            QVERIFY2(list.Image(a) != list.Image(b),
                     qPrintable(QStringLiteral("%1 = %2").arg(a).arg(b)));
}

// Indexes below zero, at Count, or higher give null.
void TestIcons::outsideTheList() {
    const TImageList& list = TImageList::Shared();
    QVERIFY(list.Pixmap(-1).isNull());
    QVERIFY(list.Pixmap(TImageList::Count).isNull());
    QVERIFY(list.Icon(99).isNull());
    QVERIFY(list.Image(24).isNull());
    // ResourceProvider answers only "idx:" URLs with a valid index; any other scheme or a bad
    // index gives an invalid QVariant.
    const auto provider = list.ResourceProvider();
    QVERIFY(!provider(QUrl(QStringLiteral("idx:24"))).isValid());
    QVERIFY(!provider(QUrl(QStringLiteral("file:3"))).isValid());
    QCOMPARE(provider(QUrl(QStringLiteral("idx:7"))).value<QPixmap>().deviceIndependentSize(),
             QSizeF(16, 16));
}

void TestIcons::iconIndexes_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("index");
    // The mapping is not in enum order; for example, icInbox is 10 while icRegular is 8.
    const std::pair<TIconType, int> table[] = {
        {icTask, 0},      {icProject, 1},   {icGoal, 2},   {icArea, 3},   {icIdea, 4},
        {icUnchecked, 5}, {icChecked, 6},   {icNote, 7},   {icInbox, 10}, {icRegular, 8},
        {icCalendar, 21}, {icInfo, 9},      {icItem, 22},  {icTags, 19},  {icPlace, 13},
        {icPerson, 15},   {icComputer, 14}, {icPhone, 16}, {icBlank, 12}, {icHelp, 23}};
    for (const auto& [icon, index] : table)
        QTest::newRow(qPrintable(QString::number(int(icon)))) << int(icon) << index;
}

// The index, the image code and the bitmap must all agree for each icon type.
void TestIcons::iconIndexes() {
    QFETCH(int, icon);
    QFETCH(int, index);
    TIconProvider provider;
    QCOMPARE(provider.GetIconIndex(TIconType(icon)), index);
    QCOMPARE(provider.GetIconHtmlCode(TIconType(icon)),
             QStringLiteral("<img src=\"idx:%1\" align=\"middle\">").arg(index));
    QCOMPARE(provider.GetIconBitmap(TIconType(icon)).toImage(),
             TImageList::Shared().Pixmap(index).toImage());
}

// SetImageList replaces the shared list; a list built on its own still draws at 32×32 for ratio
// 2.0.
void TestIcons::providerImageList() {
    TIconProvider provider;
    QCOMPARE(provider.GetImageList(), &TImageList::Shared());
    TImageList own;
    provider.SetImageList(&own);
    QCOMPARE(provider.GetImageList(), &own);
    QCOMPARE(provider.GetIconBitmap(icIdea, 2.0).size(), QSize(32, 32));
}

// The core's provider gives the same code for icIdea as one built on its own.
void TestIcons::coreOwnsProvider() {
    OrvTest::TCoreFixture fixture;
    QVERIFY(Core->GetIcons() != nullptr);
    QCOMPARE(Core->GetIcons()->GetIconHtmlCode(icIdea),
             QStringLiteral("<img src=\"idx:4\" align=\"middle\">"));
}

ORV_TEST_CLASS(TestIcons)
#include "icons_test.moc"
