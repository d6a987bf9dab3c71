#pragma once

#include "toolkit/services.hpp"

#include <memory>

namespace doublonix::toolkit {

/// The system's own sound for a bell. How it is reached differs per platform: each has a file of its
/// own, system_sound_<platform>.cpp, which CMake chooses and which defines `Platform`.
class SystemSoundBeeper final : public Beeper {
public:
    SystemSoundBeeper();
    ~SystemSoundBeeper() override;
    void beep() override;

private:
    class Platform;
    std::unique_ptr<Platform> platform_;
};

}  // namespace doublonix::toolkit
