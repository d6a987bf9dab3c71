#include "tests/support/invariants.hpp"

#include <array>
#include <set>

namespace doublonix::testing {

std::string runningGameFault(const Game& game)
{
    const auto& lit = game.lit();
    std::array<int, kCellCount> owner;
    owner.fill(-1);
    std::set<char> agedLetters;
    for (std::size_t piece = 0; piece < lit.size(); ++piece) {
        const Placement& entry = lit[piece];
        const Colour colour = game.cells()[entry.cells[0]];
        if (paletteRowOf(colour) < 0) return "piece " + entry.text() + "is not painted in a palette colour";
        for (std::uint8_t cell : entry.cells) {
            if (owner[cell] >= 0) return "pieces " + lit[owner[cell]].text() + "and " + entry.text() + "share a cell";
            owner[cell] = static_cast<int>(piece);
            if (game.cells()[cell] != colour) return "piece " + entry.text() + "has cells of two colours";
        }
        if (entry.age < 'P' || entry.age > Game::kOverAge) return "age letter out of range in " + entry.text();
        if (entry.age > 'P' && !agedLetters.insert(entry.age).second) return "two repeats share the age of " + entry.text();
    }
    for (int cell = 0; cell < kCellCount; ++cell) {
        const Colour colour = game.cells()[cell];
        if (colour != kEmptyColour && owner[cell] < 0) return "cell " + std::to_string(cell) + " is painted but no piece covers it";
        if (colour == kEmptyColour && owner[cell] >= 0) return "cell " + std::to_string(cell) + " of a piece is not painted";
        for (int neighbour : {cell + 1, cell + kBoardSide}) {
            if (neighbour >= kCellCount || owner[cell] < 0 || owner[neighbour] < 0 || owner[cell] == owner[neighbour]) continue;
            if (game.cells()[cell] == game.cells()[neighbour])
                return "touching pieces share a colour at cells " + std::to_string(cell) + " and " + std::to_string(neighbour);
        }
    }
    return {};
}

}  // namespace doublonix::testing
