#include "tools/sim/run.hpp"

#include "engine/catalogue.hpp"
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
    }
    out.flush();
    return 0;
}

}  // namespace doublonix::sim
