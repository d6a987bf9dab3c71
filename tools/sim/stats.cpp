/*
 * Plays games at each level and condenses their lengths and scores into mean, median and 90th
 * percentile. For each level in turn, statsAtLevel collects one value a game and distributionOf
 * sorts and reduces them. JSON lines go out level by level, while table rows wait for the last
 * level, because a column is as wide as its widest cell.
 */
#include "tools/sim/stats.hpp"

#include "engine/levels.hpp"
#include "frontend/json.hpp"
#include "tools/sim/play.hpp"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

namespace doublonix::sim {

namespace {

struct LevelStats {
    Distribution ticks;
    Distribution score;
};

// The options come by value, so setting the level here leaves the caller's copy alone; a level
// chosen there has no effect on the statistics.
LevelStats statsAtLevel(Options options, int level)
{
    options.level = level;
    std::vector<std::int64_t> ticks;
    std::vector<std::int64_t> scores;
    // The callback fills the vectors by reference and they are moved away right after, so all
    // games must be reported before playGames returns, and at least one, as distributionOf needs a
    // value.
    playGames(options, nullptr, [&](const GameSummary& game) {
        ticks.push_back(game.ticks);
        scores.push_back(game.score);
    });
    return {distributionOf(std::move(ticks)), distributionOf(std::move(scores))};
}

JsonObject distributionJson(const Distribution& distribution)
{
    JsonObject object;
    object.addNumber("mean", distribution.mean)
        .addNumber("median", distribution.median)
        .addInteger("p90", distribution.percentile90);
    return object;
}

/// Characters on screen, not bytes: the level names hold accented letters.
std::size_t displayWidth(std::string_view text)
{
    // In UTF-8 the second and later bytes of a character have the form 10xxxxxx and are left out:
    // "é" is C3 A9, and just C3 counts.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

std::string padLeft(std::string text, std::size_t width)
{
    const std::size_t shown = displayWidth(text);
    // Text that is already wide enough comes back whole; the test also keeps the unsigned
    // subtraction from wrapping round.
    return shown >= width ? text : std::string(width - shown, ' ') + text;
}

std::string padRight(std::string text, std::size_t width)
{
    const std::size_t shown = displayWidth(text);
    return shown >= width ? text : text + std::string(width - shown, ' ');
}

std::string oneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

Distribution distributionOf(std::vector<std::int64_t> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t count = values.size();
    Distribution distribution;
    // The 64-bit zero matters: std::accumulate adds in the type of its start value, and a plain 0
    // would sum in int.
    distribution.mean =
        static_cast<double>(std::accumulate(values.begin(), values.end(), std::int64_t{0})) / static_cast<double>(count);
    // For 1, 2, 4, 9 the two middle values are at indices 1 and 2, giving (2 + 4) / 2 = 3; five
    // values take index 2 alone.
    distribution.median = count % 2 ? static_cast<double>(values[count / 2])
                                    : (static_cast<double>(values[count / 2 - 1]) + static_cast<double>(values[count / 2])) / 2;
    // Nearest rank: the value at rank ceil(0.9 × count), counting ranks from 1.
    distribution.percentile90 = values[(9 * count + 9) / 10 - 1];
    return distribution;
}

void writeStats(const Options& options, std::ostream& out)
{
    const std::vector<std::string> headings{"level", "games", "ticks mean", "ticks median", "ticks p90",
                                            "score mean", "score median", "score p90"};
    std::vector<std::vector<std::string>> rows;
    for (int level = 0; level < static_cast<int>(kLevels.size()); ++level) {
        const LevelStats stats = statsAtLevel(options, level);
        if (options.json) {
            JsonObject line;
            line.addInteger("level", level)
                .addString("name", kLevels[static_cast<std::size_t>(level)].name)
                .addInteger("games", options.games)
                .addObject("ticks", distributionJson(stats.ticks))
                .addObject("score", distributionJson(stats.score));
            out << line.text() << '\n';
        } else {
            rows.push_back({std::string(kLevels[static_cast<std::size_t>(level)].name), std::to_string(options.games),
                            oneDecimal(stats.ticks.mean), oneDecimal(stats.ticks.median),
                            std::to_string(stats.ticks.percentile90), oneDecimal(stats.score.mean),
                            oneDecimal(stats.score.median), std::to_string(stats.score.percentile90)});
        }
    }
    if (options.json) return;

    std::vector<std::size_t> widths;
    // Starting from the headings gives `widths` one entry a column, so a row may not hold more
    // cells than there are headings.
    for (const std::string& heading : headings) widths.push_back(displayWidth(heading));
    for (const auto& row : rows)
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], displayWidth(row[column]));
    const auto writeRow = [&](const std::vector<std::string>& cells) {
        std::string line = padRight(cells[0], widths[0]);
        for (std::size_t column = 1; column < cells.size(); ++column) line += "  " + padLeft(cells[column], widths[column]);
        out << line << '\n';
    };
    writeRow(headings);
    for (const auto& row : rows) writeRow(row);
}

}  // namespace doublonix::sim
