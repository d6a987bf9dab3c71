/*
 * Writes a piece as a fixed-width text entry and reads it back by position, leaning on cellCode
 * and cellOfCode for the cells.
 */
#include "engine/placement.hpp"

#include "engine/cell.hpp"

#include <algorithm>

namespace doublonix {

namespace {
constexpr std::string_view kMiddle = "ENTA_";
}

std::string Placement::text() const
{
    std::string entry;
    entry.reserve(kTextLength);
    entry += age;
    entry += kMiddle;
    entry += shape;
    entry += ' ';
    for (std::uint8_t cell : cells) {
        entry += cellCode(cell);
        entry += ' ';
    }
    return entry;
}

std::optional<Placement> Placement::fromText(std::string_view text)
{
    // The length test comes first: substr would throw on empty text, and the fixed indexes below
    // rely on it.
    if (text.size() != kTextLength || text.substr(1, kMiddle.size()) != kMiddle || text[7] != ' ')
        return std::nullopt;
    Placement placement;
    placement.age = text[0];
    placement.shape = text[6];
    for (std::size_t k = 0; k < placement.cells.size(); ++k) {
        // Codes start at 8, 11, 14, 17 and 20, so the last space checked is at 22, the final
        // character.
        const std::size_t at = 8 + 3 * k;
        const int cell = cellOfCode(text.substr(at, 2));
        if (cell < 0 || text[at + 2] != ' ') return std::nullopt;
        placement.cells[k] = static_cast<std::uint8_t>(cell);
    }
    return placement;
}

bool Placement::covers(int cell) const
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

Placement Placement::raisedAge() const
{
    Placement raised = *this;
    // Counts as unsigned, like the age tests in game.cpp: 'T' becomes 'U', and 255 wraps to 0.
    raised.age = static_cast<char>(static_cast<unsigned char>(age) + 1);
    return raised;
}

}  // namespace doublonix
