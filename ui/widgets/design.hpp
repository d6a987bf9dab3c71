#pragma once

#include "engine/colour.hpp"

#include <QSize>

namespace doublonix::ui {

// The window design's own values, gathered so that a change is made once. Colours are $00BBGGRR values,
// as the cells' are (toolkit::toQColor paints them); the standard colours ("clPurple", "clYellow", …) go
// by their names through toolkit::namedColour.

/// Outer size over client size: the frame and title bar that the design's window sizes count in.
inline constexpr QSize kFrameAllowance{8, 34};

// The game window.
inline constexpr Colour kWindowColour = 14529991;  ///< pale lilac around the control panel
inline constexpr Colour kPanelColour = 12612758;   ///< violet of the control panel, its frames and labels
inline constexpr Colour kFrameColour = 15263976;   ///< light grey of the board frame and the captions

// The farewell window.
inline constexpr Colour kFarewellViolet = 12348043;  ///< the window's ground, the texts' background
inline constexpr Colour kLightGrey = 15066597;       ///< the thanks at the top

// The rules window.
inline constexpr Colour kNavy = 8388608;           ///< $00800000: the rules' text
inline constexpr Colour kHeaderViolet = 13006228;  ///< $00C67594: the level table's header

}  // namespace doublonix::ui
