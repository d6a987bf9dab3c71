#pragma once

#include <QLoggingCategory>

class QWidget;

namespace doublonix::ui {

/// What the game does, for whoever wants to see it: each tick with a monotonic timestamp, each
/// placement, click, level change and end. Off by default; QT_LOGGING_RULES="doublonix.game.info=true"
/// turns it on.
Q_DECLARE_LOGGING_CATEGORY(gameLog)

/// While the log is on, logs once when `widget` first paints: the moment a player sees it, in wall-clock
/// microseconds so that a launcher can tell how long start-up took.
void logFirstPaint(QWidget& widget);

/// Milliseconds on the monotonic clock, to the microsecond, for timing ticks against one another.
double monotonicMs();

}  // namespace doublonix::ui
