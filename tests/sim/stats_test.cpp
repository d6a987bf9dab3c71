/*
 * Checks the statistics command against figures worked out separately from play traces.
 * distributionOf() is first tested on small lists with known answers, then used to compute what
 * the command should report for the same seed, player and number of games. A last test looks only
 * at the layout of the plain table.
 */
#include "tests/sim/run_sim.hpp"
#include "tools/sim/stats.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace doublonix::sim::testing {
namespace {

using Json = nlohmann::ordered_json;

TEST(Distribution, MeanMedianAndNearestRankPercentile)
{
    // The lists are partly unsorted on purpose to the check: order must not matter. The percentile
    // is the value at rank 0.9 times the count, rounded up: ten values give rank 9, eleven give
    // 9.9 and so rank 10, four give 3.6 and so rank 4, here 100.
    const struct {
        std::vector<std::int64_t> values;
        double mean;
        double median;
        std::int64_t percentile90;
    } cases[] = {
        {{7}, 7, 7, 7},
        {{4, 1}, 2.5, 2.5, 4},
        {{3, 1, 2}, 2, 2, 3},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5.5, 5.5, 9},
        {{10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}, 6, 6, 10},
        {{5, 5, 5, 100}, 28.75, 5, 100},
    };
    for (const auto& [values, mean, median, percentile90] : cases) {
        const Distribution distribution = distributionOf(values);
        EXPECT_DOUBLE_EQ(distribution.mean, mean);
        EXPECT_DOUBLE_EQ(distribution.median, median);
        EXPECT_EQ(distribution.percentile90, percentile90);
    }
}

/// Each game's length and final score, read from a play trace.
void readGames(const std::string& trace, std::vector<std::int64_t>& ticks, std::vector<std::int64_t>& scores)
{
    // Each start line must come before its game's ticks, since back() needs an entry to update.
    // The last tick's score stands as the final one; click and end lines are passed over.
    for (const std::string& text : linesOf(trace)) {
        const Json line = Json::parse(text);
        if (line["event"] == "start") {
            ticks.push_back(0);
            scores.push_back(0);
        } else if (line["event"] == "tick") {
            ++ticks.back();
            scores.back() = line["score"];
        }
    }
}

TEST(StatsCommand, SumsUpTheGamesPlayPlaysAtEachLevel)
{
    // No tick limit is given here or to play below, because stats refuses that option; both
    // commands must therefore stop games alike by default.
    const SimRun stats = runWith({"stats", "--seed", "9", "--games", "20", "--player", "random", "--json"});
    ASSERT_EQ(stats.status, 0);
    const std::vector<std::string> lines = linesOf(stats.out);
    ASSERT_EQ(lines.size(), 4u);
    const char* names[] = {"Débutant", "Novice", "Confirmé", "Chevronné"};
    for (int level = 0; level < 4; ++level) {
        std::vector<std::int64_t> ticks;
        std::vector<std::int64_t> scores;
        readGames(runWith({"play", "--seed", "9", "--games", "20", "--player", "random", "--level",
                           std::to_string(level)})
                      .out,
                  ticks, scores);
        ASSERT_EQ(ticks.size(), 20u);
        const Json line = Json::parse(lines[static_cast<std::size_t>(level)]);
        EXPECT_EQ(line["level"], level);
        EXPECT_EQ(line["name"], names[level]);
        EXPECT_EQ(line["games"], 20);
        for (const auto& [key, values] : {std::pair{"ticks", ticks}, std::pair{"score", scores}}) {
            const Distribution expected = distributionOf(values);
            EXPECT_DOUBLE_EQ(line[key]["mean"].get<double>(), expected.mean) << key;
            EXPECT_DOUBLE_EQ(line[key]["median"].get<double>(), expected.median) << key;
            EXPECT_EQ(line[key]["p90"], expected.percentile90) << key;
        }
    }
}

TEST(StatsCommand, TableHasAHeadingAndOneRowPerLevelWithAlignedColumns)
{
    const SimRun run = runWith({"stats", "--games", "10"});
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> lines = linesOf(run.out);
    // One heading and four levels, so index 2 below is level 1.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0].starts_with("level"));
    EXPECT_TRUE(lines[2].starts_with("Novice"));
    // Right-aligned columns end at the same character on every line; the accented names count as
    // one character each.
    const auto characters = [](const std::string& line) {
        // UTF-8 continuation bytes have 10 as their top two bits. Skipping them counts "é", two
        // bytes long, once.
        return std::count_if(line.begin(), line.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; });
    };
    for (const std::string& line : lines) EXPECT_EQ(characters(line), characters(lines[0])) << line;
}

}  // namespace
}  // namespace doublonix::sim::testing
