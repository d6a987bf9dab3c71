#pragma once

#include "engine/cell.hpp"
#include "engine/game.hpp"

#include <array>
#include <cstdint>

namespace doublonix {

/// The sides of a cell, as bits.
enum CellSide : std::uint8_t {
    kTopSide = 1,
    kRightSide = 2,
    kBottomSide = 4,
    kLeftSide = 8,
};

/// For each cell, the sides along which the contrast mode draws a line (design::kOutlineColour): every
/// side of a piece's cell where the cell beyond belongs to another piece, is free, or is off the board.
/// Free cells have none of their own: a line beside one is its piece's. Pieces are told apart by the game's
/// lists, not by colour, so that the pieces of an end, all in the alarm colour, keep their own outlines.
using BoardOutlines = std::array<std::uint8_t, kCellCount>;

BoardOutlines boardOutlines(const Game& game);

}  // namespace doublonix
