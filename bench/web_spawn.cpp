// The spawn step where nothing fits, in WebAssembly, for `make bench-web` to time in Chromium against the
// native BM_SpawnNothingFits: the same seed packs the same board, then each call makes the step's 5000
// attempts in vain from the packed position as it first stands.

#include "bench/positions.hpp"
#include "engine/random_source.hpp"

#include <optional>

namespace {

using namespace doublonix;

struct Position {
    Position() : random(bench::kBenchSeed), packed(random), game(random)
    {
        bench::packUntilNothingFits(packed);
        game = packed;
    }
    SeededRandom random;
    Game packed;
    Game game;
};

std::optional<Position> position;

}  // namespace

/// Packs the board; 1 when it is packed as the native benchmark's.
extern "C" __attribute__((export_name("prepare"))) int prepare()
{
    position.emplace();
    return bench::anyPlacementFits(position->packed) ? 0 : 1;
}

/// Runs `steps` spawn steps; the number that placed a piece, which must be 0.
extern "C" __attribute__((export_name("spawnNothingFits"))) int spawnNothingFits(int steps)
{
    int placed = 0;
    for (int step = 0; step < steps; ++step) {
        if (position->game.spawn().placed) ++placed;
        position->game = position->packed;
    }
    return placed;
}
