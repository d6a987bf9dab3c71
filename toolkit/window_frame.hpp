#pragma once

#include <QMargins>

class QWidget;

namespace doublonix::toolkit {

/// The frame and title bar that `window`, created but not yet on screen, will have around its client area,
/// as far as the system can tell beforehand; none where it cannot. Each platform has its own way to ask.
QMargins expectedFrame(QWidget& window);

}  // namespace doublonix::toolkit
