/*
 * Checks the catalogue that the simulator prints against lists built a second time from twelve
 * five-square shapes. The test counts printed entries per cell and listsFromTheRule() fills the
 * same structure, so the two compare directly. Counting makes duplicates matter, while the order
 * of lines within a list goes unchecked. A cell's code is ten times its row plus its column, and
 * cell 99 has no list.
 */
#include "tests/sim/run_sim.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace doublonix::sim::testing {
namespace {

using Multiset = std::map<std::string, int>;

/// The lists rebuilt straight from the placement rule, by another road than the engine's: each shape's
/// eight turns and mirror images are all kept, coinciding or not, and each is laid with each of its
/// five squares on the list's cell.
std::array<Multiset, 99> listsFromTheRule()
{
    const std::array<std::pair<char, std::array<int, 5>>, 12> shapes{{
        {'A', {1, 10, 11, 12, 21}}, {'B', {0, 10, 11, 12, 21}}, {'C', {0, 1, 10, 11, 20}},
        {'D', {0, 10, 11, 12, 22}}, {'E', {0, 10, 20, 21, 22}}, {'H', {0, 10, 20, 21, 30}},
        {'L', {0, 1, 2, 3, 13}},    {'P', {0, 2, 10, 11, 12}},  {'R', {0, 1, 2, 3, 4}},
        {'S', {0, 1, 11, 12, 13}},  {'T', {0, 10, 11, 12, 20}}, {'W', {0, 1, 11, 12, 22}},
    }};
    std::array<Multiset, 99> lists;
    for (const auto& [letter, cells] : shapes)
        for (int mirror = 0; mirror < 2; ++mirror)
            for (int quarter = 0; quarter < 4; ++quarter) {
                std::array<std::pair<int, int>, 5> squares;
                for (int k = 0; k < 5; ++k) {
                    int row = cells[k] / 10;
                    int column = mirror ? -(cells[k] % 10) : cells[k] % 10;
                    // The pair copies both old values before either is overwritten. Negative
                    // coordinates do no harm, as only differences between squares count below.
                    for (int turn = 0; turn < quarter; ++turn) std::tie(row, column) = std::pair(column, -row);
                    squares[k] = {row, column};
                }
                for (int cell = 0; cell < 99; ++cell)
                    for (const auto& [onRow, onColumn] : squares) {
                        std::set<int> placed;
                        for (const auto& [row, column] : squares) {
                            const int r = cell / 10 + row - onRow;
                            const int c = cell % 10 + column - onColumn;
                            if (r >= 0 && r < 10 && c >= 0 && c < 10) placed.insert(10 * r + c);
                        }
                        // Squares off the board are not inserted, so fewer than five codes mean a
                        // piece that does not fit: at cell 0, the unturned R laid by its second
                        // square would need column -1.
                        if (placed.size() != 5) continue;
                        std::string entry = std::string("PENTA_") + letter + ' ';
                        for (int code : placed) {
                            char digits[4];
                            std::snprintf(digits, sizeof digits, "%02d ", code);
                            entry += digits;
                        }
                        // Symmetric shapes repeat an entry: R lies on 00 01 02 03 04 in four of
                        // its eight turns, so cell 0 counts it four times.
                        ++lists[static_cast<std::size_t>(cell)][entry];
                    }
            }
    return lists;
}

TEST(CatalogueCommand, PrintsEveryListAsTheRuleMakesIt)
{
    const SimRun run = runWith({"catalogue"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::array<Multiset, 99> printed;
    int lines = 0;
    for (const std::string& line : linesOf(run.out)) {
        ++lines;
        const std::size_t space = line.find(' ');
        ASSERT_NE(space, std::string::npos) << line;
        const int cell = std::stoi(line.substr(0, space));
        // std::stoi reads "12x" and "+12" as 12; writing the number back refuses such spellings.
        ASSERT_EQ(std::to_string(cell), line.substr(0, space)) << line;
        ASSERT_TRUE(cell >= 0 && cell < 99) << line;
        // The name, its letter and a space take 8 characters, and five codes of three take 15.
        ASSERT_EQ(line.size() - space - 1, 23u) << "the entry keeps its trailing space: " << line;
        ++printed[static_cast<std::size_t>(cell)][line.substr(space + 1)];
    }
    // The shapes in eight turns fit the board in 6216 ways, each listed under its five cells,
    // which makes 31080. The 56 that cover cell 99 lose one listing each.
    EXPECT_EQ(lines, 31024);
    const std::array<Multiset, 99> expected = listsFromTheRule();
    for (std::size_t cell = 0; cell < expected.size(); ++cell) EXPECT_EQ(printed[cell], expected[cell]) << "cell " << cell;
}

}  // namespace
}  // namespace doublonix::sim::testing
