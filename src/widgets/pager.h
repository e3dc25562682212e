#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>
#include <algorithm>

// A pager page's tab icon (an image of the 16x16 list by its index), kept on the page, so that
// the window can show or hide tab icons as its preferences and its width allow.
inline void SetPageTabIcon(QWidget* Page, int ImageIndex) {
    Page->setProperty(
        "TabIcon",
        QIcon(QStringLiteral(":/icons/16/%1.svg").arg(ImageIndex, 2, 10, QLatin1Char('0'))));
}

// The page's tab icon; null when it has none.
inline QIcon PageTabIcon(const QWidget* Page) {
    const QVariant icon = Page->property("TabIcon");
    return icon.isValid() ? icon.value<QIcon>() : QIcon();
}

// Tabs with a narrow margin beside their captions, so that many pages fit a narrow window
// with every caption whole. The style's margin shrinks for the tab bar alone, so that tab
// sizes and caption placement stay in step.
class TCompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric Metric, const QStyleOption* Option,
                    const QWidget* Widget) const override {
        const int value = QProxyStyle::pixelMetric(Metric, Option, Widget);
        if (Metric != PM_TabBarTabHSpace || !Widget)
            return value;
        return std::min(value, 2 * Widget->fontMetrics().averageCharWidth());
    }
};

class TPager : public QTabWidget {
public:
    explicit TPager(QWidget* Parent = nullptr) : QTabWidget(Parent) {
        auto* style = new TCompactTabStyle;
        style->setParent(this);
        tabBar()->setStyle(style);
    }
};
