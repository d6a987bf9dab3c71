#pragma once

#include "engine/game.hpp"
#include "frontend/design.hpp"
#include "frontend/layout.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace doublonix {

// One run of the game window, between the player's and the clock's inputs and what a front end does:
// every front end (the Qt window, the web page, the simulation tool, the tests' play scripts) hands its
// inputs to a GameSession and applies the effects it answers with, in their order. The front ends keep
// what only they can do: drawing, measuring text, timers, files or downloads, sound and windows.

/// What the clock is asked to do.
enum class ClockAction {
    Start,   ///< tick every intervalMs from now
    Retime,  ///< the interval becomes intervalMs; a running clock restarts it from now, so the next tick
             ///< comes one whole new interval later
    Stop,
};

enum class BoxKind {
    Error,        ///< the error icon: an end of game
    Information,  ///< no icon: a saved score
    Failure,      ///< the error icon: a save that failed
};

enum class SessionWindow { Rules, Farewell };

/// What writing a file came to, as the front end reports it.
enum class WriteResult {
    Written,
    CannotCreate,  ///< the file could not be created or opened for writing
    WriteFailed,   ///< its bytes could not all be written
};

/// A score file to write: in the folder the game runs in, or as a download.
struct ScoreFile {
    std::string name;
    std::string content;
};

namespace effect {

/// Repaint these cells from the game's board, at once, before the effects after it.
struct RepaintCells {
    CellSet cells;
};
/// Show `text` in the panel label of `role` (the score, the level or the size), refitted to it; the score
/// stands on its zeros' right edge (design::scoreLeft).
struct ShowText {
    design::LabelRole role;
    std::string text;
};
/// Lay the board's cells out at design::kCellSizes[sizeIndex].
struct LayOutBoard {
    int sizeIndex;
};
/// The system's sound, `count` times in a row.
struct Beep {
    int count;
};
struct Clock {
    ClockAction action;
    int intervalMs;  ///< for Start and Retime
};
/// A modal box with one "OK" button; the clock goes on while it shows unless an effect before it stopped it.
struct ShowBox {
    BoxKind kind;
    std::string title;
    std::string text;
};
/// Write `file`, then report how it went with GameSession::scoreFileWritten().
struct WriteScoreFile {
    ScoreFile file;
};
/// Show a window, or bring it to the front if it shows already.
struct ShowWindow {
    SessionWindow window;
};
/// The run is over: the program ends (a page starts a new run, as the program would start again).
struct EndRun {};

}  // namespace effect

using Effect = std::variant<effect::RepaintCells, effect::ShowText, effect::LayOutBoard, effect::Beep, effect::Clock,
                            effect::ShowBox, effect::WriteScoreFile, effect::ShowWindow, effect::EndRun>;
/// Effects in the order they must happen.
using Effects = std::vector<Effect>;

/// Told what each operation of play did, right after it, for a log, a trace or a check of the rules.
class SessionObserver {
public:
    virtual ~SessionObserver() = default;
    /// "GO !": `cleared` holds the cells that were not free.
    virtual void started(const CellSet& /*cleared*/) {}
    virtual void ticked(const TickOutcome& /*tick*/) {}
    virtual void clicked(int /*cell*/, const ClickOutcome& /*click*/) {}
    virtual void levelChanged(const Level& /*level*/) {}
    /// After the tick or click that ended the game, of which the observer has been told already.
    virtual void ended(const EndOfGame& /*end*/) {}
};

/// One run of the game window: the game, the level, the cell size and the clock's state. Each input
/// answers with the effects the front end applies, in order; an input that changes nothing answers with
/// none. No input reaches a throwing path of the game: a tick before any level selects the first one,
/// and a click off the board is no click.
class GameSession {
public:
    explicit GameSession(RandomSource& random);
    GameSession(const GameSession&) = delete;  // the observer and the front end hold on to this one
    GameSession& operator=(const GameSession&) = delete;

    /// The window's first turn of its event loop (`Timer2Timer`): the first level, unless one is selected.
    Effects firstTurn();
    /// "GO !" (`Label9Click`): a new game at once; during a game the clock keeps its rhythm.
    Effects go();
    /// The clock (`Timer1Timer`). A tick that comes while the clock is stopped is a late one: it does nothing.
    Effects tick();
    /// A click on a cell of the board, after a press on the same cell; a cell off the board is no click.
    Effects clickCell(int cell);
    /// A click at a pixel of the board panel, as design::BoardLayout places the cells at the current size.
    Effects clickBoard(int x, int y);
    /// The level label (`Label3Click`): the next level, at once, also during a game.
    Effects clickLevel();
    /// The size label (`Label6Click`): the next cell size, with two beeps.
    Effects clickSize();
    /// "Règle du jeu" (`Label5Click`).
    Effects clickRules();
    /// The score (`Label8Click`): writes its file; nothing while there is no score.
    Effects clickScore();
    /// How writing the file of the latest clickScore() went: the box that confirms or reports it.
    Effects scoreFileWritten(WriteResult result);
    /// Closing the game window (`FormClose`): the farewell; a running game goes on.
    Effects closeWindow();
    /// Closing the farewell window: the run ends.
    Effects closeFarewell();

    const Game& game() const { return game_; }
    int sizeIndex() const { return sizeIndex_; }
    design::BoardLayout boardLayout() const { return design::BoardLayout(design::kCellSizes[sizeIndex_]); }
    bool clockRunning() const { return clockRunning_; }
    /// The clock's interval: the level's, or the default one before any level.
    int clockIntervalMs() const { return game_.tickIntervalMs(); }

    /// Tells `observer` of every operation from now on; none stops telling.
    void setObserver(SessionObserver* observer) { observer_ = observer; }

private:
    void selectNextLevel(Effects& effects);
    /// At an end: the clock stops first, then the beep when the end has one, then the box.
    void showEnd(const EndOfGame& end, bool beep, Effects& effects);

    Game game_;
    int sizeIndex_ = 0;
    bool clockRunning_ = false;
    std::optional<ScoreFile> pendingScoreFile_;
    SessionObserver* observer_ = nullptr;
};

}  // namespace doublonix
