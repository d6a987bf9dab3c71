#include "toolkit/system_sound.hpp"

#include <QApplication>

namespace doublonix::toolkit {

namespace {

/// Qt's beep on Windows is MessageBeep with MB_OK (0): the system's default sound, which returns at once.
class MessageBeepSound final : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};

}  // namespace

std::unique_ptr<Beeper> SystemSoundBeeper::makePlatformSound() { return std::make_unique<MessageBeepSound>(); }

}  // namespace doublonix::toolkit
