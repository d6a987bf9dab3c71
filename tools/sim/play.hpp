#pragma once

#include "engine/random_source.hpp"
#include "frontend/session.hpp"
#include "tools/sim/command_line.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace doublonix::sim {

/// How one game went.
struct GameSummary {
    int ticks = 0;  ///< ticks played, the one that ended the game included
    std::int64_t score = 0;
    std::optional<EndReason> end;  ///< none when the game reached the tick limit
};

/// Appends to `cells` what the perfect player clicks: the first cell of the first piece of every shape that
/// stands on the board more than once, in lit-list order.
void perfectClicks(const Game& game, std::vector<int>& cells);

/// A game session and one random stream seeded with options.seed, at the level options.level, on which
/// options.player plays game after game as the play command does: each game starts with "GO !" and lasts
/// until it ends or reaches its tick limit. The clock is the tick limit: every tick comes at once.
class PlaySession final : private SessionObserver {
public:
    explicit PlaySession(const Options& options);
    PlaySession(const PlaySession&) = delete;  // the game draws from the session's own random stream
    PlaySession& operator=(const PlaySession&) = delete;

    /// Tells `observer` of every operation of play from now on, the level changes included.
    void setObserver(SessionObserver* observer) { observer_ = observer; }
    /// Plays the next game, for `tickLimit` ticks at most.
    GameSummary playGame(int tickLimit);
    /// A click on the level label, as a player may make between games.
    void changeLevel() { session_.clickLevel(); }

    const Game& game() const { return session_.game(); }

private:
    void started(const CellSet& cleared) override;
    void ticked(const TickOutcome& tick) override;
    void clicked(int cell, const ClickOutcome& click) override;
    void levelChanged(const Level& level) override;
    void ended(const EndOfGame& end) override;

    PlayerKind player_;
    CountedRandom random_;  ///< the stream a free run of the game window draws from, seeded alike
    GameSession session_;
    SessionObserver* observer_ = nullptr;
    std::optional<EndReason> end_;  ///< how the game being played ended, once it has
    std::vector<int> clicks_;  ///< the player's choice after each tick, its storage kept from tick to tick
};

/// Plays options.games games of options.ticks ticks at most in one session, as the play command does.
/// Writes every event to `trace` as a JSON line when one is given, and hands each game's summary to
/// `summarise` as the game is over.
void playGames(const Options& options, std::ostream* trace,
               const std::function<void(const GameSummary&)>& summarise);

}  // namespace doublonix::sim
