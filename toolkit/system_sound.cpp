/*
 * Plays the desktop's bell through libcanberra on a separate thread, so that beep() only queues a
 * call and returns. The player lives on that thread, opens its context at the first play and keeps
 * it for later ones. When the sound cannot be played, Qt's beep is queued to the application
 * object's thread instead.
 */
#include "toolkit/system_sound.hpp"

#include <QApplication>

#include <canberra.h>

namespace doublonix::toolkit {

/// Lives on the sound thread: opens the sound system there, where waiting for it harms no one.
class SoundPlayer final : public QObject {
public:
    ~SoundPlayer() override
    {
        if (context_) ca_context_destroy(context_);
    }

    void play()
    {
        // A failed open leaves the context null again, so the next beep retries from here.
        if (!context_ && ca_context_create(&context_) == CA_SUCCESS) {
            ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Doublonix", CA_PROP_APPLICATION_ID,
                                    "doublonix", nullptr);
            if (ca_context_open(context_) != CA_SUCCESS) {
                ca_context_destroy(context_);
                context_ = nullptr;
            }
        }
        const bool played = context_ && ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell",
                                                        CA_PROP_EVENT_DESCRIPTION, "Doublonix", nullptr) == CA_SUCCESS;
        // The X11 bell belongs to the user-interface thread.
        if (!played) QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }, Qt::QueuedConnection);
    }

private:
    ca_context* context_ = nullptr;
};

SystemSoundBeeper::SystemSoundBeeper() : player_(new SoundPlayer)
{
    thread_.setObjectName(QStringLiteral("sound"));
    player_->moveToThread(&thread_);
    // Deletes the player as its thread ends, which also destroys its context.
    QObject::connect(&thread_, &QThread::finished, player_, &QObject::deleteLater);
    thread_.start();
}

SystemSoundBeeper::~SystemSoundBeeper()
{
    thread_.quit();
    // A QThread must not be destroyed while it still runs.
    thread_.wait();
}

void SystemSoundBeeper::beep()
{
    QMetaObject::invokeMethod(player_, [player = player_] { player->play(); }, Qt::QueuedConnection);
}

}  // namespace doublonix::toolkit
