#pragma once

#include "model/icontype.h"

#include <QPixmap>
#include <QString>

class TImageList;

// Hands out the icons of the shared 16x16 image list: their positions, their row markup and
// copies of their images. The image list is the main window's; until it sets one, the
// program-wide list (TImageList::Shared) serves.
class TIconProvider {
public:
    TIconProvider();

    void SetImageList(TImageList* Value) { ImageList = Value; }
    TImageList* GetImageList() const;

    int GetIconIndex(TIconType Icon) const { return IconIndex(Icon); }
    // <img src="idx:N" align="middle">, nothing before or after.
    QString GetIconHtmlCode(TIconType Icon) const { return IconHtmlCode(Icon); }
    // A copy of the icon's image (16x16 device-independent pixels at the given ratio).
    QPixmap GetIconBitmap(TIconType Icon, qreal DevicePixelRatio = 1.0) const;

private:
    TImageList* ImageList = nullptr;
};
