#include "toolkit/session_bus.hpp"

namespace doublonix::toolkit {

// Windows has no session bus: Qt's accessibility talks to the system directly.
SessionBusReadAhead::SessionBusReadAhead() = default;

}  // namespace doublonix::toolkit
