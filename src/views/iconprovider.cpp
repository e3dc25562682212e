/*
 * Turns an icon type into an index and image, using the image list that was set, or else the
 * shared list.
 */
#include "views/iconprovider.h"

#include "views/imagelist.h"

TIconProvider::TIconProvider() = default;

TImageList* TIconProvider::GetImageList() const {
    return ImageList ? ImageList : &TImageList::Shared();
}

QPixmap TIconProvider::GetIconBitmap(TIconType Icon, qreal DevicePixelRatio) const {
    return GetImageList()->Pixmap(GetIconIndex(Icon), DevicePixelRatio);
}
