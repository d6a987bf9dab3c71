/*
 * Checks the spawn step of Game: where a new piece may lie, which colour it may take, how a
 * repeated shape ages until it ends the game, and what a step that finds no room leaves behind.
 * Most tests script the random draws through ScriptedGame, an attempt first and its colour after
 * it, so that the outcome is known beforehand. Others run a seeded stream, on an empty board or
 * until the board is packed. Boards are compared as ten text rows, and lit pieces as texts of an
 * age letter, a shape and five cells.
 */
#include "tests/support/invariants.hpp"
#include "tests/support/scripted_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace doublonix::testing {
namespace {

using Rows = std::vector<std::string>;

// Gives rows in the order of the names, so a list meant to equal workingPalette() must name its
// colours in palette order. A name the palette lacks adds nothing and shows only as a shorter
// list.
std::vector<int> rowsNamed(std::initializer_list<std::string_view> names)
{
    std::vector<int> rows;
    for (std::string_view name : names)
        for (int row = 0; row < static_cast<int>(kPalette.size()); ++row)
            if (kPalette[row].name == name) rows.push_back(row);
    return rows;
}

TEST(Spawn, FirstAttemptFitsOnAnEmptyBoard)
{
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        SeededRandom random(seed);
        Game game(random);
        const SpawnOutcome outcome = game.spawn();
        ASSERT_EQ(outcome.attempts, 1) << seed;
        ASSERT_TRUE(outcome.placed);
        EXPECT_EQ(outcome.changed.count(), 5u);
        EXPECT_EQ(gameFault(game), "");
    }
}

TEST(Spawn, EachPaletteColourCanBeDrawnOnAnEmptyBoard)
{
    for (int row = 0; row < static_cast<int>(kPalette.size()); ++row) {
        ScriptedGame s;
        s.scriptAttempt("PENTA_T 27 37 38 39 47 ");
        // No neighbour takes a colour away on an empty board, so the draw picks one of six, and
        // position and palette row are the same number.
        s.random.push(drawFor(row, 6));
        const SpawnOutcome outcome = s.game.spawn();
        EXPECT_EQ(outcome.colour, kPalette[row].value);
        for (int cell : {27, 37, 38, 39, 47}) EXPECT_EQ(s.game.cells()[cell], kPalette[row].value);
        EXPECT_EQ(litTexts(s.game), std::vector<std::string>{"PENTA_T 27 37 38 39 47 "});
    }
}

TEST(Spawn, NewcomerTakesNoColourOfAPieceItTouches)
{
    // The four colours left, in palette order; each is drawn by its own position.
    const std::vector<int> left = rowsNamed({"clAqua", "clFuchsia", "clYellow", "$007FBFFF"});
    for (int position = 0; position < 4; ++position) {
        ScriptedGame t;
        t.place("PENTA_R 00 01 02 03 04 ", "clRed");
        t.place("PENTA_R 20 21 22 23 24 ", "clLime");
        // Cells 10 to 14 lie between the red row above and the lime row below, which leaves four
        // of six colours. Position 2, for example, then gives clYellow.
        t.scriptAttempt("PENTA_R 10 11 12 13 14 ");
        t.random.push(drawFor(position, 4));
        const SpawnOutcome outcome = t.game.spawn();
        EXPECT_EQ(t.game.workingPalette(), left);
        EXPECT_EQ(outcome.colour, kPalette[left[position]].value);
    }
}

TEST(Spawn, NeighboursReachAcrossRowEndsButNotPastTheBoard)
{
    const struct {
        const char* standing;
        const char* newcomer;
        std::vector<int> workingPalette;
    } cases[] = {
        // Cell 19 (last of row 1) and cell 20 (first of row 2) count as neighbours, both ways.
        {"PENTA_R 20 21 22 23 24 ", "PENTA_R 09 19 29 39 49 ", rowsNamed({"clAqua", "clFuchsia", "clRed", "clLime", "$007FBFFF"})},
        {"PENTA_R 09 19 29 39 49 ", "PENTA_R 20 21 22 23 24 ", rowsNamed({"clAqua", "clFuchsia", "clRed", "clLime", "$007FBFFF"})},
        // Top row, bottom row and the corners look at nothing outside the board.
        {"PENTA_R 50 51 52 53 54 ", "PENTA_R 00 01 02 03 04 ", rowsNamed({"clAqua", "clFuchsia", "clRed", "clYellow", "clLime", "$007FBFFF"})},
        {"PENTA_R 50 51 52 53 54 ", "PENTA_R 95 96 97 98 99 ", rowsNamed({"clAqua", "clFuchsia", "clRed", "clYellow", "clLime", "$007FBFFF"})},
    };
    for (const auto& c : cases) {
        ScriptedGame s;
        s.place(c.standing, "clYellow");
        s.place(c.newcomer, "clAqua");
        // This is the palette made for the newcomer's own choice: it still holds clAqua, the
        // colour the newcomer then took.
        EXPECT_EQ(s.game.workingPalette(), c.workingPalette) << c.newcomer;
    }
}

TEST(Spawn, PlaceTouchingAllSixColoursIsPassedOverForTheNextAttempt)
{
    ScriptedGame s;
    s.place("PENTA_L 00 01 02 03 13 ", "clRed");
    s.place("PENTA_E 11 21 31 32 33 ", "clLime");
    s.place("PENTA_C 42 43 52 53 62 ", "clYellow");
    s.place("PENTA_P 05 07 15 16 17 ", "clAqua");
    s.place("PENTA_R 25 35 45 55 65 ", "clFuchsia");
    s.place("PENTA_H 54 64 73 74 84 ", "$007FBFFF");
    const Rows before = boardRows(s.game);
    EXPECT_EQ(before, (Rows{
                          "rrrr.a.a..",
                          ".l.r.aaa..",
                          ".l...f....",
                          ".lll.f....",
                          "..yy.f....",
                          "..yyof....",
                          "..y.of....",
                          "...oo.....",
                          "....o.....",
                          "..........",
                      }));
    // The neighbours are red at 03 and 13, aqua at 05 and 15, fuchsia at 25, 35 and 45, lime at
    // 33, yellow at 43 and $007FBFFF at 54. No colour is scripted here, since a place passed over
    // draws none.
    s.scriptAttempt("PENTA_R 04 14 24 34 44 ");  // free, but its neighbours show all six colours
    s.scriptAttempt("PENTA_R 95 96 97 98 99 ");
    s.scriptColour("clRed");
    const SpawnOutcome outcome = s.game.spawn();
    EXPECT_EQ(outcome.attempts, 2);
    ASSERT_TRUE(outcome.placed);
    EXPECT_EQ(outcome.placed->text(), "PENTA_R 95 96 97 98 99 ");
    EXPECT_EQ(boardRows(s.game)[0], before[0]);
    EXPECT_EQ(boardRows(s.game)[9], ".....rrrrr");
    EXPECT_EQ(gameFault(s.game), "");
}

/// The age letter of the lit entry on `cells`, or a blank when there is none.
char ageOf(const Game& game, std::string_view cells)
{
    // In a text such as "RENTA_T 27 37 38 39 47 " the cells begin at position 8, after the age
    // letter and the shape. They end in a blank, which the argument must carry too.
    for (const Placement& entry : game.lit())
        if (entry.text().substr(8) == cells) return entry.age;
    return ' ';
}

TEST(Spawn, RepeatAgesAtEachPlacementAndEndsTheGameOnTheFourthAfterItsArrival)
{
    ScriptedGame s;
    s.startAtFirstLevel();
    const auto tickPlacing = [&](std::string_view entry, std::string_view colour) {
        s.scriptAttempt(entry);
        s.scriptColour(colour);
        return s.game.tick();
    };
    tickPlacing("PENTA_T 00 10 11 12 20 ", "clAqua");
    EXPECT_EQ(ageOf(s.game, "00 10 11 12 20 "), 'P');
    tickPlacing("PENTA_T 27 37 38 39 47 ", "clLime");
    // A second piece of a standing shape has R as soon as it arrives, while the first keeps P
    // through all that follows.
    EXPECT_EQ(ageOf(s.game, "27 37 38 39 47 "), 'R');

    const struct {
        const char* entry;
        const char* colour;
        char repeatAge;
    } fillers[] = {{"PENTA_R 90 91 92 93 94 ", "clRed", 'S'},
                   {"PENTA_L 05 06 07 08 18 ", "clRed", 'T'},
                   {"PENTA_C 60 61 70 71 80 ", "clYellow", 'U'}};
    // Each filler has a shape of its own, so it only moves the repeat one letter on, to S, T and
    // then U, and the game still runs at U.
    for (const auto& filler : fillers) {
        const TickOutcome outcome = tickPlacing(filler.entry, filler.colour);
        EXPECT_FALSE(outcome.spawn.end);
        EXPECT_EQ(ageOf(s.game, "27 37 38 39 47 "), filler.repeatAge);
        EXPECT_EQ(ageOf(s.game, "00 10 11 12 20 "), 'P');
        EXPECT_TRUE(s.game.running());
    }

    // The fourth placement takes the repeat from U to V, which ends the game, yet the piece placed
    // by this step still comes onto the board.
    const TickOutcome last = tickPlacing("PENTA_W 64 65 75 76 86 ", "clYellow");
    ASSERT_TRUE(last.spawn.end);
    EXPECT_EQ(last.spawn.end->reason, EndReason::Age);
    EXPECT_EQ(last.spawn.end->message,
              "2 formes égales ont coexisté plus de 1200 millisecondes. Votre tentative s'achêve sur le score "
              "honorable de 60 points gagnants.");
    EXPECT_FALSE(s.game.running());
    // The piece that reached V has left the lit list; its partner and the newcomer remain.
    EXPECT_EQ(litTexts(s.game), (std::vector<std::string>{"PENTA_T 00 10 11 12 20 ", "PENTA_R 90 91 92 93 94 ",
                                                         "PENTA_L 05 06 07 08 18 ", "PENTA_C 60 61 70 71 80 ",
                                                         "PENTA_W 64 65 75 76 86 "}));
    EXPECT_EQ(s.game.sameShape().entries,
              (std::vector<Placement>{*Placement::fromText("PENTA_T 00 10 11 12 20 "),
                                      *Placement::fromText("VENTA_T 27 37 38 39 47 ")}));
    EXPECT_EQ(boardRows(s.game), (Rows{
                                     "#....rrrr.",
                                     "###.....r.",
                                     "#......#..",
                                     ".......###",
                                     ".......#..",
                                     "..........",
                                     "yy..yy....",
                                     "yy...yy...",
                                     "y.....y...",
                                     "rrrrr.....",
                                 }));
}

TEST(Spawn, OlderOfTwoRepeatsEndsTheGameAndAllThreePiecesTurnToAlarm)
{
    ScriptedGame s;
    s.place("PENTA_T 00 10 11 12 20 ", "clAqua");
    s.place("PENTA_T 27 37 38 39 47 ", "clLime");
    s.place("PENTA_T 70 80 81 82 90 ", "clRed");
    s.place("PENTA_L 05 06 07 08 18 ", "clRed");
    s.place("PENTA_R 95 96 97 98 99 ", "clFuchsia");
    // The T at 27 arrived as R and saw three more placements, so it stands at U; the T at 70 saw
    // two, so it stands at T.
    EXPECT_EQ(litTexts(s.game)[1], "UENTA_T 27 37 38 39 47 ");
    EXPECT_EQ(litTexts(s.game)[2], "TENTA_T 70 80 81 82 90 ");
    const SpawnOutcome end = s.place("PENTA_C 54 55 64 65 74 ", "clYellow");
    ASSERT_TRUE(end.end);
    EXPECT_EQ(end.end->reason, EndReason::Age);
    // The T at 27 comes last although it arrived before the one at 70, which still makes its own
    // step from T to U.
    EXPECT_EQ(s.game.sameShape().entries,
              (std::vector<Placement>{*Placement::fromText("PENTA_T 00 10 11 12 20 "),
                                      *Placement::fromText("UENTA_T 70 80 81 82 90 "),
                                      *Placement::fromText("VENTA_T 27 37 38 39 47 ")}));
    EXPECT_EQ(litTexts(s.game), (std::vector<std::string>{"PENTA_T 00 10 11 12 20 ", "UENTA_T 70 80 81 82 90 ",
                                                         "PENTA_L 05 06 07 08 18 ", "PENTA_R 95 96 97 98 99 ",
                                                         "PENTA_C 54 55 64 65 74 "}));
    for (int cell : {0, 10, 11, 12, 20, 27, 37, 38, 39, 47, 70, 80, 81, 82, 90})
        EXPECT_EQ(s.game.cells()[cell], kAlarmColour) << cell;
    EXPECT_EQ(end.changed.count(), 20u);  // the newcomer's five cells and the three pieces in alarm
}

TEST(Spawn, NoFitInFiveThousandAttemptsChangesNothingButTheWorkingPalette)
{
    ScriptedGame s;
    s.place("PENTA_T 00 10 11 12 20 ", "clAqua");
    s.place("PENTA_T 27 37 38 39 47 ", "clLime");
    s.place("PENTA_R 30 31 32 33 34 ", "clRed");  // below the first T
    // Cell 30 lies under cell 20 of the aqua T, so the red piece had five colours to choose from.
    // Starting below six lets the last check see the return to the whole palette.
    ASSERT_EQ(s.game.workingPalette().size(), 5u);
    const Rows board = boardRows(s.game);
    const std::vector<std::string> lit = litTexts(s.game);
    const std::vector<int> positions = s.game.sameShape().positions;
    // Every attempt aims at the standing T and is refused. As many are scripted as a step may
    // make, so exhausted() below shows that none was left out.
    for (int attempt = 0; attempt < Game::kAttemptLimit; ++attempt) s.scriptAttempt("PENTA_T 00 10 11 12 20 ");
    const SpawnOutcome outcome = s.game.spawn();
    EXPECT_TRUE(s.random.exhausted());
    EXPECT_EQ(outcome.attempts, Game::kAttemptLimit);
    EXPECT_FALSE(outcome.placed);
    EXPECT_TRUE(outcome.changed.none());
    EXPECT_EQ(boardRows(s.game), board);
    EXPECT_EQ(litTexts(s.game), lit);  // the repeat's letter did not advance
    EXPECT_EQ(s.game.sameShape().positions, positions);
    EXPECT_EQ(s.game.workingPalette().size(), kPalette.size());
}

TEST(Spawn, AStepAfterOneThatFoundNoRoomMakesItsAttemptsWhileRoomIsLeft)
{
    ScriptedGame s;
    s.startAtFirstLevel();
    s.place("PENTA_T 00 10 11 12 20 ", "clAqua");
    for (int attempt = 0; attempt < Game::kAttemptLimit; ++attempt) s.scriptAttempt("PENTA_T 00 10 11 12 20 ");
    // These attempts fail by their draws while most of the board is empty, so a failed step alone
    // must not count as proof that nothing fits.
    ASSERT_FALSE(s.game.spawn().placed);
    EXPECT_TRUE(s.place("PENTA_R 90 91 92 93 94 ", "clYellow").placed);
}

/// Counts the draws taken from a seeded stream, however they are taken.
class CountedDraws final : public RandomSource {
public:
    explicit CountedDraws(std::uint64_t seed) : stream_(seed) {}
    double draw() override
    {
        ++taken_;
        return stream_.draw();
    }
    // Looking ahead takes nothing; the draws are counted when skip() tells how many were used.
    std::span<const double> upcoming() override { return stream_.upcoming(); }
    void skip(std::size_t count) override
    {
        taken_ += count;
        stream_.skip(count);
    }
    // Draws passed over unseen count as taken, which keeps the total equal to the position in the
    // seeded stream.
    void discard(std::uint64_t count) override
    {
        taken_ += count;
        stream_.discard(count);
    }
    std::uint64_t taken() const { return taken_; }

private:
    SeededRandom stream_;
    std::uint64_t taken_ = 0;
};

/// Whether any entry of the catalogue lies on free cells with a colour its neighbours leave: counted from
/// the board's rows, as a player would check it, across the row ends as the colour rule reaches.
bool somethingFits(const Game& game)
{
    const Catalogue& catalogue = Catalogue::standard();
    for (std::size_t id = 0; id < catalogue.placementCount(); ++id) {
        const Placement& placement = catalogue.placement(static_cast<PlacementId>(id));
        // Holds each colour once, so its size is the number of different colours touching the
        // placement.
        std::set<Colour> around;
        bool free = true;
        for (int cell : placement.cells) {
            free = free && game.cells()[cell] == kEmptyColour;
            // Nothing stops at the row ends: from cell 19, cell 20 is a neighbour. isOnBoard is
            // tested first because cells() has no entry for a neighbour such as -1 or 100.
            for (int neighbour : {cell - 1, cell + 1, cell - kBoardSide, cell + kBoardSide})
                if (isOnBoard(neighbour) && game.cells()[neighbour] != kEmptyColour) around.insert(game.cells()[neighbour]);
        }
        if (free && around.size() < kPalette.size()) return true;
    }
    return false;
}

TEST(Spawn, ABoardOnWhichNothingFitsTakesEveryAttemptsDrawsAndStaysSoUntilItChanges)
{
    // Steps without a start between them pack the board over the ends of games until nothing fits.
    CountedDraws draws(11);
    Game game(draws);
    game.nextLevel();
    game.start();
    // Bounds the loop below, which would otherwise run on if the board never filled.
    int steps = 0;
    while (game.spawn().placed) ASSERT_LT(++steps, 1000);
    // A step can also fail by its draws alone, so a count made apart from the spawn step confirms
    // that nothing fits.
    ASSERT_FALSE(somethingFits(game));

    const auto board = game.cells();
    const std::uint64_t before = draws.taken();
    for (int step = 1; step <= 3; ++step) {
        const SpawnOutcome outcome = game.spawn();
        EXPECT_EQ(outcome.attempts, Game::kAttemptLimit);
        EXPECT_FALSE(outcome.placed);
        EXPECT_TRUE(outcome.changed.none());
        // An attempt takes two draws and a failed step draws no colour: 2 * 5000 = 10000 a step,
        // 30000 after three. A step that took fewer would shift every later draw of the stream.
        EXPECT_EQ(draws.taken(), before + step * 2 * Game::kAttemptLimit);
    }
    EXPECT_EQ(game.cells(), board);
    EXPECT_EQ(game.workingPalette().size(), kPalette.size());
    // A fresh stream of the same seed, moved on by the count, must give the same next draw. This
    // checks the real position in the stream, not only the tally.
    SeededRandom stream(11);
    stream.discard(draws.taken());
    EXPECT_EQ(draws.draw(), stream.draw());

    // A click that takes a repeated shape leaves room, and the next step finds it.
    const auto& lit = game.lit();
    // The inner count includes the entry itself, so more than one means that another lit piece has
    // its shape.
    const auto repeat = std::find_if(lit.begin(), lit.end(), [&](const Placement& entry) {
        return std::count_if(lit.begin(), lit.end(), [&](const Placement& other) { return other.sameShape(entry); }) > 1;
    });
    ASSERT_NE(repeat, lit.end());
    // The iterator points into the lit list, which the click may change, so it is not used after
    // this line.
    ASSERT_EQ(game.click(repeat->cells[0]).result, ClickResult::Removed);
    ASSERT_TRUE(somethingFits(game));
    // Room alone does not promise a hit within 5000 random attempts; the fixed seed makes the
    // result repeatable.
    EXPECT_TRUE(game.spawn().placed);
}

TEST(Spawn, RepeatRemovedByAClickEndsNothingAndTheShapeComesBackFresh)
{
    ScriptedGame s;
    s.place("PENTA_T 00 10 11 12 20 ", "clAqua");
    s.place("PENTA_T 27 37 38 39 47 ", "clLime");
    EXPECT_EQ(s.game.click(38).result, ClickResult::Removed);
    // Four placements follow the click. A letter left running from R would pass S, T and U and
    // reach V at the fourth, ending the game.
    EXPECT_FALSE(s.place("PENTA_R 90 91 92 93 94 ", "clYellow").end);
    EXPECT_FALSE(s.place("PENTA_L 05 06 07 08 18 ", "clRed").end);
    EXPECT_FALSE(s.place("PENTA_C 60 61 70 71 80 ", "clAqua").end);
    EXPECT_FALSE(s.place("PENTA_T 27 37 38 39 47 ", "clRed").end);
    // P and not R: the returning T counts as the first of its shape, not as a repeat.
    EXPECT_EQ(litTexts(s.game).back(), "PENTA_T 27 37 38 39 47 ");
    EXPECT_FALSE(s.place("PENTA_W 64 65 75 76 86 ", "clAqua").end);
    EXPECT_EQ(litTexts(s.game).back(), "PENTA_W 64 65 75 76 86 ");
}

}  // namespace
}  // namespace doublonix::testing
