#pragma once

#include "engine/colour.hpp"
#include "frontend/design.hpp"

#include <string>
#include <string_view>

namespace doublonix::design {

/// A colour as a style sheet writes it: "#rrggbb".
std::string cssColour(Colour colour);

/// What a label is for, as the JSON names it: "go", "rules", "size", "level", "zeros", "score", "caption".
std::string_view roleName(LabelRole role);

/// The whole window design, with the level table and the board game's address, as one JSON object:
/// what a front end that is not written in C++ (the web page) builds its windows from, so that it
/// writes none of the design's texts and numbers again.
std::string designJson();

}  // namespace doublonix::design
