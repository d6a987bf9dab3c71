#include "ui/widgets/link_label.hpp"

#include <QMouseEvent>

namespace doublonix::ui {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setMouseTracking(true); }

void LinkLabel::mouseMoveEvent(QMouseEvent*) { emit hovered(); }

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that moved off the link before its release is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    else QLabel::mouseReleaseEvent(event);
}

}  // namespace doublonix::ui
