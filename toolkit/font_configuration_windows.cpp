#include "toolkit/fonts.hpp"

namespace doublonix::toolkit {

// Qt's font database under Windows asks the system, which keeps its list of fonts ready: nothing to read
// ahead, and the bundled faces are registered at once.
FontReadAhead::FontReadAhead() = default;

void FontReadAhead::loadFonts() { loadBundledFonts(); }

}  // namespace doublonix::toolkit
