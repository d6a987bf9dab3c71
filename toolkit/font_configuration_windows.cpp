#include "toolkit/fonts.hpp"

namespace doublonix::toolkit {

// Qt's font database under Windows asks the system, which keeps its list of fonts ready: nothing to read.
FontConfigurationReadAhead::FontConfigurationReadAhead() = default;

}  // namespace doublonix::toolkit
