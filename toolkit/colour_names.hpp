#pragma once

#include "engine/colour.hpp"

#include <QColor>

#include <optional>
#include <string>
#include <string_view>

namespace doublonix::toolkit {

/// The name of a colour: the identifier of a standard colour ("clAqua", "clPurple", "clSilver", …),
/// otherwise "$" and the eight upper-case hexadecimal digits of its $00BBGGRR value ("$007FBFFF").
std::string colourName(Colour colour);

/// Reads either form back; nullopt for any other text.
std::optional<Colour> colourFromName(std::string_view name);

/// The colour as Qt paints it.
inline QColor toQColor(Colour colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace doublonix::toolkit
