#pragma once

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
    /// What the game of `origin` drew from at its start. A free game's stream is first run on past the
    /// draws the run took before it: at most kMaxDrawsBefore.
    static Deal replaying(const GameOrigin& origin);

    /// The most draws a free game's origin may name before it: a run takes about ten a tick, so this is
    /// months of play, and running the stream on to it takes a fraction of a second.
    static constexpr std::uint64_t kMaxDrawsBefore = 100'000'000;

    double draw() override;
    std::span<const double> upcoming() override;
    void skip(std::size_t count) override;

    /// "GO !": where the new game's pieces come from; nothing for a scripted source, or once a free run has
    /// taken more than kMaxDrawsBefore draws.
    std::optional<GameOrigin> gameStarts();
    /// Before tick `tick` of a game, counted from 0 at its "GO !".
    void tickStarts(int tick);

    bool isChallenge() const { return challenge_.has_value(); }
    /// The challenge's date. Precondition: isChallenge().
    const CalendarDate& challengeDate() const { return *challenge_; }

private:
    explicit Deal(std::uint64_t seed) : stream_(seed), seed_(seed) {}

    RandomSource* scripted_ = nullptr;
    SeededRandom stream_{0};
    std::uint64_t seed_ = 0;
    std::uint64_t taken_ = 0;  ///< draws taken from stream_ since its seed
    std::optional<CalendarDate> challenge_;
};

}  // namespace doublonix
