#pragma once

#include <thread>

namespace doublonix::toolkit {

/// The desktop's session bus, connected on a thread of its own while the program goes on, where Qt's
/// accessibility connects to one as the first window is made and waits for it: where no bus runs, that
/// wait includes starting a program that looks for one. Made once the application object exists, and gone
/// before it.
class SessionBusReadAhead {
public:
    /// Starts connecting, where the platform has a session bus.
    SessionBusReadAhead();
    ~SessionBusReadAhead()
    {
        if (connecting_.joinable()) connecting_.join();
    }
    SessionBusReadAhead(const SessionBusReadAhead&) = delete;
    SessionBusReadAhead& operator=(const SessionBusReadAhead&) = delete;

private:
    std::thread connecting_;
};

}  // namespace doublonix::toolkit
