#pragma once

#include "toolkit/services.hpp"

#include <QThread>

namespace doublonix::toolkit {

class SoundPlayer;

/// The desktop's own sound for a bell, from its sound theme, played through libcanberra on a thread of its
/// own so that the user-interface thread never waits for the sound system. Where libcanberra, a sound
/// device or a sound theme is missing, Qt's beep (the X11 bell) sounds instead.
class SystemSoundBeeper final : public Beeper {
public:
    SystemSoundBeeper();
    ~SystemSoundBeeper() override;
    void beep() override;

private:
    QThread thread_;
    SoundPlayer* player_;
};

}  // namespace doublonix::toolkit
