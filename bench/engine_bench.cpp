// How fast the rules run one step, measured on positions reached through the engine's own operations.
// BM_SpawnEmptyBoard also reports engine_bytes: the catalogue and a newly made game with the storage its
// lists reserve for a full board, which is all the memory the rules hold.

#include "bench/positions.hpp"
#include "engine/game.hpp"
#include "tests/support/scripted_game.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace doublonix {
namespace {

/// A running game at "Débutant" with ten pieces on the board, half the cells, reached by ticking fresh
/// games until one gets there before it ends.
Game halfBoard(RandomSource& random)
{
    Game game(random);
    game.nextLevel();
    for (;;) {
        game.start();
        while (game.running() && game.lit().size() < 10) game.tick();
        if (game.running()) return game;
    }
}

/// A running game with sixteen pieces on 80 cells: one of each shape, then a second L, P, T and W. The
/// repeats come last, so none has aged far enough to end the game.
Game sixteenPieces(testing::ScriptedRandom& draws)
{
    constexpr std::array<std::string_view, 16> kEntries{
        "PENTA_A 07 16 17 18 27 ", "PENTA_B 01 02 10 11 21 ", "PENTA_C 03 04 05 14 15 ", "PENTA_D 12 22 23 24 34 ",
        "PENTA_E 20 30 40 41 42 ", "PENTA_H 09 19 28 29 39 ", "PENTA_L 25 26 35 45 55 ", "PENTA_P 37 38 48 57 58 ",
        "PENTA_R 36 46 56 66 76 ", "PENTA_S 44 54 64 65 75 ", "PENTA_T 43 51 52 53 63 ", "PENTA_W 50 60 61 71 72 ",
        "PENTA_L 59 69 79 88 89 ", "PENTA_P 77 78 87 97 98 ", "PENTA_T 73 83 84 85 93 ", "PENTA_W 70 80 81 91 92 ",
    };
    Game game(draws);
    game.nextLevel();
    game.start();
    for (std::string_view text : kEntries) {
        testing::scriptAttempt(draws, text);
        draws.push(0.0);  // the first colour its neighbours leave
        game.spawn();
    }
    if (game.lit().size() != kEntries.size() || !game.running())
        throw std::logic_error("the sixteen pieces did not all find their place");
    return game;
}

void BM_SpawnEmptyBoard(benchmark::State& state)
{
    SeededRandom random(bench::kBenchSeed);
    Game game(random);
    game.nextLevel();
    game.start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.spawn());
        game.start();
    }
    state.counters["engine_bytes"] =
        benchmark::Counter(static_cast<double>(Catalogue::standard().memoryBytes() + Game(random).memoryBytes()),
                           benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}
BENCHMARK(BM_SpawnEmptyBoard);

void BM_SpawnHalfBoard(benchmark::State& state)
{
    SeededRandom random(bench::kBenchSeed);
    const Game position = halfBoard(random);
    Game game = position;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.spawn());
        game = position;
    }
}
BENCHMARK(BM_SpawnHalfBoard);

void BM_SpawnNothingFits(benchmark::State& state)
{
    SeededRandom random(bench::kBenchSeed);
    Game packed(random);
    bench::packUntilNothingFits(packed);
    // Each step from the packed position as it first stands, before any step has found that nothing fits.
    Game game = packed;
    for (auto _ : state) {
        SpawnOutcome outcome = game.spawn();
        if (outcome.placed) state.SkipWithError("a piece was placed");
        benchmark::DoNotOptimize(outcome);
        game = packed;
    }
}
BENCHMARK(BM_SpawnNothingFits);

/// The steps after it on the same board, which take the attempts' draws without making the attempts.
void BM_SpawnOnAJammedBoard(benchmark::State& state)
{
    SeededRandom random(bench::kBenchSeed);
    Game game(random);
    bench::packUntilNothingFits(game);
    game.spawn();
    for (auto _ : state) {
        SpawnOutcome outcome = game.spawn();
        if (outcome.placed) state.SkipWithError("a piece was placed");
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_SpawnOnAJammedBoard);

void BM_ClickResolution(benchmark::State& state)
{
    testing::ScriptedRandom draws;
    const Game position = sixteenPieces(draws);
    const int cell = 25;  // in the first of the two L pieces: both leave
    Game game = position;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.click(cell));
        game = position;
    }
}
BENCHMARK(BM_ClickResolution);

void BM_BuildCatalogue(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Catalogue::build());
}
BENCHMARK(BM_BuildCatalogue);

}  // namespace
}  // namespace doublonix
