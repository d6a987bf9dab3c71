/*
 * Loads PNG resources as plain images, as pixmaps matched to a screen density and as icons of
 * several bitmaps, all decoded through bundledPng.
 */
#include "toolkit/pictures.hpp"

#include <QDir>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace doublonix::toolkit {

namespace {

constexpr int kDensestVariant = 3;

/// "title.png" at `scale`: "title.png" itself at 1, "title@2x.png" at 2.
QString variant(const QString& resource, int scale)
{
    if (scale == 1) return resource;
    const auto dot = resource.lastIndexOf(QLatin1Char('.'));
    return resource.left(dot) + QStringLiteral("@%1x").arg(scale) + resource.mid(dot);
}

}  // namespace

QImage bundledPng(const QString& resource)
{
    QImageReader reader(resource, "png");
    // With detection on, Qt would try other formats when the PNG reader declines the data.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap bundledPicture(const QString& resource, qreal devicePixelRatio)
{
    // Rounds up, then limits: 1.25 takes variant 2, and 4 takes variant 3.
    const int scale = std::clamp(static_cast<int>(std::ceil(devicePixelRatio)), 1, kDensestVariant);
    QPixmap picture = QPixmap::fromImage(bundledPng(variant(resource, scale)));
    // The variant's own scale, not the screen's ratio, keeps the logical size constant: 200 pixels
    // at scale 2 measure 100.
    picture.setDevicePixelRatio(scale);
    return picture;
}

QIcon bundledIcon(const QString& folder)
{
    QIcon icon;
    const QDir bitmaps(folder);
    for (const QString& bitmap : bitmaps.entryList(QDir::Files))
        icon.addPixmap(QPixmap::fromImage(bundledPng(bitmaps.filePath(bitmap))));
    return icon;
}

}  // namespace doublonix::toolkit
