#pragma once

#include "engine/catalogue.hpp"
#include "engine/cell.hpp"
#include "engine/colour.hpp"
#include "engine/levels.hpp"
#include "engine/placement.hpp"
#include "engine/random_source.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace doublonix {

enum class EndReason {
    Age,     ///< a repeated shape stayed through four more placements
    Unique,  ///< the player clicked a piece whose shape was alone
};

struct EndOfGame {
    EndReason reason;
    std::string message;  ///< the text of the end-of-game box, exactly
};

/// What one spawn step did.
struct SpawnOutcome {
    int attempts = 0;                  ///< placements drawn, 1 to kAttemptLimit
    std::optional<Placement> placed;   ///< the catalogue entry placed (age 'P'), none when nothing fitted
    Colour colour = kEmptyColour;      ///< the colour it was painted in
    CellSet changed;                   ///< painted cells, the alarm colour of an end included
    std::optional<EndOfGame> end;      ///< set when the step ended the game by age
};

/// What one tick did: the score it reached, then its spawn step.
struct TickOutcome {
    std::int64_t score = 0;
    SpawnOutcome spawn;
};

enum class ClickResult {
    NoPiece,  ///< no piece covers the cell: nothing changes
    Removed,  ///< the shape was there more than once: every piece of it left the board
    Unique,   ///< the shape was alone: its piece turned to the alarm colour and the game ended
};

struct ClickOutcome {
    ClickResult result = ClickResult::NoPiece;
    std::optional<Placement> piece;  ///< the entry that covers the cell, unless result is NoPiece
    std::vector<Placement> removed;  ///< the entries removed, in lit-list order
    CellSet changed;
    std::optional<EndOfGame> end;    ///< set exactly when result is Unique
};

/// The scratch list of a shape's pieces. While a spawn step or a click gathers a shape it holds lit-list
/// positions; after an end by age it holds whole entries: the remaining pieces of the over-aged shape,
/// then the over-aged entry last. Only its size decides which end-of-game message shows.
struct SameShapeList {
    std::vector<int> positions;
    std::vector<Placement> entries;

    std::size_t size() const { return positions.size() + entries.size(); }
    void clear()
    {
        positions.clear();
        entries.clear();
    }
};

/// One game of Doublonix and everything it consists of: the board, the pieces on it, the level and the
/// score. The windows mirror it through a game session (frontend/session.hpp), which calls tick() at the
/// clock's tick, click() at a click on a cell, start() and nextLevel() at their labels. The game shows
/// nothing and makes no sound: each operation says what happened, and the session turns that into what a
/// front end does: repaint, stop its clock, beep and show the box.
///
/// Like the window it stands for, the game does not guard its operations with the running flag: ticks
/// come only while running() because the session's clock is off otherwise, and clicks resolve whether a
/// game runs or not, also after it ended.
///
/// A copy is the whole position, drawing from the same random source: assigning a saved copy back
/// returns to that position, as a benchmark or a tool that explores moves needs.
class Game {
public:
    static constexpr int kAttemptLimit = 5000;
    /// Two for each attempt and one for the colour.
    static constexpr int kMostDrawsPerSpawn = 2 * kAttemptLimit + 1;
    static constexpr char kOverAge = 'U';  ///< an entry whose age letter passes this ends the game

    explicit Game(RandomSource& random, const Catalogue& catalogue = Catalogue::standard());

    /// "GO !": empties the board and the lists, sets the score to 0 and starts the ticks.
    /// Level and random stream carry on. Returns the cells that were not free.
    CellSet start();
    /// One tick: adds the level's gain to the score, then runs one spawn step.
    /// Precondition: a level has been selected (nextLevel() was called once).
    TickOutcome tick();
    /// One spawn step by itself: places a piece on free cells in a colour its neighbours do not have,
    /// ages repeats, and ends the game when a repeat has become over-aged.
    ///
    /// A board on which no placement of the catalogue fits, free and with a colour left, stays so until
    /// a cell changes: every attempt of a step on it fails whatever is drawn. Once a step has failed and
    /// found that so, the steps after it on the same board make no attempt: they take the draws that the
    /// attempts would have taken, and answer as the attempts would have.
    SpawnOutcome spawn();
    /// A click on `cell` (0 to 99; std::out_of_range otherwise).
    ClickOutcome click(int cell);
    /// Selects the next row of the level table, wrapping round, and sets the tick interval from it.
    const Level& nextLevel();

    /// The end-of-game text as it stands now: which sentence depends on the same-shape list.
    std::string endOfGameMessage() const;

    const std::array<Colour, kCellCount>& cells() const { return cells_; }
    /// The pieces on the board in order of arrival.
    const std::vector<Placement>& lit() const { return lit_; }
    const SameShapeList& sameShape() const { return sameShape_; }
    /// Palette rows left for the last spawn step's colour draw.
    const std::vector<int>& workingPalette() const { return workingPalette_; }
    std::int64_t levelCounter() const { return levelCounter_; }
    /// Row of the level table, -1 until the first level change.
    int levelRow() const { return levelRow_; }
    int tickIntervalMs() const { return tickIntervalMs_; }
    std::int64_t score() const { return score_; }
    /// The score as shown: empty before the first game, then its decimal digits.
    std::string scoreCaption() const;
    bool running() const { return running_; }
    /// Bytes held by the game, its own object and its lists' storage; the catalogue is counted apart.
    std::size_t memoryBytes() const;

private:
    void refillWorkingPalette();
    /// The palette rows of the colours of the cells beside `placement`'s, as bits.
    unsigned neighbourColourRows(const Placement& placement) const;
    void excludeNeighbourColours(const Placement& placement);
    /// Whether some placement of the catalogue lies on free cells with a colour that none of its
    /// neighbours has: what an attempt needs to succeed.
    bool somePlacementFits() const;
    void paint(const Placement& placement, Colour colour, CellSet& changed);
    void endByAge(std::size_t overAged, SpawnOutcome& outcome);

    RandomSource* random_;
    const Catalogue* catalogue_;

    std::array<Colour, kCellCount> cells_;
    CellMask occupied_;  ///< the cells not of the empty colour, kept with cells_ for the fit test
    std::vector<Placement> lit_;
    SameShapeList sameShape_;
    std::vector<int> workingPalette_;
    std::int64_t levelCounter_ = -1;
    int levelRow_ = -1;
    int tickIntervalMs_ = kDefaultIntervalMs;
    std::int64_t score_ = 0;
    bool started_ = false;
    bool running_ = false;
    bool jammed_ = false;  ///< no placement fits the board as it stands: known since a step that failed
};

}  // namespace doublonix
