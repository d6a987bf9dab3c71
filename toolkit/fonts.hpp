#pragma once

#include <QFont>

namespace doublonix::toolkit {

/// Registers the faces bundled with the game, so that it looks the same on every machine whatever fonts
/// it has. Call once, after the application object exists.
void loadBundledFonts();

/// The face that stands for "Arial": Liberation Sans has its metrics, and all its digits one width, which
/// the score's overlay of yellow digits on silver zeros needs. Like every font given here, it is drawn
/// without kerning, so that a text is as wide as its characters' own advances.
QFont arialFont(int pixelHeight, bool bold = false);

/// The face that stands for "MS Sans Serif", which has no metric twin: the same sans face at the stated
/// pixel heights.
QFont sansSerifFont(int pixelHeight, bool bold = false, bool italic = false);

}  // namespace doublonix::toolkit
