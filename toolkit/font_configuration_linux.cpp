#include "toolkit/fonts.hpp"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace doublonix::toolkit {

// Under X11 Qt's font database rests on fontconfig, whose configuration (its XML files and the cache of
// every font folder) takes about as long to read as the rest of Qt's start-up. fontconfig reads it once for
// the whole process, and safely from any thread.
FontReadAhead::FontReadAhead() : reading_([] { FcInit(); }) {}

// Filling the database lists every font of the system through fontconfig, and registering a face has
// fontconfig read its every character: together they take as long as making the game window. Qt's font
// database is safe to use from any thread.
void FontReadAhead::loadFonts()
{
    finish();
    reading_ = std::thread([] {
        loadBundledFonts();
        QFontDatabase::families();
    });
}

}  // namespace doublonix::toolkit
