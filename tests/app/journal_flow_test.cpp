/*
 * Plays games through a desktop shell whose journal is a real file in a temporary folder, then
 * compares that file, the journal window, the context menu and the clipboard with what play should
 * have left there. A test may first write a journal; start() then builds the shell on that path,
 * and the game window, the journal window and the menu are all reached through it. Boxes and
 * exported bytes land in FakeServices, where the tests read them back. A journal meant to be found
 * at startup has to be written before start(), and window() needs the shell that start() makes.
 */
#include "app/shell.hpp"
#include "frontend/board_game_site.hpp"
#include "tests/sim/run_sim.hpp"
#include "tests/support/fake_services.hpp"
#include "ui/main_window/board_view.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace doublonix::testing {
namespace {

// The desktop's journal and its menu, with the real file in a folder of the test's own.

/// A challenge's game, whose code the journal reads.
constexpr std::string_view kChallengeGame = "0QXFogH6AcvIzBoU04Y";

class JournalFlow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void start()
    {
        shell = std::make_unique<app::Shell>(Deal::freeRun(11), fakes.services(),
                                             QUrl(QStringLiteral("https://velmoria.example/")), path);
        // The first level is selected on a turn of the event loop, so this wait lets the loop run;
        // without it a test could act before there is a level. A failed ASSERT returns from this
        // helper alone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window().session().game().levelRow() == 0; }));
    }
    ui::TForm2& window() const { return shell->game(); }

    /// "GO !", ticks until the first piece shows, then a click on it: a lone shape, which ends the game.
    void playAGameToItsEnd()
    {
        window().Label9Click();
        const auto& cells = window().session().game().cells();
        // Searches again on each call, because a tick may have put a piece on the board since the
        // last one; end() means the board is still empty.
        const auto piece = [&] {
            return std::find_if(cells.begin(), cells.end(), [](Colour c) { return c != kEmptyColour; });
        };
        // Ticks by hand instead of waiting for the timer. The bound of 20 turns a board that stays
        // empty into a failed assertion, not an endless loop.
        for (int tick = 0; tick < 20 && piece() == cells.end(); ++tick) window().Timer1Timer();
        ASSERT_NE(piece(), cells.end());
        // The distance from begin() is the cell's index: a piece found in the third cell gives 2.
        window().CellClick(int(piece() - cells.begin()));
        // Checked first because back() must not be called on an empty list.
        ASSERT_FALSE(fakes.log.isEmpty());
        // An end of game shows a BoxKind::Error box, which the fake logs with this prefix.
        ASSERT_TRUE(fakes.log.back().startsWith("error: ")) << fakes.log.back().toStdString();
    }

    // Reads the file afresh on each call; one that cannot be opened comes back as empty bytes.
    QByteArray fileBytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // WriteOnly replaces whatever the file held, and the QFile closes on return, so the bytes are
    // on disk before start() is called.
    void writeFile(const QByteArray& bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("doublonix-journal.txt"));
    FakeServices fakes;
    // Declared last, so destroyed first, while the fakes and the folder still exist.
    std::unique_ptr<app::Shell> shell;
};

TEST_F(JournalFlow, TwoGamesLeaveTwoLinesThatTheSimChecks)
{
    start();
    playAGameToItsEnd();
    playAGameToItsEnd();
    const QList<QByteArray> lines = fileBytes().split('\n');
    ASSERT_EQ(lines.size(), 4) << fileBytes().toStdString();  // the header, two games and the last line's end
    EXPECT_EQ(lines[0].toStdString(), Journal::kHeader);
    EXPECT_EQ(lines[3], "");

    const sim::testing::SimRun run = sim::testing::runWith({"journal", path.toStdString()});
    EXPECT_EQ(run.status, 0) << run.err;

    // A game watched is not the player's: it leaves the file as it was.
    window().Watch(std::string(kChallengeGame));
    // The record is checked in steps before it is watched, so watching() turns true only after
    // some turns of the event loop. The ticks are then sent by hand until the record's end stops
    // the clock.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().session().watching(); }));
    while (window().tickTimer().isActive()) window().Timer1Timer();
    EXPECT_EQ(fileBytes().split('\n').size(), 4);
}

TEST_F(JournalFlow, AJournalWithADamagedLineStillStartsTheGameAndKeepsEveryLine)
{
    // One line that reads as a game and one that has a time but no code.
    const QByteArray before = QByteArray(Journal::kHeader.data()) + "\n2027-01-05T08:12:40Z " +
                              kChallengeGame.data() + "\n2027-01-06T09:00:00Z abîmée par un éditeur\n";
    writeFile(before);
    start();
    playAGameToItsEnd();
    // The new game is added after the old bytes, and the line that cannot be read stays as it was.
    EXPECT_TRUE(fileBytes().startsWith(before));
    const Journal written = Journal::read(fileBytes().toStdString());
    // One game from the file written above plus the one just played.
    EXPECT_EQ(written.games().size(), 2U);
    ASSERT_EQ(written.unread().size(), 1U);
    EXPECT_EQ(written.unread()[0].text, "2027-01-06T09:00:00Z abîmée par un éditeur");

    // "Mes parties" says so, and watches a game of the journal again.
    ui::JournalWindow& journal = shell->journal();
    journal.showInFront();
    EXPECT_TRUE(journal.summaryText().contains(QString::fromUtf8("1 ligne du journal ne se lit pas")))
        << journal.summaryText().toStdString();
    const JournalSection& last = journal.view().sections.back();
    ASSERT_EQ(last.rows.size(), 2U);
    // Stays null unless a button carries the row's text in its accessible name, which the
    // assertion below catches before the click.
    QPushButton* watch = nullptr;
    for (QPushButton* button : journal.findChildren<QPushButton*>())
        if (button->accessibleName() ==
            QStringLiteral("Revoir : ") + QString::fromStdString(last.rows[1].text))
            watch = button;
    ASSERT_TRUE(watch);
    watch->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().session().watching(); }));
}

TEST_F(JournalFlow, AnImportSaysWhatItAddedAndAnExportWritesTheJournalAsItStands)
{
    writeFile(QByteArray(Journal::kHeader.data()) + "\n2027-01-05T08:12:40Z " + kChallengeGame.data() + "\n");
    start();
    playAGameToItsEnd();
    const QString imported = folder.filePath(QStringLiteral("from-the-page.txt"));
    {
        // The inner scope closes the file, so that importFrom() finds all its bytes written.
        QFile file(imported);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The journal's own two games and one line that is no game: hence 0 added, 2 already
        // present and 1 refused.
        file.write(fileBytes() + "pas une partie\n");
    }
    ui::JournalWindow& journal = shell->journal();
    journal.importFrom(imported);
    EXPECT_EQ(fakes.log.back(),
              QString::fromUtf8("information: Importé : aucune partie ajoutée, 2 parties déjà "
                                "présentes, 1 ligne refusée."));
    journal.exportTo(folder.filePath(QStringLiteral("export.txt")));
    EXPECT_EQ(fakes.written, fileBytes());
    EXPECT_EQ(Journal::read(fakes.written.toStdString()).games().size(), 2U);

    // A file far larger than any journal is not read at all.
    const QByteArray before = fileBytes();
    {
        QFile file(imported);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte past the limit, in place of the earlier import.
        file.write(QByteArray(static_cast<qsizetype>(Journal::kMaxImportBytes) + 1, 'x'));
    }
    journal.importFrom(imported);
    EXPECT_TRUE(fakes.log.back().startsWith(QStringLiteral("failure: Trop grand"))) << fakes.log.back().toStdString();
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(JournalFlow, TheContextMenuReachesTheChallengeTheLastLinkAndAGameToWatch)
{
    start();
    ui::TForm2& game = window();
    game.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&game));
    ui::GameMenu& menu = shell->menu();

    // A right click anywhere on the window, the board included, and Shift+F10 open it.
    const QPoint onBoard = game.board().rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, onBoard, game.board().mapToGlobal(onBoard));
    QApplication::sendEvent(&game.board(), &click);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.menu().isVisible(); }));
    QStringList items;
    // PortableText spells shortcuts the same way on every platform.
    for (const QAction* item : menu.menu().actions())
        if (!item->isSeparator()) items << item->text() + QStringLiteral(" ") + item->shortcut().toString(QKeySequence::PortableText);
    EXPECT_EQ(items, QStringList({QString::fromUtf8("Défi du jour Ctrl+D"),
                                  QString::fromUtf8("Copier le lien de la dernière partie Ctrl+C"),
                                  QString::fromUtf8("Revoir une partie… Ctrl+R"),
                                  QString::fromUtf8("Mes parties… Ctrl+J"),
                                  QStringLiteral("Contraste Ctrl+Shift+C")}));
    // Hidden first, so that only Shift+F10 can satisfy the next wait.
    menu.menu().hide();
    QTest::keyClick(&game, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.menu().isVisible(); }));
    menu.menu().hide();

    // The day's challenge and back, each with a game at once.
    QTest::keyClick(&game, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(game.session().deal().isChallenge());
    EXPECT_TRUE(game.tickTimer().isActive());
    EXPECT_EQ(menu.challengeItem().text(), QString::fromUtf8("Revenir aux parties libres"));
    QTest::keyClick(&game, Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(game.session().deal().isChallenge());
    EXPECT_EQ(menu.challengeItem().text(), QString::fromUtf8("Défi du jour"));

    // The last game's link, once there is one.
    QGuiApplication::clipboard()->setText(QStringLiteral("rien"));
    QTest::keyClick(&game, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QToolTip::text(),
              QString::fromUtf8("Aucune partie terminée : il n'y a pas encore de lien à copier."));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("rien"));
    // lastRecord() holds a value only once a game has ended, and the link below dereferences it.
    playAGameToItsEnd();
    QTest::keyClick(&game, Qt::Key_C, Qt::ControlModifier);
    const std::string link = watchLink(design::kGameSiteUrl, *game.session().lastRecord());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), link);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Lien de la partie copié dans le presse-papiers."));

    // A game to watch, from the link the clipboard holds; text that holds none is not offered.
    const struct {
        QString clipboard;
        QString offered;
    } clipboards[] = {{QStringLiteral("pas un lien"), QString()},
                      {QString::fromStdString(link), QString::fromStdString(link)}};
    for (const auto& c : clipboards) {
        QGuiApplication::clipboard()->setText(c.clipboard);
        QTest::keyClick(&game, Qt::Key_R, Qt::ControlModifier);
        auto* prompt = game.findChild<QInputDialog*>(QStringLiteral("WatchDialog"));
        ASSERT_TRUE(prompt) << c.clipboard.toStdString();
        EXPECT_EQ(prompt->textValue(), c.offered);
        if (c.offered.isEmpty()) {
            prompt->reject();
            // The next round looks for a dialog of the same name, so the rejected one must be gone
            // or it would be found again.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !game.findChild<QInputDialog*>(QStringLiteral("WatchDialog")); }));
            // Qt's offscreen platform gives the focus back to no window, as a window manager would.
            game.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&game));
            continue;
        }
        prompt->accept();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.session().watching(); }));

    game.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&game));
    QTest::keyClick(&game, Qt::Key_J, Qt::ControlModifier);
    EXPECT_TRUE(shell->journal().isVisible());
}

}  // namespace
}  // namespace doublonix::testing
