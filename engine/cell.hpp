#pragma once

#include <bitset>
#include <cstdint>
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

/// A set of cells as two 64-bit words, cells 0 to 63 in the first: what the spawn step's fit test reads,
/// thousands of times a step. It is one AND of each word on every platform, where std::bitset's words
/// are only 32 bits wide on some (WebAssembly) and would take twice the work.
struct CellMask {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    constexpr void set(int cell, bool value = true)
    {
        std::uint64_t& word = cell < 64 ? low : high;
        const std::uint64_t bit = std::uint64_t{1} << (cell % 64);
        word = value ? word | bit : word & ~bit;
    }
    constexpr bool intersects(const CellMask& other) const { return ((low & other.low) | (high & other.high)) != 0; }
    /// The same cells as a CellSet: two word moves, where asking cell by cell would take a hundred tests.
    CellSet cells() const { return CellSet(high) << 64 | CellSet(low); }
};

/// The two-digit code that names a cell in placement entries and cell names: "00" … "99".
/// Precondition: isOnBoard(cell).
std::string cellCode(int cell);

/// The cell a two-digit code names, or -1 when the text is not two decimal digits.
int cellOfCode(std::string_view code);

}  // namespace doublonix
