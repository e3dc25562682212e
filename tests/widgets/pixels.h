#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdlib>

// How many pixels of Image inside Area (clipped to the image) are near Color: each channel
// within Tolerance.
inline int countNear(const QImage& Image, const QRect& Area, const QColor& Color,
                     int Tolerance = 40) {
    int count = 0;
    const QRect area = Area.intersected(Image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = Image.pixelColor(x, y);
            if (std::abs(c.red() - Color.red()) <= Tolerance &&
                std::abs(c.green() - Color.green()) <= Tolerance &&
                std::abs(c.blue() - Color.blue()) <= Tolerance)
                ++count;
        }
    return count;
}
