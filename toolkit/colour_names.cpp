/*
 * Turns colours into text and back by searching one table of standard colours in either direction,
 * with "$" and hexadecimal digits for values the table lacks.
 */
#include "toolkit/colour_names.hpp"

#include "frontend/design.hpp"

#include <cstdio>

namespace doublonix::toolkit {

std::string colourName(Colour colour)
{
    for (const design::StandardColour& named : design::kStandardColours)
        if (named.value == colour) return std::string(named.name);
    // Exactly "$", eight digits and the terminating null.
    char text[10];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
    return text;
}

std::optional<Colour> colourFromName(std::string_view name)
{
    for (const design::StandardColour& named : design::kStandardColours)
        if (named.name == name) return named.value;
    if (name.size() != 9 || name[0] != '$') return std::nullopt;
    Colour value = 0;
    for (char digit : name.substr(1)) {
        int nibble;
        if (digit >= '0' && digit <= '9') nibble = digit - '0';
        else if (digit >= 'A' && digit <= 'F') nibble = digit - 'A' + 10;
        else if (digit >= 'a' && digit <= 'f') nibble = digit - 'a' + 10;
        else return std::nullopt;
        // Earlier digits move up four bits: after "1", an "F" gives 0x1 << 4 | 0xF = 0x1F.
        value = value << 4 | static_cast<Colour>(nibble);
    }
    return value;
}

}  // namespace doublonix::toolkit
