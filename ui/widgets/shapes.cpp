/*
 * Paints mouse-transparent rectangles and bitmaps over their whole widget, the bitmap from a
 * cached copy that matches the screen's density.
 */
#include "ui/widgets/shapes.hpp"

#include "toolkit/pictures.hpp"

#include <QPainter>

namespace doublonix::ui {

RectangleShape::RectangleShape(const QString& name, const QColor& fill, const QColor& outline, QWidget* parent)
    : QWidget(parent), fill_(fill), outline_(outline)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RectangleShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Width 0 gives a cosmetic pen, one device pixel wide whatever the painter's scale.
    painter.setPen(QPen(outline_, 0));
    painter.setBrush(fill_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

BitmapPicture::BitmapPicture(const QString& name, const QString& resource, QWidget* parent)
    : QWidget(parent), resource_(resource)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BitmapPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal density = devicePixelRatioF();
    // The stored density starts at 0, which no screen has, so the first paint loads; going from 1
    // to 2 loads again.
    if (density != pictureDensity_) {
        picture_ = toolkit::bundledPicture(resource_, density);
        pictureDensity_ = density;
    }
    painter.drawPixmap(rect(), picture_);
}

}  // namespace doublonix::ui
