#include "tools/sim/play.hpp"

#include "tools/sim/json.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace doublonix::sim {

namespace {

/// Writes the events of one game as JSON lines, each with the board and the lit list after it.
class TraceWriter {
public:
    TraceWriter(std::ostream& out, const Game& game, int number) : out_(out), game_(game), number_(number) {}

    void start() { write(event("start")); }

    void tick(const TickOutcome& tick)
    {
        JsonObject line = event("tick");
        line.addInteger("score", tick.score);
        if (const auto& placed = tick.spawn.placed) {
            line.addString("placed", placed->text());
            line.addString("colour", kPalette[static_cast<std::size_t>(paletteRowOf(tick.spawn.colour))].name);
        } else {
            line.addNull("placed").addNull("colour");
        }
        line.addInteger("attempts", tick.spawn.attempts);
        write(withBoard(line));
    }

    void click(int cell, const ClickOutcome& click)
    {
        JsonObject line = event("click");
        line.addInteger("cell", cell).addStrings("removed", textsOf(click.removed));
        write(withBoard(line));
    }

    void end(const EndOfGame& end)
    {
        JsonObject line = event("end");
        line.addString("reason", end.reason == EndReason::Age ? "age" : "unique")
            .addString("message", end.message)
            .addInteger("score", game_.score());
        write(withBoard(line));
    }

private:
    static std::vector<std::string> textsOf(const std::vector<Placement>& entries)
    {
        std::vector<std::string> texts;
        texts.reserve(entries.size());
        for (const Placement& entry : entries) texts.push_back(entry.text());
        return texts;
    }

    JsonObject event(std::string_view name) const
    {
        JsonObject line;
        line.addInteger("game", number_).addString("event", name);
        return line;
    }

    JsonObject& withBoard(JsonObject& line) const
    {
        return line.addIntegers("cells", game_.cells()).addStrings("lit", textsOf(game_.lit()));
    }

    void write(const JsonObject& line)
    {
        const std::string text = line.text() + '\n';
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    std::ostream& out_;
    const Game& game_;
    int number_;
};

/// The cells `player` clicks, in order, after a tick that did not end the game. The random player draws
/// its cell from `random`, the stream the game draws from.
std::vector<int> cellsToClick(PlayerKind player, const Game& game, RandomSource& random)
{
    std::vector<int> cells;
    switch (player) {
    case PlayerKind::Idle: break;
    case PlayerKind::Perfect: {
        // A click removes only its own shape, so the first pieces of the other shapes stay where they are
        // while the clicks go on.
        const auto& lit = game.lit();
        for (auto entry = lit.begin(); entry != lit.end(); ++entry) {
            const auto sameShape = [&](const Placement& other) { return other.sameShape(*entry); };
            if (std::find_if(lit.begin(), entry, sameShape) == entry &&
                std::find_if(entry + 1, lit.end(), sameShape) != lit.end())
                cells.push_back(entry->cells[0]);
        }
        break;
    }
    case PlayerKind::Random: cells.push_back(positionFrom(random.draw(), kCellCount)); break;
    }
    return cells;
}

/// Plays one game from "GO !" to its end or the tick limit.
GameSummary playGame(Game& game, RandomSource& random, const Options& options, TraceWriter* trace)
{
    GameSummary summary;
    game.start();
    if (trace) trace->start();
    while (summary.ticks < options.ticks && !summary.end) {
        ++summary.ticks;
        const TickOutcome tick = game.tick();
        if (trace) trace->tick(tick);
        std::optional<EndOfGame> end = tick.spawn.end;
        if (!end)
            for (int cell : cellsToClick(options.player, game, random)) {
                const ClickOutcome click = game.click(cell);
                if (trace) trace->click(cell, click);
                end = click.end;
                if (end) break;
            }
        if (end) {
            if (trace) trace->end(*end);
            summary.end = end->reason;
        }
    }
    summary.score = game.score();
    return summary;
}

}  // namespace

void playGames(const Options& options, std::ostream* trace,
               const std::function<void(const GameSummary&)>& summarise)
{
    SeededRandom random(options.seed);
    Game game(random);
    // As in the window: the first level change selects the first row, each further one the next row.
    for (int change = 0; change <= options.level; ++change) game.nextLevel();

    for (int number = 1; number <= options.games; ++number) {
        if (trace) {
            TraceWriter writer(*trace, game, number);
            summarise(playGame(game, random, options, &writer));
        } else {
            summarise(playGame(game, random, options, nullptr));
        }
    }
}

}  // namespace doublonix::sim
