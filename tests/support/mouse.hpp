#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace doublonix::testing {

/// A mouse move with no button held over `widget` at `at`, delivered as the window system would: a
/// widget that ignores it passes it on to its parent.
inline void moveOver(QWidget* widget, QPoint at = {2, 2})
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

}  // namespace doublonix::testing
