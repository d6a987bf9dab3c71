/*
 * Checks the standard catalogue, which holds for each cell a list of the placements covering it,
 * repeated entries included. Sizes and letter counts are compared with fixed figures, then every
 * entry is tested for its geometry, and finally placements are reduced to position-free patterns
 * to count each letter's orientations. The figures hang together through one rule: a letter's
 * orientations times the copies of each placement in a list make 8.
 */
#include "engine/catalogue.hpp"
#include "engine/cell.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace doublonix {
namespace {

const Catalogue& catalogue = Catalogue::standard();

// Counts entries, not distinct placements. A letter that does not occur gets no key, so comparing
// whole maps or their sizes also reveals missing letters.
std::map<char, int> lettersInList(int cell)
{
    std::map<char, int> count;
    for (PlacementId id : catalogue.list(cell)) ++count[catalogue.placement(id).shape];
    return count;
}

// The entry must parse, since the result is dereferenced unchecked.
int copiesInList(int cell, std::string_view entry)
{
    const Placement wanted = *Placement::fromText(entry);
    const auto list = catalogue.list(cell);
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](PlacementId id) { return catalogue.placement(id) == wanted; }));
}

TEST(Catalogue, ListSizesMatchTheKnownTable)
{
    // Sizes worked out by hand from the placement rule; cell 99 has no list.
    const int expected[10][10] = {
        {56, 118, 157, 168, 172, 172, 168, 157, 118, 56},
        {118, 248, 332, 350, 354, 354, 350, 332, 248, 118},
        {157, 332, 436, 454, 458, 458, 454, 436, 332, 157},
        {168, 350, 454, 472, 476, 476, 472, 454, 350, 168},
        {172, 354, 458, 476, 480, 480, 476, 458, 354, 172},
        {172, 354, 458, 476, 480, 480, 476, 458, 354, 172},
        {168, 350, 454, 472, 476, 476, 472, 454, 350, 168},
        {157, 332, 436, 454, 458, 458, 454, 436, 332, 157},
        {118, 248, 332, 350, 354, 354, 350, 332, 248, 118},
        {56, 118, 157, 168, 172, 172, 168, 157, 118, 0},
    };
    for (int cell = 0; cell < Catalogue::kListCount; ++cell)
        EXPECT_EQ(catalogue.list(cell).size(), static_cast<std::size_t>(expected[rowOf(cell)][columnOf(cell)])) << cell;
    // The table's sum: its symmetric form would give 31080, and the last corner's missing 56
    // leaves 31024.
    EXPECT_EQ(catalogue.entryCount(), 31024u);
}

TEST(Catalogue, CornerListHasNoCrossAndTheKnownLetters)
{
    // The cross has no cell at a corner of its square, so A is absent. The counts add up to 56,
    // the table's first figure.
    const std::map<char, int> expected{{'B', 2}, {'C', 6}, {'D', 4}, {'E', 6}, {'H', 4}, {'L', 6},
                                       {'P', 8}, {'R', 8}, {'S', 4}, {'T', 4}, {'W', 4}};
    EXPECT_EQ(lettersInList(0), expected);
}

TEST(Catalogue, CentreListHoldsEveryLetterEquallyAndEachCrossEightTimes)
{
    EXPECT_EQ(catalogue.list(44).size(), 480u);
    // Away from the edges, each of a piece's 5 cells can lie on the cell in 8 ways, giving 40. The
    // loop sees only letters that occur, hence the separate check that there are 12.
    for (const auto& [letter, count] : lettersInList(44)) EXPECT_EQ(count, 40) << letter;
    EXPECT_EQ(lettersInList(44).size(), 12u);
    // The five crosses that cover cell 44, one per cell of the cross that can lie on it.
    for (const char* cross : {"PENTA_A 34 43 44 45 54 ", "PENTA_A 24 33 34 35 44 ", "PENTA_A 44 53 54 55 64 ",
                              "PENTA_A 33 42 43 44 53 ", "PENTA_A 35 44 45 46 55 "})
        EXPECT_EQ(copiesInList(44, cross), 8) << cross;
}

TEST(Catalogue, StraightPieceThroughTheLastCellStandsFourTimes)
{
    EXPECT_EQ(catalogue.list(98).size(), 118u);
    // Cell 99 has no list of its own, yet pieces covering it still stand in their other cells'
    // lists. The straight piece has 2 orientations, so 8 / 2 = 4 copies.
    EXPECT_EQ(copiesInList(98, "PENTA_R 95 96 97 98 99 "), 4);
}

TEST(Catalogue, EveryEntryCoversItsCellAndIsAConnectedPieceInsideTheBoard)
{
    for (int cell = 0; cell < Catalogue::kListCount; ++cell)
        for (PlacementId id : catalogue.list(cell)) {
            const Placement& p = catalogue.placement(id);
            ASSERT_TRUE(p.covers(cell)) << p.text();
            ASSERT_EQ(p.age, 'P');
            ASSERT_TRUE(std::is_sorted(p.cells.begin(), p.cells.end())) << p.text();
            // Finds duplicates only because the cells were just shown to be sorted.
            ASSERT_TRUE(std::adjacent_find(p.cells.begin(), p.cells.end()) == p.cells.end()) << p.text();
            // Grow from the first cell through edge neighbours on the grid (never across a row end).
            std::set<int> reached{p.cells[0]};
            // Each round adds at least one cell of a connected piece until all are in, so five
            // rounds are ample. Cells 9 and 10 are no neighbours: one row apart but nine columns.
            for (int round = 0; round < 5; ++round)
                for (int a : p.cells)
                    for (int b : reached)
                        if (std::abs(rowOf(a) - rowOf(b)) + std::abs(columnOf(a) - columnOf(b)) == 1) {
                            reached.insert(a);
                            break;
                        }
            ASSERT_EQ(reached.size(), 5u) << p.text();
        }
}

/// A placement's cells moved to the top-left corner, as a sorted set of (row, column).
std::set<std::pair<int, int>> pattern(const Placement& p)
{
    // Starts above any row or column, so the first cell always replaces both. The cross 34 43 44
    // 45 54 has top 3 and left 3 and becomes the same squares as 01 10 11 12 21.
    int top = kBoardSide, left = kBoardSide;
    for (int cell : p.cells) top = std::min(top, rowOf(cell)), left = std::min(left, columnOf(cell));
    std::set<std::pair<int, int>> squares;
    for (int cell : p.cells) squares.insert({rowOf(cell) - top, columnOf(cell) - left});
    return squares;
}

TEST(Catalogue, EachLetterHasItsOrientationsAndTheirWeight)
{
    const struct {
        char letter;
        const char* asStored;
        std::size_t orientations;
    } shapes[] = {{'A', "PENTA_A 01 10 11 12 21 ", 1}, {'B', "PENTA_B 00 10 11 12 21 ", 8},
                  {'C', "PENTA_C 00 01 10 11 20 ", 8}, {'D', "PENTA_D 00 10 11 12 22 ", 4},
                  {'E', "PENTA_E 00 10 20 21 22 ", 4}, {'H', "PENTA_H 00 10 20 21 30 ", 8},
                  {'L', "PENTA_L 00 01 02 03 13 ", 8}, {'P', "PENTA_P 00 02 10 11 12 ", 4},
                  {'R', "PENTA_R 00 01 02 03 04 ", 2}, {'S', "PENTA_S 00 01 11 12 13 ", 8},
                  {'T', "PENTA_T 00 10 11 12 20 ", 4}, {'W', "PENTA_W 00 01 11 12 22 ", 4}};
    std::map<char, std::set<std::set<std::pair<int, int>>>> seen;
    std::map<std::set<std::pair<int, int>>, char> letterOfPattern;
    for (int cell = 0; cell < Catalogue::kListCount; ++cell)
        for (PlacementId id : catalogue.list(cell)) {
            const Placement& p = catalogue.placement(id);
            const auto squares = pattern(p);
            seen[p.shape].insert(squares);
            // When the pattern is already known, emplace keeps the old entry and returns it, so
            // the next check compares with the letter first seen for it.
            const auto [at, fresh] = letterOfPattern.emplace(squares, p.shape);
            ASSERT_EQ(at->second, p.shape) << "one pattern under two letters: " << p.text();
        }
    ASSERT_EQ(seen.size(), std::size(shapes));
    for (const auto& shape : shapes) {
        EXPECT_EQ(seen[shape.letter].size(), shape.orientations) << shape.letter;
        // At the top-left, B has 8 / 8 = 1 copy and R has 8 / 2 = 4. The stored cross begins at 01
        // and does not cover cell 0, hence none.
        EXPECT_EQ(copiesInList(0, shape.asStored), shape.letter == 'A' ? 0 : static_cast<int>(8 / shape.orientations));
        const Placement stored = *Placement::fromText(shape.asStored);
        // Repeats the count in another cell's list, this time with the cross included: it covers
        // cell 10, where 8 / 1 = 8 copies are expected.
        EXPECT_EQ(copiesInList(stored.cells[1], shape.asStored), static_cast<int>(8 / shape.orientations)) << shape.letter;
    }
}

}  // namespace
}  // namespace doublonix
