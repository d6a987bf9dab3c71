#include "tests/sim/run_sim.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <optional>

namespace doublonix::sim::testing {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::uint32_t kFree = 12348043;
constexpr std::uint32_t kAlarm = 12452030;
const std::map<std::string, std::uint32_t> kPaletteValues{{"clAqua", 16776960}, {"clFuchsia", 16711935},
                                                          {"clRed", 255},       {"clYellow", 65535},
                                                          {"clLime", 65280},    {"$007FBFFF", 8372223}};
constexpr std::array<int, 4> kGains{10, 20, 30, 40};
constexpr std::array<int, 4> kIntervals{1200, 1000, 800, 600};

struct Setting {
    int level;
    std::string player;
    int games;
    int ticks;
};

/// An entry read from its text, for the rules' tests: shape letter, age letter, cells.
struct Entry {
    std::string text;
    char age() const { return text[0]; }
    char shape() const { return text[6]; }
    std::array<int, 5> cells() const
    {
        std::array<int, 5> cells;
        for (int k = 0; k < 5; ++k) cells[k] = std::stoi(text.substr(8 + 3 * k, 2));
        return cells;
    }
    bool covers(int cell) const
    {
        const auto all = cells();
        return std::find(all.begin(), all.end(), cell) != all.end();
    }
};

using Board = std::array<std::uint32_t, 100>;

void expectKeys(const Json& line, std::initializer_list<const char*> keys)
{
    std::vector<std::string> actual;
    for (const auto& [key, value] : line.items()) actual.push_back(key);
    ASSERT_EQ(actual, std::vector<std::string>(keys.begin(), keys.end()));
}

/// Checks a play trace line by line against the rules, keeping its own board and lit list, built from
/// nothing but the trace: every tick, click and end must be what the rules make of the state before it.
class TraceFollower {
public:
    explicit TraceFollower(Setting setting) : setting_(std::move(setting)) {}

    std::map<std::string, int> counts;  ///< what the trace showed: ends by reason, removals, free clicks

    void follow(const std::string& trace)
    {
        int lineNumber = 0;
        for (const std::string& text : linesOf(trace)) {
            SCOPED_TRACE("line " + std::to_string(++lineNumber) + ": " + text.substr(0, 200));
            const Json line = Json::parse(text);
            ASSERT_EQ(line.value("game", 0), number_ + (line["event"] == "start" ? 1 : 0));
            const std::string event = line["event"];
            if (event == "start") start(line);
            else if (event == "tick") tick(line);
            else if (event == "click") click(line);
            else if (event == "end") end(line);
            else FAIL() << "unknown event";
            if (::testing::Test::HasFatalFailure()) return;
        }
        closeGame();
        EXPECT_EQ(number_, setting_.games);
    }

private:
    void start(const Json& line)
    {
        expectKeys(line, {"game", "event"});
        if (number_ > 0) closeGame();
        ++number_;
        board_.fill(kFree);
        lit_.clear();
        score_ = 0;
        ticks_ = 0;
        ended_ = false;
    }

    void tick(const Json& line)
    {
        expectKeys(line, {"game", "event", "score", "placed", "colour", "attempts", "cells", "lit"});
        ASSERT_FALSE(ended_) << "a tick after the end";
        ASSERT_FALSE(endDue_) << "no end after the tick or click that ended the game";
        ASSERT_TRUE(clicksDue_.empty()) << "the player did not click as it should have";
        ASSERT_LT(ticks_++, setting_.ticks);
        score_ += kGains[static_cast<std::size_t>(setting_.level)];
        ASSERT_EQ(line["score"], score_);

        Board board = board_;
        std::vector<Entry> lit = lit_;
        const int attempts = line["attempts"];
        if (line["placed"].is_null()) {
            ASSERT_TRUE(line["colour"].is_null());
            ASSERT_EQ(attempts, 5000);
        } else {
            ASSERT_TRUE(attempts >= 1 && attempts <= 5000);
            const Entry placed{line["placed"]};
            ASSERT_EQ(placed.text.size(), 23u);
            ASSERT_EQ(placed.age(), 'P');
            const auto colour = kPaletteValues.find(line["colour"]);
            ASSERT_NE(colour, kPaletteValues.end());
            for (int cell : placed.cells()) {
                ASSERT_EQ(board_[cell], kFree) << "placed on a taken cell " << cell;
                for (int offset : {-1, 1, -10, 10}) {
                    if (cell + offset >= 0 && cell + offset < 100) {
                        ASSERT_NE(board_[cell + offset], colour->second) << "a neighbour has the colour, cell " << cell;
                    }
                }
            }
            for (int cell : placed.cells()) board[cell] = colour->second;
            const bool repeat = std::any_of(lit.begin(), lit.end(), [&](const Entry& e) { return e.shape() == placed.shape(); });
            lit.push_back(placed);
            if (repeat) ++lit.back().text[0];
            for (Entry& entry : lit)
                if (entry.age() > 'P') ++entry.text[0];
            const auto over = std::find_if(lit.begin(), lit.end(), [](const Entry& e) { return e.age() > 'U'; });
            if (over != lit.end()) {
                const Entry overAged = *over;
                lit.erase(over);
                for (const Entry& entry : lit)
                    if (entry.shape() == overAged.shape())
                        for (int cell : entry.cells()) board[cell] = kAlarm;
                for (int cell : overAged.cells()) board[cell] = kAlarm;
                endDue_ = "age";
            }
        }
        expectBoardAndLit(line, board, lit);
        if (!endDue_) dueClicks();
    }

    void dueClicks()
    {
        if (setting_.player == "random") clicksDue_.push_back(-1);
        if (setting_.player != "perfect") return;
        for (std::size_t at = 0; at < lit_.size(); ++at) {
            const auto sameShape = [&](const Entry& e) { return e.shape() == lit_[at].shape(); };
            if (std::none_of(lit_.begin(), lit_.begin() + static_cast<std::ptrdiff_t>(at), sameShape) &&
                std::count_if(lit_.begin(), lit_.end(), sameShape) > 1)
                clicksDue_.push_back(lit_[at].cells()[0]);
        }
    }

    void click(const Json& line)
    {
        expectKeys(line, {"game", "event", "cell", "removed", "cells", "lit"});
        ASSERT_FALSE(clicksDue_.empty()) << "a click the player should not have made";
        const int cell = line["cell"];
        ASSERT_TRUE(cell >= 0 && cell < 100);
        if (clicksDue_.front() >= 0) {
            ASSERT_EQ(cell, clicksDue_.front());
        }
        clicksDue_.pop_front();

        Board board = board_;
        std::vector<Entry> lit = lit_;
        std::vector<std::string> removed;
        const auto clicked = std::find_if(lit.begin(), lit.end(), [&](const Entry& e) { return e.covers(cell); });
        if (clicked == lit.end()) {
            ++counts["free click"];
        } else {
            const char shape = clicked->shape();
            if (std::count_if(lit.begin(), lit.end(), [&](const Entry& e) { return e.shape() == shape; }) == 1) {
                for (int covered : clicked->cells()) board[covered] = kAlarm;
                endDue_ = "unique";
                clicksDue_.clear();
            } else {
                for (const Entry& entry : lit)
                    if (entry.shape() == shape) {
                        removed.push_back(entry.text);
                        for (int covered : entry.cells()) board[covered] = kFree;
                    }
                std::erase_if(lit, [&](const Entry& e) { return e.shape() == shape; });
                ++counts["removal"];
            }
        }
        ASSERT_EQ(line["removed"].get<std::vector<std::string>>(), removed);
        expectBoardAndLit(line, board, lit);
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
        ASSERT_EQ(line["message"], head + " Votre tentative s'achêve sur le score honorable de " + std::to_string(score_) +
                                       " points gagnants.");
        ASSERT_EQ(line["score"], score_);
        expectBoardAndLit(line, board_, lit_);
        ++counts[*endDue_ + " end"];
        endDue_.reset();
        ended_ = true;
    }

    void closeGame()
    {
        ASSERT_FALSE(endDue_) << "no end after the tick or click that ended the game";
        ASSERT_TRUE(clicksDue_.empty()) << "the player did not click as it should have";
        if (!ended_) {
            ASSERT_EQ(ticks_, setting_.ticks) << "a game stopped before its end or its tick limit";
        }
    }

    /// The line's board and lit list must be those the rules give; while the game runs, they must also
    /// agree with each other: each piece on cells of one palette colour, no cell under two pieces, no
    /// painted cell under none.
    void expectBoardAndLit(const Json& line, const Board& board, const std::vector<Entry>& lit)
    {
        const auto cells = line["cells"].get<std::vector<std::uint32_t>>();
        ASSERT_EQ(cells, std::vector<std::uint32_t>(board.begin(), board.end()));
        std::vector<std::string> texts;
        for (const Entry& entry : lit) texts.push_back(entry.text);
        ASSERT_EQ(line["lit"].get<std::vector<std::string>>(), texts);
        board_ = board;
        lit_ = lit;
        if (endDue_) return;
        std::array<int, 100> covering{};
        for (const Entry& entry : lit) {
            const std::uint32_t colour = board[entry.cells()[0]];
            ASSERT_TRUE(std::any_of(kPaletteValues.begin(), kPaletteValues.end(), [&](const auto& p) { return p.second == colour; }));
            for (int cell : entry.cells()) {
                ASSERT_EQ(board[cell], colour) << entry.text;
                ++covering[cell];
            }
        }
        for (int cell = 0; cell < 100; ++cell) ASSERT_EQ(covering[cell], board[cell] == kFree ? 0 : 1) << "cell " << cell;
    }

    Setting setting_;
    int number_ = 0;
    Board board_{};
    std::vector<Entry> lit_;
    std::int64_t score_ = 0;
    int ticks_ = 0;
    bool ended_ = false;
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
        EXPECT_EQ(seen["age end"], 80);
    }
    if (player == "random") {
        EXPECT_GT(seen["unique end"], 0);
        EXPECT_GT(seen["free click"], 0);
    }
    if (player == "perfect") {
        EXPECT_GT(seen["removal"], 100);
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
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"game":1,"event":"start"})");
    EXPECT_TRUE(lines[1].starts_with(R"({"game":1,"event":"tick","score":10,"placed":"PENTA_)")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(R"( "]})")) << "the last entry keeps its trailing space";
    EXPECT_EQ(lines[1].find(", "), std::string::npos);
    EXPECT_NE(lines[1].find(R"(,"cells":[12348043,)"), std::string::npos);
    EXPECT_EQ(run.out.back(), '\n');

    const std::string ended = runWith({"play", "--player", "random"}).out;
    EXPECT_NE(ended.find(R"("message":"Désolé ! cette forme est unique ! Votre tentative s'achêve sur le score)"),
              std::string::npos);
}

}  // namespace
}  // namespace doublonix::sim::testing
