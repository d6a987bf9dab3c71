/*
 * Paints passive widgets that fill their own rectangle with a plain shape, a bitmap or an SVG
 * drawing. Constructors only keep what to draw and let mouse events through to the parent; the
 * drawing waits for paintEvent.
 */
#include "ui/main_window/shapes.hpp"

#include <QPainter>
#include <QSvgRenderer>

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
    painter.setPen(QPen(outline_, 0));
    painter.setBrush(fill_);
    // The outline reaches one pixel past the given width and height: at density 1, a 10 by 10
    // widget passes 9 by 9 to cover pixels 0 to 9.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

BitmapPicture::BitmapPicture(const QString& name, const QString& resource, QWidget* parent)
    : QWidget(parent), picture_(resource)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BitmapPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_.pixmap(size(), devicePixelRatioF()));
}

VectorPicture::VectorPicture(const QString& name, const QString& resource, QWidget* parent)
    : QWidget(parent), resource_(resource)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VectorPicture::paintEvent(QPaintEvent*)
{
    // Loaded at the first paint, then reused; the widget is its parent and deletes it.
    if (!renderer_) renderer_ = new QSvgRenderer(resource_, this);
    QPainter painter(this);
    renderer_->render(&painter, rect());
}

}  // namespace doublonix::ui
