#include "toolkit/colour_names.hpp"

#include <array>
#include <cstdio>

namespace doublonix::toolkit {

namespace {

struct NamedColour {
    std::string_view name;
    Colour value;
};

constexpr std::array<NamedColour, 20> kNamedColours{{
    {"clBlack", 0x000000},     {"clMaroon", 0x000080}, {"clGreen", 0x008000},   {"clOlive", 0x008080},
    {"clNavy", 0x800000},      {"clPurple", 0x800080}, {"clTeal", 0x808000},    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},    {"clRed", 0x0000FF},    {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},   {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

}  // namespace

std::string colourName(Colour colour)
{
    for (const NamedColour& named : kNamedColours)
        if (named.value == colour) return std::string(named.name);
    char text[10];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
    return text;
}

std::optional<Colour> colourFromName(std::string_view name)
{
    for (const NamedColour& named : kNamedColours)
        if (named.name == name) return named.value;
    if (name.size() != 9 || name[0] != '$') return std::nullopt;
    Colour value = 0;
    for (char digit : name.substr(1)) {
        int nibble;
        if (digit >= '0' && digit <= '9') nibble = digit - '0';
        else if (digit >= 'A' && digit <= 'F') nibble = digit - 'A' + 10;
        else if (digit >= 'a' && digit <= 'f') nibble = digit - 'a' + 10;
        else return std::nullopt;
        value = value << 4 | static_cast<Colour>(nibble);
    }
    return value;
}

}  // namespace doublonix::toolkit
