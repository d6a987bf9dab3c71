#pragma once

#include "engine/colour.hpp"

#include <string>

namespace doublonix::design {

/// A colour as a style sheet writes it: "#rrggbb".
std::string cssColour(Colour colour);

/// The whole window design, with the level table and the board game's address, as one JSON object:
/// what a front end that is not written in C++ (the web page) builds its windows from, so that it
/// writes none of the design's texts and numbers again.
std::string designJson();

}  // namespace doublonix::design
