// A long run of play with each player kind of the simulation tool, holding the game to the rules after
// every operation and showing that memory stays flat: nothing that play holds grows with the number of
// ticks, and neither does what it allocates.

#include "tests/soak/heap_count.hpp"
#include "tests/support/invariants.hpp"
#include "tools/sim/command_line.hpp"
#include "tools/sim/play.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace doublonix::soak {

namespace {

constexpr std::int64_t kDefaultTicks = 1'000'000;
constexpr std::int64_t kMinimumTicks = 100;
/// The share of each player kind's ticks, from the start, in which the game's lists and the player's
/// choice may still reach sizes not seen before.
constexpr std::int64_t kWarmUpPercent = 10;
/// What play's heap may gain past its earlier level: a list reaching a length first met late in the run.
constexpr std::int64_t kHeapSlackBytes = 1024;
/// What one tick may allocate past the warm-up's most: an end-of-game message at a level, or quoting a score
/// of a length, not met before, and grown in more steps.
constexpr std::int64_t kTickAllocationSlack = 2;
constexpr std::int64_t kTickAllocationSlackBytes = 1024;
constexpr std::int64_t kResidentSlackKiB = 1024;

#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer keeps freed blocks in quarantine, so resident memory grows with what is freed.
constexpr bool kResidentMemoryBounded = false;
#else
constexpr bool kResidentMemoryBounded = true;
#endif

struct ResidentMemory {
    std::int64_t currentKiB = 0;  ///< VmRSS
    std::int64_t peakKiB = 0;     ///< VmHWM
};

ResidentMemory residentMemory()
{
    const UncountedScope measuring;
    ResidentMemory memory;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // "VmRSS:	    3712 kB"
        const auto kib = [&line] { return std::stoll(line.substr(line.find(':') + 1)); };
        if (line.starts_with("VmRSS:")) memory.currentKiB = kib();
        if (line.starts_with("VmHWM:")) memory.peakKiB = kib();
    }
    return memory;
}

struct Figures {
    sim::PlayerKind player = sim::PlayerKind::Idle;
    std::int64_t ticks = 0;
    std::int64_t games = 0;
    std::int64_t endsByAge = 0;
    std::int64_t endsByLoneShape = 0;
    std::int64_t clicks = 0;
    std::int64_t removals = 0;
    std::int64_t levelChanges = 0;
    double seconds = 0;
    /// Between games no outcome record is alive: what play holds then is the game and the session.
    HeapHeld restingAtStart;
    HeapHeld restingAtEnd;
    /// At every check, with the outcome records of the tick and click just played still held.
    HeapHeld highestInWarmUp;
    HeapHeld highestAfterWarmUp;
    /// By play after the warm-up: the engine, the player and the play loop, not the checks.
    Allocated allocatedAfterWarmUp;
    /// By one tick and the clicks that follow it, each figure at its highest.
    Allocated mostInOneTickInWarmUp;
    Allocated mostInOneTickAfterWarmUp;
    ResidentMemory residentAfterWarmUp;
    ResidentMemory residentAtEnd;
};

HeapHeld highest(HeapHeld a, HeapHeld b) { return {std::max(a.blocks, b.blocks), std::max(a.bytes, b.bytes)}; }

Allocated most(Allocated a, Allocated b) { return {std::max(a.allocations, b.allocations), std::max(a.bytes, b.bytes)}; }

Allocated operator-(Allocated later, Allocated earlier)
{
    return {later.allocations - earlier.allocations, later.bytes - earlier.bytes};
}

/// Holds a session's game to the rules after each of its operations, counts what happens and takes the
/// measures of play as the ticks go by.
class SoakObserver final : public SessionObserver {
public:
    SoakObserver(const Game& game, std::int64_t ticks, Figures& figures)
        : game_(game),
          warmUpEnd_(ticks * kWarmUpPercent / 100),
          figures_(figures),
          before_(uncountedSnapshot(game)),
          atLastTick_(allocated())
    {
    }

    std::int64_t ticks() const { return figures_.ticks; }

    void started(const CellSet& changed) override
    {
        ++gameNumber_;
        ticksInGame_ = 0;
        ++figures_.games;
        measureHeap();
        const UncountedScope checksOwn;
        settle("\"GO !\"", testing::startFault(before_, changed, game_));
    }

    void ticked(const TickOutcome& tick) override
    {
        ++figures_.ticks;
        ++ticksInGame_;
        measureHeap();
        // Since the previous tick: its clicks, and a new game with its level change if the last one ended.
        const Allocated now = allocated();
        Allocated& mostSoFar = inWarmUp() ? figures_.mostInOneTickInWarmUp : figures_.mostInOneTickAfterWarmUp;
        mostSoFar = most(mostSoFar, now - atLastTick_);
        atLastTick_ = now;
        if (figures_.ticks == warmUpEnd_) {
            atWarmUpEnd_ = now;
            figures_.residentAfterWarmUp = residentMemory();
        }
        const UncountedScope checksOwn;
        settle("a tick", testing::tickFault(before_, tick, game_));
    }

    void clicked(int cell, const ClickOutcome& click) override
    {
        ++figures_.clicks;
        if (click.result == ClickResult::Removed) ++figures_.removals;
        measureHeap();
        const UncountedScope checksOwn;
        settle("a click on cell " + std::to_string(cell), testing::clickFault(before_, cell, click, game_));
    }

    void ended(const EndOfGame& end) override
    {
        ++(end.reason == EndReason::Age ? figures_.endsByAge : figures_.endsByLoneShape);
        measureHeap();
    }

    void levelChanged(const Level&) override
    {
        ++figures_.levelChanges;
        const UncountedScope checksOwn;
        settle("a level change", testing::nextLevelFault(before_, game_));
    }

    void finish()
    {
        figures_.allocatedAfterWarmUp = allocated() - atWarmUpEnd_;
        figures_.residentAtEnd = residentMemory();
    }

private:
    static testing::GameSnapshot uncountedSnapshot(const Game& game)
    {
        const UncountedScope checksOwn;
        return testing::GameSnapshot(game);
    }

    bool inWarmUp() const { return figures_.ticks <= warmUpEnd_; }

    void measureHeap()
    {
        HeapHeld& highestSoFar = inWarmUp() ? figures_.highestInWarmUp : figures_.highestAfterWarmUp;
        highestSoFar = highest(highestSoFar, heapHeld());
    }

    /// Stops the run at the first broken rule, naming the operation and where it came in the run;
    /// otherwise keeps the game as it now stands to check the next operation against.
    void settle(const std::string& operation, std::string fault)
    {
        if (fault.empty()) fault = testing::gameFault(game_);
        if (!fault.empty())
            throw std::runtime_error("a rule broke in the " + std::string(sim::playerName(figures_.player)) + " player's game " +
                                     std::to_string(gameNumber_) + ", after tick " + std::to_string(ticksInGame_) +
                                     " of the game (tick " + std::to_string(figures_.ticks) + " of the run), " +
                                     operation + ": " + fault);
        before_ = testing::GameSnapshot(game_);
    }

    const Game& game_;
    const std::int64_t warmUpEnd_;
    Figures& figures_;
    testing::GameSnapshot before_;
    int gameNumber_ = 0;
    std::int64_t ticksInGame_ = 0;
    Allocated atLastTick_;
    Allocated atWarmUpEnd_;
};

/// Plays `ticks` ticks with `player`, game after game at the sim's seed, the level changing after each.
Figures soak(sim::PlayerKind player, std::int64_t ticks)
{
    Figures figures;
    figures.player = player;
    sim::Options options;
    options.player = player;
    sim::PlaySession session(options);
    SoakObserver observer(session.game(), ticks, figures);
    session.setObserver(&observer);
    figures.restingAtStart = heapHeld();
    const auto began = std::chrono::steady_clock::now();
    while (observer.ticks() < ticks) {
        const std::int64_t left = ticks - observer.ticks();
        session.playGame(static_cast<int>(std::min<std::int64_t>(options.ticks, left)));
        session.changeLevel();
    }
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    figures.restingAtEnd = heapHeld();
    observer.finish();
    return figures;
}

/// What grew, by the definition of flat that main() prints; empty when memory stayed flat.
std::vector<std::string> growths(const Figures& figures)
{
    std::vector<std::string> grown;
    const HeapHeld& start = figures.restingAtStart;
    const HeapHeld& end = figures.restingAtEnd;
    if (end.blocks != start.blocks || end.bytes > start.bytes + kHeapSlackBytes)
        grown.push_back("the heap held between games went from " + std::to_string(start.blocks) + " blocks, " +
                        std::to_string(start.bytes) + " bytes to " + std::to_string(end.blocks) + " blocks, " +
                        std::to_string(end.bytes) + " bytes");
    const HeapHeld& warmUp = figures.highestInWarmUp;
    const HeapHeld& after = figures.highestAfterWarmUp;
    if (after.blocks > warmUp.blocks || after.bytes > warmUp.bytes + kHeapSlackBytes)
        grown.push_back("the heap held at its highest went from " + std::to_string(warmUp.blocks) + " blocks, " +
                        std::to_string(warmUp.bytes) + " bytes in the warm-up to " + std::to_string(after.blocks) +
                        " blocks, " + std::to_string(after.bytes) + " bytes after it");
    const Allocated& warmUpTick = figures.mostInOneTickInWarmUp;
    const Allocated& laterTick = figures.mostInOneTickAfterWarmUp;
    if (laterTick.allocations > warmUpTick.allocations + kTickAllocationSlack ||
        laterTick.bytes > warmUpTick.bytes + kTickAllocationSlackBytes)
        grown.push_back("the most that one tick allocated went from " + std::to_string(warmUpTick.allocations) +
                        " allocations, " + std::to_string(warmUpTick.bytes) + " bytes in the warm-up to " +
                        std::to_string(laterTick.allocations) + " allocations, " + std::to_string(laterTick.bytes) +
                        " bytes after it");
    if (kResidentMemoryBounded &&
        figures.residentAtEnd.currentKiB > figures.residentAfterWarmUp.currentKiB + kResidentSlackKiB)
        grown.push_back("resident memory went from " + std::to_string(figures.residentAfterWarmUp.currentKiB) +
                        " kB to " + std::to_string(figures.residentAtEnd.currentKiB) + " kB");
    return grown;
}

void printDefinitionOfFlat()
{
    std::printf("Memory stays flat when, for each player kind:\n"
                "  - the heap that play holds between games (the game, its lists, the session) ends with as many\n"
                "    blocks as it started with, and at most %lld bytes more;\n"
                "  - after the warm-up (the first %lld%% of the ticks), the heap that play holds at a check, outcome\n"
                "    records included, never has more blocks than at its highest in the warm-up, nor more than\n"
                "    %lld bytes above it;\n"
                "  - after the warm-up, no tick with the clicks that follow it makes play (the engine, the player\n"
                "    and the play loop; not the checks) allocate more than %lld times more, or ask for more than\n"
                "    %lld bytes more, than the most that one tick of the warm-up did;\n",
                static_cast<long long>(kHeapSlackBytes), static_cast<long long>(kWarmUpPercent),
                static_cast<long long>(kHeapSlackBytes), static_cast<long long>(kTickAllocationSlack),
                static_cast<long long>(kTickAllocationSlackBytes));
    if (kResidentMemoryBounded)
        std::printf("  - resident memory (VmRSS) ends at most %lld kB above its level at the end of the warm-up.\n",
                    static_cast<long long>(kResidentSlackKiB));
    else
        std::printf("  - resident memory is shown but not bounded: AddressSanitizer keeps freed blocks in "
                    "quarantine.\n");
}

void printResident(const char* when, const ResidentMemory& memory)
{
    std::printf("Resident memory %s: VmRSS %lld kB, VmHWM %lld kB\n", when, static_cast<long long>(memory.currentKiB),
                static_cast<long long>(memory.peakKiB));
}

void printFigures(const Figures& figures, const std::vector<std::string>& grown)
{
    const auto n = [](std::int64_t value) { return static_cast<long long>(value); };
    std::printf("\n%s: %lld ticks in %.1f s; games: %lld (%lld ended by age, %lld on a lone shape); clicks: %lld "
                "(%lld removals); level changes: %lld\n",
                std::string(sim::playerName(figures.player)).c_str(), n(figures.ticks), figures.seconds,
                n(figures.games), n(figures.endsByAge), n(figures.endsByLoneShape), n(figures.clicks),
                n(figures.removals), n(figures.levelChanges));
    std::printf("  heap held by play between games: %lld blocks, %lld bytes at the start; %lld blocks, %lld bytes at "
                "the end\n",
                n(figures.restingAtStart.blocks), n(figures.restingAtStart.bytes), n(figures.restingAtEnd.blocks),
                n(figures.restingAtEnd.bytes));
    std::printf("  heap held by play at its highest: %lld blocks, %lld bytes in the warm-up; %lld blocks, %lld bytes "
                "after it\n",
                n(figures.highestInWarmUp.blocks), n(figures.highestInWarmUp.bytes),
                n(figures.highestAfterWarmUp.blocks), n(figures.highestAfterWarmUp.bytes));
    const std::int64_t ticksAfterWarmUp = figures.ticks - figures.ticks * kWarmUpPercent / 100;
    std::printf("  allocations by play after the warm-up: %lld in %lld ticks (%.4f a tick), %lld bytes\n",
                n(figures.allocatedAfterWarmUp.allocations), n(ticksAfterWarmUp),
                static_cast<double>(figures.allocatedAfterWarmUp.allocations) / static_cast<double>(ticksAfterWarmUp),
                n(figures.allocatedAfterWarmUp.bytes));
    std::printf("  allocations by play in one tick at the most: %lld, %lld bytes in the warm-up; %lld, %lld bytes "
                "after it\n",
                n(figures.mostInOneTickInWarmUp.allocations), n(figures.mostInOneTickInWarmUp.bytes),
                n(figures.mostInOneTickAfterWarmUp.allocations), n(figures.mostInOneTickAfterWarmUp.bytes));
    std::printf("  resident memory: VmRSS %lld kB after the warm-up, %lld kB at the end\n",
                n(figures.residentAfterWarmUp.currentKiB), n(figures.residentAtEnd.currentKiB));
    if (grown.empty()) std::printf("  memory flat\n");
    for (const std::string& growth : grown) std::printf("  MEMORY GREW: %s\n", growth.c_str());
}

std::int64_t ticksFrom(int argc, char** argv)
{
    if (argc == 1) return kDefaultTicks;
    if (argc > 2) return -1;
    std::int64_t ticks = 0;
    const std::string_view text = argv[1];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (error != std::errc() || end != text.data() + text.size() || ticks < kMinimumTicks) return -1;
    return ticks;
}

int run(int argc, char** argv)
{
    const std::int64_t ticks = ticksFrom(argc, argv);
    if (ticks < 0) {
        std::fprintf(stderr, "usage: doublonix-soak [TICKS]\n  TICKS: ticks played with each player kind, %lld or more "
                             "(%lld when not given)\n",
                     static_cast<long long>(kMinimumTicks), static_cast<long long>(kDefaultTicks));
        return 2;
    }
    std::printf("Soak: %lld ticks with each player kind from seed %llu, a new game after each end and the level\n"
                "changing between games; the game is held to the rules after every \"GO !\", tick, click and level "
                "change.\n",
                static_cast<long long>(ticks), static_cast<unsigned long long>(sim::kDefaultSeed));
    printDefinitionOfFlat();
    printResident("at the start", residentMemory());

    bool flat = true;
    try {
        for (const sim::PlayerKind player : {sim::PlayerKind::Idle, sim::PlayerKind::Perfect, sim::PlayerKind::Random}) {
            const Figures figures = soak(player, ticks);
            const std::vector<std::string> grown = growths(figures);
            printFigures(figures, grown);
            std::fflush(stdout);
            flat = flat && grown.empty();
        }
    } catch (const std::exception& stop) {
        std::fprintf(stderr, "\ndoublonix-soak: %s\n", stop.what());
        return 1;
    }
    std::printf("\n");
    printResident("at the end", residentMemory());
    std::printf(flat ? "The rules held after every operation and memory stayed flat.\n"
                     : "The rules held after every operation, but memory grew.\n");
    return flat ? 0 : 1;
}

}  // namespace

}  // namespace doublonix::soak

int main(int argc, char** argv) { return doublonix::soak::run(argc, argv); }
