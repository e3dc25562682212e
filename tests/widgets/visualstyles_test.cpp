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
    const auto luminance = [](const QColor& C) {
        const auto channel = [](double V) {
            V /= 255.0;
            return V <= 0.03928 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(C.red()) + 0.7152 * channel(C.green()) + 0.0722 * channel(C.blue());
    };
    const double a = luminance(A) + 0.05;
    const double b = luminance(B) + 0.05;
    return a > b ? a / b : b / a;
}

} // namespace

class TestVisualStyles : public QObject {
    Q_OBJECT
private slots:
    void everySchemeReadsWell_data();
    void everySchemeReadsWell();
    void applyingDressesTheWindow();
};

void TestVisualStyles::everySchemeReadsWell_data() {
    QTest::addColumn<int>("style");
    for (int s = vsOffice2007Luna; s <= vsWindowsXP; ++s)
        QTest::newRow(qPrintable(SchemeName(TVisualStyle(s)))) << s;
}

void TestVisualStyles::everySchemeReadsWell() {
    QFETCH(int, style);
    const TSchemeColours& c = SchemeColours(TVisualStyle(style));
    QVERIFY(contrast(c.HighlightedText, c.Highlight) >= 4.5);
    QVERIFY(contrast(c.ChromeText, c.ChromeTop) >= 4.5);
    QVERIFY(contrast(c.ChromeText, c.ChromeBottom) >= 4.5);
    // Labels on the window surface use the desktop's text colour.
    QVERIFY(contrast(QApplication::palette().color(QPalette::WindowText), c.Window) >= 4.5);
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
    QCOMPARE(list->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

ORV_TEST_CLASS(TestVisualStyles)
#include "visualstyles_test.moc"
