#pragma once

#include <QLoggingCategory>

namespace doublonix::ui {

/// What the game does, for whoever wants to see it: each tick with a monotonic timestamp, each
/// placement, click, level change and end. Off by default; QT_LOGGING_RULES="doublonix.game.info=true"
/// turns it on.
Q_DECLARE_LOGGING_CATEGORY(gameLog)

/// Milliseconds on the monotonic clock, to the microsecond, for timing ticks against one another.
double monotonicMs();

}  // namespace doublonix::ui
