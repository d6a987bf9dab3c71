#pragma once

#include <QMargins>

class QWidget;

namespace doublonix::toolkit {

/// The frame and title bar that `window`, created but not yet on screen, will have around its client area,
/// as far as the system can tell beforehand; none where it cannot. Each platform has its own way to ask.
QMargins expectedFrame(QWidget& window);

/// Asks the system now for the frame that `window` will have, so that the window manager works the answer
/// out while the program goes on, and expectedFrame finds it ready when the window first shows. Does
/// nothing where the system knows the frame without being asked.
void askForFrame(QWidget& window);

}  // namespace doublonix::toolkit
