#include "app/shell.hpp"
#include "frontend/board_game_site.hpp"
#include "frontend/deal.hpp"
#include "toolkit/fonts.hpp"
#include "toolkit/pictures.hpp"
#include "toolkit/qt_services.hpp"
#include "toolkit/system_sound.hpp"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Read while the application object starts: the font database reads it first thing, below.
    doublonix::toolkit::FontConfigurationReadAhead fontConfiguration;
    QApplication application(argc, argv);

    // Qt's own options (-platform, -display…) are taken by the application object already.
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Doublonix : repérez les pentominos qui sont deux fois sur le plateau."));
    options.addHelpOption();
    const QCommandLineOption challenge(QStringLiteral("defi"), QStringLiteral("Joue le défi du jour (date UTC) : "
                                                                              "les mêmes pièces pour tous."));
    const QCommandLineOption watch(QStringLiteral("revoir"),
                                   QStringLiteral("Revoit la partie enregistrée dans CODE, ou dans un lien "
                                                  "qui finit par #revoir=CODE."),
                                   QStringLiteral("CODE"));
    options.addOption(challenge);
    options.addOption(watch);
    // Options it does not know, the game ignores, as Qt does; an option of its own without its value it
    // names, and ends.
    if (!options.parse(QCoreApplication::arguments()) && options.unknownOptionNames().isEmpty()) {
        std::fprintf(stderr, "doublonix: %s\n", qPrintable(options.errorText()));
        return 2;
    }
    if (options.isSet(QStringLiteral("help"))) options.showHelp();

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
    // A free run is seeded once from the clock: every game of the run draws from the same stream.
    doublonix::Deal deal = options.isSet(challenge)
                               ? doublonix::Deal::challenge(doublonix::utcDateAt(QDateTime::currentSecsSinceEpoch()))
                               : doublonix::Deal::freeRun(doublonix::toolkit::clockSeed());

    doublonix::app::Shell shell(std::move(deal), services,
                                QUrl(QString::fromLatin1(doublonix::design::kBoardGameUrl)));
    QObject::connect(&shell, &doublonix::app::Shell::terminateRequested, &application, &QApplication::quit);
    shell.start();
    if (options.isSet(watch)) shell.game().Watch(options.value(watch).toStdString());
    return QApplication::exec();
}
