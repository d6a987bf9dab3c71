#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace doublonix {

/// A cell's whole state, as a $00BBGGRR value: the empty colour, a palette colour or the alarm colour.
using Colour = std::uint32_t;

/// A free cell. Also the board's own background, so a free cell shows as board.
inline constexpr Colour kEmptyColour = 12348043;  // $00BC6A8B
/// The cells of the pieces that ended a game.
inline constexpr Colour kAlarmColour = 12452030;  // $00BE00BE

struct PaletteColour {
    std::string_view name;  ///< the palette's own text for the colour
    Colour value;
};

/// The six colours pieces are painted in, in the order a colour is drawn from.
/// Neither the empty nor the alarm colour is among them, so neither ever excludes a palette colour.
inline constexpr std::array<PaletteColour, 6> kPalette{{
    {"clAqua", 0x00FFFF00},
    {"clFuchsia", 0x00FF00FF},
    {"clRed", 0x000000FF},
    {"clYellow", 0x0000FFFF},
    {"clLime", 0x0000FF00},
    {"$007FBFFF", 0x007FBFFF},
}};

/// Row of `colour` in the palette, or -1 when it is not a palette colour.
constexpr int paletteRowOf(Colour colour)
{
    for (int row = 0; row < static_cast<int>(kPalette.size()); ++row)
        if (kPalette[row].value == colour) return row;
    return -1;
}

}  // namespace doublonix
