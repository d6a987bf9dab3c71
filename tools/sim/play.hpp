#pragma once

#include "engine/game.hpp"
#include "engine/random_source.hpp"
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

/// Told of every operation of play right after it, with what it did.
class PlayObserver {
public:
    virtual ~PlayObserver() = default;
    /// "GO !" of the game numbered `game`, from 1.
    virtual void started(int game, const CellSet& changed) = 0;
    virtual void ticked(const TickOutcome& tick) = 0;
    virtual void clicked(int cell, const ClickOutcome& click) = 0;
    /// After the tick or click that ended the game, of which the observer has been told already.
    virtual void ended(const EndOfGame& end) = 0;
};

/// One game and one random stream seeded with options.seed, at the level options.level, on which
/// options.player plays game after game as the play command does: each game starts with "GO !" and
/// lasts until it ends or reaches its tick limit.
class PlaySession {
public:
    explicit PlaySession(const Options& options);
    PlaySession(const PlaySession&) = delete;  // the game draws from the session's own random stream
    PlaySession& operator=(const PlaySession&) = delete;

    /// Plays the next game, for `tickLimit` ticks at most, telling `observer` of it when one is given.
    GameSummary playGame(int tickLimit, PlayObserver* observer);

    /// The game being played, for a caller that also changes the level between games, as a player may.
    Game& game() { return game_; }

private:
    PlayerKind player_;
    SeededRandom random_;
    Game game_;
    std::vector<int> clicks_;  ///< the player's choice after each tick, its storage kept from tick to tick
    int gamesPlayed_ = 0;
};

/// Plays options.games games of options.ticks ticks at most in one session, as the play command does.
/// Writes every event to `trace` as a JSON line when one is given, and hands each game's summary to
/// `summarise` as the game is over.
void playGames(const Options& options, std::ostream* trace,
               const std::function<void(const GameSummary&)>& summarise);

}  // namespace doublonix::sim
