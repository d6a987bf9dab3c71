#include "frontend/board_outlines.hpp"

namespace doublonix {

BoardOutlines boardOutlines(const Game& game)
{
    constexpr int kFree = 0;
    // The piece that over-aged at an end by age has left the lit list but stays on the board in the alarm
    // colour until the next "GO !": the coloured cells that no entry covers are its, and only its.
    constexpr int kLeftTheList = 1;
    std::array<int, kCellCount> owner{};
    for (int cell = 0; cell < kCellCount; ++cell)
        if (game.cells()[cell] != kEmptyColour) owner[cell] = kLeftTheList;
    int piece = kLeftTheList;
    for (const Placement& entry : game.lit()) {
        ++piece;
        for (std::uint8_t cell : entry.cells) owner[cell] = piece;
    }

    BoardOutlines outlines{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (owner[cell] == kFree) continue;
        const int row = rowOf(cell);
        const int column = columnOf(cell);
        const auto apart = [&](int otherRow, int otherColumn) {
            if (otherRow < 0 || otherRow >= kBoardSide || otherColumn < 0 || otherColumn >= kBoardSide) return true;
            return owner[otherRow * kBoardSide + otherColumn] != owner[cell];
        };
        std::uint8_t sides = 0;
        if (apart(row - 1, column)) sides |= kTopSide;
        if (apart(row, column + 1)) sides |= kRightSide;
        if (apart(row + 1, column)) sides |= kBottomSide;
        if (apart(row, column - 1)) sides |= kLeftSide;
        outlines[cell] = sides;
    }
    return outlines;
}

}  // namespace doublonix
