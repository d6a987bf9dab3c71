#include "toolkit/fonts.hpp"

#include <fontconfig/fontconfig.h>

namespace doublonix::toolkit {

// Under X11 Qt's font database rests on fontconfig, whose configuration (its XML files and the cache of
// every font folder) takes about as long to read as the rest of Qt's start-up. fontconfig reads it once for
// the whole process, and safely from any thread.
FontConfigurationReadAhead::FontConfigurationReadAhead() : reading_([] { FcInit(); }) {}

}  // namespace doublonix::toolkit
