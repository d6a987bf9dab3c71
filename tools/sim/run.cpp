#include "tools/sim/run.hpp"

#include "engine/catalogue.hpp"
#include "frontend/json.hpp"
#include "frontend/record.hpp"
#include "frontend/session.hpp"
#include "tools/sim/command_line.hpp"
#include "tools/sim/play.hpp"
#include "tools/sim/stats.hpp"

#include <string>

namespace doublonix::sim {

namespace {

void writeCatalogue(std::ostream& out)
{
    const Catalogue& catalogue = Catalogue::standard();
    std::string text;
    for (int cell = 0; cell < Catalogue::kListCount; ++cell)
        for (PlacementId id : catalogue.list(cell)) text += std::to_string(cell) + ' ' + catalogue.placement(id).text() + '\n';
    out << text;
}

/// Replays the game of `code` and prints what it proves; a code that proves nothing is named on `err`.
int replay(std::string_view code, std::ostream& out, std::ostream& err)
{
    const DecodedRecord decoded = decodeRecord(code);
    if (!decoded.record) {
        err << "doublonix-sim: " << decoded.error << '\n';
        return 1;
    }
    const GameRecord& record = *decoded.record;
    const ReplayVerdict verdict = replayRecord(record);
    if (!verdict.faithful) {
        err << "doublonix-sim: " << record_message::kUnfaithful << '\n';
        return 1;
    }
    JsonObject line;
    if (const auto* challenge = std::get_if<DayChallenge>(&record.origin))
        line.addString("mode", "challenge").addString("date", dateText(challenge->date));
    else
        line.addString("mode", "free");
    line.addString("level", kLevels[static_cast<std::size_t>(record.level)].name)
        .addString("levelAtEnd", kLevels[static_cast<std::size_t>(levelAtEnd(record))].name)
        .addInteger("ticks", verdict.ticks)
        .addString("end", verdict.end->reason == EndReason::Age ? "age" : "unique")
        .addInteger("score", verdict.score);
    out << line.text() << '\n';
    return 0;
}

}  // namespace

int runSim(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.error.empty()) {
        err << "doublonix-sim: " << parsed.error << '\n';
        return 2;
    }
    const Options& options = parsed.options;
    switch (options.command) {
    case Command::Help: out << helpText(); break;
    case Command::Catalogue: writeCatalogue(out); break;
    case Command::Play: playGames(options, &out, [](const GameSummary&) {}); break;
    case Command::Stats: writeStats(options, out); break;
    case Command::Replay: {
        const int status = replay(options.code, out, err);
        out.flush();
        return status;
    }
    }
    out.flush();
    return 0;
}

}  // namespace doublonix::sim
