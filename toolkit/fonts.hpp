#pragma once

#include <QFont>

#include <thread>

namespace doublonix::toolkit {

/// The system's font configuration, read on a thread of its own while the program goes on, where Qt's font
/// database rests on one that takes long to read. Made before the application object, whose start-up the
/// reading overlaps, and finished before the font database is first used: a database that started before
/// would read the configuration again, in parallel, safely but for nothing.
class FontConfigurationReadAhead {
public:
    /// Starts the reading, where the platform has one to do.
    FontConfigurationReadAhead();
    ~FontConfigurationReadAhead() { finish(); }
    FontConfigurationReadAhead(const FontConfigurationReadAhead&) = delete;
    FontConfigurationReadAhead& operator=(const FontConfigurationReadAhead&) = delete;

    /// Waits for the reading to end.
    void finish()
    {
        if (reading_.joinable()) reading_.join();
    }

private:
    std::thread reading_;
};

/// Registers the faces bundled with the game, so that it looks the same on every machine whatever fonts
/// it has. Call once, after the application object exists.
void loadBundledFonts();

/// The face that stands for "Arial": Liberation Sans has its metrics, and all its digits one width, which
/// the score's overlay of yellow digits on silver zeros needs. Like every font given here, it is drawn
/// without kerning, so that a text is as wide as its characters' own advances.
QFont arialFont(int pixelHeight, bool bold = false);

/// The face that stands for "MS Sans Serif", which has no metric twin: the same sans face at the stated
/// pixel heights.
QFont sansSerifFont(int pixelHeight, bool bold = false, bool italic = false);

}  // namespace doublonix::toolkit
