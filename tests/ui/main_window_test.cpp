#include "tests/support/fake_services.hpp"
#include "tests/support/mouse.hpp"
#include "tests/support/scripted_game.hpp"
#include "toolkit/colour_names.hpp"
#include "ui/main_window/board_view.hpp"
#include "ui/main_window/main_window.hpp"
#include "ui/widgets/design.hpp"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QProperty>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace doublonix::testing {
namespace {

using ui::BoardView;
using ui::TForm2;

const QColor kEmpty = toolkit::toQColor(kEmptyColour);
const QColor kAlarm = toolkit::toQColor(kAlarmColour);
const QColor kSilver(192, 192, 192);
// A link is purple at rest and yellow while it is highlighted.
const QColor kPurple(128, 0, 128);
const QColor kYellow(255, 255, 0);

// Gives each test a shown window on which the first level is already selected but no game runs.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TForm2>(random, fakes.services());
        window->show();
        // The one-shot timer selects the first level as soon as the event loop runs.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->session().game().levelRow() == 0; }));
    }

    // The name must be the object name of an existing label: findChild gives null for an unknown
    // one, and the callers use the result at once.
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(QLatin1String(name)); }
    BoardView& board() const { return window->board(); }
    /// The centre of a cell, in window coordinates.
    QPoint cellCentre(int cell) const { return board().mapTo(window.get(), board().cellRect(cell).center()); }
    // Renders the whole window anew on each call, so tests that read many pixels keep one image
    // instead. Window coordinates serve as image coordinates, which holds at a device pixel ratio
    // of 1.
    QColor pixel(QPoint inWindow) const { return window->grab().toImage().pixelColor(inWindow); }

    /// One tick whose spawn step places `entry` in `colour`.
    void tickPlacing(std::string_view entry, std::string_view colour)
    {
        // Both choices are scripted before the tick that draws them. An entry names the shape and
        // then its cells, two digits each, row before column: 27 is row 2, column 7.
        scriptAttempt(random, entry);
        scriptColour(random, window->session().game(), colour);
        window->Timer1Timer();
    }

    // The event goes to the board view itself, so the position is in the board's coordinates, not
    // the window's.
    void clickCell(int cell) { QTest::mouseClick(&board(), Qt::LeftButton, {}, board().cellRect(cell).center()); }
    QColor textColour(const char* name) const { return label(name)->palette().color(QPalette::WindowText); }

    ScriptedRandom random;
    FakeServices fakes;
    // Declared last and so destroyed first, before the random source and the services it was built
    // on.
    std::unique_ptr<TForm2> window;
};

TEST_F(MainWindowTest, StartsReadyAtTheFirstLevel)
{
    EXPECT_EQ(window->windowTitle(), "Doublonix.exe");
    EXPECT_EQ(window->size(), QSize(616, 357));
    EXPECT_EQ(label("Label3")->text(), "Débutant");
    EXPECT_EQ(window->tickTimer().interval(), 1200);
    EXPECT_EQ(window->tickTimer().timerType(), Qt::PreciseTimer);
    // The level sets the interval but does not start the clock; that waits for a click on Label9.
    // Until then the score label stays empty rather than reading "0".
    EXPECT_FALSE(window->tickTimer().isActive());
    EXPECT_EQ(label("Label8")->text(), "");
    EXPECT_EQ(label("Label6")->text(), "Grande");
    for (int cell : {0, 45, 99}) EXPECT_EQ(pixel(cellCentre(cell)), kEmpty);
}

TEST_F(MainWindowTest, SizeLabelCyclesTheBoardLayoutWithTwoBeeps)
{
    // The window opens at "Grande", so the table starts with the size after it and the third click
    // comes back round. Corner cells follow from the first cell and the edge: for "Moyenne", 37 +
    // 9 * 24 = 253, and for "Petite", 75 + 9 * 17 = 228.
    const struct {
        const char* caption;
        int edge;
        QPoint cell0;
        QPoint cell9;
        QPoint cell90;
        QPoint cell99;
    } sizes[] = {
        {"Moyenne", 24, {37, 37}, {253, 37}, {37, 253}, {253, 253}},
        {"Petite", 17, {75, 75}, {228, 75}, {75, 228}, {228, 228}},
        {"Grande", 32, {0, 0}, {288, 0}, {0, 288}, {288, 288}},
    };
    EXPECT_EQ(board().cellRect(99), QRect(288, 288, 32, 32));
    // The outline is a pixel wider and higher than the cell, as it takes in the closing line on
    // the right and below, which is also the first line of the next cell.
    EXPECT_EQ(board().outlineRect(99), QRect(288, 288, 33, 33));
    for (const auto& size : sizes) {
        // Emptied for each size, so that the two beeps counted below belong to this click alone.
        fakes.log.clear();
        QTest::mouseClick(label("Label6"), Qt::LeftButton);
        EXPECT_EQ(label("Label6")->text(), size.caption);
        EXPECT_EQ(fakes.log, QStringList({"beep", "beep"}));
        EXPECT_EQ(board().cellRect(0), QRect(size.cell0, QSize(size.edge, size.edge)));
        EXPECT_EQ(board().cellRect(9).topLeft(), size.cell9);
        EXPECT_EQ(board().cellRect(90).topLeft(), size.cell90);
        EXPECT_EQ(board().cellRect(99).topLeft(), size.cell99);
        EXPECT_EQ(board().outlineRect(99).size(), QSize(size.edge + 1, size.edge + 1));
        // The view keeps its size whatever the cells do; smaller cells leave a bare margin around
        // them.
        EXPECT_EQ(board().size(), QSize(320, 320));
    }
}

TEST_F(MainWindowTest, ResizingCentresThePanelAndShowsTheFrameOnlyWhenThereIsRoom)
{
    // Sizes here count the window's frame and title bar. Width and height are judged separately
    // for the panel: at 625x391 it moves to (625 - 616) / 2 = 4, rounded down, while 391 is still
    // too low to move it vertically. The frame needs room both ways, so 800x391 hides it although
    // 645x412 shows it.
    const struct {
        QSize outer;
        QPoint panel;
        bool frameShown;
        QPoint frame;
    } cases[] = {
        {{624, 391}, {0, 0}, false, {}},
        {{625, 391}, {4, 0}, false, {}},
        {{645, 412}, {14, 27}, true, {7, 20}},
        {{800, 391}, {92, 0}, false, {}},
        {{900, 700}, {142, 171}, true, {135, 164}},
    };
    QWidget* panel = window->findChild<QWidget*>("Panel2");
    QWidget* frame = window->findChild<QWidget*>("Shape11");
    for (const auto& c : cases) {
        window->resize(c.outer - ui::kFrameAllowance);
        // A shown window may take its new size later, through the event loop, so the positions are
        // read once it has arrived.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == c.outer - ui::kFrameAllowance; }));
        EXPECT_EQ(panel->pos(), c.panel) << c.outer.width() << "x" << c.outer.height();
        EXPECT_EQ(frame->isVisible(), c.frameShown) << c.outer.width() << "x" << c.outer.height();
        // A hidden frame has no position to keep, so it is checked only where the player can see
        // it.
        if (c.frameShown) {
            EXPECT_EQ(frame->pos(), c.frame);
        }
    }
}

TEST_F(MainWindowTest, TickShowsTheNewPieceAndTheGrid)
{
    QTest::mouseClick(label("Label9"), Qt::LeftButton);
    EXPECT_EQ(label("Label8")->text(), "0");
    EXPECT_TRUE(window->tickTimer().isActive());
    tickPlacing("PENTA_T 27 37 38 39 47 ", "clLime");

    const QImage image = window->grab().toImage();
    for (int cell : {27, 37, 38, 39, 47}) EXPECT_EQ(image.pixelColor(cellCentre(cell)), QColor(0, 255, 0)) << cell;
    // Cells that touch the piece or lie close to it, to show that the colour does not spill over.
    for (int cell : {26, 28, 36, 48, 57}) EXPECT_EQ(image.pixelColor(cellCentre(cell)), kEmpty) << cell;
    // The grid: one silver line on each cell's top and left edge, and a closing line right and below.
    const QPoint origin = board().mapTo(window.get(), QPoint(0, 0));
    for (int k = 0; k < 10; ++k) {  // the closing lines of the last row and column fall outside the board
        EXPECT_EQ(image.pixelColor(origin + QPoint(32 * k, 5)), kSilver) << k;
        EXPECT_EQ(image.pixelColor(origin + QPoint(5, 32 * k)), kSilver) << k;
    }
    // The first pixel inside cell 37, at row 3 and column 7, already has the colour of the piece:
    // the grid line is one pixel thick.
    EXPECT_EQ(image.pixelColor(origin + QPoint(32 * 7 + 1, 32 * 3 + 1)), QColor(0, 255, 0));

    // One tick with a new piece earns 10 points at this level; the totals of 30 and 60 in later
    // tests are three and six such ticks.
    EXPECT_EQ(label("Label8")->text(), "10");
    const QLabel* zeros = label("Label7");
    EXPECT_EQ(label("Label8")->geometry().right(), zeros->geometry().right());
}

TEST_F(MainWindowTest, ClickOnARepeatedShapeClearsItsCellsOnScreen)
{
    window->Label9Click();
    // The two pieces differ in colour, as a repeat is judged by shape alone.
    tickPlacing("PENTA_T 00 10 11 12 20 ", "clAqua");
    tickPlacing("PENTA_T 27 37 38 39 47 ", "clLime");
    EXPECT_EQ(pixel(cellCentre(11)), QColor(0, 255, 255));
    // A click on the outline line that the cell shares with its left neighbour counts for the cell.
    QTest::mouseClick(&board(), Qt::LeftButton, {}, board().cellRect(38).topLeft());
    const QImage image = window->grab().toImage();
    // The click fell on the second T, yet the cells of both are empty: clearing takes the whole
    // repeat.
    for (int cell : {0, 10, 11, 12, 20, 27, 37, 38, 39, 47}) EXPECT_EQ(image.pixelColor(cellCentre(cell)), kEmpty) << cell;
    EXPECT_TRUE(window->tickTimer().isActive());
    // Clearing a repeat is silent: neither a beep nor a box.
    EXPECT_TRUE(fakes.log.isEmpty());
}

TEST_F(MainWindowTest, EndByAgeShowsTheAlarmStopsTheTicksBeepsThenShowsTheMessage)
{
    window->Label9Click();
    QStringList seenAtBox;
    // Runs while the box opens, in the middle of the last tick. It notes the state of that moment,
    // which could no longer be told from the final state once the tick has returned.
    fakes.onBox = [&] {
        seenAtBox << (window->tickTimer().isActive() ? "ticking" : "stopped");
        // What the player sees when the box opens: the grab paints what is on screen now.
        seenAtBox << (pixel(cellCentre(38)) == kAlarm && pixel(cellCentre(11)) == kAlarm ? "alarm" : "no alarm");
        seenAtBox << fakes.log.join(',');
    };
    // The Ts are the one repeat; the shapes that follow all differ, so that nothing else can age.
    // The repeat exists from the second tick, is still tolerated after the fifth and ends the game
    // in the sixth.
    tickPlacing("PENTA_T 00 10 11 12 20 ", "clAqua");
    tickPlacing("PENTA_T 27 37 38 39 47 ", "clLime");
    tickPlacing("PENTA_R 90 91 92 93 94 ", "clRed");
    tickPlacing("PENTA_L 05 06 07 08 18 ", "clRed");
    tickPlacing("PENTA_C 60 61 70 71 80 ", "clYellow");
    EXPECT_TRUE(fakes.log.isEmpty());
    tickPlacing("PENTA_W 64 65 75 76 86 ", "clYellow");
    // The order matters: the clock has stopped before the box opens, so no tick can arrive behind
    // it, and the beep has already sounded. The box's own entry is logged after this callback, so
    // it is absent here.
    EXPECT_EQ(seenAtBox, QStringList({"stopped", "alarm", "beep"}));
    EXPECT_EQ(fakes.log, QStringList({"beep", "error: 2 formes égales ont coexisté plus de 1200 millisecondes. Votre "
                                               "tentative s'achêve sur le score honorable de 60 points gagnants."}));
    EXPECT_FALSE(window->tickTimer().isActive());
    // Six ticks of 10 points: the tick that ends the game still counts.
    EXPECT_EQ(label("Label8")->text(), "60");
}

TEST_F(MainWindowTest, ClickOnALoneShapeEndsTheGameWithoutABeepAndClicksStillResolve)
{
    window->Label9Click();
    // The L is placed once and is the lone shape; the Ts after it form a repeat that the test
    // leaves uncleared for later.
    tickPlacing("PENTA_L 05 06 07 08 18 ", "clRed");
    tickPlacing("PENTA_T 00 10 11 12 20 ", "clAqua");
    tickPlacing("PENTA_T 27 37 38 39 47 ", "clLime");
    bool alarmVisibleAtBox = false;
    // Cells 5 and 18 are the two ends of the L, and neither is the cell clicked, so the alarm has
    // to cover the whole shape.
    fakes.onBox = [&] { alarmVisibleAtBox = pixel(cellCentre(18)) == kAlarm && pixel(cellCentre(5)) == kAlarm; };
    clickCell(6);
    const QString unique =
        "error: Désolé ! cette forme est unique ! Votre tentative s'achêve sur le score honorable de 30 points gagnants.";
    EXPECT_EQ(fakes.log, QStringList({unique}));
    EXPECT_TRUE(alarmVisibleAtBox);
    EXPECT_FALSE(window->tickTimer().isActive());

    clickCell(27);  // the Ts are still a repeat after the end
    EXPECT_EQ(pixel(cellCentre(27)), kEmpty);
    clickCell(7);   // and the L still ends it again
    // The second message still says 30 points, so clearing the Ts after the end earned nothing.
    EXPECT_EQ(fakes.log, QStringList({unique, unique}));
    EXPECT_FALSE(window->tickTimer().isActive());
}

TEST_F(MainWindowTest, AWholeGameIsPlayedByKeyboardAloneFromGoToALonePiecesEndBox)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Keys go where a player's would: to the focused control, or to the window while none has the focus.
    const auto press = [&](Qt::Key key) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window.get(), key);
    };
    const auto focusedName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""; };

    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Label9");
    press(Qt::Key_Return);
    EXPECT_TRUE(window->tickTimer().isActive());
    tickPlacing("PENTA_L 05 06 07 08 18 ", "clRed");
    tickPlacing("PENTA_T 00 10 11 12 20 ", "clAqua");
    tickPlacing("PENTA_T 27 37 38 39 47 ", "clLime");

    // "GO !", the level, the size, the rules, the score, then the board, each named as the player reads it.
    QStringList order;
    for (int step = 0; step < 5; ++step) {
        press(Qt::Key_Tab);
        order << focusedName() + "=" + QApplication::focusWidget()->accessibleName();
    }
    EXPECT_EQ(order, QStringList({"Label3=Niveau Débutant", "Label6=Dimension Grande", "Label5=Règle du jeu",
                                  "Label8=score 30", "Panel1=Plateau de jeu"}));
    EXPECT_EQ(board().cursorCell(), 0);

    // Down a row and back, then along the top row to the L: it is alone, and the game ends on it.
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    for (int step = 0; step < 6; ++step) press(Qt::Key_Right);
    EXPECT_EQ(board().cursorCell(), 6);
    EXPECT_EQ(pixel(board().mapTo(window.get(), board().cellRect(6).topLeft() + QPoint(1, 1))), kYellow);
    bool alarmAtBox = false;
    fakes.onBox = [&] { alarmAtBox = pixel(cellCentre(18)) == kAlarm; };
    press(Qt::Key_Space);
    EXPECT_EQ(fakes.log, QStringList({"error: Désolé ! cette forme est unique ! Votre tentative s'achêve sur le "
                                      "score honorable de 30 points gagnants."}));
    EXPECT_TRUE(alarmAtBox);
    EXPECT_FALSE(window->tickTimer().isActive());

    // The mouse takes over: the cursor leaves the board.
    clickCell(99);
    EXPECT_EQ(board().cursorCell(), -1);
}

TEST_F(MainWindowTest, GoRestartsAtOnceWithoutRestartingTheTickRhythm)
{
    window->Label9Click();
    tickPlacing("PENTA_L 05 06 07 08 18 ", "clRed");
    // A restart of the timer is a stop and a start, each of which notifies its `active` property whatever
    // the clock says; the test only listens to the window's timer. (A restart through setInterval on the
    // running timer would notify nothing: "GO !" does not touch the interval.)
    int stopsAndStarts = 0;
    // The notifier has to stay in a named variable: its subscription ends when it is destroyed.
    // The cast is needed because the window hands out its timer as const, while the bindable is
    // reached through a non-const call.
    const QPropertyNotifier watch =
        const_cast<QTimer&>(window->tickTimer()).bindableActive().addNotifier([&] { ++stopsAndStarts; });
    // Pressed while the game is running: the score and the board start afresh, but the tick
    // already under way keeps its time.
    window->Label9Click();
    EXPECT_EQ(label("Label8")->text(), "0");
    EXPECT_EQ(pixel(cellCentre(6)), kEmpty);
    EXPECT_TRUE(window->tickTimer().isActive());
    EXPECT_EQ(stopsAndStarts, 0);
}

TEST_F(MainWindowTest, LevelChangeDuringAGameRestartsTheTimerWithTheNewInterval)
{
    window->Label9Click();
    // The level moves on one step while the clock runs, from 1200 ms to 1000, and the game is not
    // stopped by it.
    QTest::mouseClick(label("Label3"), Qt::LeftButton);
    EXPECT_EQ(label("Label3")->text(), "Novice");
    // A running QTimer takes a new interval only by restarting with it.
    EXPECT_EQ(window->tickTimer().interval(), 1000);
    EXPECT_TRUE(window->tickTimer().isActive());
}

TEST_F(MainWindowTest, HoverHighlightsTheLastLinkUntilTheMouseReachesBarePanel)
{
    const char* links[] = {"Label9", "Label3", "Label5", "Label6"};
    // Gathers the links shown in yellow and requires purple of the rest. Since all four are read
    // each time, a highlight left behind on an earlier link shows up as a second name in the list.
    const auto yellowOnes = [&] {
        QStringList yellow;
        for (const char* link : links)
            if (textColour(link) == kYellow) {
                yellow << link;
            } else {
                EXPECT_EQ(textColour(link), kPurple) << link;
            }
        return yellow;
    };
    moveOver(label("Label9"));
    EXPECT_EQ(yellowOnes(), QStringList{"Label9"});
    moveOver(label("Label3"));
    EXPECT_EQ(yellowOnes(), QStringList{"Label3"});
    moveOver(label("Label1"));  // "Niveau ", just above: changes nothing
    moveOver(label("Label8"));
    // Cell 44 is empty, yet hovering over it keeps the highlight: cells count as a place of their
    // own, not as bare panel.
    moveOver(&board(), board().cellRect(44).center());
    EXPECT_EQ(yellowOnes(), QStringList{"Label3"});
    // The point has to lie on the panel itself, clear of its labels and of the board, which is 320
    // pixels wide.
    moveOver(window->findChild<QWidget*>("Panel2"), {365, 5});
    EXPECT_EQ(yellowOnes(), QStringList{});

    moveOver(label("Label6"));
    QTest::mouseClick(label("Label6"), Qt::LeftButton);
    QTest::mouseClick(label("Label6"), Qt::LeftButton);  // "Petite": bare board around the cells
    moveOver(&board(), board().cellRect(0).center());
    EXPECT_EQ(yellowOnes(), QStringList{"Label6"});
    // At "Petite" the cells begin 75 pixels in, so this point is in the margin of the board, which
    // counts as bare panel.
    moveOver(&board(), {5, 5});
    EXPECT_EQ(yellowOnes(), QStringList{});
}

TEST_F(MainWindowTest, ScoreClickWritesTheCaptionAndConfirms)
{
    // The score label is empty before the first game, and an empty caption gives no file, no box
    // and no beep.
    QTest::mouseClick(label("Label8"), Qt::LeftButton);
    EXPECT_TRUE(fakes.log.isEmpty()) << "nothing to save before the first game";
    EXPECT_TRUE(fakes.written.isEmpty());

    window->Label9Click();
    QTest::mouseClick(label("Label8"), Qt::LeftButton);
    // The file name is built from the caption and carries no folder.
    EXPECT_EQ(fakes.writtenPath, "0_sc_doublonix.txt");
    EXPECT_EQ(fakes.written, "0");
    EXPECT_EQ(fakes.log, QStringList{"information: Votre score de 0 a été enregistré dans le fichier 0_sc_doublonix.txt"});
}

TEST_F(MainWindowTest, FailedSavesReportTheErrorAndTheGameGoesOn)
{
    const struct {
        WriteResult result;
        const char* report;
    } cases[] = {
        {WriteResult::CannotCreate, "failure: Impossible de créer le fichier 0_sc_doublonix.txt."},
        {WriteResult::WriteFailed, "failure: Erreur d'écriture dans le flux."},
    };
    window->Label9Click();
    for (const auto& c : cases) {
        fakes.log.clear();
        // Sets what the fake writer answers to the next save; the window picks its report from
        // that answer.
        fakes.writeResult = c.result;
        QTest::mouseClick(label("Label8"), Qt::LeftButton);
        EXPECT_EQ(fakes.log, QStringList{c.report});
        // A failed save leaves the game running, which also lets the next case click the same
        // score of 0 again.
        EXPECT_TRUE(window->tickTimer().isActive());
    }
}

/// The columns of `image` that hold ink of the silver zeros, as runs from first to last column.
std::vector<std::pair<int, int>> silverRuns(const QImage& image, const std::function<bool(QColor)>& silver)
{
    std::vector<std::pair<int, int>> runs;
    // Scans from left to right, so the runs come out in order and apart. Ink in columns 3, 4, 5
    // and 8 gives {3, 5} and {8, 8}.
    for (int x = 0; x < image.width(); ++x) {
        bool inked = false;
        for (int y = 0; y < image.height() && !inked; ++y) inked = silver(image.pixelColor(x, y));
        if (!inked) continue;
        // A blank column leaves a gap between the end of the last run and x, and so a new run
        // begins.
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

// Each digit of the score stands on one of the silver zeros "0000000", the last digit on the last zero,
// whatever its neighbours: pairs such as "11" must not pull the digits together and bare a sliver of a
// covered zero.
TEST(WatchingInTheWindow, ARecordPlaysBackAtItsLevelsRhythmToItsEndBox)
{
    FakeServices fakes;
    TForm2 window(Deal::freeRun(3), fakes.services());
    window.show();
    // The day's challenge of 2026-12-18 at "Confirmé", at "Chevronné" after 3 ticks, to an end by age.
    window.Watch("0QXFogH6AcvIzBoU04Y");
    // The check goes on between the window's events, the pointer saying so.
    EXPECT_TRUE(window.session().busy());
    EXPECT_EQ(window.cursor().shape(), Qt::BusyCursor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.session().watching(); }));
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(window.findChild<QLabel*>("Label3")->text(), "Confirmé");
    EXPECT_TRUE(window.tickTimer().isActive());
    EXPECT_EQ(window.tickTimer().interval(), 800);
    for (int tick = 0; tick < 7; ++tick) window.Timer1Timer();
    EXPECT_EQ(window.tickTimer().interval(), 600);
    EXPECT_FALSE(window.tickTimer().isActive());
    EXPECT_EQ(window.findChild<QLabel*>("Label8")->text(), "250");
    ASSERT_EQ(fakes.log.size(), 2);
    EXPECT_EQ(fakes.log[0], "beep");
    EXPECT_TRUE(fakes.log[1].startsWith("error: 2 formes égales ont coexisté plus de 600 millisecondes."))
        << fakes.log[1].toStdString();
}

TEST(WatchingInTheWindow, ACodeThatHoldsNoGameIsNamedAndTheWindowStaysAsItWas)
{
    FakeServices fakes;
    TForm2 window(Deal::freeRun(3), fakes.services());
    // The code of the test above without its last character, which is enough for it to be refused.
    window.Watch("0QXFogH6AcvIzBoU04");
    EXPECT_EQ(fakes.log, QStringList{QStringLiteral("failure: ") + toolkit::qtText(record_message::kDamaged)});
    EXPECT_FALSE(window.tickTimer().isActive());
    EXPECT_FALSE(window.session().watching());
}

TEST(ScoreOverlay, TheScoreHidesAsManyWholeZerosAsItHasDigitsAndLeavesTheOthersUntouched)
{
    SeededRandom random(11);
    FakeServices fakes;
    TForm2 window(random, fakes.services());
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.session().game().levelRow() == 0; }));

    // Text is drawn on the panel's violet; silver over violet keeps the blue of both, yellow lowers it.
    const QColor panel = toolkit::toQColor(12612758);
    // The panel's value is red 150, green 116 and blue 192, and silver has 192 in all three. A
    // smoothed edge between the two therefore keeps blue at 192, while any share of yellow, whose
    // blue is 0, brings it lower.
    const auto silver = [&](QColor c) { return c != panel && c.blue() >= panel.blue(); };
    const auto yellow = [&](QColor c) { return c != panel && c.blue() < panel.blue(); };
    const QLabel* zeros = window.findChild<QLabel*>("Label7");
    const QRect area(zeros->mapTo(&window, QPoint(0, 0)), zeros->size());
    const QImage bare = window.grab(area).toImage();  // the zeros alone, before the first game
    const auto zeroRuns = silverRuns(bare, silver);
    // One run for each zero is a precondition of the indexing below; zeros that touched would
    // merge into one run.
    ASSERT_EQ(zeroRuns.size(), 7u);

    QTest::mouseClick(window.findChild<QLabel*>("Label9"), Qt::LeftButton);
    // Scores with the pair "11" and without, up to five digits; a player clears every repeat after each
    // tick, so that the game lasts.
    for (const std::int64_t score : {10, 110, 990, 1110, 1230, 4560, 10000, 11100}) {
        while (window.session().game().score() < score) {
            window.Timer1Timer();
            std::set<char> seen;
            // Walks a copy of the list, as a click may remove pieces from the game's own. A shape
            // that is already in the set is the second of a repeat, and clicking it clears both.
            for (const Placement& piece : std::vector(window.session().game().lit()))
                if (!seen.insert(piece.shape).second) window.CellClick(piece.cells[0]);
        }
        // The score must land on the value exactly; a step beyond it would leave the digits of
        // this case untested.
        ASSERT_EQ(window.session().game().score(), score);
        ASSERT_TRUE(window.session().game().running()) << score;

        const QImage screen = window.grab(area).toImage();
        const int digits = static_cast<int>(std::to_string(score).size());
        const int firstCovered = 7 - digits;
        // The first column after the last zero that stays bare. For 110, three digits cover zeros
        // 4 to 6, so it is the column after the end of zero 3; the gap between the two zeros then
        // belongs to the covered part.
        const int coveredFrom = firstCovered == 0 ? 0 : zeroRuns[firstCovered - 1].second + 1;
        for (int x = 0; x < screen.width(); ++x)
            for (int y = 0; y < screen.height(); ++y) {
                const QColor shown = screen.pixelColor(x, y);
                // Left of that column the picture must equal the one taken before the game, pixel
                // for pixel; from it on, no trace of silver may show around the digits.
                if (x < coveredFrom)
                    ASSERT_EQ(shown, bare.pixelColor(x, y)) << "score " << score << ": a zero left bare at " << x;
                else
                    ASSERT_FALSE(silver(shown)) << "score " << score << ": silver under the score at " << x;
            }
        // Absence of silver alone would also hold for a blank area, so every covered zero must
        // have some yellow within its own columns.
        for (int k = firstCovered; k < 7; ++k) {
            bool digitOnZero = false;
            for (int x = zeroRuns[k].first; x <= zeroRuns[k].second && !digitOnZero; ++x)
                for (int y = 0; y < screen.height() && !digitOnZero; ++y) digitOnZero = yellow(screen.pixelColor(x, y));
            EXPECT_TRUE(digitOnZero) << "score " << score << ": no digit on zero " << k;
        }
    }
}

}  // namespace
}  // namespace doublonix::testing
