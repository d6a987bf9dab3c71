#include "app/shell.hpp"
#include "engine/random_source.hpp"
#include "frontend/board_game_site.hpp"
#include "toolkit/fonts.hpp"
#include "toolkit/pictures.hpp"
#include "toolkit/qt_services.hpp"
#include "toolkit/system_sound.hpp"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Read while the application object starts: the font database reads it first thing, below.
    doublonix::toolkit::FontConfigurationReadAhead fontConfiguration;
    QApplication application(argc, argv);
    // Closing the game window hides it and shows the farewell window: only the shell says when to end.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(doublonix::toolkit::bundledIcon(QStringLiteral(":/assets/icon")));
    fontConfiguration.finish();
    doublonix::toolkit::loadBundledFonts();

    doublonix::toolkit::QtMessageBoxes boxes;
    doublonix::toolkit::SystemSoundBeeper beeper;
    doublonix::toolkit::QtUrlOpener urls;
    doublonix::toolkit::QtFileWriter files;
    const doublonix::toolkit::Services services{boxes, beeper, urls, files};
    // Seeded once from the clock: every game of the run draws from the same stream.
    doublonix::SeededRandom random(doublonix::toolkit::clockSeed());

    doublonix::app::Shell shell(random, services, QUrl(QString::fromLatin1(doublonix::design::kBoardGameUrl)));
    QObject::connect(&shell, &doublonix::app::Shell::terminateRequested, &application, &QApplication::quit);
    shell.start();
    return QApplication::exec();
}
