// What the web page calls: plain functions that pass numbers, exported from the module by name. Texts come
// back as a pointer to NUL-terminated UTF-8 in the module's memory, valid until the next call; the board
// is read where it stands, 100 cells of $00BBGGRR after cells().
//
// The page holds drawing, timing and input only: every rule, text and number of play is asked here.
// Nothing that can throw is reached from the page: cells are checked before a click, and a level is
// always selected before the first tick (the page selects one at start, as the window's one-shot timer does).

#include "engine/game.hpp"
#include "engine/random_source.hpp"
#include "frontend/design.hpp"
#include "frontend/score_file.hpp"

#include <cstdint>
#include <optional>
#include <string>

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

using namespace doublonix;

/// One run of the game, as one run of the desktop program: a random stream seeded once and a game.
struct Run {
    explicit Run(std::uint64_t seed) : random(seed), game(random) {}
    SeededRandom random;
    Game game;
    std::string endMessage;
};

std::optional<Run> run;
std::string text;  ///< the latest text handed out

const char* handOut(std::string value)
{
    text = std::move(value);
    return text.c_str();
}

}  // namespace

/// A new run: a random stream seeded from the page's 64 random bits, an empty board, no level yet.
EXPORT(init) void init(std::uint32_t seedLow, std::uint32_t seedHigh)
{
    run.emplace(std::uint64_t{seedHigh} << 32 | seedLow);
}

/// "GO !".
EXPORT(start) void start() { run->game.start(); }

/// One tick of the running game; 1 when it ended the game.
EXPORT(tick) int tick()
{
    const TickOutcome outcome = run->game.tick();
    if (!outcome.spawn.end) return 0;
    run->endMessage = outcome.spawn.end->message;
    return 1;
}

/// A click on `cell`: -1 off the board, then 0 no piece, 1 pieces removed, 2 a lone shape ended the game.
EXPORT(click) int click(int cell)
{
    if (!isOnBoard(cell)) return -1;
    const ClickOutcome outcome = run->game.click(cell);
    if (outcome.end) run->endMessage = outcome.end->message;
    return static_cast<int>(outcome.result);
}

EXPORT(running) int running() { return run->game.running() ? 1 : 0; }
/// How many cells cells() holds: the board's rows one after another.
EXPORT(cellCount) int cellCount() { return kCellCount; }
EXPORT(cells) const Colour* cells() { return run->game.cells().data(); }
EXPORT(scoreCaption) const char* scoreCaption() { return handOut(run->game.scoreCaption()); }
/// The text of the latest end's box.
EXPORT(endMessage) const char* endMessage() { return handOut(run->endMessage); }

/// The next level, wrapping round; its row of the level table.
EXPORT(nextLevel) int nextLevel()
{
    run->game.nextLevel();
    return run->game.levelRow();
}
EXPORT(levelRow) int levelRow() { return run->game.levelRow(); }
EXPORT(tickInterval) int tickInterval() { return run->game.tickIntervalMs(); }

EXPORT(nextSize) int nextSize(int index) { return design::nextSizeIndex(index); }

/// The score file's name and the box that confirms it, for the score as shown; empty when there is no
/// score yet, and a click on it does nothing.
EXPORT(scoreFileName) const char* scoreFileName()
{
    const std::string caption = run->game.scoreCaption();
    return handOut(caption.empty() ? std::string() : design::scoreFileName(caption));
}
EXPORT(scoreSavedMessage) const char* scoreSavedMessage()
{
    const std::string caption = run->game.scoreCaption();
    return handOut(caption.empty() ? std::string() : design::scoreSavedMessage(caption));
}
