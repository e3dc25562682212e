/*
 * Renders the SVG icons into images that are cached per index and device pixel ratio. Image is the
 * only place that draws; Pixmap, Icon and the rich-text resource provider all take its cached
 * result.
 */
#include "views/imagelist.h"

#include "views/markup.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>
#include <cmath>

void OrvInitResources() {
    // The function-local static runs the registration once per process, however often this is
    // called.
    static const bool done = [] {
        Q_INIT_RESOURCE(orvanta);
        return true;
    }();
    Q_UNUSED(done);
}

TImageList::TImageList() {
    OrvInitResources();
}

TImageList& TImageList::Shared() {
    static TImageList list;
    return list;
}

QString TImageList::ResourcePath(int Index) {
    // The index is zero-padded to two digits, so index 3 gives ":/icons/16/03.svg".
    return QStringLiteral(":/icons/16/%1.svg").arg(Index, 2, 10, QLatin1Char('0'));
}

QImage TImageList::Image(int Index, qreal DevicePixelRatio) const {
    if (!IsValidIndex(Index))
        return QImage();
    const qreal ratio = DevicePixelRatio > 0 ? DevicePixelRatio : 1.0;
    // The ratio is keyed in hundredths, so values that round alike share an entry: 1.5 gives the
    // key (Index, 150).
    const auto key = std::make_pair(Index, int(std::lround(ratio * 100)));
    auto it = Rendered.find(key);
    if (it == Rendered.end()) {
        // The side is rounded up to cover the whole logical size: at ratio 1.25 it is 20 pixels,
        // and at ratio 1.1, 17.6 becomes 18.
        const int side = int(std::ceil(Size * ratio));
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QSvgRenderer renderer(ResourcePath(Index));
        // An SVG that fails to load leaves a transparent image, and that image is cached as well.
        if (renderer.isValid()) {
            QPainter painter(&image);
            renderer.render(&painter, QRectF(0, 0, side, side));
        }
        image.setDevicePixelRatio(ratio);
        it = Rendered.emplace(key, std::move(image)).first;
    }
    return it->second;
}

QPixmap TImageList::Pixmap(int Index, qreal DevicePixelRatio) const {
    if (!IsValidIndex(Index))
        return QPixmap();
    return QPixmap::fromImage(Image(Index, DevicePixelRatio));
}

QIcon TImageList::Icon(int Index) const {
    if (!IsValidIndex(Index))
        return QIcon();
    auto it = Icons.find(Index);
    if (it == Icons.end()) {
        QIcon icon;
        // Pixmaps at four ratios let QIcon choose the sharpest one for each screen.
        for (qreal ratio : {1.0, 1.5, 2.0, 3.0})
            icon.addPixmap(Pixmap(Index, ratio));
        it = Icons.emplace(Index, icon).first;
    }
    return it->second;
}

QTextDocument::ResourceProvider TImageList::ResourceProvider() const {
    return [this](const QUrl& Name) -> QVariant {
        const int index = MarkupImageIndex(Name.toString());
        if (!IsValidIndex(index))
            return QVariant();
        const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
        return Pixmap(index, ratio);
    };
}
