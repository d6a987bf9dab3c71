#include "app/shell.hpp"
#include "engine/catalogue.hpp"
#include "frontend/board_game_site.hpp"
#include "frontend/deal.hpp"
#include "toolkit/fonts.hpp"
#include "toolkit/pictures.hpp"
#include "toolkit/qt_journal_file.hpp"
#include "toolkit/qt_services.hpp"
#include "toolkit/session_bus.hpp"
#include "toolkit/system_sound.hpp"
#include "toolkit/window_setup.hpp"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>

#include <cstdio>
#include <string_view>

namespace {

/// The program's own options, in French as its windows are.
struct CommandLine {
    QCommandLineParser options;
    const QCommandLineOption challenge{QStringLiteral("defi"),
                                       QStringLiteral("Joue le défi du jour (date UTC) : les mêmes pièces pour tous.")};
    const QCommandLineOption watch{QStringLiteral("revoir"),
                                   QStringLiteral("Revoit la partie enregistrée dans CODE, ou dans un lien qui finit "
                                                  "par #revoir=CODE."),
                                   QStringLiteral("CODE")};

    CommandLine()
    {
        using doublonix::toolkit::qtText;
        namespace design = doublonix::design;
        QString description =
            QStringLiteral("Doublonix : repérez les pentominos qui sont deux fois sur le plateau.\n\n") +
            qtText(design::kMenuHelp) + QLatin1Char('\n');
        const std::string_view items[][2] = {{design::kChallengeLinkCaption, design::kChallengeShortcut},
                                             {design::kCopyLinkMenuItem, design::kCopyLinkShortcut},
                                             {design::kWatchMenuItem, design::kWatchShortcut},
                                             {design::kJournalMenuItem, design::kJournalShortcut},
                                             {design::kContrastCaption, design::kContrastShortcut}};
        for (const auto& [item, shortcut] : items)
            description += QStringLiteral("  ") + qtText(item) + QStringLiteral(" (") + qtText(shortcut) +
                           QStringLiteral(")\n");
        description += QLatin1Char('\n') + qtText(design::kJournalHelp) + QLatin1Char('\n') +
                       QStringLiteral("  ") + QDir::toNativeSeparators(doublonix::toolkit::journalPath());
        options.setApplicationDescription(description);
        options.addHelpOption();
        options.addVersionOption();
        options.addOption(challenge);
        options.addOption(watch);
    }
};

/// Whether the command line asks for the help or the version, which a terminal with no display must be
/// able to read: they are answered before the window system is started.
bool asksForHelpOrVersion(int argc, char* argv[])
{
    for (int at = 1; at < argc; ++at) {
        const std::string_view argument = argv[at];
        if (argument == "-h" || argument == "--help" || argument == "-v" || argument == "--version") return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationVersion(QStringLiteral(DOUBLONIX_VERSION));
    if (asksForHelpOrVersion(argc, argv)) {
        const QCoreApplication application(argc, argv);
        CommandLine commandLine;
        // Options it does not know, Qt's own among them, the game ignores, here as below; each of these two
        // prints what it was asked for, and ends.
        commandLine.options.parse(QCoreApplication::arguments());
        if (commandLine.options.isSet(QStringLiteral("version"))) commandLine.options.showVersion();
        if (commandLine.options.isSet(QStringLiteral("help"))) commandLine.options.showHelp();
        // Neither, where the word stood as another option's value: the game starts as it would without.
    }

    // Read while the application object starts: the font database reads it first thing, below.
    doublonix::toolkit::FontReadAhead fonts;
    QApplication application(argc, argv);

    // Qt's own options (-platform, -display…) are taken by the application object already.
    CommandLine commandLine;
    QCommandLineParser& options = commandLine.options;
    const QCommandLineOption& challenge = commandLine.challenge;
    const QCommandLineOption& watch = commandLine.watch;
    // Options it does not know, the game ignores, as Qt does; an option of its own without its value it
    // names, and ends.
    if (!options.parse(QCoreApplication::arguments()) && options.unknownOptionNames().isEmpty()) {
        std::fprintf(stderr, "doublonix: %s\n", qPrintable(options.errorText()));
        return 2;
    }

    // Closing the game window hides it and shows the farewell window: only the shell says when to end.
    QApplication::setQuitOnLastWindowClosed(false);
    // Connected while the fonts load and the windows are made: the first of them would wait for it.
    const doublonix::toolkit::SessionBusReadAhead sessionBus;
    // While the fonts load, the icon is read and the catalogue that every game draws from is built: both are
    // needed before the game window shows, and neither uses a font.
    fonts.loadFonts();
    QApplication::setWindowIcon(doublonix::toolkit::bundledIcon(QStringLiteral(":/assets/icon")));
    doublonix::Catalogue::standard();
    fonts.finish();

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
                                QUrl(QString::fromLatin1(doublonix::design::kBoardGameUrl)),
                                doublonix::toolkit::journalPath());
    QObject::connect(&shell, &doublonix::app::Shell::terminateRequested, &application, &QApplication::quit);
    shell.start();
    if (options.isSet(watch)) shell.game().Watch(options.value(watch).toStdString());
    return QApplication::exec();
}
