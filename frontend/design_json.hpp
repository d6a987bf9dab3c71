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

/// The window design, with the level table and the board game's address, as one JSON object: what the
/// web page's scripts build and fit its windows from, so that they write none of the design's texts and
/// numbers again. The panel's shapes, title picture and colours, which the page's markup and style sheet
/// already hold, are left out, and so are the windows of `windowsDesignJson()`.
std::string designJson();

/// The design of the windows that the page shows only after its start, the rules and the farewell, as one
/// JSON object of the same form: the page has it with their script, once the game is playable, so that
/// the bytes before play are play's alone.
std::string windowsDesignJson();

}  // namespace doublonix::design
