#pragma once

#include <QFont>

#include <thread>

namespace doublonix::toolkit {

/// The fonts' start-up work, done on a thread of its own while the program goes on with its own. Made before
/// the application object, it reads the system's font configuration where Qt's font database rests on one
/// that takes long to read, while the application object starts; `loadFonts()`, once that object exists,
/// registers the bundled faces and fills the font database, while the program reads its icon and builds
/// its catalogue. Finished before the first font is used: a database that started before would be filled
/// twice, in parallel, safely but for nothing, and a face looked up before the bundled ones are there would
/// come from the system.
class FontReadAhead {
public:
    /// Starts reading the configuration, where the platform has one to read.
    FontReadAhead();
    ~FontReadAhead() { finish(); }
    FontReadAhead(const FontReadAhead&) = delete;
    FontReadAhead& operator=(const FontReadAhead&) = delete;

    /// Registers the bundled faces and fills the font database, on the thread where the platform's database
    /// takes long to fill; the application object is to exist.
    void loadFonts();

    /// Waits for the work started to end.
    void finish()
    {
        if (reading_.joinable()) reading_.join();
    }

private:
    std::thread reading_;
};

/// Registers the faces bundled with the game, so that it looks the same on every machine whatever fonts
/// it has. Call once, after the application object exists (the game does through `FontReadAhead`).
void loadBundledFonts();

/// The face that stands for "Arial": Liberation Sans has its metrics, and all its digits one width, which
/// the score's overlay of yellow digits on silver zeros needs. Like every font given here, it is drawn
/// without kerning, so that a text is as wide as its characters' own advances.
QFont arialFont(int pixelHeight, bool bold = false);

/// The face that stands for "MS Sans Serif", which has no metric twin: the same sans face at the stated
/// pixel heights.
QFont sansSerifFont(int pixelHeight, bool bold = false, bool italic = false);

}  // namespace doublonix::toolkit
