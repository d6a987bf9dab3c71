/*
 * Drives twenty seeded games through starts, level changes, ticks and clicks, and checks the state
 * as it goes. The rules and the player draw from separate sources, so the player's choices do not
 * shift the draws that place pieces. A failure names its seed and step, which is enough to play
 * the same sequence again.
 */
#include "tests/support/invariants.hpp"

#include <gtest/gtest.h>

namespace doublonix::testing {
namespace {

// Long random sequences of what a player and the clock can do, checking after every step that the board
// and the lit list agree and that the rules' promises hold.
TEST(RandomPlay, KeepsTheBoardAndTheLitListConsistent)
{
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SeededRandom rules(seed);
        SeededRandom player(seed * 7919);
        Game game(rules);
        // tick() throws without a level, so one is chosen before the loop can reach a tick.
        game.nextLevel();
        std::int64_t lastScore = 0;
        int ends = 0;
        for (int step = 0; step < 5000; ++step) {
            const double choice = player.draw();
            // A stopped game restarts on about three steps in ten and takes clicks on the rest, so
            // the state after an end is exercised too. A running game restarts on one step in
            // fifty.
            if (choice < 0.02 || (!game.running() && choice < 0.3)) {
                game.start();
                lastScore = 0;
            } else if (choice < 0.04) {
                game.nextLevel();
            } else if (choice < 0.6 && game.running()) {
                const TickOutcome outcome = game.tick();
                ASSERT_GT(outcome.score, lastScore);
                lastScore = outcome.score;
                if (outcome.spawn.end) {
                    ++ends;
                    ASSERT_EQ(outcome.spawn.end->reason, EndReason::Age);
                    ASSERT_GE(game.sameShape().entries.size(), 2u);
                    ASSERT_EQ(game.sameShape().entries.back().age, 'V');
                    for (const Placement& entry : game.lit()) ASSERT_NE(entry.age, 'V');
                    // Leaves out the common checks for this step; later clicks on the stopped game
                    // do go through them.
                    continue;
                }
            } else {
                const ClickOutcome outcome = game.click(positionFrom(player.draw(), kCellCount));
                // Clicking a lone piece again after the end reports the end again, so this counts
                // reports and not games.
                if (outcome.end) ++ends;
            }
            ASSERT_EQ(gameFault(game), "") << "seed " << seed << " step " << step;
            // Clicks and level changes must leave the score where the last tick or start put it.
            ASSERT_EQ(game.score(), lastScore);
        }
        EXPECT_GT(ends, 0) << "seed " << seed;
    }
}

}  // namespace
}  // namespace doublonix::testing
