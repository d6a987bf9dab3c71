#include "toolkit/system_sound.hpp"

#include <QApplication>

namespace doublonix::toolkit {

/// Qt's beep on Windows is MessageBeep with MB_OK (0): the system's default sound, which returns at once.
class SystemSoundBeeper::Platform {
public:
    void beep() { QApplication::beep(); }
};

SystemSoundBeeper::SystemSoundBeeper() : platform_(std::make_unique<Platform>()) {}

SystemSoundBeeper::~SystemSoundBeeper() = default;

void SystemSoundBeeper::beep() { platform_->beep(); }

}  // namespace doublonix::toolkit
