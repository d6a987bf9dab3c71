#pragma once

#include "frontend/session.hpp"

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

/// Writes what the session tells of play to the game log, each line after the monotonic time.
class GameLogger : public SessionObserver {
public:
    void started(const CellSet& cleared) override;
    void ticked(const TickOutcome& tick) override;
    void clicked(int cell, const ClickOutcome& click) override;
    void levelChanged(const Level& level) override;
    void ended(const EndOfGame& end) override;
    /// The link that shows the game again, on the game's page.
    void recorded(const GameRecord& record) override;
};

}  // namespace doublonix::ui
