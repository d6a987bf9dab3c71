/*
 * Judges one step of the game by working out from a snapshot taken before it, and for a tick or
 * click the reported outcome, what the rules allow, then comparing that with the state after it.
 * The checks return the first fault found as text, and an empty string when the rules hold. Faults
 * in the board pass through repaintFault, which also holds the list of changed cells to account,
 * while gameFault looks at a single state with no step behind it. The caller must take the
 * snapshot before the operation and a new one after it, since nothing is remembered here between
 * calls.
 */
#include "tests/support/invariants.hpp"

#include <algorithm>
#include <set>

namespace doublonix::testing {

namespace {

using Board = std::array<Colour, kCellCount>;

void paint(Board& board, const Placement& entry, Colour colour)
{
    for (std::uint8_t cell : entry.cells) board[cell] = colour;
}

/// By the cells themselves rather than Placement::covers, which is among what the checks hold to the rules.
bool holds(const Placement& entry, int cell) { return std::ranges::find(entry.cells, cell) != entry.cells.end(); }

// Joins the entries in list order, so that two lists holding the same pieces in a different order
// read differently in a fault message. An empty list gives "[]".
std::string texts(const std::vector<Placement>& entries)
{
    std::string joined = "[";
    for (const Placement& entry : entries) joined += entry.text() + "|";
    return joined + "]";
}

const char* nameOf(ClickResult result)
{
    // There is no default label, so a compiler can warn when a new result is not handled. The
    // return after the switch serves a value outside the enumerators.
    switch (result) {
    case ClickResult::NoPiece: return "no piece";
    case ClickResult::Removed: return "removed";
    case ClickResult::Unique: return "unique";
    }
    return "?";
}

/// The board must be what the rules make of it, and the outcome must name every cell whose colour
/// changed, or the window would not repaint it.
std::string repaintFault(const GameSnapshot& before, const Board& expected, const GameSnapshot& after,
                         const CellSet& changed)
{
    for (int cell = 0; cell < kCellCount; ++cell) {
        const Colour colour = after.cells[cell];
        // The rules' board is compared first, so a wrong colour is reported as such even when the
        // cell is also missing from the changed set.
        if (colour != expected[cell])
            return "cell " + std::to_string(cell) + " has colour " + std::to_string(colour) + ", the rules give " +
                   std::to_string(expected[cell]);
        // The test runs one way: a changed cell must be named, but naming a cell that kept its
        // colour is accepted.
        if (colour != before.cells[cell] && !changed.test(cell))
            return "cell " + std::to_string(cell) + " changed colour but the outcome does not name it";
    }
    return {};
}

/// `sameShape` is the game's same-shape list after the step, where there is a game to take it from.
std::string spawnFault(const GameSnapshot& before, const SpawnOutcome& spawn, const GameSnapshot& after,
                       const SameShapeList* sameShape)
{
    // Giving up is right only once every attempt is spent, and it must leave no trace: the old
    // board is itself the expected board, and the lit list and the ticks stay as they were.
    if (!spawn.placed) {
        if (spawn.attempts != Game::kAttemptLimit)
            return "a step gave up after " + std::to_string(spawn.attempts) + " attempts";
        if (spawn.end || !after.running) return "a step that placed nothing ended the game";
        if (after.lit != before.lit) return "a step that placed nothing changed the lit list";
        return repaintFault(before, before.cells, after, spawn.changed);
    }

    const Placement& newcomer = *spawn.placed;
    if (spawn.attempts < 1 || spawn.attempts > Game::kAttemptLimit)
        return "a step placed a piece after " + std::to_string(spawn.attempts) + " attempts";
    // The outcome reports the piece as fresh even when it repeats a shape. Its raised age shows in
    // the lit list alone, worked out further down.
    if (newcomer.age != Placement::kFreshAge) return "the step placed " + newcomer.text() + "instead of a fresh entry";
    for (std::uint8_t cell : newcomer.cells)
        if (before.cells[cell] != kEmptyColour)
            return "newcomer " + newcomer.text() + "covers cell " + std::to_string(cell) + ", which was not free";
    if (paletteRowOf(spawn.colour) < 0) return "newcomer " + newcomer.text() + "is not in a palette colour";
    // Colours are read from the board before the step, where the newcomer's own cells are still
    // free, so it is not compared with itself. The range test must come before the lookup, as
    // cells at the edge give indices off the board.
    for (std::uint8_t cell : newcomer.cells)
        for (int neighbour : {cell - 1, cell + 1, cell - kBoardSide, cell + kBoardSide})
            if (neighbour >= 0 && neighbour < kCellCount && before.cells[neighbour] == spawn.colour)
                return "newcomer " + newcomer.text() + "has the colour of its neighbour at cell " + std::to_string(neighbour);

    // The rules' own account of the step: every repeat ages once, a repeat arrives one letter up and ages
    // with the others, and whatever passes "U" ends the game.
    Board expectedCells = before.cells;
    paint(expectedCells, newcomer, spawn.colour);
    std::vector<Placement> expectedLit;
    // A fresh entry keeps its age however many steps pass, even when the newcomer repeats its
    // shape. Ageing belongs to the repeats.
    for (const Placement& entry : before.lit) expectedLit.push_back(entry.age > Placement::kFreshAge ? entry.raisedAge() : entry);
    const bool repeat = std::ranges::any_of(before.lit, [&](const Placement& entry) { return entry.sameShape(newcomer); });
    // Raised twice for a repeat: once for arriving as one, once for the ageing of this same step,
    // which the loop above gave the others. The newcomer goes last, and the order counts, since
    // the lists are compared entry by entry.
    expectedLit.push_back(repeat ? newcomer.raisedAge().raisedAge() : newcomer);

    const auto isOverAged = [](const Placement& entry) { return entry.age > Game::kOverAge; };
    const auto overAgedCount = std::ranges::count_if(expectedLit, isOverAged);
    // gameFault lets no two repeats share an age, so from a sound state at most one entry stands
    // at the limit when the step begins, and one more letter carries at most that one past it.
    if (overAgedCount > 1) return "two entries pass the age limit in one step: " + texts(expectedLit);
    if (overAgedCount == 0) {
        if (spawn.end || !after.running) return "the game ended with no entry past the age limit";
    } else {
        const auto overAt = std::ranges::find_if(expectedLit, isOverAged);
        // Copied before the erase, which invalidates the iterator and moves later entries into its
        // place.
        const Placement overAged = *overAt;
        expectedLit.erase(overAt);
        if (!spawn.end || spawn.end->reason != EndReason::Age || after.running)
            return overAged.text() + "passed the age limit but the game did not end by age";
        // Taken after the erase, so the survivors of the shape come first, in lit order, and the
        // over-aged piece is added once, at the end. The game's list must have this same order.
        std::vector<Placement> expectedSameShape;
        std::ranges::copy_if(expectedLit, std::back_inserter(expectedSameShape),
                             [&](const Placement& entry) { return entry.sameShape(overAged); });
        expectedSameShape.push_back(overAged);
        // An entry ages only as a repeat, so another piece of its shape must still be lit when it
        // passes the limit.
        if (expectedSameShape.size() < 2) return "an end by age with " + overAged.text() + "alone on the board";
        if (sameShape && (sameShape->entries != expectedSameShape || !sameShape->positions.empty()))
            return "at an end by age the same-shape list holds " + texts(sameShape->entries) + ", the rules give " +
                   texts(expectedSameShape);
        // The over-aged piece has left the expected lit list but is painted here with the others,
        // so its cells must show the alarm colour too.
        for (const Placement& entry : expectedSameShape) paint(expectedCells, entry, kAlarmColour);
    }
    if (after.lit != expectedLit)
        return "the lit list is " + texts(after.lit) + ", the rules give " + texts(expectedLit);
    return repaintFault(before, expectedCells, after, spawn.changed);
}

std::string tickFault(const GameSnapshot& before, const TickOutcome& outcome, const GameSnapshot& after,
                      const SameShapeList* sameShape)
{
    if (after.levelCounter != before.levelCounter) return "a tick changed the level";
    // The counter runs on without limit and the remainder picks the row: a counter equal to the
    // number of levels gives row 0 again. The level was just shown to be unchanged, so the counter
    // after the tick serves as well as the one before.
    const int gain = kLevels[static_cast<std::size_t>(after.levelCounter) % kLevels.size()].gain;
    if (after.score != before.score + gain || outcome.score != after.score)
        return "a tick at a gain of " + std::to_string(gain) + " took the score from " + std::to_string(before.score) +
               " to " + std::to_string(after.score) + " and reported " + std::to_string(outcome.score);
    return spawnFault(before, outcome.spawn, after, sameShape);
}

std::string clickFault(const GameSnapshot& before, int cell, const ClickOutcome& outcome, const GameSnapshot& after,
                       const SameShapeList* sameShape)
{
    if (after.score != before.score || after.levelCounter != before.levelCounter)
        return "a click changed the score or the level";

    // The expectation starts as the state before the click, so a click that finds no piece must
    // leave the board, the lit list and the ticks as they were.
    Board expectedCells = before.cells;
    std::vector<Placement> expectedLit = before.lit;
    std::vector<Placement> expectedRemoved;
    bool expectedRunning = before.running;
    ClickResult expected = ClickResult::NoPiece;
    // The lit list decides, not the colour: a cell still in the alarm colour from a piece that has
    // left the list counts as no piece.
    const auto clicked = std::ranges::find_if(before.lit, [&](const Placement& entry) { return holds(entry, cell); });
    if (clicked != before.lit.end()) {
        const char shape = clicked->shape;
        const auto ofShape = [shape](const Placement& entry) { return entry.shape == shape; };
        // The count takes in the clicked piece. With one entry of the shape, that piece turns to
        // the alarm colour, stays lit and the ticks stop; with three, all three go and their cells
        // become free.
        if (std::ranges::count_if(before.lit, ofShape) == 1) {
            expected = ClickResult::Unique;
            paint(expectedCells, *clicked, kAlarmColour);
            expectedRunning = false;
        } else {
            expected = ClickResult::Removed;
            // Copied from the list before the click, which keeps lit order; the outcome must name
            // the removed pieces in that order.
            std::ranges::copy_if(before.lit, std::back_inserter(expectedRemoved), ofShape);
            for (const Placement& entry : expectedRemoved) paint(expectedCells, entry, kEmptyColour);
            std::erase_if(expectedLit, ofShape);
        }
    }

    const std::string click = "a click on cell " + std::to_string(cell);
    if (outcome.result != expected)
        return click + " gave " + nameOf(outcome.result) + ", the rules give " + nameOf(expected);
    // An end must be reported exactly when the shape was alone, and then for that reason; an end
    // alongside any other result is a fault.
    if (outcome.end.has_value() != (expected == ClickResult::Unique) ||
        (outcome.end && outcome.end->reason != EndReason::Unique))
        return click + " gave the wrong end of game";
    // The end message picks its sentence from the list's size: empty gives the unique shape's.
    if (expected == ClickResult::Unique && sameShape && sameShape->size() != 0)
        return click + " ended the game with a same-shape list of " + std::to_string(sameShape->size());
    if (outcome.removed != expectedRemoved)
        return click + " removed " + texts(outcome.removed) + ", the rules give " + texts(expectedRemoved);
    if (after.running != expectedRunning) return click + " left the ticks " + (after.running ? "on" : "off");
    if (after.lit != expectedLit)
        return click + " left the lit list " + texts(after.lit) + ", the rules give " + texts(expectedLit);
    return repaintFault(before, expectedCells, after, outcome.changed);
}

}  // namespace

// Works in two passes: the first goes through the pieces and notes which one owns each cell, the
// second goes through the cells and needs that table complete.
std::string gameFault(const GameSnapshot& game)
{
    const auto& lit = game.lit;
    // Holds the index in the lit list of the piece on each cell, or -1 where there is none.
    std::array<int, kCellCount> owner;
    owner.fill(-1);
    std::set<char> agedLetters;
    for (std::size_t piece = 0; piece < lit.size(); ++piece) {
        const Placement& entry = lit[piece];
        const Colour colour = game.cells[entry.cells[0]];
        // Alarm-coloured pieces are allowed only once the game has stopped; a piece of another
        // colour must be in the palette, whether the game runs or not.
        if (colour == kAlarmColour ? game.running : paletteRowOf(colour) < 0)
            return "piece " + entry.text() + "is neither in a palette colour nor, after an end, in the alarm colour";
        for (std::uint8_t cell : entry.cells) {
            if (owner[cell] >= 0) return "pieces " + lit[owner[cell]].text() + "and " + entry.text() + "share a cell";
            owner[cell] = static_cast<int>(piece);
            if (game.cells[cell] != colour) return "piece " + entry.text() + "has cells of two colours";
        }
        if (entry.age < Placement::kFreshAge || entry.age > Game::kOverAge) return "age letter out of range in " + entry.text();
        // The insert reports false when the letter is already there. Fresh entries are left out,
        // so many may share the first letter, but two repeats at one later letter are a fault.
        if (entry.age > Placement::kFreshAge && !agedLetters.insert(entry.age).second)
            return "two repeats share the age of " + entry.text();
    }
    for (int cell = 0; cell < kCellCount; ++cell) {
        const Colour colour = game.cells[cell];
        if (colour == kAlarmColour) {
            // The over-aged piece leaves the lit list but keeps its alarm cells until the next start.
            if (game.running) return "cell " + std::to_string(cell) + " is in the alarm colour while the game runs";
            // Skips the neighbour test as well, since pieces that turned to the alarm colour
            // together may touch.
            continue;
        }
        if (colour != kEmptyColour && owner[cell] < 0) return "cell " + std::to_string(cell) + " is painted but no piece covers it";
        if (colour == kEmptyColour && owner[cell] >= 0) return "cell " + std::to_string(cell) + " of a piece is not painted";
        // Looking only towards higher indices tests each pair once: cells 5 and 6 are compared at
        // cell 5, not again at cell 6.
        for (int neighbour : {cell + 1, cell + kBoardSide}) {
            if (neighbour >= kCellCount || owner[cell] < 0 || owner[neighbour] < 0 || owner[cell] == owner[neighbour]) continue;
            if (game.cells[cell] == game.cells[neighbour])
                return "touching pieces share a colour at cells " + std::to_string(cell) + " and " + std::to_string(neighbour);
        }
    }
    return {};
}

std::string gameFault(const Game& game) { return gameFault(GameSnapshot(game)); }

// The same-shape list is not taken here, so checks that need it must be given it apart from the
// snapshot.
GameSnapshot::GameSnapshot(const Game& game)
    : cells(game.cells()),
      lit(game.lit()),
      score(game.score()),
      levelCounter(game.levelCounter()),
      running(game.running())
{
}

std::string startFault(const GameSnapshot& before, const CellSet& changed, const Game& after)
{
    // A start must leave every cell free, so the changed set has to name each cell that was
    // painted before it.
    Board empty;
    empty.fill(kEmptyColour);
    if (std::string fault = repaintFault(before, empty, GameSnapshot(after), changed); !fault.empty()) return fault;
    if (!after.lit().empty() || after.sameShape().size() != 0 || !after.workingPalette().empty())
        return "a start left entries in the lists";
    // The number and its caption are read separately, so a caption left over from the last game is
    // caught even when the score is back to 0.
    if (after.score() != 0 || after.scoreCaption() != "0") return "a start left the score at " + after.scoreCaption();
    if (!after.running()) return "a start did not start the ticks";
    if (after.levelCounter() != before.levelCounter) return "a start changed the level";
    return {};
}

std::string nextLevelFault(const GameSnapshot& before, const Game& after)
{
    // The counter itself goes up by one without wrapping; only the row wraps, from the last level
    // to row 0.
    const std::int64_t counter = before.levelCounter + 1;
    const int row = static_cast<int>(counter % static_cast<std::int64_t>(kLevels.size()));
    if (after.levelCounter() != counter || after.levelRow() != row || after.tickIntervalMs() != kLevels[row].intervalMs)
        return "a level change went from counter " + std::to_string(before.levelCounter) + " to row " +
               std::to_string(after.levelRow()) + " at " + std::to_string(after.tickIntervalMs()) + " ms";
    // A level change has no outcome to check against, so the state is compared directly with the
    // snapshot.
    if (after.cells() != before.cells || after.lit() != before.lit || after.score() != before.score ||
        after.running() != before.running)
        return "a level change touched the board, the lit list, the score or the ticks";
    return {};
}

std::string tickFault(const GameSnapshot& before, const TickOutcome& outcome, const GameSnapshot& after)
{
    // A snapshot carries no same-shape list, so the null pointer leaves out the comparison of that
    // list at an end by age.
    return tickFault(before, outcome, after, nullptr);
}

std::string tickFault(const GameSnapshot& before, const TickOutcome& outcome, const Game& after)
{
    return tickFault(before, outcome, GameSnapshot(after), &after.sameShape());
}

std::string clickFault(const GameSnapshot& before, int cell, const ClickOutcome& outcome, const GameSnapshot& after)
{
    return clickFault(before, cell, outcome, after, nullptr);
}

std::string clickFault(const GameSnapshot& before, int cell, const ClickOutcome& outcome, const Game& after)
{
    // With the game at hand, its same-shape list is checked too: it must be empty when the click
    // ends the game on a lone shape.
    return clickFault(before, cell, outcome, GameSnapshot(after), &after.sameShape());
}

}  // namespace doublonix::testing
