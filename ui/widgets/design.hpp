#pragma once

#include "frontend/design.hpp"
#include "toolkit/colour_names.hpp"
#include "toolkit/fonts.hpp"
#include "toolkit/window_setup.hpp"

#include <QRect>
#include <QSize>

namespace doublonix::ui {

// The window design (frontend/design.hpp) in Qt's types: the windows read every colour, place, size and
// text from there, as the web page does.

/// Outer size over client size: the frame and title bar that the design's window sizes count in.
inline constexpr QSize kFrameAllowance{design::kFrameAllowanceWidth, design::kFrameAllowanceHeight};
inline constexpr QSize kPanelSize{design::kPanelWidth, design::kPanelHeight};

using toolkit::qtText;
inline QRect qtRect(const design::Rect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }
inline QFont qtFont(const design::Font& font) { return toolkit::sansSerifFont(font.pixelHeight, font.bold, font.italic); }
/// How long a word said over a window (a copied link, a copied text) stays: long enough to read a sentence.
inline constexpr int kSayMs = 4000;
/// The resource the build gives a picture of assets/ (see doublonix_add_picture).
inline QString pictureResource(const char* name) { return QStringLiteral(":/assets/%1.png").arg(QLatin1String(name)); }

}  // namespace doublonix::ui
