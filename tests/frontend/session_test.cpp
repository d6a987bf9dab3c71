/*
 * Feeds lists of inputs to a GameSession and compares the effects of the last one, written out as
 * lines of text, with the lines expected. A Player owns the session and the scripted random source
 * behind it: it turns an Input into a session call, queues the draws a tick will need beforehand,
 * and passes the effects through describe(). A table holds the cases, and each runs on a fresh
 * Player. Separate tests cover what effects do not show: the clock state, the deal in play and the
 * order of observer calls. The last two check the pixel arithmetic of the board and the panel.
 */
#include "frontend/session.hpp"
#include "tests/support/scripted_game.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace doublonix::testing {
namespace {

// What each input of the game window does, as every front end applies it: sequences of inputs, and the
// effects the last one answers with, in order.

struct Input {
    // Each value needs its own case in Player::apply(), which turns it into a session call.
    // Written, CannotCreate and WriteFailed go to the same method with different results, and Work
    // stands for as many calls as the pending work takes.
    enum Kind {
        FirstTurn, Go, Tick, Cell, Board, Level, Size, Rules, Score, Written, CannotCreate, WriteFailed, Close,
        CloseFarewell, Watch, Work, ReplayInput, Faster, ToEnd,
    } kind;
    // A view, not a copy: the text must outlive the input, which holds here because the inputs are
    // built from literals and constants. Watch uses this field for the record's code.
    std::string_view piece = {};   ///< for Tick: the entry the spawn step places, none for no script
    std::string_view colour = {};
    int x = 0;  ///< for Cell: the cell; for Board: the pixel
    int y = 0;
};

Input tick(std::string_view piece, std::string_view colour) { return {Input::Tick, piece, colour}; }
// The cell number travels in x, and y stays 0 because apply() does not read it for this kind.
Input cell(int cell) { return {Input::Cell, {}, {}, cell}; }
Input board(int x, int y) { return {Input::Board, {}, {}, x, y}; }
// lateTick is a tick with no piece, so apply() queues no draws for it. It serves for ticks the
// session must ignore, and for ticks of a watched record, whose pieces are not scripted by the
// test.
constexpr Input firstTurn{Input::FirstTurn}, go{Input::Go}, lateTick{Input::Tick}, level{Input::Level},
    size{Input::Size}, rules{Input::Rules}, score{Input::Score}, written{Input::Written},
    cannotCreate{Input::CannotCreate}, writeFailed{Input::WriteFailed}, closeWindow{Input::Close},
    closeFarewell{Input::CloseFarewell}, work{Input::Work}, replayInput{Input::ReplayInput},
    faster{Input::Faster}, toEnd{Input::ToEnd};
/// Watching the record of `code`, held in `piece`.
Input watch(std::string_view code) { return {Input::Watch, code}; }

// In a cell code the tens digit is the row and the units digit the column, so 18 lies just under
// 08. The cases play this shape only once per game, which makes a click on it end the game.
constexpr std::string_view kLoneL = "PENTA_L 05 06 07 08 18 ";
constexpr std::string_view kTopT = "PENTA_T 00 10 11 12 20 ";
// The same shape as kTopT moved by 27 cells (00 becomes 27, 12 becomes 39), so with both on the
// board each is a repeat of the other and a click on either clears both.
constexpr std::string_view kMiddleT = "PENTA_T 27 37 38 39 47 ";
// In the watched cases the first three ticks bring the score to 90, 30 points each, and the tick
// after the level change brings it to 130, 40 more. The half interval expected before the recorded
// input is 400 of 800 ms.
constexpr std::string_view kWatched = "0QXFogH6AcvIzBoU04Y";
const std::string kWatchedControls =
    "controls: 'Revoir la partie, du niveau Confirmé au niveau Chevronné' 'Défi du 18/12/2026'";

/// One effect as a line: what it is, then its data.
std::string describe(const Effect& effect)
{
    // The expected lines in kCases are compared with these texts character by character, so a
    // change of wording here has to be made in the table too.
    struct Describe {
        std::string operator()(const effect::RepaintCells& repaint) const
        {
            std::string text = "repaint";
            // Cells are listed in ascending order whatever order they were changed in, so expected
            // lines must be sorted. An empty set gives the bare word "repaint", as for GO on a
            // board with no pieces.
            for (int cell = 0; cell < kCellCount; ++cell)
                if (repaint.cells.test(cell)) text.append(" ").append(cellCode(cell));
            return text;
        }
        std::string operator()(const effect::ShowText& show) const
        {
            // A role without a name of its own here reads "other", so two such roles could not be
            // told apart in a failing case.
            const char* label = show.role == design::LabelRole::Score   ? "score"
                                : show.role == design::LabelRole::Level ? "level"
                                : show.role == design::LabelRole::Size  ? "size"
                                                                        : "other";
            return std::string("text ") + label + " '" + show.text + "'";
        }
        std::string operator()(const effect::LayOutBoard& layout) const
        {
            return std::string("layout ") + std::to_string(layout.sizeIndex);
        }
        std::string operator()(const effect::Beep& beep) const
        {
            return std::string("beep ") + std::to_string(beep.count);
        }
        std::string operator()(const effect::Clock& clock) const
        {
            switch (clock.action) {
            case ClockAction::Start: return std::string("clock start ") + std::to_string(clock.intervalMs);
            case ClockAction::Retime: return std::string("clock retime ") + std::to_string(clock.intervalMs);
            case ClockAction::Stop: return "clock stop";
            }
            // Reached only by a value that is none of the three actions; it gives the function a
            // result on every path.
            return "clock ?";
        }
        std::string operator()(const effect::ShowBox& box) const
        {
            const char* kind = box.kind == BoxKind::Error         ? "error"
                               : box.kind == BoxKind::Information ? "information"
                                                                  : "failure";
            return std::string("box ") + kind + " '" + box.title + "': " + box.text;
        }
        std::string operator()(const effect::WriteScoreFile& write) const
        {
            return std::string("write ") + write.file.name + ": " + write.file.content;
        }
        std::string operator()(const effect::ShowWindow& show) const
        {
            return show.window == SessionWindow::Rules ? "window rules" : "window farewell";
        }
        std::string operator()(const effect::EndRun&) const { return "end run"; }
        std::string operator()(const effect::Busy& busy) const
        {
            // An empty status is how the end of the work is told; any other text is the message
            // shown while it runs.
            return busy.status.empty() ? "work done" : "work: " + busy.status;
        }
        std::string operator()(const effect::ReplayInputDue& due) const
        {
            // The test is whether a delay is present, not whether it is above zero: a delay of 0
            // would read "input due in 0".
            return due.delayMs ? "input due in " + std::to_string(*due.delayMs) : "no input due";
        }
        std::string operator()(const effect::WatchControls& controls) const
        {
            // When nothing is watched the caption, challenge and speed are left out of the line,
            // so a case cannot check them then.
            if (!controls.watching) return "controls: none";
            // The suffix tells controls that can be used from controls that are only shown: while
            // a replay runs to its end the caption stays, but "offered" and the next speed are
            // gone.
            return "controls: '" + controls.caption + "' '" + controls.challenge + "'" +
                   (controls.offered ? " offered, next ×" + std::to_string(controls.nextSpeed) : "");
        }
    };
    // std::visit needs an overload for every alternative of Effect, so a new kind of effect does
    // not compile here until it has its line of text.
    return std::visit(Describe{}, effect);
}

class Player {
public:
    /// Plays `inputs` and answers with what the last one did.
    std::vector<std::string> play(const std::vector<Input>& inputs)
    {
        std::vector<std::string> lines;
        for (const Input& input : inputs) {
            // Drops the effects of the input before, so only the last input's lines are returned.
            // An earlier input that misbehaves shows up only through its influence on that last
            // answer.
            lines.clear();
            for (const Effect& effect : apply(input)) lines.push_back(describe(effect));
        }
        return lines;
    }

    // Must stay declared before session: members are initialised in order of declaration, and
    // session is built from it. Draws queued here later, in apply(), are the ones the session
    // takes.
    ScriptedRandom random;
    GameSession session{random};

private:
    Effects apply(const Input& input)
    {
        switch (input.kind) {
        case Input::FirstTurn: return session.firstTurn();
        case Input::Go: return session.go();
        case Input::Tick:
            // The draws have to be queued before tick() asks for them, the attempt's first and
            // then the colour's. The colour is scripted from the game as it stands before the
            // tick.
            if (!input.piece.empty()) {
                scriptAttempt(random, input.piece);
                scriptColour(random, session.game(), input.colour);
            }
            return session.tick();
        case Input::Cell: return session.clickCell(input.x);
        case Input::Board: return session.clickBoard(input.x, input.y);
        case Input::Level: return session.clickLevel();
        case Input::Size: return session.clickSize();
        case Input::Rules: return session.clickRules();
        case Input::Score: return session.clickScore();
        case Input::Written: return session.scoreFileWritten(WriteResult::Written);
        case Input::CannotCreate: return session.scoreFileWritten(WriteResult::CannotCreate);
        case Input::WriteFailed: return session.scoreFileWritten(WriteResult::WriteFailed);
        case Input::Close: return session.closeWindow();
        case Input::CloseFarewell: return session.closeFarewell();
        case Input::Watch: return session.watch(input.piece);
        // The work may take several slices, so their effects are joined into one answer; otherwise
        // only the last slice's would be seen. With no work pending the loop does not run and the
        // answer is empty.
        case Input::Work: {
            Effects effects;
            while (session.busy()) {
                const Effects more = session.continueWork(1'000'000);
                effects.insert(effects.end(), more.begin(), more.end());
            }
            return effects;
        }
        case Input::ReplayInput: return session.replayInput();
        case Input::Faster: return session.watchFaster();
        case Input::ToEnd: return session.replayToEnd();
        }
        return {};
    }
};

// The name appears in the failure message, and effects holds the answer to the last input alone.
// An empty list is a claim too: that input must have no effect.
struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::vector<std::string> effects;
};

// The 30 points are three ticks at 10 each on the first level, so it fits only cases that play
// exactly three before the click. It is defined ahead of kCases because objects in one source file
// are initialised in order, and the table copies it.
const std::string kLoneEnd = "box error 'Erreur': Désolé ! cette forme est unique ! Votre tentative s'achêve sur le "
                             "score honorable de 30 points gagnants.";

// Whole lists are compared, so order counts and so does absence: GO during a game expects no clock
// line because the clock keeps running. In the end by age, the score reads 60 after six ticks, and
// the repaint covers the newly placed piece as well as the ten cells of the two equal shapes. At
// the smaller size the click at 37 + 24 + 3 = 64 lies 27 pixels into a board of 24-pixel cells,
// hence row 1, column 1: cell 11, part of the upper T.
const Case kCases[] = {
    {"the first turn selects the first level", {firstTurn}, {"text level 'Débutant'", "clock retime 1200"}},
    {"a later first turn keeps the level", {firstTurn, firstTurn}, {}},
    {"GO starts the clock at the level's interval",
     {firstTurn, go},
     {"repaint", "text score '0'", "clock start 1200"}},
    {"GO during a game clears the board and keeps the clock's rhythm",
     {firstTurn, go, tick(kLoneL, "clRed"), go},
     {"repaint 05 06 07 08 18", "text score '0'"}},
    {"GO after an end starts the clock again",
     {firstTurn, go, tick(kLoneL, "clRed"), cell(6), go},
     {"repaint 05 06 07 08 18", "text score '0'", "clock start 1200"}},
    {"a tick shows the score, then the new piece",
     {firstTurn, go, tick(kMiddleT, "clLime")},
     {"text score '10'", "repaint 27 37 38 39 47"}},
    {"an end by age stops the clock, then beeps once, then shows the box",
     {firstTurn, go, tick(kTopT, "clAqua"), tick(kMiddleT, "clLime"), tick("PENTA_R 90 91 92 93 94 ", "clRed"),
      tick(kLoneL, "clRed"), tick("PENTA_C 60 61 70 71 80 ", "clYellow"), tick("PENTA_W 64 65 75 76 86 ", "clYellow")},
     {"text score '60'", "repaint 00 10 11 12 20 27 37 38 39 47 64 65 75 76 86", "clock stop", "beep 1",
      "box error 'Erreur': 2 formes égales ont coexisté plus de 1200 millisecondes. Votre tentative s'achêve sur le "
      "score honorable de 60 points gagnants."}},
    {"a click on a lone shape stops the clock and shows the box without a beep",
     {firstTurn, go, tick(kLoneL, "clRed"), tick(kTopT, "clAqua"), tick(kMiddleT, "clLime"), cell(6)},
     {"repaint 05 06 07 08 18", "clock stop", kLoneEnd}},
    {"after an end a lone shape ends it again, the clock already stopped",
     {firstTurn, go, tick(kLoneL, "clRed"), tick(kTopT, "clAqua"), tick(kMiddleT, "clLime"), cell(6), cell(7)},
     {"repaint 05 06 07 08 18", kLoneEnd}},
    {"a click on a repeat clears every piece of its shape",
     {firstTurn, go, tick(kTopT, "clAqua"), tick(kMiddleT, "clLime"), cell(38)},
     {"repaint 00 10 11 12 20 27 37 38 39 47"}},
    {"a click on a free cell does nothing", {firstTurn, go, tick(kTopT, "clAqua"), cell(55)}, {}},
    {"a cell off the board is no click", {firstTurn, go, tick(kTopT, "clAqua"), cell(-1), cell(100)}, {}},
    {"a click on the line a cell shares with its left neighbour counts for the cell",
     {firstTurn, go, tick(kTopT, "clAqua"), tick(kMiddleT, "clLime"), board(7 * 32, 3 * 32)},
     {"repaint 00 10 11 12 20 27 37 38 39 47"}},
    {"a click on the bare board around small cells does nothing",
     {firstTurn, go, tick(kTopT, "clAqua"), tick(kMiddleT, "clLime"), size, size, board(5, 5)},
     {}},
    {"a click at a smaller size finds the cell where it is drawn",
     {firstTurn, go, tick(kTopT, "clAqua"), tick(kMiddleT, "clLime"), size, board(37 + 24 * 1 + 3, 37 + 24 * 1 + 3)},
     {"repaint 00 10 11 12 20 27 37 38 39 47"}},
    {"a tick after the end is a late one", {firstTurn, go, tick(kLoneL, "clRed"), cell(6), lateTick}, {}},
    {"a tick before GO is a late one", {firstTurn, lateTick}, {}},
    {"a level change during a game re-times the clock",
     {firstTurn, go, level},
     {"text level 'Novice'", "clock retime 1000"}},
    {"the levels go round", {firstTurn, level, level, level, level}, {"text level 'Débutant'", "clock retime 1200"}},
    {"GO before the first turn starts the clock at the default interval",
     {go},
     {"repaint", "text score '0'", "clock start 1000"}},
    {"a tick before any level selects the first one",
     {go, tick(kTopT, "clAqua")},
     {"text level 'Débutant'", "clock retime 1200", "text score '10'", "repaint 00 10 11 12 20"}},
    {"the size label shows the next size, lays the board out and beeps twice",
     {firstTurn, size},
     {"text size 'Moyenne'", "layout 1", "beep 2"}},
    {"the sizes go round", {firstTurn, size, size, size}, {"text size 'Grande'", "layout 0", "beep 2"}},
    {"nothing is saved while the score is empty", {firstTurn, score}, {}},
    {"the score's file", {firstTurn, go, tick(kTopT, "clAqua"), score}, {"write 10_sc_doublonix.txt: 10"}},
    {"a written score file is confirmed",
     {firstTurn, go, score, written},
     {"box information 'Doublonix': Votre score de 0 a été enregistré dans le fichier 0_sc_doublonix.txt"}},
    {"a file that cannot be created is reported",
     {firstTurn, go, score, cannotCreate},
     {"box failure 'Doublonix': Impossible de créer le fichier 0_sc_doublonix.txt."}},
    {"a write that fails is reported",
     {firstTurn, go, score, writeFailed},
     {"box failure 'Doublonix': Erreur d'écriture dans le flux."}},
    {"a report with no file asked for shows nothing", {firstTurn, go, score, written, written}, {}},
    {"the rules", {firstTurn, rules}, {"window rules"}},
    {"closing the window shows the farewell", {firstTurn, go, closeWindow}, {"window farewell"}},
    {"the game goes on behind the farewell",
     {firstTurn, go, closeWindow, tick(kTopT, "clAqua")},
     {"text score '10'", "repaint 00 10 11 12 20"}},
    {"closing the farewell stops a running clock and ends the run",
     {firstTurn, go, closeWindow, closeFarewell},
     {"clock stop", "end run"}},
    {"closing the farewell with no game ends the run", {firstTurn, closeWindow, closeFarewell}, {"end run"}},
    // A record of the challenge of 18/12/2026 at "Confirmé", at "Chevronné" after its third tick.
    {"a record to watch is checked as work of its own",
     {firstTurn, watch(kWatched)},
     {"work: Vérification de la partie…"}},
    {"a record found faithful is watched from its start, at its level, its controls shown",
     {firstTurn, watch(kWatched), work},
     {"work done", "text level 'Novice'", "clock retime 1000", "text level 'Confirmé'", "clock retime 800",
      "repaint", "text score '0'", "clock start 800", kWatchedControls + " offered, next ×2"}},
    {"a watched tick says when the input before the next tick is due: half an interval on",
     {firstTurn, watch(kWatched), work, lateTick, lateTick, lateTick},
     {"text score '90'", "repaint 00 01 11 12 22", "input due in 400"}},
    {"the input due plays, and none is due after it",
     {firstTurn, watch(kWatched), work, lateTick, lateTick, lateTick, replayInput},
     {"text level 'Chevronné'", "clock retime 600", "no input due"}},
    {"an input the front end left comes before the next tick, and none is due any more",
     {firstTurn, watch(kWatched), work, lateTick, lateTick, lateTick, lateTick},
     {"text level 'Chevronné'", "clock retime 600", "text score '130'", "repaint 04 05 06 14 15", "no input due"}},
    {"faster says the speed the next press gives",
     {firstTurn, watch(kWatched), work, faster},
     {"clock retime 400", kWatchedControls + " offered, next ×4"}},
    {"to the end withdraws the controls while it is played",
     {firstTurn, watch(kWatched), work, toEnd},
     {"work: Lecture jusqu'à la fin…", kWatchedControls}},
    {"GO leaves the watched game and its controls",
     {firstTurn, watch(kWatched), work, go},
     {"repaint", "text score '0'", "controls: none"}},
};

TEST(GameSession, EachInputAnswersWithItsEffectsInOrder)
{
    for (const Case& c : kCases) {
        // A new player for each case, so that no level, score or leftover draw passes from one
        // case to the next.
        Player player;
        EXPECT_EQ(player.play(c.inputs), c.effects) << c.name;
        // Catches a tick that answered as expected without using the draws queued for it. This is
        // also why ticks the session should ignore are written as lateTick: a scripted one would
        // leave draws behind.
        EXPECT_TRUE(player.random.exhausted()) << c.name;
    }
}

TEST(GameSession, TheClockStateFollowsItsEffects)
{
    Player player;
    player.play({firstTurn, go, tick(kLoneL, "clRed")});
    EXPECT_TRUE(player.session.clockRunning());
    EXPECT_EQ(player.session.clockIntervalMs(), 1200);
    // Goes on with the same running game: the change from the first level to the second takes the
    // interval from 1200 to 1000 ms without stopping the clock.
    player.play({level});
    EXPECT_EQ(player.session.clockIntervalMs(), 1000);
    // Cell 5 belongs to the only piece on the board, a shape without a double, so the click ends
    // the game and with it the clock.
    player.play({cell(5)});
    EXPECT_FALSE(player.session.clockRunning());
}

TEST(GameSession, PlayingFromAnotherDealStartsAGameAtOnceAndLeavesAWatchedOne)
{
    GameSession session(Deal::freeRun(3));
    session.firstTurn();
    session.watch(kWatched);
    while (session.busy()) session.continueWork(1000);
    // ASSERT rather than EXPECT: if the record were not being watched by now, the checks on
    // leaving it would prove nothing.
    ASSERT_TRUE(session.watching());

    // The watched record's deal stands aside: the challenge takes the session's own deal's place.
    session.playFrom(Deal::challenge({2027, 1, 5}));
    EXPECT_FALSE(session.watching());
    EXPECT_TRUE(session.clockRunning());
    // Stops the test here if the deal is no challenge, before its date is asked for.
    ASSERT_TRUE(session.deal().isChallenge());
    // The outer parentheses are needed: without them the macro would take the commas inside the
    // braces as separators between its arguments.
    EXPECT_EQ(session.deal().challengeDate(), (CalendarDate{2027, 1, 5}));
    // A further GO must start again on the challenge, not fall back on the free run the session
    // was built with.
    session.go();
    EXPECT_TRUE(session.deal().isChallenge());

    session.playFrom(Deal::freeRun(9));
    EXPECT_FALSE(session.deal().isChallenge());
    EXPECT_TRUE(session.clockRunning());
}

/// Counts what the observer is told, in order.
class Recorder final : public SessionObserver {
public:
    std::vector<std::string> events;
    // Notes how many cells the start cleared, which tells a GO on an empty board (0) from one that
    // removes a piece (5).
    void started(const CellSet& cleared) override { note("start", std::to_string(cleared.count())); }
    void ticked(const TickOutcome& tick) override { note("tick", std::to_string(tick.score)); }
    void clicked(int cell, const ClickOutcome&) override { note("click", std::to_string(cell)); }
    void levelChanged(const Level& level) override { note("level", std::string(level.name)); }
    // Any reason other than Unique is noted as "age".
    void ended(const EndOfGame& end) override { note("end", end.reason == EndReason::Unique ? "unique" : "age"); }

private:
    void note(const char* what, const std::string& detail) { events.push_back(std::string(what) + ' ' + detail); }
};

TEST(GameSession, TheObserverIsToldOfEachOperationAndTheEndAfterIt)
{
    Player player;
    Recorder recorder;
    // Set before the first input, so that the level chosen by the first turn is the first event
    // recorded.
    player.session.setObserver(&recorder);
    player.play({firstTurn, go, tick(kLoneL, "clRed"), cell(55), cell(6), cell(-1), size, score, go});
    // Cell 55 is free, yet its click is reported; cell -1, the size change and the score request
    // leave no event. The end follows the click on cell 6 that caused it, and the final GO clears
    // the five cells of the L.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"level Débutant", "start 0", "tick 10", "click 55", "click 6",
                                                         "end unique", "start 5"}));
}

TEST(BoardLayout, EachPointFallsOnTheCellWhoseOutlineHoldsIt)
{
    // A cell owns its left and top lines, and the line that closes the board goes to the last
    // cell. At size 0, with 32-pixel cells, x = 31 is column 0, 32 is column 1, 320 is still
    // column 9 and 321 is outside. Sizes 1 and 2 start at 37 and 75 with cells of 24 and 17
    // pixels, so (75, 92) at size 2 is row 1, column 0: cell 10.
    const struct {
        int size;
        int x;
        int y;
        // The expected cell, or -1 where the point lies outside the board.
        int cell;
    } cases[] = {
        {0, 0, 0, 0},         {0, 31, 31, 0},     {0, 32, 0, 1},        {0, 319, 319, 99},
        {0, 320, 320, 99},    {0, 321, 5, -1},    {0, -1, 5, -1},       {1, 36, 36, -1},
        {1, 37, 37, 0},       {1, 37 + 240, 37, 9}, {1, 37 + 241, 37, -1}, {2, 74, 80, -1},
        {2, 75, 75 + 17, 10}, {2, 75 + 170, 75 + 170, 99}, {2, 75 + 171, 80, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(design::BoardLayout(design::kCellSizes[c.size]).cellAt(c.x, c.y), c.cell)
            << "size " << c.size << " at " << c.x << "," << c.y;
}

TEST(PanelPlacement, ThePanelCentresInTheOuterSizeAndTheFrameNeedsRoomBothWays)
{
    // Rows sit on both sides of each threshold. A width of 616 leaves the panel at 0, while 617
    // gives (617 - 608) / 2 = 4, rounded down; a height of 377 gives (377 - 323) / 2 = 27. The
    // frame appears at 637 by 378 but not when either side is one pixel less, and it starts 7
    // pixels left of and above the panel.
    const struct {
        int width;  ///< client area
        int height;
        int panelLeft;
        int panelTop;
        bool frame;
        int frameLeft;
        int frameTop;
    } cases[] = {
        {616, 357, 0, 0, false, 0, 0},     {617, 357, 4, 0, false, 0, 0},     {636, 377, 14, 27, false, 0, 0},
        {637, 378, 14, 27, true, 7, 20},   {637, 377, 14, 27, false, 0, 0},   {792, 357, 92, 0, false, 0, 0},
        {892, 666, 142, 171, true, 135, 164},
    };
    for (const auto& c : cases) {
        const design::PanelPlacement placed = design::placePanel(c.width, c.height);
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(placed.panelLeft, c.panelLeft) << where;
        EXPECT_EQ(placed.panelTop, c.panelTop) << where;
        EXPECT_EQ(placed.frameShown, c.frame) << where;
        // The frame's position is compared only where a frame is expected; the zeros in the other
        // rows are fillers, not expected values.
        if (c.frame) {
            EXPECT_EQ(placed.frameLeft, c.frameLeft) << where;
            EXPECT_EQ(placed.frameTop, c.frameTop) << where;
        }
    }
}

}  // namespace
}  // namespace doublonix::testing
