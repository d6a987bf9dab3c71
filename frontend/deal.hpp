#pragma once

#include "engine/game.hpp"
#include "engine/random_source.hpp"
#include "frontend/challenge.hpp"

#include <cstdint>
#include <optional>
#include <variant>

namespace doublonix {

/// Where a free game's pieces come from: the run's stream, seeded once, as the run had left it at the
/// game's "GO !", `drawsBefore` draws after its seed.
struct FreeGame {
    std::uint64_t seed = 0;
    std::uint64_t drawsBefore = 0;

    bool operator==(const FreeGame&) const = default;
};

/// Where a day's challenge takes its pieces from: its date, and the number of each tick.
struct DayChallenge {
    CalendarDate date;

    bool operator==(const DayChallenge&) const = default;
};

/// Where one game's pieces come from, as its record names it.
using GameOrigin = std::variant<FreeGame, DayChallenge>;

/// The streams that free runs have drawn from. A run now draws from a CountedRandom, which moves on any
/// number of draws at once; the first records' runs drew from a SeededRandom, which their replays keep.
enum class FreeStream { Twister, Counted };

/// What a session's games draw from. A free run is one stream seeded once, from which game after game
/// draws, as the window's random generator is seeded once at start-up; a day's challenge draws each tick
/// from a stream of its own, seeded from the date and the tick's number. Either way the deal knows where
/// each game's pieces come from, so that a record of the game can name it.
///
/// A source that a test or a fuzzer scripts makes a deal too, implicitly, whose games cannot be named:
/// they are not recorded.
class Deal final : public RandomSource {
public:
    Deal(RandomSource& scripted) : scripted_(&scripted) {}  // NOLINT(google-explicit-constructor)
    /// A free run seeded with `seed`.
    static Deal freeRun(std::uint64_t seed);
    /// The challenge of `date`.
    static Deal challenge(const CalendarDate& date);
    /// What the game of `origin` drew from at its start; a free game's from `stream`. A first record's run
    /// still owes the draws it took before the game: settle() takes them a few at a time, and a draw takes
    /// them first; a counted stream moves past them at once.
    static Deal replaying(const GameOrigin& origin, FreeStream stream);

    /// The ticks of play after which a free run's games go unrecorded: years at the quickest level, so
    /// that no run a player keeps going reaches it, however long its board stays jammed.
    static constexpr std::uint64_t kMaxRunTicks = 100'000'000;
    /// The most draws a free game's origin may name before it: every tick of the run drawing its most.
    static constexpr std::uint64_t kMaxDrawsBefore = kMaxRunTicks * Game::kMostDrawsPerSpawn;
    /// The same for the first records' runs, which counted draws rather than ticks; their streams move on
    /// a block of draws at a time, which takes a fraction of a second for this many.
    static constexpr std::uint64_t kMaxTwisterDrawsBefore = 100'000'000;
    /// The most draws before a free game of `stream`.
    static constexpr std::uint64_t mostDrawsBefore(FreeStream stream)
    {
        return stream == FreeStream::Twister ? kMaxTwisterDrawsBefore : kMaxDrawsBefore;
    }

    double draw() override;
    std::span<const double> upcoming() override;
    void skip(std::size_t count) override;
    void discard(std::uint64_t count) override;

    /// Takes at most `most` of the draws that are still to take before the next one (see replaying());
    /// true once none are left.
    bool settle(std::uint64_t most);

    /// "GO !": where the new game's pieces come from; nothing for a scripted source, or once a free run has
    /// played more than kMaxRunTicks ticks.
    std::optional<GameOrigin> gameStarts();
    /// Before tick `tick` of a game, counted from 0 at its "GO !".
    void tickStarts(int tick);

    bool isChallenge() const { return challenge_.has_value(); }
    /// The challenge's date. Precondition: isChallenge().
    const CalendarDate& challengeDate() const { return *challenge_; }

private:
    Deal() = default;

    /// The stream draws come from now.
    RandomSource& source();
    /// The same, with the draws still to take taken.
    RandomSource& stream();

    RandomSource* scripted_ = nullptr;
    FreeStream free_ = FreeStream::Counted;
    CountedRandom counted_{0};
    SeededRandom twister_{0};  ///< a challenge's tick's, or a first record's run
    std::uint64_t seed_ = 0;
    std::uint64_t taken_ = 0;  ///< draws a free run has taken since its seed
    std::uint64_t runTicks_ = 0;
    std::uint64_t owed_ = 0;  ///< draws still to take from the stream before the next one
    std::optional<CalendarDate> challenge_;
    int challengeTick_ = -1;  ///< the tick whose stream twister_ is, for a challenge; -1 before it draws
    int nextTick_ = 0;        ///< the tick under way, for a challenge
};

}  // namespace doublonix
