#pragma once

#include "toolkit/services.hpp"

#include <QString>

namespace doublonix::ui {

/// Writes the score caption, digits only, to its score file in the current folder, and shows the
/// confirmation or the failure. An empty caption (no game yet) writes and shows nothing.
void recordScore(const QString& scoreCaption, toolkit::FileWriter& files, toolkit::MessageBoxes& boxes);

}  // namespace doublonix::ui
