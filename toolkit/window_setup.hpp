#pragma once

class QWidget;

namespace doublonix::toolkit {

/// Places `window` at the centre of its screen the first time it is shown; later shows keep wherever the
/// player has moved it since.
void centreWhenFirstShown(QWidget& window);

}  // namespace doublonix::toolkit
