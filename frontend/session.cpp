/*
 * Runs a game from the front end's inputs or from a record's, and answers with lists of effects
 * for the front end. Live inputs come through tick(), clickCell() and clickLevel(), a record's
 * through replayNext(); both end in playTick(), playClick() and selectNextLevel(), so a replay
 * follows the same path as play. While `watched_` is set, board and level clicks do nothing, until
 * go() brings the player's own deal back. `recording_` lives from go() to the first end, where
 * showEnd() turns it into `lastRecord_` and stops the clock.
 */
#include "frontend/session.hpp"

#include "frontend/score_file.hpp"

#include <algorithm>

namespace doublonix {

using design::LabelRole;

namespace {

/// How fast a watched record may go: the level's rhythm times this, at most.
constexpr int kFastestReplay = 8;

/// Told how play went, to judge a replay by.
struct ReplayWitness final : SessionObserver {
    std::optional<EndOfGame> end;
    bool clickChangedNothing = false;

    void clicked(int, const ClickOutcome& click) override
    {
        // playClick() does not record such a click, so one found in a record shows that play did
        // not write it.
        if (click.result == ClickResult::NoPiece) clickChangedNothing = true;
    }
    void ended(const EndOfGame& ending) override { end = ending; }
};

}  // namespace

// Plays the record in a separate session. To be faithful it must reach its end on its last input,
// not before, with the score it claims.
ReplayVerdict replayRecord(const GameRecord& record)
{
    ReplayVerdict verdict;
    // A default RecordedInput is a tick with cell -1, so this counts the ticks.
    const auto ticks = std::count(record.inputs.begin(), record.inputs.end(), RecordedInput{});
    const auto* free = std::get_if<FreeGame>(&record.origin);
    // Checked before anything is played: a level outside the table would never match in the loop
    // that clicks through the levels, and would keep it running for good.
    if (record.level < 0 || record.level >= static_cast<int>(kLevels.size()) || ticks > kMaxRecordedTicks ||
        (free && free->drawsBefore > Deal::kMaxDrawsBefore))
        return verdict;

    // The same inputs as the game's own, in the same order, through a session like the one that played it.
    GameSession session(Deal::replaying(record.origin));
    ReplayWitness witness;
    session.setObserver(&witness);
    session.firstTurn();
    while (session.game().levelRow() != record.level) session.clickLevel();
    // The level is set before this call, since the record's level is the one at "GO !" and later
    // changes are inputs of their own.
    session.go();
    for (const RecordedInput& input : record.inputs) {
        if (witness.end) return verdict;  // the game ended before its last input
        switch (input.kind) {
        case RecordedInput::Tick: session.tick(); break;
        case RecordedInput::Click: session.clickCell(input.cell); break;
        case RecordedInput::Level: session.clickLevel(); break;
        }
        if (witness.clickChangedNothing) return verdict;
    }
    // Still empty when the inputs ran out before the game ended, which makes the record
    // unfaithful.
    verdict.end = witness.end;
    verdict.ticks = static_cast<int>(ticks);
    verdict.score = session.game().score();
    verdict.faithful = witness.end && verdict.score == record.score;
    return verdict;
}

GameSession::GameSession(Deal deal) : deal_(std::move(deal)), game_(deal_) {}

Effects GameSession::firstTurn()
{
    Effects effects;
    // The row is negative until a level is chosen, so a second call does nothing.
    if (game_.levelRow() < 0) selectNextLevel(effects);
    return effects;
}

Effects GameSession::go()
{
    Effects effects;
    // The player's deal must be back before gameStarts() is asked below, or the new game would be
    // drawn and recorded from the watched one's origin.
    if (watched_) {
        watched_.reset();
        deal_ = std::move(*ownDeal_);
        ownDeal_.reset();
        const bool wasFaster = replaySpeed_ != 1;
        replaySpeed_ = 1;
        // Retimed only if the speed had changed, so that a clock at its normal rhythm is left
        // undisturbed.
        if (clockRunning_ && wasFaster) effects.emplace_back(effect::Clock{ClockAction::Retime, clockIntervalMs()});
    }
    // A game left unfinished loses its recording here; the new one is recorded only if the deal
    // gives an origin.
    recording_.reset();
    lastRecord_.reset();
    // A tick before any level plays at the first, as a record at level 0 replays.
    if (const auto origin = deal_.gameStarts()) recording_ = GameRecord{*origin, std::max(game_.levelRow(), 0), {}, 0};
    newGame(effects);
    return effects;
}

Effects GameSession::tick()
{
    Effects effects;
    if (!clockRunning_) return effects;
    if (!watched_) {
        playTick(effects);
        return effects;
    }
    // The inputs the front end left before this tick come first.
    while (clockRunning_ && watched_->next < watched_->record.inputs.size()) {
        // Read before replayNext() moves on. With click, click, tick, click left, one call plays
        // the first three and leaves the last for the next interval.
        const bool isTick = watched_->record.inputs[watched_->next].kind == RecordedInput::Tick;
        replayNext(effects);
        if (isTick) break;
    }
    return effects;
}

Effects GameSession::clickCell(int cell)
{
    Effects effects;
    // The board check also drops the -1 that cellAt() gives for a point over bare board.
    if (isOnBoard(cell) && !watched_) playClick(cell, effects);
    return effects;
}

Effects GameSession::clickBoard(int x, int y) { return clickCell(boardLayout().cellAt(x, y)); }

Effects GameSession::clickLevel()
{
    Effects effects;
    if (watched_) return effects;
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
    const std::string caption = game_.scoreCaption();
    if (caption.empty()) return {};
    // Kept until scoreFileWritten() reports the result, so that its box names this file even if
    // the score has moved on meanwhile.
    pendingScoreFile_ = ScoreFile{design::scoreFileName(caption), caption};
    return {effect::WriteScoreFile{*pendingScoreFile_}};
}

Effects GameSession::scoreFileWritten(WriteResult result)
{
    if (!pendingScoreFile_) return {};
    const ScoreFile file = std::move(*pendingScoreFile_);
    // Cleared at once, so that a second report for the same file shows no box.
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
    if (clockRunning_) {
        clockRunning_ = false;
        effects.emplace_back(effect::Clock{ClockAction::Stop, 0});
    }
    effects.emplace_back(effect::EndRun{});
    return effects;
}

Effects GameSession::watch(const GameRecord& record)
{
    // The trial runs in its own session, so a refused record leaves the current game, deal and
    // clock as they were.
    if (!replayRecord(record).faithful)
        return {effect::ShowBox{BoxKind::Failure, std::string(design::kApplicationTitle),
                                std::string(record_message::kUnfaithful)}};
    Effects effects;
    // Only the first record watched sets the player's deal aside; a second one started during it
    // would otherwise save the first record's deal in its place.
    if (!ownDeal_) ownDeal_ = std::move(deal_);
    deal_ = Deal::replaying(record.origin);
    // Dropped before the level loop, which calls selectNextLevel() directly because clickLevel()
    // does nothing during a watched game.
    recording_.reset();
    lastRecord_.reset();
    replaySpeed_ = 1;
    while (game_.levelRow() != record.level) selectNextLevel(effects);
    watched_ = Watched{record};
    // The record's first tick comes one whole interval after it starts.
    if (clockRunning_) effects.emplace_back(effect::Clock{ClockAction::Retime, clockIntervalMs()});
    newGame(effects);
    return effects;
}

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
    // Plays a click or a level change but no tick: ticks are left to tick().
    if (replayInputsBeforeTick() > 0) replayNext(effects);
    return effects;
}

int GameSession::replayInputsBeforeTick() const
{
    if (!watched_ || !clockRunning_) return 0;
    const auto& inputs = watched_->record.inputs;
    const auto next = inputs.begin() + static_cast<std::ptrdiff_t>(watched_->next);
    // Counts up to the next tick, or to the end of the inputs if none is left: click, level, tick
    // gives 2, and a tick next in line gives 0.
    return static_cast<int>(std::find(next, inputs.end(), RecordedInput{}) - next);
}

Effects GameSession::replayToEnd()
{
    if (!watched_ || !clockRunning_) return {};
    Effects played;
    while (clockRunning_ && watched_->next < watched_->record.inputs.size()) replayNext(played);
    // The screen as the game ends, at once: the whole board, the score and the level, then what the end
    // itself does (the clock stops, the beep, the box), which closes the list.
    const std::string_view level = kLevels[static_cast<std::size_t>(game_.levelRow())].name;
    Effects effects{effect::RepaintCells{CellSet().set()}, effect::ShowText{LabelRole::Score, game_.scoreCaption()},
                    effect::ShowText{LabelRole::Level, std::string(level)}};
    // Of the effects gathered, those before the clock's stop are dropped, as the full repaint and
    // the two captions replace them. showEnd() is what lists the stop, and watch() accepted the
    // record only because its inputs reach an end.
    const auto stop = std::find_if(played.begin(), played.end(), [](const Effect& effect) {
        const auto* clock = std::get_if<effect::Clock>(&effect);
        return clock && clock->action == ClockAction::Stop;
    });
    effects.insert(effects.end(), std::make_move_iterator(stop), std::make_move_iterator(played.end()));
    return effects;
}

Effects GameSession::watchFaster()
{
    if (!watched_) return {};
    // The new speed is kept even with the clock stopped; only the retiming is skipped.
    replaySpeed_ = nextReplaySpeed();
    if (!clockRunning_) return {};
    return {effect::Clock{ClockAction::Retime, clockIntervalMs()}};
}

// Runs 1, 2, 4, 8, then back to 1.
int GameSession::nextReplaySpeed() const { return replaySpeed_ == kFastestReplay ? 1 : replaySpeed_ * 2; }

void GameSession::newGame(Effects& effects)
{
    const CellSet cleared = game_.start();
    ticksInGame_ = 0;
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
    // This choice is not recorded as an input: go() has already given the record level 0, which a
    // replay selects before it starts.
    if (game_.levelRow() < 0) selectNextLevel(effects);
    deal_.tickStarts(ticksInGame_++);
    // Tick 50,001 drops the recording, since replayRecord() refuses more than 50,000; the game
    // itself goes on, without a record.
    if (recording_ && ticksInGame_ > kMaxRecordedTicks) recording_.reset();
    // Noted before the tick is played, because that tick may end the game and showEnd() then takes
    // the recording away.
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
    // Must come before showEnd(), so that a click that ends the game is in its record.
    if (recording_ && outcome.result != ClickResult::NoPiece)
        recording_->inputs.push_back({RecordedInput::Click, cell});
    if (outcome.changed.any()) effects.emplace_back(effect::RepaintCells{outcome.changed});
    if (outcome.end) showEnd(*outcome.end, false, effects);
}

void GameSession::replayNext(Effects& effects)
{
    // Callers make sure that an input is left. The position moves on before the input is played.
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
    // Listed whether or not the clock is running.
    effects.emplace_back(effect::Clock{ClockAction::Retime, clockIntervalMs()});
}

void GameSession::showEnd(const EndOfGame& end, bool beep, Effects& effects)
{
    // The game's record is complete at its first end; a click after it that ends it again adds nothing.
    const bool completed = recording_ || watched_;
    if (recording_) {
        // go() opened the record with a score of 0; the final one is known only now.
        recording_->score = game_.score();
        lastRecord_ = std::move(recording_);
        // An optional that was moved from still holds a value, so without this reset later inputs
        // would go on being recorded.
        recording_.reset();
    } else if (watched_) {
        lastRecord_ = watched_->record;
    }
    if (observer_) {
        observer_->ended(end);
        // Told after the end itself, once `lastRecord_` is in place.
        if (completed) observer_->recorded(*lastRecord_);
    }
    // A click after the end can end the game again; the clock is then already stopped and gets no
    // second stop.
    if (clockRunning_) {
        clockRunning_ = false;
        effects.emplace_back(effect::Clock{ClockAction::Stop, 0});
    }
    if (beep) effects.emplace_back(effect::Beep{1});
    effects.emplace_back(effect::ShowBox{BoxKind::Error, std::string(design::kErrorTitle), end.message});
}

}  // namespace doublonix
