/*
 * Tests the visual-style schemes: each scheme's colours meet contrast thresholds, applying a
 * scheme sets the palettes of a window's children, and those palettes stay readable when the
 * application palette is dark. A local contrast helper computes the ratio used by every check. The
 * data function yields one row per style number from vsOffice2007Luna through vsWindowsXP, and the
 * dark-desktop test reuses those rows.
 */
#include "testmain.h"

#include "widgets/visualstyles.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The contrast ratio of two colours (1 to 21); text wants at least 4.5.
double contrast(const QColor& A, const QColor& B) {
    // Relative luminance: a weighted sum of the linearised channels, with green weighted most.
    const auto luminance = [](const QColor& C) {
        const auto channel = [](double V) {
            V /= 255.0;
            // Small channel values are scaled linearly and larger ones follow the power curve, so
            // 0 maps to 0 and 255 maps to 1.0.
            return V <= 0.03928 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(C.red()) + 0.7152 * channel(C.green()) + 0.0722 * channel(C.blue());
    };
    // The 0.05 offset keeps the ratio finite for black: white against black gives 1.05 / 0.05 =
    // 21.
    const double a = luminance(A) + 0.05;
    const double b = luminance(B) + 0.05;
    // Dividing the larger by the smaller makes the result at least 1 whatever the argument order.
    return a > b ? a / b : b / a;
}

} // namespace

class TestVisualStyles : public QObject {
    Q_OBJECT
private slots:
    void everySchemeReadsWell_data();
    void everySchemeReadsWell();
    void applyingDressesTheWindow();
    void readableOnADarkDesktop_data();
    void readableOnADarkDesktop();
};

void TestVisualStyles::everySchemeReadsWell_data() {
    QTest::addColumn<int>("style");
    // The style is stored as an int because the column is declared int, and each row is named by
    // SchemeName.
    for (int s = vsOffice2007Luna; s <= vsWindowsXP; ++s)
        QTest::newRow(qPrintable(SchemeName(TVisualStyle(s)))) << s;
}

void TestVisualStyles::everySchemeReadsWell() {
    QFETCH(int, style);
    const TSchemeColours& c = SchemeColours(TVisualStyle(style));
    QVERIFY(contrast(c.HighlightedText, c.Highlight) >= 4.5);
    QVERIFY(contrast(c.ChromeText, c.ChromeTop) >= 4.5);
    QVERIFY(contrast(c.ChromeText, c.ChromeBottom) >= 4.5);
}

void TestVisualStyles::applyingDressesTheWindow() {
    QWidget window;
    auto* list = new QTreeView(&window);
    auto* bar = new QStatusBar(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(bar);
    QCOMPARE(SchemeName(vsWindowsXP), QStringLiteral("WindowsXP"));
    ApplyVisualStyle(&window, vsOffice2007Obsidian);
    const TSchemeColours& dark = SchemeColours(vsOffice2007Obsidian);
    QCOMPARE(list->palette().color(QPalette::Highlight), dark.Highlight);
    QCOMPARE(bar->palette().color(QPalette::WindowText), dark.ChromeText);
    // Another scheme replaces the first; a number out of range is the first scheme.
    ApplyVisualStyle(&window, TVisualStyle(42));
    const TSchemeColours& luna = SchemeColours(vsOffice2007Luna);
    QCOMPARE(list->palette().color(QPalette::Highlight), luna.Highlight);
    QCOMPARE(bar->palette().color(QPalette::WindowText), luna.ChromeText);
    QCOMPARE(list->palette().color(QPalette::Base), QColor(Qt::white));
}

void TestVisualStyles::readableOnADarkDesktop_data() {
    // Runs over the same scheme rows as the colour-table test.
    everySchemeReadsWell_data();
}

void TestVisualStyles::readableOnADarkDesktop() {
    QFETCH(int, style);
    // A dark desktop palette: light text on dark surfaces.
    const QPalette desktop = QApplication::palette();
    // The single-colour QPalette constructor treats this as the button colour and derives the
    // other roles from it.
    QPalette dark(QColor(0x31, 0x36, 0x3B));
    dark.setColor(QPalette::WindowText, QColor(0xFC, 0xFC, 0xFC));
    dark.setColor(QPalette::Base, QColor(0x1B, 0x1E, 0x20));
    dark.setColor(QPalette::Text, QColor(0xFC, 0xFC, 0xFC));
    QApplication::setPalette(dark);
    QWidget window;
    auto* list = new QTreeView(&window);
    auto* label = new QLabel(QStringLiteral("Text"), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    layout->addWidget(list);
    ApplyVisualStyle(&window, TVisualStyle(style));
    // Both palettes are copied here, while the dark application palette is still set.
    const QPalette on = label->palette();
    const QPalette in = list->palette();
    QApplication::setPalette(desktop);
    const TSchemeColours& c = SchemeColours(TVisualStyle(style));
    QCOMPARE(on.color(QPalette::Window), c.Window);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // Labels, buttons and list text read well; the selection and the focus frame (drawn
        // in the selection colour) stand out from the window and the lists.
        QVERIFY(contrast(on.color(group, QPalette::WindowText),
                         on.color(group, QPalette::Window)) >= 4.5);
        QVERIFY(contrast(on.color(group, QPalette::ButtonText),
                         on.color(group, QPalette::Button)) >= 4.5);
        QVERIFY(contrast(in.color(group, QPalette::Text), in.color(group, QPalette::Base)) >= 4.5);
        // Non-text elements such as the selection and the focus frame need only a ratio of 3,
        // below the 4.5 asked of text.
        QVERIFY(contrast(in.color(group, QPalette::Highlight), in.color(group, QPalette::Base)) >=
                3);
        QVERIFY(contrast(on.color(group, QPalette::Highlight), on.color(group, QPalette::Window)) >=
                3);
    }
    // What is disabled is dimmed but legible.
    QVERIFY(contrast(on.color(QPalette::Disabled, QPalette::WindowText),
                     on.color(QPalette::Disabled, QPalette::Window)) >= 3);
    // The disabled group is checked once, outside the loop, with the lower threshold of 3.
    QVERIFY(contrast(in.color(QPalette::Disabled, QPalette::Text),
                     in.color(QPalette::Disabled, QPalette::Base)) >= 3);
}

ORV_TEST_CLASS(TestVisualStyles)
#include "visualstyles_test.moc"
