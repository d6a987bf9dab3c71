#include "toolkit/window_frame.hpp"

#include <QWidget>
#include <QWindow>

namespace doublonix::toolkit {

// Windows draws a window's frame from the window's style, so Qt knows it as soon as the window is created.
QMargins expectedFrame(QWidget& window) { return window.windowHandle()->frameMargins(); }

void askForFrame(QWidget&) {}

}  // namespace doublonix::toolkit
