/*
 * Drives a whole app::Shell through Qt events and checks which of its splash, game, rules and
 * farewell windows is visible and when it asks to end. The fixture starts the shell and waits for
 * the splash, so its tests begin while the splash is up; the ShellStart tests build their own
 * shell to act before that point. Calling Timer1Timer directly replaces the wait for the splash's
 * tick. Results are read from window state, the count of terminateRequested and the log of the
 * fake services.
 */
#include "app/shell.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/mouse.hpp"
#include "toolkit/qt_services.hpp"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace doublonix::testing {
namespace {

const QUrl kSite(QStringLiteral("https://velmoria.example/"));

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell.start();
        // The 3000 ms are a ceiling, not a delay: the wait ends once the splash shows. If they run
        // out, the fatal failure keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shell.splash().isVisible(); }, 3000));
    }

    template <typename T = QWidget>
    T* child(QWidget& window, const char* name)
    {
        // Searches all descendants by object name and gives null when none of type T matches;
        // callers use the result unchecked.
        return window.findChild<T*>(QLatin1String(name));
    }

    SeededRandom random{1};
    FakeServices fakes;
    QTemporaryDir journalFolder;
    // Built after the random source, services and folder it is given, and destroyed before them,
    // so the order of these members matters.
    app::Shell shell{random, fakes.services(), kSite, journalFolder.filePath(QStringLiteral("journal.txt"))};
    // Listens before SetUp starts the shell, so the count covers the whole run.
    QSignalSpy terminations{&shell, &app::Shell::terminateRequested};
};

TEST_F(ShellTest, SplashStandsInFrontForASecondThenLeavesTheGameWindow)
{
    EXPECT_TRUE(shell.splash().isVisible());
    EXPECT_EQ(shell.splash().windowTitle(), "Doublonix");
    EXPECT_TRUE(shell.game().isVisible());
    EXPECT_FALSE(shell.rules().isVisible());
    EXPECT_FALSE(shell.farewell().isVisible());
    EXPECT_TRUE(shell.splash().timer().isActive());
    EXPECT_EQ(shell.splash().timer().interval(), 1000);
    EXPECT_FALSE(child<QLabel>(shell.splash(), "Label1")->isEnabled());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.splash().isVisible(); }, 3000));
    EXPECT_FALSE(shell.splash().timer().isActive());
    EXPECT_TRUE(shell.game().isVisible());
    EXPECT_EQ(terminations.count(), 0);
}

/// Whether the game window had put its first frame on the screen when the splash showed.
class SplashShowWatcher final : public QObject {
public:
    explicit SplashShowWatcher(const app::Shell& shell) : shell_(shell) { shell.splash().installEventFilter(this); }
    bool shownAfterGameFrame = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Sampled at the Show event itself, because the game window could still become exposed
        // between that event and the end of a wait. Stays false if no Show comes.
        if (event->type() == QEvent::Show) shownAfterGameFrame = shell_.game().windowHandle()->isExposed();
        return false;
    }

private:
    const app::Shell& shell_;
};

TEST(ShellStart, SplashShowsOnceTheGameWindowHasPutItsFirstFrameOnTheScreen)
{
    SeededRandom random{1};
    FakeServices fakes;
    QTemporaryDir journalFolder;
    app::Shell shell{random, fakes.services(), kSite, journalFolder.filePath(QStringLiteral("journal.txt"))};
    // Has to be in place before start(), or the Show event could pass unseen.
    SplashShowWatcher watcher(shell);
    shell.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.splash().isVisible(); }, 3000));
    EXPECT_TRUE(watcher.shownAfterGameFrame);
    EXPECT_TRUE(shell.game().isVisible());
}

TEST(ShellStart, SplashWhoseSecondIsOverBeforeTheGameWindowsFirstFrameStaysHidden)
{
    SeededRandom random{1};
    FakeServices fakes;
    QTemporaryDir journalFolder;
    app::Shell shell{random, fakes.services(), kSite, journalFolder.filePath(QStringLiteral("journal.txt"))};
    shell.start();
    // Ends the splash's second by hand before any wait turns the event loop, so the tick comes
    // ahead of the exposure awaited next.
    shell.splash().Timer1Timer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.game().windowHandle()->isExposed(); }, 3000));
    // A splash that is to stay hidden gives nothing to wait for: a few turns of the event loop after the
    // exposure, in which it would have shown.
    QTest::qWait(50);
    EXPECT_FALSE(shell.splash().isVisible());
    EXPECT_TRUE(shell.game().isVisible());
}

TEST_F(ShellTest, ClosingTheSplashWithinItsSecondEndsTheProgramWithoutFarewell)
{
    shell.splash().close();
    EXPECT_EQ(terminations.count(), 1);
    EXPECT_FALSE(shell.farewell().isVisible());
}

TEST_F(ShellTest, ClosingTheGameWindowShowsTheFarewellAndTheGameGoesOn)
{
    // The tick comes first: after the close it would bring the game window back, as the next test
    // shows.
    shell.splash().Timer1Timer();
    shell.game().Label9Click();
    shell.game().close();
    EXPECT_FALSE(shell.game().isVisible());
    EXPECT_TRUE(shell.farewell().isVisible());
    EXPECT_TRUE(shell.game().tickTimer().isActive());
    EXPECT_EQ(terminations.count(), 0);

    shell.farewell().close();
    EXPECT_EQ(terminations.count(), 1);
}

TEST_F(ShellTest, GameWindowClosedDuringTheSplashComesBackAtItsTick)
{
    shell.game().close();
    EXPECT_TRUE(shell.farewell().isVisible());
    shell.splash().Timer1Timer();
    EXPECT_TRUE(shell.game().isVisible());
}

TEST_F(ShellTest, RulesWindowIsTheOneWindowShownAgainWithWhatWasTyped)
{
    QTest::mouseClick(child<QLabel>(shell.game(), "Label5"), Qt::LeftButton);
    QTest::mouseClick(child<QLabel>(shell.game(), "Label5"), Qt::LeftButton);
    EXPECT_TRUE(shell.rules().isVisible());
    EXPECT_EQ(shell.rules().windowTitle(), "Règle du jeu Doublonix");
    // Used again after the window is closed and reopened, so it relies on closing to hide the
    // window and keep its widgets.
    auto* rules = child<QPlainTextEdit>(shell.rules(), "Memo2");
    EXPECT_EQ(rules->toPlainText(),
              "But du jeu: Tenir le plus longtemps possible en \nsupprimant les formes en double.\n\n"
              "Action: Pour supprimer un doublon, il suffit de cliquer \nun pentamino qui apparait 2 fois sous la "
              "même forme \nmême si sa couleur ou son orientation change.\n\nCliquer un pentamino solitaire arrête "
              "la partie. La \npartie s'arrête également lorsque 2 pentaminos de \nmême forme ont coexisté au delà "
              "d'une durée limite.\n");
    EXPECT_EQ(child<QPlainTextEdit>(shell.rules(), "Memo1")->toPlainText(), "Règle du jeu Doublonix");
    EXPECT_FALSE(rules->isReadOnly());

    rules->setPlainText(QStringLiteral("mes notes"));
    shell.rules().close();
    EXPECT_FALSE(shell.rules().isVisible());
    QTest::mouseClick(child<QLabel>(shell.game(), "Label5"), Qt::LeftButton);
    EXPECT_TRUE(shell.rules().isVisible());
    EXPECT_EQ(rules->toPlainText(), "mes notes");
}

TEST_F(ShellTest, FarewellLinkCoversTheDomainAndOpensTheSite)
{
    app::TForm6& farewell = shell.farewell();
    farewell.show();
    QLabel& link = farewell.link();
    EXPECT_EQ(link.text(), "velmoria.example");
    EXPECT_EQ(link.toolTip(), "Cliquez pour visiter le site officiel du jeu de société Velmoria");
    // The caption wraps so that the domain stands alone on its third line, under the link.
    QWidget* caption = child(farewell, "Label3");
    // geometry() is relative to the parent, so the comparison needs link and caption to share one.
    EXPECT_TRUE(caption->geometry().contains(link.geometry().center()));
    EXPECT_NEAR(link.geometry().center().x(), caption->geometry().center().x(), 2);
    // With a link 20 pixels high, its top must lie more than 36 pixels below the caption's top:
    // two lines down, with 4 pixels of slack.
    EXPECT_GT(link.y() - caption->y(), 2 * link.height() - 4);

    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(fakes.log, QStringList{"open: https://velmoria.example/"});
    EXPECT_TRUE(farewell.isVisible());
}

TEST_F(ShellTest, FarewellCursorIsTheHandOverTheLinkOnlyAndStaysOverThePhotograph)
{
    app::TForm6& farewell = shell.farewell();
    farewell.show();
    // The moves run in order because the result can depend on the one before: over Shape1 the hand
    // stays when the mouse comes from Label5, and the arrow stays when it comes from the form.
    const struct {
        const char* over;
        Qt::CursorShape cursor;
    } moves[] = {{"Label5", Qt::PointingHandCursor}, {"Shape1", Qt::PointingHandCursor}, {"Label3", Qt::ArrowCursor},
                 {"Label5", Qt::PointingHandCursor}, {"Label1", Qt::ArrowCursor},         {"Label5", Qt::PointingHandCursor},
                 {"Form6", Qt::ArrowCursor},         {"Shape1", Qt::ArrowCursor}};
    for (const auto& move : moves) {
        // findChild looks only below the window, so the window itself is picked out by name.
        QWidget* widget = std::string_view(move.over) == "Form6" ? &farewell : child(farewell, move.over);
        moveOver(widget);
        EXPECT_EQ(farewell.cursor().shape(), move.cursor) << move.over;
    }
}

// Needs a meta-object because setUrlHandler calls the slot by its name, hence the moc include at
// the end.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST(QtUrlOpener, HandsTheAddressToTheSystemHandler)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    toolkit::QtUrlOpener().open(kSite);
    // The registration holds for the whole process, so it is undone before the catcher goes out of
    // scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(catcher.opened, QList<QUrl>{kSite});
}

}  // namespace
}  // namespace doublonix::testing

#include "shell_test.moc"
