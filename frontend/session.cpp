/*
 * Turns the player's actions and the clock's ticks into ordered lists of effects for a front end
 * to carry out, and plays recorded games back through the same rules. playTick(), playClick() and
 * selectNextLevel() serve both live play, which fills recording_, and a watched record, whose
 * inputs replayNext() feeds them. watch() first has a RecordCheck replay the record in a session
 * of its own, and startWatching() takes over the screen once the verdict is faithful. Long work is
 * split up: watch() and replayToEnd() set it up, then continueWork() has to be called until it is
 * done.
 */
#include "frontend/session.hpp"

#include "frontend/score_file.hpp"

#include <algorithm>

namespace doublonix {

using design::LabelRole;

namespace {

/// How fast a watched record may go: the level's rhythm times this, at most.
constexpr int kFastestReplay = 8;

/// The draws of a first record's stream run on in one step of its check: as many as a jammed tick takes.
constexpr std::uint64_t kDrawsPerCheckStep = Game::kMostDrawsPerSpawn;

/// The cell by which a session records a click on `piece`: its lowest, whichever of its cells was clicked.
int lowestCell(const Placement& piece) { return *std::min_element(piece.cells.begin(), piece.cells.end()); }

}  // namespace

/// Told how play went, to judge a replay by.
struct RecordCheck::Witness final : SessionObserver {
    explicit Witness(int version) : version(version) {}

    int version;
    // Stays empty until the game ends; advance() reads it before each further input, to catch a
    // record that goes on after its end.
    std::optional<EndOfGame> end;
    bool clickChangedNothing = false;
    bool clickNamedOtherwise = false;

    // A session records a click only when it takes a piece, so one that finds none cannot come
    // from a real game. From version 2 the cell must also be the piece's lowest: for a piece on
    // cells 12 and 13, a click on 13 is refused, while version 1 accepts it.
    void clicked(int cell, const ClickOutcome& click) override
    {
        if (click.result == ClickResult::NoPiece) clickChangedNothing = true;
        if (version >= 2 && click.piece && cell != lowestCell(*click.piece)) clickNamedOtherwise = true;
    }
    void ended(const EndOfGame& ending) override { end = ending; }
};

RecordCheck::RecordCheck(GameRecord record) : record_(std::move(record))
{
    // A default RecordedInput is a tick with cell -1, so equality with it picks out the ticks.
    const auto ticks = std::count(record_.inputs.begin(), record_.inputs.end(), RecordedInput{});
    const auto* free = std::get_if<FreeGame>(&record_.origin);
    const FreeStream stream = freeStreamOf(record_);
    // These bounds come before any play: advance() steps the session's level until it equals the
    // record's, which a row outside the table would never let happen. A record refused here is
    // done without a deal or a session.
    if (record_.level < 0 || record_.level >= static_cast<int>(kLevels.size()) || ticks > kMaxRecordedTicks ||
        (free && free->drawsBefore > Deal::mostDrawsBefore(stream))) {
        done_ = true;
        return;
    }
    verdict_.ticks = static_cast<int>(ticks);
    deal_ = Deal::replaying(record_.origin, stream);
}

// Defined here because Witness is complete in this file, which destroying the pointer to it
// requires.
RecordCheck::~RecordCheck() = default;

// Does at most `steps` units of work and says whether the check is over. A unit is one stretch of
// settling the deal, the opening of the session, or one input, so a caller can spread a long
// record over many calls.
bool RecordCheck::advance(int steps)
{
    for (; steps > 0 && !done_; --steps) {
        if (deal_) {
            if (!deal_->settle(kDrawsPerCheckStep)) continue;
            // The same inputs as the game's own, in the same order, through a session like the one that
            // played it.
            startDeal_ = *deal_;
            // The session plays on with the deal it is given, so the copy in startDeal_ is what
            // keeps the starting state for watching the record afterwards.
            session_ = std::make_unique<GameSession>(std::move(*deal_));
            deal_.reset();
            witness_ = std::make_unique<Witness>(record_.version);
            // Attached before go(), so that no input of the record goes unjudged.
            session_->setObserver(witness_.get());
            session_->firstTurn();
            while (session_->game().levelRow() != record_.level) session_->clickLevel();
            session_->go();
            continue;
        }
        if (next_ == record_.inputs.size()) {
            conclude();
            break;
        }
        // Done without conclude(), which alone marks a verdict faithful.
        if (witness_->end) {  // the game ended before its last input
            done_ = true;
            break;
        }
        const RecordedInput& input = record_.inputs[next_++];
        switch (input.kind) {
        case RecordedInput::Tick: session_->tick(); break;
        case RecordedInput::Click: session_->clickCell(input.cell); break;
        case RecordedInput::Level: session_->clickLevel(); break;
        }
        // Stops at the first bad click; done_ then also keeps conclude() from running below, even
        // when that click was the last input.
        if (witness_->clickChangedNothing || witness_->clickNamedOtherwise) done_ = true;
    }
    // Concludes in this call when the steps ran out exactly on the last input. session_ is tested
    // because a record without inputs also meets the count while its deal is still settling.
    if (!done_ && session_ && next_ == record_.inputs.size()) conclude();
    return done_;
}

// A faithful record needs both an end and the very score it claims: one whose inputs stop short of
// the end fails even if the scores agree.
void RecordCheck::conclude()
{
    done_ = true;
    verdict_.end = witness_->end;
    verdict_.score = session_->game().score();
    verdict_.faithful = witness_->end && verdict_.score == record_.score;
}

ReplayVerdict replayRecord(const GameRecord& record)
{
    RecordCheck check(record);
    while (!check.advance(1 << 20)) {
    }
    return check.verdict();
}

std::string watchCaption(const GameRecord& record)
{
    return std::string(design::kWatchingCaption) + ", " + levelsPlayedText(record);
}

// game_ is built on the member, since the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so deal_ has to stay declared before game_.
GameSession::GameSession(Deal deal) : deal_(std::move(deal)), game_(deal_) {}

Effects GameSession::firstTurn()
{
    Effects effects;
    if (game_.levelRow() < 0) selectNextLevel(effects);
    return effects;
}

// Starts a live game, whatever was going on: pending work is dropped, a watched record gives way
// to the session's own deal, and a new recording opens if the deal gives an origin.
Effects GameSession::go()
{
    Effects effects;
    leaveWork(effects);
    if (watched_) {
        watched_.reset();
        deal_ = std::move(*ownDeal_);
        ownDeal_.reset();
        // Read before the speed goes back to 1. Only a running clock needs the new interval here,
        // as newGame() starts a stopped one with it.
        const bool wasFaster = replaySpeed_ != 1;
        replaySpeed_ = 1;
        if (clockRunning_ && wasFaster) effects.emplace_back(effect::Clock{ClockAction::Retime, clockIntervalMs()});
    }
    recording_.reset();
    lastRecord_.reset();
    // A tick before any level plays at the first, as a record at level 0 replays.
    if (const auto origin = deal_.gameStarts()) recording_ = GameRecord{*origin, std::max(game_.levelRow(), 0), {}, 0};
    newGame(effects);
    return followedUp(effects);
}

// go() moves ownDeal_ back into deal_ when it ends the watching, so either way the game starts
// from the deal given here.
Effects GameSession::playFrom(Deal deal)
{
    // While a record is watched, the session's own deal stands aside until go() takes it back.
    (watched_ ? *ownDeal_ : deal_) = std::move(deal);
    return go();
}

// One tick of the clock. Live, it plays one tick; for a watched record it plays up to and
// including the next recorded tick, then schedules the inputs that follow. With Click, Tick,
// Click, Tick ahead, it plays the first two and schedules one click.
Effects GameSession::tick()
{
    Effects effects;
    // While a replay runs to its end, continueWork() plays the inputs; a clock tick let through
    // would play some of them in between.
    if (!clockRunning_ || toEnd_) return effects;
    if (!watched_) {
        playTick(effects);
        return effects;
    }
    // The inputs the front end left before this tick come first.
    while (clockRunning_ && watched_->next < watched_->record.inputs.size()) {
        const bool isTick = watched_->record.inputs[watched_->next].kind == RecordedInput::Tick;
        replayNext(effects);
        if (isTick) break;
    }
    scheduleReplayInputs(effects);
    return followedUp(effects);
}

Effects GameSession::clickCell(int cell)
{
    Effects effects;
    if (isOnBoard(cell) && !watched_) playClick(cell, effects);
    return effects;
}

// A point over bare board gives cell -1, which clickCell() ignores.
Effects GameSession::clickBoard(int x, int y) { return clickCell(boardLayout().cellAt(x, y)); }

Effects GameSession::clickLevel()
{
    Effects effects;
    if (watched_) return effects;
    // Counted only while recording: the 1,001st change drops the recording, and the game itself
    // goes on.
    if (recording_ && ++levelChangesInGame_ > kMaxRecordedLevelChanges) recording_.reset();
    if (recording_) recording_->inputs.push_back({RecordedInput::Level});
    selectNextLevel(effects);
    return effects;
}

Effects GameSession::clickSize()
{
    sizeIndex_ = design::nextSizeIndex(sizeIndex_);
    return {effect::ShowText{LabelRole::Size, std::string(design::kCellSizes[sizeIndex_].caption)},
            effect::LayOutBoard{sizeIndex_}, effect::Beep{2}};
}

Effects GameSession::clickRules() { return {effect::ShowWindow{SessionWindow::Rules}}; }

Effects GameSession::clickScore()
{
    // Empty when there is no score to save; scoreFileName() needs a caption that is not empty.
    const std::string caption = game_.scoreCaption();
    if (caption.empty()) return {};
    // Kept until scoreFileWritten(), so that the box names the score that was saved even if play
    // has moved on meanwhile.
    pendingScoreFile_ = ScoreFile{design::scoreFileName(caption), caption};
    return {effect::WriteScoreFile{*pendingScoreFile_}};
}

Effects GameSession::scoreFileWritten(WriteResult result)
{
    // An answer counts once: with no save pending there is no box.
    if (!pendingScoreFile_) return {};
    const ScoreFile file = std::move(*pendingScoreFile_);
    pendingScoreFile_.reset();
    const std::string title(design::kApplicationTitle);
    switch (result) {
    case WriteResult::Written:
        return {effect::ShowBox{BoxKind::Information, title, design::scoreSavedMessage(file.content)}};
    case WriteResult::CannotCreate:
        return {effect::ShowBox{BoxKind::Failure, title, design::cannotCreateMessage(file.name)}};
    case WriteResult::WriteFailed:
        return {effect::ShowBox{BoxKind::Failure, title, std::string(design::kWriteFailedMessage)}};
    }
    return {};
}

Effects GameSession::closeWindow() { return {effect::ShowWindow{SessionWindow::Farewell}}; }

Effects GameSession::closeFarewell()
{
    Effects effects;
    leaveWork(effects);
    if (clockRunning_) {
        clockRunning_ = false;
        effects.emplace_back(effect::Clock{ClockAction::Stop, 0});
    }
    effects.emplace_back(effect::EndRun{});
    return effects;
}

// Only sets up the check. The game in progress keeps its board and its clock until continueWork()
// finds the record faithful.
Effects GameSession::watch(const GameRecord& record)
{
    Effects effects;
    leaveWork(effects);
    check_ = std::make_unique<RecordCheck>(record);
    effects.emplace_back(effect::Busy{std::string(design::kCheckingStatus)});
    return followedUp(effects);
}

// Does a slice of the pending check or run to the end, and returns no effects while some of it
// remains.
Effects GameSession::continueWork(int steps)
{
    Effects effects;
    if (check_) {
        if (!check_->advance(steps)) return effects;
        // Taken out of check_ so that the session no longer holds the work when followedUp() sets
        // the controls; the local keeps the record alive for startWatching().
        const std::unique_ptr<RecordCheck> check = std::move(check_);
        effects.emplace_back(effect::Busy{});
        if (!check->verdict().faithful) {
            effects.emplace_back(effect::ShowBox{BoxKind::Failure, std::string(design::kApplicationTitle),
                                                 std::string(record_message::kUnfaithful)});
            // The session stays as it was before watch(), its game or watched record included.
            return followedUp(effects);
        }
        startWatching(check->record(), check->takeStartDeal(), effects);
    } else if (toEnd_) {
        // Holds this call's effects only. With 2,500 inputs left and 1,000 steps a call, the first
        // two calls discard theirs and the third keeps those of the last 500, the end's among
        // them; the full repaint makes up for the rest.
        Effects played;
        for (; steps > 0 && clockRunning_ && watched_->next < watched_->record.inputs.size(); --steps)
            replayNext(played);
        if (clockRunning_ && watched_->next < watched_->record.inputs.size()) return effects;
        toEnd_ = false;
        effects.emplace_back(effect::Busy{});
        const Effects end = endShownAtOnce(std::move(played));
        effects.insert(effects.end(), end.begin(), end.end());
    }
    return followedUp(effects);
}

void GameSession::startWatching(const GameRecord& record, Deal deal, Effects& effects)
{
    // Set aside only once: when one record follows another, deal_ is the earlier record's, and
    // storing it would lose the player's own.
    if (!ownDeal_) ownDeal_ = std::move(deal_);
    deal_ = std::move(deal);
    recording_.reset();
    lastRecord_.reset();
    replaySpeed_ = 1;
    while (game_.levelRow() != record.level) selectNextLevel(effects);
    watched_ = Watched{record};
    // The record's first tick comes one whole interval after it starts.
    if (clockRunning_) effects.emplace_back(effect::Clock{ClockAction::Retime, clockIntervalMs()});
    // Comes before the scheduling, which finds no input due while the clock is stopped.
    newGame(effects);
    scheduleReplayInputs(effects);
}

void GameSession::scheduleReplayInputs(Effects& effects)
{
    const int inputs = replayInputsBeforeTick();
    if (inputs == 0) return;  // followedUp() says that none is due, where one was
    // Spreads the inputs evenly before the next tick: with an interval of 1,000 ms and 3 inputs,
    // they fall at 250, 500 and 750 ms. The division rounds down, so the last one still comes
    // before the tick.
    replaySpacingMs_ = clockIntervalMs() / (inputs + 1);
    replayInputDue_ = true;
    effects.emplace_back(effect::ReplayInputDue{replaySpacingMs_});
}

// Closes the list of an action that may alter the watching: it withdraws a scheduled input that is
// no longer due, and sends the controls only if they differ from those last shown.
Effects& GameSession::followedUp(Effects& effects)
{
    if (replayInputDue_ && replayInputsBeforeTick() == 0) {
        replayInputDue_ = false;
        effects.emplace_back(effect::ReplayInputDue{});
    }
    effect::WatchControls controls;
    if (watched_) {
        const GameRecord& record = watched_->record;
        controls.watching = true;
        controls.caption = watchCaption(record);
        if (const auto* challenge = std::get_if<DayChallenge>(&record.origin))
            controls.challenge = std::string(design::kChallengeCaption) + frenchDateText(challenge->date);
        controls.offered = clockRunning_ && !busy();
        controls.nextSpeed = nextReplaySpeed();
    }
    if (controls != shownControls_) {
        shownControls_ = controls;
        effects.emplace_back(std::move(controls));
    }
    return effects;
}

void GameSession::leaveWork(Effects& effects)
{
    if (!busy()) return;
    check_.reset();
    effects.emplace_back(effect::Busy{});
    if (toEnd_) {
        // What the inputs played so far did to the screen was not shown.
        toEnd_ = false;
        const Effects screen = screenAsItStands();
        effects.insert(effects.end(), screen.begin(), screen.end());
        if (clockRunning_) effects.emplace_back(effect::Clock{ClockAction::Retime, clockIntervalMs()});
    }
}

// Precondition: a level has been chosen, as its row indexes the table. Both callers run during a
// replay to the end, and startWatching() has set the level by then.
Effects GameSession::screenAsItStands() const
{
    const std::string_view level = kLevels[static_cast<std::size_t>(game_.levelRow())].name;
    return {effect::RepaintCells{CellSet().set()}, effect::ShowText{LabelRole::Score, game_.scoreCaption()},
            effect::ShowText{LabelRole::Level, std::string(level)}};
}

// A code that cannot be read gives its box and nothing else; work under way goes on.
Effects GameSession::watch(std::string_view code)
{
    const DecodedRecord decoded = decodeRecord(code);
    if (!decoded.record)
        return {effect::ShowBox{BoxKind::Failure, std::string(design::kApplicationTitle), decoded.error}};
    return watch(*decoded.record);
}

Effects GameSession::replayInput()
{
    Effects effects;
    // A call that comes late, after the tick has played the input or the game has ended, does
    // nothing.
    if (replayInputsBeforeTick() == 0) return effects;
    replayNext(effects);
    if (replayInputsBeforeTick() > 0) effects.emplace_back(effect::ReplayInputDue{replaySpacingMs_});
    return followedUp(effects);
}

// Counts the clicks and level changes ahead of the next recorded tick: 2 for Click, Level, Tick,
// and 0 when a tick is next. With no tick left, it counts what remains of the record.
int GameSession::replayInputsBeforeTick() const
{
    if (!watched_ || !clockRunning_ || toEnd_) return 0;
    const auto& inputs = watched_->record.inputs;
    const auto next = inputs.begin() + static_cast<std::ptrdiff_t>(watched_->next);
    return static_cast<int>(std::find(next, inputs.end(), RecordedInput{}) - next);
}

// Only raises the flag: from here tick() and replayInput() play nothing, and continueWork() plays
// the inputs.
Effects GameSession::replayToEnd()
{
    if (!watched_ || !clockRunning_ || busy()) return {};
    toEnd_ = true;
    Effects effects{effect::Busy{std::string(design::kToEndStatus)}};
    return followedUp(effects);
}

Effects GameSession::endShownAtOnce(Effects played) const
{
    // The screen as the game ends, at once: the whole board, the score and the level, then what the end
    // itself does (the clock stops, the beep, the box), which closes the list.
    Effects effects = screenAsItStands();
    // Relies on showEnd() putting the clock's stop ahead of its beep and box: what stands before
    // the stop is already covered by the full repaint.
    const auto stop = std::find_if(played.begin(), played.end(), [](const Effect& effect) {
        const auto* clock = std::get_if<effect::Clock>(&effect);
        return clock && clock->action == ClockAction::Stop;
    });
    effects.insert(effects.end(), std::make_move_iterator(stop), std::make_move_iterator(played.end()));
    return effects;
}

Effects GameSession::watchFaster()
{
    if (!watched_ || toEnd_) return {};
    replaySpeed_ = nextReplaySpeed();
    Effects effects;
    if (clockRunning_) effects.emplace_back(effect::Clock{ClockAction::Retime, clockIntervalMs()});
    return followedUp(effects);
}

// The speeds go round: 1, 2, 4, 8, then 1 again.
int GameSession::nextReplaySpeed() const { return replaySpeed_ == kFastestReplay ? 1 : replaySpeed_ * 2; }

void GameSession::newGame(Effects& effects)
{
    const CellSet cleared = game_.start();
    ticksInGame_ = 0;
    levelChangesInGame_ = 0;
    if (observer_) observer_->started(cleared);
    effects.emplace_back(effect::RepaintCells{cleared});
    effects.emplace_back(effect::ShowText{LabelRole::Score, game_.scoreCaption()});
    // Starting a running clock again would restart its rhythm.
    if (!clockRunning_) {
        clockRunning_ = true;
        effects.emplace_back(effect::Clock{ClockAction::Start, clockIntervalMs()});
    }
}

void GameSession::playTick(Effects& effects)
{
    if (game_.levelRow() < 0) selectNextLevel(effects);
    // The deal is told the tick's number, from 0 in each game, before the game plays it.
    deal_.tickStarts(ticksInGame_++);
    // ticksInGame_ already counts this tick: the 50,000th is still recorded, the next one drops
    // the recording.
    if (recording_ && ticksInGame_ > kMaxRecordedTicks) recording_.reset();
    // Recorded before it is played, because a tick that ends the game has showEnd() move the
    // recording away.
    if (recording_) recording_->inputs.push_back({RecordedInput::Tick});
    const TickOutcome outcome = game_.tick();
    if (observer_) observer_->ticked(outcome);
    effects.emplace_back(effect::ShowText{LabelRole::Score, game_.scoreCaption()});
    effects.emplace_back(effect::RepaintCells{outcome.spawn.changed});
    if (outcome.spawn.end) showEnd(*outcome.spawn.end, true, effects);
}

void GameSession::playClick(int cell, Effects& effects)
{
    const ClickOutcome outcome = game_.click(cell);
    if (observer_) observer_->clicked(cell, outcome);
    // Has to come before showEnd(), or the click that ends the game would be missing from its
    // record.
    if (recording_ && outcome.piece) recording_->inputs.push_back({RecordedInput::Click, lowestCell(*outcome.piece)});
    if (outcome.changed.any()) effects.emplace_back(effect::RepaintCells{outcome.changed});
    if (outcome.end) showEnd(*outcome.end, false, effects);
}

// Precondition: an input is left. It goes past clickCell() and clickLevel(), which refuse input
// while a record is watched; recording_ is empty then, so nothing is recorded twice.
void GameSession::replayNext(Effects& effects)
{
    const RecordedInput input = watched_->record.inputs[watched_->next++];
    switch (input.kind) {
    case RecordedInput::Tick: playTick(effects); break;
    case RecordedInput::Click: playClick(input.cell, effects); break;
    case RecordedInput::Level: selectNextLevel(effects); break;
    }
}

void GameSession::selectNextLevel(Effects& effects)
{
    const Level& level = game_.nextLevel();
    if (observer_) observer_->levelChanged(level);
    effects.emplace_back(effect::ShowText{LabelRole::Level, std::string(level.name)});
    // Asked for after the level has changed, so that the interval is the new level's.
    effects.emplace_back(effect::Clock{ClockAction::Retime, clockIntervalMs()});
}

void GameSession::showEnd(const EndOfGame& end, bool beep, Effects& effects)
{
    // The game's record is complete at its first end; a click after it that ends it again adds nothing.
    const bool completed = recording_ || watched_;
    if (recording_) {
        recording_->score = game_.score();
        lastRecord_ = std::move(recording_);
        // A moved-from optional still holds a value; without the reset, a later click that ends
        // the game again would replace lastRecord_ with an emptied record.
        recording_.reset();
    } else if (watched_) {
        lastRecord_ = watched_->record;
    }
    if (observer_) {
        observer_->ended(end);
        // lastRecord_ is set whenever `completed` is true, by one branch or the other above.
        if (completed) observer_->recorded(*lastRecord_);
    }
    if (clockRunning_) {
        clockRunning_ = false;
        effects.emplace_back(effect::Clock{ClockAction::Stop, 0});
    }
    if (beep) effects.emplace_back(effect::Beep{1});
    effects.emplace_back(effect::ShowBox{BoxKind::Error, std::string(design::kErrorTitle), end.message});
}

}  // namespace doublonix
