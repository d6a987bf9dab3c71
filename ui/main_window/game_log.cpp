/*
 * Turns what the session reports into lines of one logging category, and logs when a widget is
 * first painted. Lines about play carry the monotonic clock, fit for measuring gaps between them;
 * the first paint carries the wall clock, which another process can compare with its own. The
 * first-paint part is an event filter, independent of GameLogger.
 */
#include "ui/main_window/game_log.hpp"

#include "frontend/board_game_site.hpp"
#include "toolkit/colour_names.hpp"

#include <QEvent>
#include <QWidget>

#include <chrono>

namespace doublonix::ui {

Q_LOGGING_CATEGORY(gameLog, "doublonix.game", QtWarningMsg)

namespace {

// As a child of the watched widget, the filter is deleted with it if no paint ever comes.
class FirstPaintLog final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            using namespace std::chrono;
            qCInfo(gameLog, "game window shown at %lld us since the epoch",
                   static_cast<long long>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()));
            // Deletion waits for the event loop, because Qt is still inside this object's own
            // eventFilter call.
            deleteLater();
        }
        // False lets the event go on to the widget; true would swallow the paint.
        return false;
    }
};

}  // namespace

void logFirstPaint(QWidget& widget)
{
    // The check is made once, here: turning the log on later does not bring back the first-paint
    // line.
    if (gameLog().isInfoEnabled()) widget.installEventFilter(new FirstPaintLog(&widget));
}

double monotonicMs()
{
    using namespace std::chrono;
    // The steady clock has no agreed starting point, so a single value means nothing; differences
    // between two values do.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

namespace {

/// A line of the game log begins with the monotonic time; qCInfo formats nothing while the log is off.
#define LOG_EVENT qCInfo(gameLog).noquote().nospace() << QString::number(monotonicMs(), 'f', 3) << " ms "

QString text(const Placement& placement) { return QString::fromStdString(placement.text()).trimmed(); }
// The length is passed along because a string_view need not end in a null byte.
QString text(std::string_view view) { return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size())); }

}  // namespace

void GameLogger::started(const CellSet&) { LOG_EVENT << "new game"; }

// Writes two lines a tick: the score, then either the placement or the number of attempts that
// failed.
void GameLogger::ticked(const TickOutcome& tick)
{
    LOG_EVENT << "tick: score " << tick.score;
    if (tick.spawn.placed)
        LOG_EVENT << "placed " << text(*tick.spawn.placed) << " in "
                  << QString::fromStdString(toolkit::colourName(tick.spawn.colour)) << " after " << tick.spawn.attempts
                  << " attempt(s)";
    else
        LOG_EVENT << "nothing fitted in " << tick.spawn.attempts << " attempts";
}

void GameLogger::clicked(int cell, const ClickOutcome& click)
{
    switch (click.result) {
    case ClickResult::NoPiece: LOG_EVENT << "click on cell " << cell << ": no piece"; break;
    case ClickResult::Removed:
        // The shape is read from the first removed piece, so a Removed result must carry at least
        // one.
        LOG_EVENT << "click on cell " << cell << ": removed " << click.removed.size() << " piece(s) of shape "
                  << click.removed.front().shape;
        break;
    case ClickResult::Unique: LOG_EVENT << "click on cell " << cell << ": lone shape"; break;
    }
}

void GameLogger::levelChanged(const Level& level)
{
    LOG_EVENT << "level " << text(level.name) << ": " << level.intervalMs << " ms a tick, " << level.gain << " points";
}

void GameLogger::ended(const EndOfGame& end)
{
    LOG_EVENT << (end.reason == EndReason::Age ? "end by age: " : "end on a lone shape: ")
              << QString::fromStdString(end.message);
}

void GameLogger::recorded(const GameRecord& record)
{
    LOG_EVENT << "game link: " << QString::fromStdString(watchLink(design::kGameSiteUrl, record));
}

}  // namespace doublonix::ui
