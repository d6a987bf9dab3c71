#include "tools/sim/play.hpp"

#include "engine/catalogue.hpp"
#include "frontend/json.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace doublonix::sim {

namespace {

/// Writes the events of play as JSON lines, each with the board and the lit list after it; the games are
/// numbered from 1.
class TraceWriter final : public SessionObserver {
public:
    TraceWriter(std::ostream& out, const Game& game) : out_(out), game_(game) {}

    void started(const CellSet&) override
    {
        ++number_;
        write(event("start"));
    }

    void ticked(const TickOutcome& tick) override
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

    void clicked(int cell, const ClickOutcome& click) override
    {
        JsonObject line = event("click");
        line.addInteger("cell", cell).addStrings("removed", textsOf(click.removed));
        write(withBoard(line));
    }

    void ended(const EndOfGame& end) override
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
    int number_ = 0;
};

/// Puts in `cells` the cells `player` clicks, in order, after a tick that did not end the game. The random
/// player draws its cell from `random`, the stream the game draws from.
void chooseClicks(PlayerKind player, const Game& game, RandomSource& random, std::vector<int>& cells)
{
    cells.clear();
    switch (player) {
    case PlayerKind::Idle: break;
    case PlayerKind::Perfect: perfectClicks(game, cells); break;
    case PlayerKind::Random: cells.push_back(positionFrom(random.draw(), kCellCount)); break;
    }
}

}  // namespace

void perfectClicks(const Game& game, std::vector<int>& cells)
{
    // A click removes only its own shape, so the first pieces of the other shapes stay where they are
    // while the clicks go on.
    const auto& lit = game.lit();
    for (auto entry = lit.begin(); entry != lit.end(); ++entry) {
        const auto sameShape = [&](const Placement& other) { return other.sameShape(*entry); };
        if (std::find_if(lit.begin(), entry, sameShape) == entry &&
            std::find_if(entry + 1, lit.end(), sameShape) != lit.end())
            cells.push_back(entry->cells[0]);
    }
}

PlaySession::PlaySession(const Options& options) : player_(options.player), random_(options.seed), session_(random_)
{
    session_.setObserver(this);
    // As in the window: its first turn selects the first level, each click on the level the next one.
    session_.firstTurn();
    for (int change = 0; change < options.level; ++change) session_.clickLevel();
    // Room for the longest choice, one piece of each shape (the perfect player's), so that choosing
    // allocates nothing however long the session plays.
    clicks_.reserve(kShapes.size());
}

GameSummary PlaySession::playGame(int tickLimit)
{
    GameSummary summary;
    end_.reset();
    session_.go();
    while (summary.ticks < tickLimit && !end_) {
        ++summary.ticks;
        session_.tick();
        if (end_) break;
        chooseClicks(player_, session_.game(), random_, clicks_);
        for (int cell : clicks_) {
            session_.clickCell(cell);
            if (end_) break;
        }
    }
    summary.end = end_;
    summary.score = session_.game().score();
    return summary;
}

void PlaySession::started(const CellSet& cleared)
{
    if (observer_) observer_->started(cleared);
}

void PlaySession::ticked(const TickOutcome& tick)
{
    if (observer_) observer_->ticked(tick);
}

void PlaySession::clicked(int cell, const ClickOutcome& click)
{
    if (observer_) observer_->clicked(cell, click);
}

void PlaySession::levelChanged(const Level& level)
{
    if (observer_) observer_->levelChanged(level);
}

void PlaySession::ended(const EndOfGame& end)
{
    end_ = end.reason;
    if (observer_) observer_->ended(end);
}

void playGames(const Options& options, std::ostream* trace,
               const std::function<void(const GameSummary&)>& summarise)
{
    PlaySession session(options);
    std::optional<TraceWriter> writer;
    if (trace) {
        writer.emplace(*trace, session.game());
        session.setObserver(&*writer);
    }
    for (int number = 1; number <= options.games; ++number) summarise(session.playGame(options.ticks));
}

}  // namespace doublonix::sim
