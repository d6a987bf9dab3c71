#pragma once

#include "engine/cell.hpp"

#include <optional>

namespace doublonix {

/// A key that plays the board: an arrow, or Enter and Space, which press the cell under the cursor.
enum class BoardKey { Left, Right, Up, Down, Press };

/// The keyboard's cell on the board, as every front end moves it: the top left cell until the player
/// moves it; the arrows move it a cell at a time and stop at the board's edges (a row's end does not lead
/// to the next row); Enter or Space clicks the cell under it, once however long the key is held.
class BoardCursor {
public:
    int cell() const { return cell_; }

    /// Moves the cursor, or answers the cell a press clicks; a press held down repeating clicks nothing.
    std::optional<int> key(BoardKey key, bool repeat)
    {
        int row = rowOf(cell_);
        int column = columnOf(cell_);
        switch (key) {
        case BoardKey::Left: column = column > 0 ? column - 1 : column; break;
        case BoardKey::Right: column = column < kBoardSide - 1 ? column + 1 : column; break;
        case BoardKey::Up: row = row > 0 ? row - 1 : row; break;
        case BoardKey::Down: row = row < kBoardSide - 1 ? row + 1 : row; break;
        case BoardKey::Press: return repeat ? std::nullopt : std::optional<int>(cell_);
        }
        cell_ = row * kBoardSide + column;
        return std::nullopt;
    }

private:
    int cell_ = 0;
};

}  // namespace doublonix
