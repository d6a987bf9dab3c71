#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace doublonix::toolkit {

/// A PNG of the program's resources, read by Qt's own PNG reader. Left to choose a reader itself, Qt asks
/// every image format plugin first whether it reads the file, which loads them all, and the SVG module
/// with them, before the first window can show. A null image where the resource is missing.
QImage bundledPng(const QString& resource);

/// The picture `resource` ("title.png") at the screen density `devicePixelRatio`: of the variants that the
/// build renders beside it ("title@2x.png", "title@3x.png"), the smallest that is at least as dense, or the
/// densest there is. Only that variant is read.
QPixmap bundledPicture(const QString& resource, qreal devicePixelRatio);

/// An icon made of every bitmap in the resource folder `folder`, one per size.
QIcon bundledIcon(const QString& folder);

}  // namespace doublonix::toolkit
