/*
 * Follows a game through its levels, ticks and restarts. A level supplies the tick interval and
 * the gain, a tick adds that gain and then tries to place a piece, and a start clears the play
 * while leaving the level alone. A level must therefore be chosen before the first tick, though a
 * start works without one.
 */
#include "tests/support/scripted_game.hpp"

#include <gtest/gtest.h>

namespace doublonix::testing {
namespace {

TEST(Levels, CycleThroughTheTableAndSetTheInterval)
{
    ScriptedGame s;
    // Before a level is chosen both counters are -1, yet an interval of 1000 already applies.
    EXPECT_EQ(s.game.levelCounter(), -1);
    EXPECT_EQ(s.game.levelRow(), -1);
    EXPECT_EQ(s.game.tickIntervalMs(), 1000);
    const struct {
        const char* name;
        int interval;
        int row;
    } expected[] = {{"Débutant", 1200, 0}, {"Novice", 1000, 1},  {"Confirmé", 800, 2},
                    {"Chevronné", 600, 3}, {"Débutant", 1200, 0}, {"Novice", 1000, 1}};
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const Level& level = s.game.nextLevel();
        EXPECT_EQ(level.name, expected[k].name);
        EXPECT_EQ(s.game.tickIntervalMs(), expected[k].interval);
        EXPECT_EQ(s.game.levelRow(), expected[k].row);
        // The counter runs on while the row wraps: the fifth call gives counter 4 and row 0.
        EXPECT_EQ(s.game.levelCounter(), static_cast<std::int64_t>(k));
    }
}

TEST(Ticks, AddTheLevelGainBeforeTheSpawnStep)
{
    SeededRandom random(7);
    Game game(random);
    EXPECT_EQ(game.scoreCaption(), "");
    game.nextLevel();
    game.start();
    EXPECT_EQ(game.scoreCaption(), "0");
    EXPECT_EQ(game.tick().score, 10);
    EXPECT_EQ(game.tick().score, 20);
    EXPECT_EQ(game.scoreCaption(), "20");
    game.nextLevel();
    game.nextLevel();
    game.nextLevel();  // "Chevronné": the score reached stays, the gain applies from the next tick
    EXPECT_EQ(game.score(), 20);
    // The fourth level gains 40 a tick, so 20 becomes 60; the two levels passed on the way add
    // nothing.
    EXPECT_EQ(game.tick().score, 60);
    EXPECT_EQ(game.tickIntervalMs(), 600);
}

TEST(Ticks, NeedALevel)
{
    SeededRandom random(7);
    Game game(random);
    game.start();
    EXPECT_THROW(game.tick(), std::logic_error);
}

TEST(Start, ResetsBoardListsAndScoreButKeepsTheLevel)
{
    ScriptedGame s;
    s.game.nextLevel();
    s.game.nextLevel();
    s.game.start();
    s.place("PENTA_T 00 10 11 12 20 ", "clAqua");
    s.place("PENTA_L 05 06 07 08 18 ", "clRed");
    s.scriptAttempt("PENTA_R 90 91 92 93 94 ");
    s.scriptColour("clYellow");
    s.game.tick();
    ASSERT_TRUE(s.game.click(6).end);  // the lone L: alarm cells on the board, ticks stopped

    // Three pieces of five cells are cleared, the L's alarm cells among them, which makes 15.
    const CellSet changed = s.game.start();
    EXPECT_EQ(changed.count(), 15u);
    EXPECT_EQ(boardRows(s.game), std::vector<std::string>(10, ".........."));
    EXPECT_TRUE(s.game.lit().empty());
    EXPECT_EQ(s.game.sameShape().size(), 0u);
    EXPECT_TRUE(s.game.workingPalette().empty());
    EXPECT_EQ(s.game.scoreCaption(), "0");
    EXPECT_TRUE(s.game.running());
    // The interval of 1000 is also the one in force before any level, so it is the row that proves
    // the level was kept.
    EXPECT_EQ(s.game.levelRow(), 1);
    EXPECT_EQ(s.game.tickIntervalMs(), 1000);
}

}  // namespace
}  // namespace doublonix::testing
