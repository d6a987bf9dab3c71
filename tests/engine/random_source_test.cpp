#include "engine/game.hpp"
#include "engine/random_source.hpp"

#include <gtest/gtest.h>

#include <random>

namespace doublonix {
namespace {

TEST(SeededRandom, GivesTheTopBitsOfTheStandardMersenneTwister)
{
    for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{5489}, ~std::uint64_t{0}}) {
        std::mt19937_64 reference(seed);
        SeededRandom random(seed);
        // Well past the 312 draws of one renewal of the state, so that several renewals are compared.
        for (int k = 0; k < 2000; ++k)
            ASSERT_EQ(random.draw(), static_cast<double>(reference() >> 11) * 0x1.0p-53) << "seed " << seed << " draw " << k;
    }
}

TEST(SeededRandom, ReadingAheadTakesTheSameDrawsAsDrawingOneByOne)
{
    SeededRandom oneByOne(7);
    SeededRandom ahead(7);
    std::size_t taken = 0;
    for (std::size_t run : {0, 1, 5, 311, 312, 2, 700, 3}) {
        // Runs longer than what is made already go on through draw(), across a renewal.
        const std::span<const double> upcoming = ahead.upcoming();
        const std::size_t read = std::min(run, upcoming.size());
        for (std::size_t k = 0; k < read; ++k) ASSERT_EQ(upcoming[k], oneByOne.draw()) << "draw " << taken + k;
        ahead.skip(read);
        for (std::size_t k = read; k < run; ++k) ASSERT_EQ(ahead.draw(), oneByOne.draw()) << "draw " << taken + k;
        taken += run;
    }
}

/// A source that makes each draw only when asked for it, as a scripted source does.
class OneAtATime final : public RandomSource {
public:
    explicit OneAtATime(std::uint64_t seed) : inner_(seed) {}
    double draw() override { return inner_.draw(); }

private:
    SeededRandom inner_;
};

TEST(SeededRandom, AGameReadingAheadPlaysAsOneDrawingOneByOne)
{
    // Spawn steps without a start between them pack the board over the ends of games, until most steps
    // make all 5000 attempts; a click drawn from the same source between steps interleaves its draws.
    SeededRandom ahead(11);
    OneAtATime oneByOne(11);
    Game readingAhead(ahead);
    Game drawingOneByOne(oneByOne);
    for (Game* game : {&readingAhead, &drawingOneByOne}) {
        game->nextLevel();
        game->start();
    }
    int crowdedSteps = 0;
    for (int step = 0; step < 120; ++step) {
        const SpawnOutcome expected = drawingOneByOne.spawn();
        const SpawnOutcome actual = readingAhead.spawn();
        ASSERT_EQ(actual.attempts, expected.attempts) << "step " << step;
        ASSERT_EQ(actual.placed, expected.placed) << "step " << step;
        ASSERT_EQ(actual.colour, expected.colour) << "step " << step;
        ASSERT_EQ(readingAhead.cells(), drawingOneByOne.cells()) << "step " << step;
        ASSERT_EQ(readingAhead.lit(), drawingOneByOne.lit()) << "step " << step;
        if (actual.attempts == Game::kAttemptLimit) ++crowdedSteps;
        const int cell = positionFrom(oneByOne.draw(), kCellCount);
        ASSERT_EQ(positionFrom(ahead.draw(), kCellCount), cell);
        ASSERT_EQ(readingAhead.click(cell).removed, drawingOneByOne.click(cell).removed) << "step " << step;
    }
    EXPECT_GT(crowdedSteps, 10);
}

/// The draws `source` gives after taking `taken` unseen, against drawing them one by one.
template <typename Source>
void expectDiscardingAsDrawing(std::uint64_t seed)
{
    for (std::uint64_t taken : {0, 1, 255, 256, 257, 311, 312, 313, 624, 10'000, 123'457}) {
        Source discarding(seed);
        Source drawing(seed);
        discarding.draw();  // from within a block already made
        drawing.draw();
        discarding.discard(taken);
        for (std::uint64_t k = 0; k < taken; ++k) drawing.draw();
        for (int k = 0; k < 400; ++k) ASSERT_EQ(discarding.draw(), drawing.draw()) << taken << " taken, draw " << k;
    }
}

TEST(SeededRandom, DiscardingDrawsLeavesTheStreamWhereDrawingThemWould)
{
    expectDiscardingAsDrawing<SeededRandom>(7);
}

TEST(CountedRandom, DiscardingDrawsLeavesTheStreamWhereDrawingThemWould)
{
    expectDiscardingAsDrawing<CountedRandom>(7);
}

TEST(CountedRandom, DrawKIsSplitMixsOutputForTheSeedMovedOnKTimes)
{
    // SplitMix64's published outputs for the seed 1234567, its first three: the stream is that generator.
    CountedRandom random(1234567);
    for (std::uint64_t output : {6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL})
        EXPECT_EQ(random.draw(), static_cast<double>(output >> 11) * 0x1.0p-53);
    CountedRandom far(1234567);
    far.discard(5'000'000'000'000);
    EXPECT_EQ(far.taken(), 5'000'000'000'000U);
    EXPECT_EQ(far.draw(), drawFromBits(splitMix64(1234567 + 5'000'000'000'000ULL * 0x9E3779B97F4A7C15)));
}

TEST(RandomSource, ASourceThatMakesEachDrawWhenAskedDiscardsByDrawing)
{
    OneAtATime discarding(3);
    SeededRandom drawing(3);
    discarding.discard(1000);
    drawing.discard(1000);
    EXPECT_EQ(discarding.draw(), drawing.draw());
}

}  // namespace
}  // namespace doublonix
