#pragma once

#include "engine/game.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace doublonix::testing {

// Each check returns an empty string when everything holds, else a description of the first fault found.

/// The part of a game that the rules speak of, as a plain record: taken from a game before an operation,
/// to hold the game to the rules after it, or read from a trace of play.
struct GameSnapshot {
    GameSnapshot() = default;
    explicit GameSnapshot(const Game& game);

    std::array<Colour, kCellCount> cells{};
    std::vector<Placement> lit;
    std::int64_t score = 0;
    std::int64_t levelCounter = -1;
    bool running = false;
};

/// What must hold of a game at any moment, checked from the board and the lit list alone: pieces do not
/// overlap; the five cells of a piece have one colour; touching pieces differ in colour (the last cell of
/// a row touching the first of the next); the age letters of repeats are distinct and none has passed the
/// limit. While the game runs every painted cell belongs to a piece and is of a palette colour. After an
/// end, alarm cells may also stand alone (the over-aged piece has left the lit list) or be a piece's.
std::string gameFault(const GameSnapshot& game);
std::string gameFault(const Game& game);

/// "GO !": an empty board and empty lists, score 0, running, the level kept; `changed` names every cell
/// that was not free.
std::string startFault(const GameSnapshot& before, const CellSet& changed, const Game& after);

/// A level change: the next row of the table and its interval, nothing else touched.
std::string nextLevelFault(const GameSnapshot& before, const Game& after);

/// A tick of a running game: the score grows by exactly the level's gain, then the spawn step either
/// places nothing after the attempt limit, changing nothing, or places a fresh catalogue piece on free
/// cells in a colour none of its neighbours has, ages the repeats and, when one of them reaches "V",
/// ends the game by age in that very step. Checked against a game, the same-shape list that the end's
/// message is chosen by is held to the rules too.
std::string tickFault(const GameSnapshot& before, const TickOutcome& outcome, const GameSnapshot& after);
std::string tickFault(const GameSnapshot& before, const TickOutcome& outcome, const Game& after);

/// A click on `cell`: nothing on a free cell; every piece of a repeated shape removed and its cells
/// freed; a lone shape's five cells in the alarm colour, the ticks stopped and the lit list unchanged.
/// Checked against a game, the same-shape list is held to the rules too.
std::string clickFault(const GameSnapshot& before, int cell, const ClickOutcome& outcome, const GameSnapshot& after);
std::string clickFault(const GameSnapshot& before, int cell, const ClickOutcome& outcome, const Game& after);

}  // namespace doublonix::testing
