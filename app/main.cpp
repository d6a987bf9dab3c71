#include "engine/random_source.hpp"
#include "toolkit/fonts.hpp"
#include "toolkit/qt_services.hpp"
#include "ui/main_window/main_window.hpp"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    doublonix::toolkit::loadBundledFonts();

    doublonix::toolkit::QtMessageBoxes boxes;
    doublonix::toolkit::QtBeeper beeper;
    doublonix::toolkit::QtUrlOpener urls;
    doublonix::toolkit::QtFileWriter files;
    const doublonix::toolkit::Services services{boxes, beeper, urls, files};
    // Seeded once from the clock: every game of the run draws from the same stream.
    doublonix::SeededRandom random(doublonix::toolkit::clockSeed());

    doublonix::ui::TForm2 gameWindow(random, services);
    gameWindow.show();
    return QApplication::exec();
}
