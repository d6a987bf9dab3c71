#pragma once

#include "engine/game.hpp"

#include <algorithm>
#include <cstdint>

namespace doublonix::bench {

/// True while some placement of the catalogue lies on free cells only.
inline bool anyPlacementFits(const Game& game)
{
    const Catalogue& catalogue = Catalogue::standard();
    for (std::size_t id = 0; id < catalogue.placementCount(); ++id) {
        const auto& cells = catalogue.placement(static_cast<PlacementId>(id)).cells;
        if (std::all_of(cells.begin(), cells.end(), [&](int cell) { return game.cells()[cell] == kEmptyColour; }))
            return true;
    }
    return false;
}

/// Packs the board of a started game with the rules' own spawn steps, over the ends of games, until no
/// placement lies on free cells: the position where a spawn step makes all its attempts in vain, the
/// slowest step there is. Native and WebAssembly benchmarks measure it from the same seed.
inline void packUntilNothingFits(Game& game)
{
    game.nextLevel();
    game.start();
    while (anyPlacementFits(game)) game.spawn();
}

inline constexpr std::uint64_t kBenchSeed = 1;

}  // namespace doublonix::bench
