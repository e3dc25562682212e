#pragma once

#include "views/markup.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <map>
#include <utility>

// Registers the program's compiled-in resources (icons, help pages). The library is static,
// so the resources must be registered explicitly; safe to call any number of times.
void OrvInitResources();

// The shared list of 16x16 images behind every icon of the program's markup ("idx:N") and
// the tab icons. Drawn from SVG, so each is sharp at any device pixel ratio.
class TImageList {
public:
    static constexpr int Count = MarkupImageCount;
    static constexpr int Size = 16;

    TImageList();

    // The process-wide list (needs a QGuiApplication).
    static TImageList& Shared();

    int GetCount() const { return Count; }
    bool IsValidIndex(int Index) const { return Index >= 0 && Index < Count; }
    // The resource path of image Index.
    static QString ResourcePath(int Index);

    // The image as an icon; a null icon for an index outside the list.
    QIcon Icon(int Index) const;
    // The image, 16x16 device-independent pixels at the given device pixel ratio; a null
    // pixmap for an index outside the list.
    QPixmap Pixmap(int Index, qreal DevicePixelRatio = 1.0) const;
    QImage Image(int Index, qreal DevicePixelRatio = 1.0) const;

    // Resolves "idx:N" image names of rich text to this list's images, at the highest device
    // pixel ratio of the screens, for QTextDocument and QLabel.
    QTextDocument::ResourceProvider ResourceProvider() const;

private:
    mutable std::map<std::pair<int, int>, QImage> Rendered; // (index, ratio x 100) -> image
    mutable std::map<int, QIcon> Icons;
};
