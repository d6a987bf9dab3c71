/*
 * Runs the simulator's play command and holds the JSON trace it prints to the rules. Each trace is
 * split into lines and parsed whole, so that a tick or click can be read together with the end
 * line that may follow it. One follower carries the state of the current game from line to line,
 * along with the clicks and the end it still expects. A failed ASSERT leaves only the function it
 * stands in, so callers look at HasFatalFailure before they go on. The last tests compare raw
 * output, for repeatability by seed and for the exact text format.
 */
#include "tests/sim/run_sim.hpp"
#include "tests/support/invariants.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <optional>

namespace doublonix::sim::testing {
namespace {

using doublonix::testing::clickFault;
using doublonix::testing::gameFault;
using doublonix::testing::GameSnapshot;
using doublonix::testing::tickFault;
using Json = nlohmann::ordered_json;

// The trace names a piece's colour, while the rules' checks want its number. Red sits in the low
// byte: clRed is 255 and clYellow, red with green, is 65535. A name in the $ form is its own
// hexadecimal value, so $007FBFFF is 8372223.
const std::map<std::string, std::uint32_t> kPaletteValues{{"clAqua", 16776960}, {"clFuchsia", 16711935},
                                                          {"clRed", 255},       {"clYellow", 65535},
                                                          {"clLime", 65280},    {"$007FBFFF", 8372223}};
// Milliseconds quoted in the message of an end by age, indexed by level: level 0 gives 1200, level
// 3 gives 600.
constexpr std::array<int, 4> kIntervals{1200, 1000, 800, 600};

// One play run: the values go to the command line as they are, and the follower expects the same
// ones back. The level must be 0 to 3, as it indexes kIntervals; the tick limit holds for each
// game, not for the run.
struct Setting {
    int level;
    std::string player;
    int games;
    int ticks;
};

// The JSON type keeps keys in the order read, so this pins their order as well as their names, and
// an extra key fails too.
void expectKeys(const Json& line, std::initializer_list<const char*> keys)
{
    std::vector<std::string> actual;
    for (const auto& [key, value] : line.items()) actual.push_back(key);
    ASSERT_EQ(actual, std::vector<std::string>(keys.begin(), keys.end()));
}

// Appends to the entries without clearing them; a caller that reuses a list must empty it first.
void readEntries(const Json& texts, std::vector<Placement>& entries)
{
    for (const std::string text : texts) {
        ASSERT_EQ(text.size(), 23u) << text;
        const auto entry = Placement::fromText(text);
        ASSERT_TRUE(entry) << text;
        entries.push_back(*entry);
    }
}

/// The board and the lit list of a trace line, in `game`.
void readBoardAndLit(const Json& line, GameSnapshot& game)
{
    const auto cells = line["cells"].get<std::vector<std::uint32_t>>();
    // Must come before the copy, which would otherwise write past the board if the line held too
    // many cells.
    ASSERT_EQ(cells.size(), game.cells.size());
    std::copy(cells.begin(), cells.end(), game.cells.begin());
    // The snapshot starts as a copy of the game before the step, so its old lit entries have to go
    // before the new ones are appended.
    game.lit.clear();
    readEntries(line["lit"], game.lit);
}

/// The end that the line after a tick or a click reports, if it is one.
std::optional<EndOfGame> endAfter(const Json* next)
{
    // The last line of a trace has no next line, which counts as no end. Any reason other than
    // "age" is taken here as Unique; an unknown one is caught later, when end() compares the
    // reason's text.
    if (!next || (*next)["event"] != "end") return std::nullopt;
    return EndOfGame{(*next)["reason"] == "age" ? EndReason::Age : EndReason::Unique,
                     (*next)["message"].get<std::string>()};
}

/// Checks a play trace line by line: each line is read into a snapshot of the game, and every tick and
/// click is held to the rules' own checks (those the fuzzer and the soak test hold the engine to) against
/// the snapshot before it. The trace names no changed cells; the rules' board is compared whole.
class TraceFollower {
public:
    explicit TraceFollower(Setting setting) : setting_(std::move(setting)) {}

    std::map<std::string, int> counts;  ///< what the trace showed: ends by reason, removals, free clicks

    void follow(const std::string& trace)
    {
        const std::vector<std::string> texts = linesOf(trace);
        std::vector<Json> lines;
        for (const std::string& text : texts) lines.push_back(Json::parse(text));
        for (std::size_t at = 0; at < lines.size(); ++at) {
            SCOPED_TRACE("line " + std::to_string(at + 1) + ": " + texts[at].substr(0, 200));
            const Json& line = lines[at];
            const Json* next = at + 1 < lines.size() ? &lines[at + 1] : nullptr;
            // The number rises only inside start(), so a start line must already carry the next
            // one: with game 2 under way, its lines say 2 and the following start says 3.
            ASSERT_EQ(line.value("game", 0), number_ + (line["event"] == "start" ? 1 : 0));
            const std::string event = line["event"];
            if (event == "start") start(line);
            else if (event == "tick") tick(line, endAfter(next));
            else if (event == "click") click(line, endAfter(next));
            else if (event == "end") end(line);
            else FAIL() << "unknown event";
            // Without this stop, the lines after a failure would be checked against a game that
            // was never brought up to date.
            if (::testing::Test::HasFatalFailure()) return;
        }
        // A start line closes the game before it; the last game has none after it and is closed
        // here.
        closeGame();
        EXPECT_EQ(number_, setting_.games);
    }

private:
    void start(const Json& line)
    {
        expectKeys(line, {"game", "event"});
        if (number_ > 0) closeGame();
        ++number_;
        game_ = GameSnapshot();
        game_.cells.fill(kEmptyColour);
        game_.levelCounter = setting_.level;
        game_.running = true;
        ticks_ = 0;
        ended_ = false;
    }

    void tick(const Json& line, const std::optional<EndOfGame>& end)
    {
        expectKeys(line, {"game", "event", "score", "placed", "colour", "attempts", "cells", "lit"});
        ASSERT_FALSE(ended_) << "a tick after the end";
        ASSERT_FALSE(endDue_) << "no end after the tick or click that ended the game";
        ASSERT_TRUE(clicksDue_.empty()) << "the player did not click as it should have";
        // Compares before counting: with a limit of 100, the hundredth tick sees 99 and passes,
        // the next sees 100 and fails.
        ASSERT_LT(ticks_++, setting_.ticks);

        TickOutcome outcome;
        outcome.score = line["score"];
        outcome.spawn.attempts = line["attempts"];
        if (line["placed"].is_null()) {
            ASSERT_TRUE(line["colour"].is_null());
        } else {
            std::vector<Placement> placed;
            readEntries(Json::array({line["placed"]}), placed);
            if (::testing::Test::HasFatalFailure()) return;
            outcome.spawn.placed = placed.front();
            const auto colour = kPaletteValues.find(line["colour"]);
            ASSERT_NE(colour, kPaletteValues.end());
            outcome.spawn.colour = colour->second;
        }
        outcome.spawn.changed.set();
        outcome.spawn.end = end;

        // What the line doesn't carry, such as the level, stays as it was before the tick.
        GameSnapshot after = game_;
        readBoardAndLit(line, after);
        if (::testing::Test::HasFatalFailure()) return;
        after.score = outcome.score;
        after.running = !end;
        ASSERT_EQ(tickFault(game_, outcome, after), "");
        settle(after, end);
        // A tick that ends the game leaves no click to wait for.
        if (!endDue_) dueClicks();
    }

    // Queues the clicks the player owes after a tick: one on any cell for "random", none for
    // "idle", and for "perfect" one for each shape lit more than once.
    void dueClicks()
    {
        if (setting_.player == "random") clicksDue_.push_back(-1);
        if (setting_.player != "perfect") return;
        const std::vector<Placement>& lit = game_.lit;
        for (std::size_t at = 0; at < lit.size(); ++at) {
            const auto sameShape = [&](const Placement& e) { return e.shape == lit[at].shape; };
            // Only the first entry of a shape queues a click. With shapes A, B, A, C lit, entry 0
            // queues one for A; B and C are alone, and entry 2 is skipped because A came before
            // it.
            if (std::none_of(lit.begin(), lit.begin() + static_cast<std::ptrdiff_t>(at), sameShape) &&
                std::count_if(lit.begin(), lit.end(), sameShape) > 1)
                clicksDue_.push_back(lit[at].cells[0]);
        }
    }

    void click(const Json& line, const std::optional<EndOfGame>& end)
    {
        expectKeys(line, {"game", "event", "cell", "removed", "cells", "lit"});
        ASSERT_FALSE(clicksDue_.empty()) << "a click the player should not have made";
        const int cell = line["cell"];
        ASSERT_TRUE(cell >= 0 && cell < 100);
        if (clicksDue_.front() >= 0) {
            ASSERT_EQ(cell, clicksDue_.front());
        }
        clicksDue_.pop_front();

        ClickOutcome outcome;
        readEntries(line["removed"], outcome.removed);
        if (::testing::Test::HasFatalFailure()) return;
        // The trace doesn't state the result, so it is worked out: a following end means Unique,
        // an empty removed list NoPiece, anything else Removed.
        outcome.result = end ? ClickResult::Unique : outcome.removed.empty() ? ClickResult::NoPiece : ClickResult::Removed;
        outcome.changed.set();
        outcome.end = end;

        GameSnapshot after = game_;
        readBoardAndLit(line, after);
        if (::testing::Test::HasFatalFailure()) return;
        after.running = game_.running && !end;
        ASSERT_EQ(clickFault(game_, cell, outcome, after), "");
        if (outcome.result == ClickResult::NoPiece) ++counts["free click"];
        if (outcome.result == ClickResult::Removed) ++counts["removal"];
        // An end cancels the clicks still queued; left there, they would make closeGame() fail.
        if (end) clicksDue_.clear();
        settle(after, end);
    }

    void end(const Json& line)
    {
        expectKeys(line, {"game", "event", "reason", "message", "score", "cells", "lit"});
        ASSERT_TRUE(endDue_) << "an end the rules did not call for";
        ASSERT_EQ(line["reason"], *endDue_);
        const std::string head = *endDue_ == "age" ? "2 formes égales ont coexisté plus de " +
                                                         std::to_string(kIntervals[static_cast<std::size_t>(setting_.level)]) +
                                                         " millisecondes."
                                                   : "Désolé ! cette forme est unique !";
        ASSERT_EQ(line["message"], head + " Votre tentative s'achêve sur le score honorable de " +
                                       std::to_string(game_.score) + " points gagnants.");
        // A click line carries no score, so this is still the score of the game's last tick.
        ASSERT_EQ(line["score"], game_.score);
        GameSnapshot shown = game_;
        readBoardAndLit(line, shown);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(shown.cells, game_.cells) << "the end shows another board than the step that ended the game";
        ASSERT_EQ(shown.lit, game_.lit) << "the end shows another lit list than the step that ended the game";
        ++counts[*endDue_ + " end"];
        endDue_.reset();
        ended_ = true;
    }

    void closeGame()
    {
        ASSERT_FALSE(endDue_) << "no end after the tick or click that ended the game";
        ASSERT_TRUE(clicksDue_.empty()) << "the player did not click as it should have";
        // A game without an end line must have used up its whole tick limit.
        if (!ended_) {
            ASSERT_EQ(ticks_, setting_.ticks) << "a game stopped before its end or its tick limit";
        }
    }

    /// The step was the rules': it becomes the game to check the next line against. Whatever the step's
    /// outcome, the board and the lit list agree with each other.
    void settle(const GameSnapshot& after, const std::optional<EndOfGame>& end)
    {
        ASSERT_EQ(gameFault(after), "");
        game_ = after;
        if (end) endDue_ = end->reason == EndReason::Age ? "age" : "unique";
    }

    Setting setting_;
    int number_ = 0;
    GameSnapshot game_;
    int ticks_ = 0;
    bool ended_ = false;
    // Set by the step that ends the game and emptied by its end line; while it is set, a tick or a
    // new game fails.
    std::optional<std::string> endDue_;
    std::deque<int> clicksDue_;  ///< the cells the player must click next, -1 for any one
};

std::string playTrace(const Setting& setting, std::string_view seed)
{
    const std::string level = std::to_string(setting.level);
    const std::string games = std::to_string(setting.games);
    const std::string ticks = std::to_string(setting.ticks);
    const SimRun run = runWith({"play", "--seed", seed, "--level", level, "--games", games, "--ticks", ticks,
                                "--player", setting.player});
    // EXPECT, because ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    return run.out;
}

class PlayTrace : public ::testing::TestWithParam<std::string> {};

TEST_P(PlayTrace, ObeysTheRulesStepByStepAtEveryLevel)
{
    const std::string player = GetParam();
    // The perfect player never ends a game, so its games run to a lower tick limit.
    const int games = player == "perfect" ? 2 : 20;
    const int ticks = player == "perfect" ? 100 : 1000;
    std::map<std::string, int> seen;
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        TraceFollower follower({level, player, games, ticks});
        follower.follow(playTrace({level, player, games, ticks}, std::to_string(40 + level)));
        if (HasFatalFailure()) return;
        for (const auto& [what, count] : follower.counts) seen[what] += count;
    }
    // The traces went through what each player meets.
    if (player == "idle") {
        // 4 levels of 20 games make 80: every idle game ended by age, none at the tick limit.
        EXPECT_EQ(seen["age end"], 80);
    }
    if (player == "random") {
        EXPECT_GT(seen["unique end"], 0);
        EXPECT_GT(seen["free click"], 0);
    }
    if (player == "perfect") {
        EXPECT_GT(seen["removal"], 100);
        // Reading a missing key of the map adds it as 0, so kinds of end never met still sum
        // correctly.
        EXPECT_EQ(seen["age end"] + seen["unique end"], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Players, PlayTrace, ::testing::Values("idle", "perfect", "random"));

TEST(PlayTraceReplay, TheSameSeedGivesTheSameBytesAndTheDefaultSeedIsOne)
{
    const std::vector<std::string_view> arguments{"play", "--games", "5", "--player", "random"};
    const SimRun first = runWith(arguments);
    EXPECT_EQ(runWith(arguments).out, first.out);
    EXPECT_EQ(runWith({"play", "--games", "5", "--player", "random", "--seed", "1"}).out, first.out);
    EXPECT_NE(runWith({"play", "--games", "5", "--player", "random", "--seed", "2"}).out, first.out);
}

TEST(PlayTraceFormat, IsCompactJsonWithTheFrenchTextsInUtf8)
{
    const SimRun run = runWith({"play", "--seed", "3", "--ticks", "2"});
    const std::vector<std::string> lines = linesOf(run.out);
    // The start and two ticks: a game stopped by the tick limit gets no end line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"game":1,"event":"start"})");
    EXPECT_TRUE(lines[1].starts_with(R"({"game":1,"event":"tick","score":10,"placed":"PENTA_)")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(R"( "]})")) << "the last entry keeps its trailing space";
    EXPECT_EQ(lines[1].find(", "), std::string::npos);
    EXPECT_NE(lines[1].find(R"(,"cells":[12348043,)"), std::string::npos);
    EXPECT_EQ(run.out.back(), '\n');

    const std::string ended = runWith({"play", "--player", "random", "--seed", "3"}).out;
    EXPECT_NE(ended.find(R"("message":"Désolé ! cette forme est unique ! Votre tentative s'achêve sur le score)"),
              std::string::npos);
}

}  // namespace
}  // namespace doublonix::sim::testing
