#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace doublonix {

/// The board is 10 × 10; cell i lies at row i / 10 (top row 0) and column i % 10.
inline constexpr int kBoardSide = 10;
inline constexpr int kCellCount = kBoardSide * kBoardSide;

constexpr int rowOf(int cell) { return cell / kBoardSide; }
constexpr int columnOf(int cell) { return cell % kBoardSide; }
constexpr bool isOnBoard(int cell) { return cell >= 0 && cell < kCellCount; }

/// A set of cells, bit N for cell N: the cells an operation changed, so that a view repaints only those;
/// the cells of a placement.
using CellSet = std::bitset<kCellCount>;

/// The two-digit code that names a cell in placement entries and cell names: "00" … "99".
/// Precondition: isOnBoard(cell).
std::string cellCode(int cell);

/// The cell a two-digit code names, or -1 when the text is not two decimal digits.
int cellOfCode(std::string_view code);

}  // namespace doublonix
