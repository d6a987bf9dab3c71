/*
 * Clicks cells of a scripted board and compares the outcome, the drawn board, the lit list and the
 * running flag with what the rules give. A click finds the piece on the cell, then acts on how
 * many lit pieces share its shape: a repeated shape leaves the board as a whole, a lone one ends
 * the game and stays in alarm colour. The fixture builds its board by scripted placements, whose
 * order matters because each one also ages the repeats already standing. The last two tests build
 * their own game, without the fixture's start.
 */
#include "tests/support/scripted_game.hpp"

#include <gtest/gtest.h>

namespace doublonix::testing {
namespace {

using Rows = std::vector<std::string>;
using Texts = std::vector<std::string>;

/// Two T pieces (the second a repeat, so aged) in different colours and orientations, and a lone L.
class ClickTest : public ::testing::Test {
protected:
    // A cell number is ten times the row plus the column, so 18 is row 1, column 8. The second T
    // enters with the letter 'R' and the L placed after it raises that to 'S', which is why later
    // tests expect "SENTA_T".
    void SetUp() override
    {
        s.startAtFirstLevel();
        s.place("PENTA_T 00 10 11 12 20 ", "clAqua");
        s.place("PENTA_T 27 37 38 39 47 ", "clLime");
        s.place("PENTA_L 05 06 07 08 18 ", "clRed");
        ASSERT_EQ(boardRows(s.game), (Rows{
                                         "a....rrrr.",
                                         "aaa.....r.",
                                         "a......l..",
                                         ".......lll",
                                         ".......l..",
                                         "..........",
                                         "..........",
                                         "..........",
                                         "..........",
                                         "..........",
                                     }));
    }
    ScriptedGame s;
};

// The score is 0 because these tests place and click but run no tick, and only ticks bring points.
const std::string kUniqueEnd =
    "Désolé ! cette forme est unique ! Votre tentative s'achêve sur le score honorable de 0 points gagnants.";

TEST_F(ClickTest, OutcomesFollowHowOftenTheClickedShapeStandsOnTheBoard)
{
    // Cell 55 is empty. Cells 38 and 0 belong to the aged and the fresh T, and give the same
    // result, so the age of the clicked piece plays no part. Cell 18 is on the lone L, which turns
    // to '#' but remains in the lit list.
    const struct {
        int cell;
        ClickResult result;
        Rows board;
        Texts lit;
        bool running;
    } cases[] = {
        {55, ClickResult::NoPiece,
         {"a....rrrr.", "aaa.....r.", "a......l..", ".......lll", ".......l..", "..........", "..........",
          "..........", "..........", ".........."},
         {"PENTA_T 00 10 11 12 20 ", "SENTA_T 27 37 38 39 47 ", "PENTA_L 05 06 07 08 18 "}, true},
        {38, ClickResult::Removed,
         {".....rrrr.", "........r.", "..........", "..........", "..........", "..........", "..........",
          "..........", "..........", ".........."},
         {"PENTA_L 05 06 07 08 18 "}, true},
        {0, ClickResult::Removed,
         {".....rrrr.", "........r.", "..........", "..........", "..........", "..........", "..........",
          "..........", "..........", ".........."},
         {"PENTA_L 05 06 07 08 18 "}, true},
        {18, ClickResult::Unique,
         {"a....####.", "aaa.....#.", "a......l..", ".......lll", ".......l..", "..........", "..........",
          "..........", "..........", ".........."},
         {"PENTA_T 00 10 11 12 20 ", "SENTA_T 27 37 38 39 47 ", "PENTA_L 05 06 07 08 18 "}, false},
    };
    for (const auto& c : cases) {
        // Clicks change the game, so each case needs the board laid out afresh; SetUp starts again
        // and checks the result.
        SetUp();
        const ClickOutcome outcome = s.game.click(c.cell);
        EXPECT_EQ(outcome.result, c.result) << c.cell;
        EXPECT_EQ(boardRows(s.game), c.board) << c.cell;
        EXPECT_EQ(litTexts(s.game), c.lit) << c.cell;
        EXPECT_EQ(s.game.running(), c.running) << c.cell;
        EXPECT_EQ(outcome.end.has_value(), c.result == ClickResult::Unique) << c.cell;
        EXPECT_EQ(s.game.score(), 0);
    }
}

TEST_F(ClickTest, RemovalReportsTheEntriesAndTheirCells)
{
    const ClickOutcome outcome = s.game.click(27);
    // The fresh entry comes first, in lit order, and the repeat keeps the age letter it had
    // reached.
    EXPECT_EQ(outcome.removed,
              (std::vector<Placement>{*Placement::fromText("PENTA_T 00 10 11 12 20 "),
                                      *Placement::fromText("SENTA_T 27 37 38 39 47 ")}));
    // Two pieces of five cells each.
    EXPECT_EQ(outcome.changed.count(), 10u);
    // These are places in the lit list as it was before the removal; the L stood at 2.
    EXPECT_EQ(s.game.sameShape().positions, (std::vector<int>{0, 1}));
}

TEST_F(ClickTest, LoneShapeEndsTheGameWithTheUniqueMessageAndStaysClickable)
{
    const ClickOutcome first = s.game.click(6);
    ASSERT_TRUE(first.end);
    EXPECT_EQ(first.end->reason, EndReason::Unique);
    EXPECT_EQ(first.end->message, kUniqueEnd);
    EXPECT_EQ(first.changed.count(), 5u);
    // A lone piece leaves the same-shape list empty; the clicked piece itself is not counted
    // there.
    EXPECT_EQ(s.game.sameShape().size(), 0u);

    // Cell 8 is another cell of the same L, now in alarm colour. The piece is still found there
    // and the end is reported again.
    const ClickOutcome again = s.game.click(8);
    ASSERT_TRUE(again.end);
    EXPECT_EQ(again.end->message, kUniqueEnd);
    EXPECT_EQ(litTexts(s.game).size(), 3u);

    // After the end a repeated shape still leaves, and the ticks stay stopped.
    EXPECT_EQ(s.game.click(11).result, ClickResult::Removed);
    EXPECT_FALSE(s.game.running());
    EXPECT_EQ(litTexts(s.game), Texts{"PENTA_L 05 06 07 08 18 "});
}

TEST_F(ClickTest, ThreePiecesOfOneShapeLeaveTogether)
{
    // The fourth placement: the second T goes on to 'T' and this one enters as 'R', so no piece
    // has reached the ending letter 'V' yet.
    s.place("PENTA_T 70 80 81 82 90 ", "clRed");
    const ClickOutcome outcome = s.game.click(81);
    EXPECT_EQ(outcome.result, ClickResult::Removed);
    EXPECT_EQ(outcome.removed.size(), 3u);
    EXPECT_EQ(outcome.changed.count(), 15u);
    EXPECT_EQ(litTexts(s.game), Texts{"PENTA_L 05 06 07 08 18 "});
}

TEST(Click, CellCodeIsMatchedWholeNotItsDigits)
{
    ScriptedGame s;
    s.place("PENTA_R 50 51 52 53 54 ", "clRed");
    // Cell 5 has the code "05", which is absent from the entry, though the digit 5 occurs in all
    // five of its codes.
    EXPECT_EQ(s.game.click(5).result, ClickResult::NoPiece);
    EXPECT_EQ(s.game.click(50).result, ClickResult::Unique);
}

TEST(Click, BeforeTheFirstGameNothingHappens)
{
    ScriptedGame s;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const ClickOutcome outcome = s.game.click(cell);
        EXPECT_EQ(outcome.result, ClickResult::NoPiece);
        EXPECT_TRUE(outcome.changed.none());
    }
    // A cell off the board throws, whereas an empty cell on it answers NoPiece.
    EXPECT_THROW(s.game.click(100), std::out_of_range);
    EXPECT_THROW(s.game.click(-1), std::out_of_range);
}

}  // namespace
}  // namespace doublonix::testing
