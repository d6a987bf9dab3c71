#include "toolkit/session_bus.hpp"

#include <QDBusConnection>

namespace doublonix::toolkit {

// Qt keeps one connection to the session bus for the whole process, made by whichever thread asks first;
// a thread that asks while it is being made waits for it, and one that asks later finds it made.
SessionBusReadAhead::SessionBusReadAhead() : connecting_([] { QDBusConnection::sessionBus(); }) {}

}  // namespace doublonix::toolkit
