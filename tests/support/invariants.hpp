#pragma once

#include "engine/game.hpp"

#include <string>

namespace doublonix::testing {

/// What must hold of a running game after every operation, checked from the board and the lit list
/// alone: pieces do not overlap; every painted cell belongs to exactly one piece and has its colour, and
/// every cell of a piece is painted; touching pieces differ in colour (the last cell of a row touching
/// the first of the next); the age letters of repeats are distinct and none has passed the limit.
/// Returns an empty string when all hold, else the first fault found.
std::string runningGameFault(const Game& game);

}  // namespace doublonix::testing
