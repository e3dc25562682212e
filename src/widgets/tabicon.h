#pragma once

#include <QIcon>
#include <QString>
#include <QVariant>
#include <QWidget>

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
