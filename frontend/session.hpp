#pragma once

#include "engine/game.hpp"
#include "frontend/deal.hpp"
#include "frontend/design.hpp"
#include "frontend/layout.hpp"
#include "frontend/record.hpp"

#include <memory>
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
/// Work that may take a while has begun, with `status` to say so; an empty status: it is over. Until then
/// the front end calls GameSession::continueWork() whenever it is free, a little at a time (see
/// design::kWorkSliceMs), so that the window stays live; it may show the status where the work goes on
/// for more than a moment.
struct Busy {
    std::string status;
};
/// When the watched record's next input between two ticks is due: GameSession::replayInput() `delayMs`
/// from now, in place of any that was due; none is due any more when `delayMs` is empty. The inputs
/// before a tick are spread evenly over its interval, so that each shows.
struct ReplayInputDue {
    std::optional<int> delayMs;
};
/// What the controls of a watched game beside the window show, whenever that changes: the game watched,
/// if any, with its caption and, for a challenge, the day's; and whether "Plus vite", which would give
/// `nextSpeed` times the level's rhythm, and "Aller à la fin" are offered: while the game runs, with no
/// work under way.
struct WatchControls {
    bool watching = false;
    std::string caption;
    std::string challenge;
    bool offered = false;
    int nextSpeed = 2;

    bool operator==(const WatchControls&) const = default;
};

}  // namespace effect

using Effect = std::variant<effect::RepaintCells, effect::ShowText, effect::LayOutBoard, effect::Beep, effect::Clock,
                            effect::ShowBox, effect::WriteScoreFile, effect::ShowWindow, effect::EndRun, effect::Busy,
                            effect::ReplayInputDue, effect::WatchControls>;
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
    /// Right after ended(), when the game that ended was recorded, or watched.
    virtual void recorded(const GameRecord& /*record*/) {}
};

/// What replaying a record came to.
struct ReplayVerdict {
    /// The inputs led the game to its end with the last of them, on the record's score, and each names
    /// what the record's version names: the record is the game it says. When false, the record is refused
    /// and nothing else below counts.
    bool faithful = false;
    std::optional<EndOfGame> end;
    int ticks = 0;
    std::int64_t score = 0;
};

class GameSession;

/// Plays a record through a session of its own, from its origin, as GameSession::watch() would show it,
/// a few steps at a time, to find whether it is the game it says. A step is one of its inputs, or a part
/// of the run on of a first record's stream to the game's start; none takes long, however the code was
/// made: a board on which nothing fits costs nothing a tick (see Game::spawn).
class RecordCheck {
public:
    explicit RecordCheck(GameRecord record);
    ~RecordCheck();
    RecordCheck(const RecordCheck&) = delete;
    RecordCheck& operator=(const RecordCheck&) = delete;

    /// Takes up to `steps` more steps; true once the verdict is in.
    bool advance(int steps);
    /// Precondition: advance() answered true.
    const ReplayVerdict& verdict() const { return verdict_; }
    const GameRecord& record() const { return record_; }
    /// What the game drew from at its start, to watch it from. Precondition: advance() answered true;
    /// once.
    Deal takeStartDeal() { return std::move(*startDeal_); }

private:
    struct Witness;

    void conclude();

    GameRecord record_;
    std::optional<Deal> deal_;       ///< until the stream has been run on to the game's start
    std::optional<Deal> startDeal_;  ///< the same from then on
    std::unique_ptr<Witness> witness_;
    std::unique_ptr<GameSession> session_;
    std::size_t next_ = 0;  ///< the position of the next input to play
    ReplayVerdict verdict_;
    bool done_ = false;
};

/// A whole check at once, for a tool or a test.
ReplayVerdict replayRecord(const GameRecord& record);

/// One run of the game window: the game, the level, the cell size and the clock's state. Each input
/// answers with the effects the front end applies, in order; an input that changes nothing answers with
/// none. No input reaches a throwing path of the game: a tick before any level selects the first one,
/// and a click off the board is no click.
///
/// Each game from its "GO !" to its end is recorded, unless its deal is scripted: its inputs, and where
/// its pieces come from. A record can be watched again, by this session or another, on any platform:
/// watching plays it back at the clock's ticks, and the player's inputs that would change the game do
/// nothing until "GO !" leaves it for a new game of the session's own deal.
class GameSession {
public:
    explicit GameSession(Deal deal);
    GameSession(const GameSession&) = delete;  // the observer and the front end hold on to this one
    GameSession& operator=(const GameSession&) = delete;

    /// The window's first turn of its event loop (`Timer2Timer`): the first level, unless one is selected.
    Effects firstTurn();
    /// "GO !" (`Label9Click`): a new game at once; during a game the clock keeps its rhythm. It leaves a
    /// record being watched.
    Effects go();
    /// The clock (`Timer1Timer`). A tick that comes while the clock is stopped is a late one: it does nothing.
    /// While a record is watched, the record's next tick, after any of its inputs still to come before it.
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
    /// The games from now on draw from `deal` (the day's challenge, or a new free run), starting with one at
    /// once, as "GO !" starts it: a record watched and any work under way are left.
    Effects playFrom(Deal deal);

    /// Checks `record` (see RecordCheck) as work of its own, through continueWork(): once it is found
    /// faithful, it is watched from its "GO !", at its level, the clock ticking at the level's rhythm; a
    /// record that is not is refused with a box that says so, and nothing else changes. Play goes on
    /// meanwhile; "GO !" or another watch() leaves the check.
    Effects watch(const GameRecord& record);
    /// Watches the record of `code`, or of a whole link that ends in one; a code that holds none is refused
    /// at once with a box that says why.
    Effects watch(std::string_view code);
    /// Takes up to `steps` more steps of the work under way (see effect::Busy): a record's check, or the
    /// rest of a watched record played to its end. Once the work is done, its effects: a Busy with an empty
    /// status, then what the work comes to.
    Effects continueWork(int steps);
    bool busy() const { return check_ || toEnd_; }
    /// The watched record's next input that is not a tick (a click or a level change), when it is due (see
    /// effect::ReplayInputDue), or nothing when a tick comes first; those a front end leaves come with the
    /// next tick.
    Effects replayInput();
    /// The watched record's inputs still to come before its next tick.
    int replayInputsBeforeTick() const;
    /// The rest of the watched record, to its end, as work of its own (see continueWork): the watched game
    /// stands still meanwhile, and its end shows at once when the work is done.
    Effects replayToEnd();
    /// The next speed of the watched record's clock: 1, 2, 4, 8 times the level's rhythm, then 1 again.
    Effects watchFaster();

    const Game& game() const { return game_; }
    int sizeIndex() const { return sizeIndex_; }
    design::BoardLayout boardLayout() const { return design::BoardLayout(design::kCellSizes[sizeIndex_]); }
    bool clockRunning() const { return clockRunning_; }
    /// The clock's interval: the level's, or the default one before any level; while a record is watched,
    /// divided by its speed.
    int clockIntervalMs() const { return game_.tickIntervalMs() / replaySpeed_; }
    /// Where new games' pieces come from.
    const Deal& deal() const { return ownDeal_ ? *ownDeal_ : deal_; }
    bool watching() const { return watched_.has_value(); }
    /// The speed watchFaster() goes on to.
    int nextReplaySpeed() const;
    /// The record of the game on the board once it has ended, played or watched; nothing while it runs, or
    /// when its deal was scripted or it went past what a record holds.
    const std::optional<GameRecord>& lastRecord() const { return lastRecord_; }

    /// Tells `observer` of every operation from now on; none stops telling.
    void setObserver(SessionObserver* observer) { observer_ = observer; }

private:
    /// The watched record and how far it has been played.
    struct Watched {
        GameRecord record;
        std::size_t next = 0;  ///< the position of its next input
    };

    void newGame(Effects& effects);
    void playTick(Effects& effects);
    void playClick(int cell, Effects& effects);
    void selectNextLevel(Effects& effects);
    /// Plays the watched record's next input.
    void replayNext(Effects& effects);
    /// Watches `record` from its start, where `deal` stands.
    void startWatching(const GameRecord& record, Deal deal, Effects& effects);
    /// Leaves the work under way, saying so.
    void leaveWork(Effects& effects);
    /// After a tick or the start of a watch: when the watched record's first input before its next tick is
    /// due, or that none is.
    void scheduleReplayInputs(Effects& effects);
    /// What every input ends with: the watched game's controls, where they changed.
    Effects& followedUp(Effects& effects);
    /// The screen as a watched game that has been played to its end at once ends: `played` holds what its
    /// inputs answered.
    Effects endShownAtOnce(Effects played) const;
    /// The whole board, the score and the level as they stand.
    Effects screenAsItStands() const;
    /// At an end: the clock stops first, then the beep when the end has one, then the box.
    void showEnd(const EndOfGame& end, bool beep, Effects& effects);

    Deal deal_;
    Game game_;
    int sizeIndex_ = 0;
    bool clockRunning_ = false;
    std::optional<ScoreFile> pendingScoreFile_;
    SessionObserver* observer_ = nullptr;
    int ticksInGame_ = 0;
    int levelChangesInGame_ = 0;
    std::optional<GameRecord> recording_;
    std::optional<GameRecord> lastRecord_;
    std::optional<Watched> watched_;
    std::optional<Deal> ownDeal_;  ///< the session's own deal, kept while a record's is in use
    int replaySpeed_ = 1;
    std::unique_ptr<RecordCheck> check_;  ///< a record to watch, being checked
    bool toEnd_ = false;                  ///< the watched record being played to its end
    int replaySpacingMs_ = 0;             ///< between the watched record's inputs before its next tick
    bool replayInputDue_ = false;
    effect::WatchControls shownControls_;  ///< as the front end was last told
};

/// The caption of a watched game: "Revoir la partie", and the levels it was played at.
std::string watchCaption(const GameRecord& record);

}  // namespace doublonix
