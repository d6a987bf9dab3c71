#pragma once

#include "toolkit/services.hpp"

#include <memory>

namespace doublonix::toolkit {

/// The system's own sound for a bell. How it is reached differs per platform: each has a file of its
/// own, system_sound_<platform>.cpp, which CMake chooses and which defines `makePlatformSound`.
class SystemSoundBeeper final : public Beeper {
public:
    SystemSoundBeeper() : platform_(makePlatformSound()) {}
    void beep() override { platform_->beep(); }

private:
    static std::unique_ptr<Beeper> makePlatformSound();

    std::unique_ptr<Beeper> platform_;
};

}  // namespace doublonix::toolkit
