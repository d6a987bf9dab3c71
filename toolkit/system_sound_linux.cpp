#include "toolkit/system_sound.hpp"

#include <QApplication>
#include <QThread>

#include <canberra.h>
#include <dlfcn.h>

namespace doublonix::toolkit {

namespace {

/// Lives on the sound thread: loads and opens the sound system there, at the first beep, where waiting for
/// it harms no one; a game that never beeps never loads it.
class SoundPlayer final : public QObject {
public:
    ~SoundPlayer() override
    {
        if (context_) destroy_(context_);
        if (library_) dlclose(library_);
    }

    void play()
    {
        if (!triedToOpen_) {
            triedToOpen_ = true;
            open();
        }
        const bool played = context_ && play_(context_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                                              "Doublonix", nullptr) == CA_SUCCESS;
        // The X11 bell belongs to the user-interface thread.
        if (!played) QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }, Qt::QueuedConnection);
    }

private:
    template <typename Function>
    bool find(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(dlsym(library_, name));
        return function != nullptr;
    }

    void open()
    {
        library_ = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        decltype(&ca_context_create) create;
        decltype(&ca_context_change_props) changeProps;
        decltype(&ca_context_open) openContext;
        if (!library_ || !find(create, "ca_context_create") || !find(changeProps, "ca_context_change_props") ||
            !find(openContext, "ca_context_open") || !find(play_, "ca_context_play") ||
            !find(destroy_, "ca_context_destroy") || create(&context_) != CA_SUCCESS)
            return;
        changeProps(context_, CA_PROP_APPLICATION_NAME, "Doublonix", CA_PROP_APPLICATION_ID, "doublonix", nullptr);
        if (openContext(context_) != CA_SUCCESS) {
            destroy_(context_);
            context_ = nullptr;
        }
    }

    bool triedToOpen_ = false;
    void* library_ = nullptr;
    ca_context* context_ = nullptr;
    decltype(&ca_context_play) play_ = nullptr;
    decltype(&ca_context_destroy) destroy_ = nullptr;
};

/// The desktop's own sound for a bell, from its sound theme, played through libcanberra on a thread of its
/// own so that the user-interface thread never waits for the sound system. Where libcanberra, a sound
/// device or a sound theme is missing, Qt's beep (the X11 bell) sounds instead.
class DesktopSound final : public Beeper {
public:
    DesktopSound() : player_(new SoundPlayer)
    {
        thread_.setObjectName(QStringLiteral("sound"));
        player_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, player_, &QObject::deleteLater);
    }

    ~DesktopSound() override
    {
        if (!thread_.isRunning()) {
            delete player_;
            return;
        }
        thread_.quit();
        thread_.wait();
    }

    void beep() override
    {
        // The thread starts with the first beep, not with the program, which has its first window to show.
        if (!thread_.isRunning()) thread_.start();
        QMetaObject::invokeMethod(player_, [player = player_] { player->play(); }, Qt::QueuedConnection);
    }

private:
    QThread thread_;
    SoundPlayer* player_;
};

}  // namespace

std::unique_ptr<Beeper> SystemSoundBeeper::makePlatformSound() { return std::make_unique<DesktopSound>(); }

}  // namespace doublonix::toolkit
