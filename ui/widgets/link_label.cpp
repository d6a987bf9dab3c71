/*
 * Draws the keyboard's frame over QLabel's own painting and turns mouse events into signals for
 * the window.
 */
#include "ui/widgets/link_label.hpp"

#include "ui/widgets/design.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace doublonix::ui {

// Without tracking, Qt reports moves only while a button is held, so plain hovering would emit
// nothing.
LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setMouseTracking(true); }

void LinkLabel::setFocusFrameShown(bool shown)
{
    if (shown == focusFrameShown_) return;
    focusFrameShown_ = shown;
    update();
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!focusFrameShown_) return;
    QPainter painter(this);
    painter.setPen(QPen(toolkit::toQColor(design::kYellow), 0, Qt::DotLine));
    // The outline reaches one pixel past its rectangle's size: 99 by 19 just fits a 100 by 20
    // label, where the full size would lose its right and bottom lines.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LinkLabel::mouseMoveEvent(QMouseEvent*) { emit hovered(); }

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that moved off the link before its release is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    else QLabel::mouseReleaseEvent(event);
}

}  // namespace doublonix::ui
