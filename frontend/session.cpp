#include "frontend/session.hpp"

#include "frontend/score_file.hpp"

namespace doublonix {

using design::LabelRole;

GameSession::GameSession(RandomSource& random) : game_(random) {}

Effects GameSession::firstTurn()
{
    Effects effects;
    if (game_.levelRow() < 0) selectNextLevel(effects);
    return effects;
}

Effects GameSession::go()
{
    const CellSet cleared = game_.start();
    if (observer_) observer_->started(cleared);
    Effects effects{effect::RepaintCells{cleared}, effect::ShowText{LabelRole::Score, game_.scoreCaption()}};
    // Starting a running clock again would restart its rhythm.
    if (!clockRunning_) {
        clockRunning_ = true;
        effects.emplace_back(effect::Clock{ClockAction::Start, game_.tickIntervalMs()});
    }
    return effects;
}

Effects GameSession::tick()
{
    Effects effects;
    if (!clockRunning_) return effects;
    if (game_.levelRow() < 0) selectNextLevel(effects);
    const TickOutcome outcome = game_.tick();
    if (observer_) observer_->ticked(outcome);
    effects.emplace_back(effect::ShowText{LabelRole::Score, game_.scoreCaption()});
    effects.emplace_back(effect::RepaintCells{outcome.spawn.changed});
    if (outcome.spawn.end) showEnd(*outcome.spawn.end, true, effects);
    return effects;
}

Effects GameSession::clickCell(int cell)
{
    Effects effects;
    if (!isOnBoard(cell)) return effects;
    const ClickOutcome outcome = game_.click(cell);
    if (observer_) observer_->clicked(cell, outcome);
    if (outcome.changed.any()) effects.emplace_back(effect::RepaintCells{outcome.changed});
    if (outcome.end) showEnd(*outcome.end, false, effects);
    return effects;
}

Effects GameSession::clickBoard(int x, int y) { return clickCell(boardLayout().cellAt(x, y)); }

Effects GameSession::clickLevel()
{
    Effects effects;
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
    pendingScoreFile_ = ScoreFile{design::scoreFileName(caption), caption};
    return {effect::WriteScoreFile{*pendingScoreFile_}};
}

Effects GameSession::scoreFileWritten(WriteResult result)
{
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
    if (clockRunning_) {
        clockRunning_ = false;
        effects.emplace_back(effect::Clock{ClockAction::Stop, 0});
    }
    effects.emplace_back(effect::EndRun{});
    return effects;
}

void GameSession::selectNextLevel(Effects& effects)
{
    const Level& level = game_.nextLevel();
    if (observer_) observer_->levelChanged(level);
    effects.emplace_back(effect::ShowText{LabelRole::Level, std::string(level.name)});
    effects.emplace_back(effect::Clock{ClockAction::Retime, game_.tickIntervalMs()});
}

void GameSession::showEnd(const EndOfGame& end, bool beep, Effects& effects)
{
    if (observer_) observer_->ended(end);
    if (clockRunning_) {
        clockRunning_ = false;
        effects.emplace_back(effect::Clock{ClockAction::Stop, 0});
    }
    if (beep) effects.emplace_back(effect::Beep{1});
    effects.emplace_back(effect::ShowBox{BoxKind::Error, std::string(design::kErrorTitle), end.message});
}

}  // namespace doublonix
