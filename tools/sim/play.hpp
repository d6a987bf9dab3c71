#pragma once

#include "engine/game.hpp"
#include "tools/sim/command_line.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>

namespace doublonix::sim {

/// How one game went.
struct GameSummary {
    int ticks = 0;  ///< ticks played, the one that ended the game included
    std::int64_t score = 0;
    std::optional<EndReason> end;  ///< none when the game reached the tick limit
};

/// Plays options.games games on one game and one random stream seeded with options.seed, at the level
/// options.level, as the play command does. Writes every event to `trace` as a JSON line when one is
/// given, and hands each game's summary to `summarise` as the game is over.
void playGames(const Options& options, std::ostream* trace,
               const std::function<void(const GameSummary&)>& summarise);

}  // namespace doublonix::sim
