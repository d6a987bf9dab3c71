/*
 * Carries out one simulator command: runSim parses the arguments, switches on the command and
 * sends results to `out` and complaints to `err`. The replay and journal commands compute their
 * own exit status, while the others end in 0 once the command line has parsed. Both of them trust
 * a game only after replayRecord has played it again and found it faithful, and they write to
 * `out` only once their checks have passed, so a refusal leaves it empty.
 */
#include "tools/sim/run.hpp"

#include "engine/catalogue.hpp"
#include "frontend/journal.hpp"
#include "frontend/json.hpp"
#include "frontend/record.hpp"
#include "frontend/session.hpp"
#include "tools/sim/command_line.hpp"
#include "tools/sim/play.hpp"
#include "tools/sim/stats.hpp"

#include <cstdio>
#include <string>

namespace doublonix::sim {

namespace {

// Prints one line for each pair of cell and placement, the cell's number first, so a placement
// that stands in the lists of several cells appears once for each.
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
    // A code that does not decode and a game that does not replay faithfully both give status 1;
    // only the wording on `err` differs.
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
    // The fields from here on are common to both modes; only a challenge has a date before them.
    // `verdict.end` is read without a test, which relies on a faithful verdict having one.
    line.addString("level", kLevels[static_cast<std::size_t>(record.level)].name)
        .addString("levelAtEnd", kLevels[static_cast<std::size_t>(levelAtEnd(record))].name)
        .addInteger("ticks", verdict.ticks)
        .addString("end", verdict.end->reason == EndReason::Age ? "age" : "unique")
        .addInteger("score", verdict.score);
    out << line.text() << '\n';
    return 0;
}

/// Reads the journal in `file`, replays every game in it and prints its views; names on `err` each line that
/// holds no game or a game whose replay does not hold.
int checkJournal(const std::string& file, std::ostream& out, std::ostream& err)
{
    // Read with the C library's streams, which every platform's build has (a WebAssembly one may lack the
    // C++ file streams).
    std::FILE* in = std::fopen(file.c_str(), "rb");
    std::string text;
    // A null `in` skips the loop altogether. A read shorter than the buffer means the end or an
    // error, so a file of 10000 bytes takes reads of 4096, 4096 and 1808, while one of exactly
    // 4096 needs a second read that returns 0.
    for (char buffer[4096]; in;) {
        const std::size_t read = std::fread(buffer, 1, sizeof buffer, in);
        text.append(buffer, read);
        if (read < sizeof buffer) break;
    }
    // The short read alone cannot tell the end from an error, so ferror decides, and it has to be
    // asked before fclose ends the stream's life.
    const bool readWhole = in && !std::ferror(in);
    if (in) std::fclose(in);
    if (!readWhole) {
        err << "doublonix-sim: " << file << ": cannot be read\n";
        return 2;
    }
    const Journal journal = Journal::read(text);
    // Stays true only while no line and no game has failed. Checking goes on after a failure, so
    // one run names all the bad lines before it returns 1 without printing a view.
    bool holds = true;
    for (const UnreadLine& line : journal.unread()) {
        err << "doublonix-sim: " << file << ':' << line.number << ": " << line.why << '\n';
        holds = false;
    }
    for (const JournalGame& game : journal.games())
        if (!replayRecord(game.record).faithful) {
            err << "doublonix-sim: " << file << ':' << game.line << ": " << record_message::kUnfaithful << '\n';
            holds = false;
        }
    if (!holds) return 1;

    const auto name = [](int level) { return kLevels[static_cast<std::size_t>(level)].name; };
    std::vector<JsonObject> levels;
    for (const LevelBests& bests : journal.levelBests()) {
        std::vector<std::int64_t> scores;
        for (const JournalGame* game : bests.topTen) scores.push_back(game->record.score);
        levels.emplace_back();
        // `best` and `at` come from the front of topTen, so each level listed must have at least
        // one game and its best must stand first.
        levels.back()
            .addString("level", name(bests.level))
            .addInteger("best", scores.front())
            .addString("at", momentText(bests.topTen.front()->endedAt))
            .addIntegers("topTen", scores);
    }
    std::vector<JsonObject> challenges;
    for (const JournalGame* best : journal.challengeBests()) {
        challenges.emplace_back();
        challenges.back()
            .addString("date", dateText(*best->challengeDay()))
            .addInteger("best", best->record.score);
    }
    const ChallengeStreak streak = journal.challengeStreak();
    JsonObject streakObject;
    streakObject.addInteger("longest", streak.longest).addInteger("latest", streak.latest);
    // The key is left out, not written as empty, when no run of days has an end to show.
    if (streak.latestEnd) streakObject.addString("latestEnd", dateText(*streak.latestEnd));
    std::vector<JsonObject> last;
    for (const JournalGame* game : journal.lastGames(10)) {
        last.emplace_back();
        last.back()
            .addString("at", momentText(game->endedAt))
            .addString("mode", std::holds_alternative<DayChallenge>(game->record.origin) ? "challenge" : "free")
            .addInteger("score", game->record.score);
    }
    JsonObject views;
    views.addInteger("games", static_cast<std::int64_t>(journal.games().size()))
        .addInteger("timePlayed", journal.timePlayedMs() / 1000)
        .addObjects("levels", levels)
        .addObjects("challenges", challenges)
        .addObject("streak", streakObject)
        .addObjects("last", last);
    out << views.text() << '\n';
    return 0;
}

}  // namespace

int runSim(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    // An empty error text is the sign that parsing succeeded; the options are used only then.
    if (!parsed.error.empty()) {
        err << "doublonix-sim: " << parsed.error << '\n';
        return 2;
    }
    const Options& options = parsed.options;
    switch (options.command) {
    case Command::Help: out << helpText(); break;
    case Command::Catalogue: writeCatalogue(out); break;
    // The trace already goes to `out`, so the summary of each game is dropped.
    case Command::Play: playGames(options, &out, [](const GameSummary&) {}); break;
    case Command::Stats: writeStats(options, out); break;
    // This command and the journal one return their own status and so flush here; the others break
    // out to the flush and the 0 below the switch.
    case Command::Replay: {
        const int status = replay(options.code, out, err);
        out.flush();
        return status;
    }
    case Command::Journal: {
        const int status = checkJournal(options.file, out, err);
        out.flush();
        return status;
    }
    }
    out.flush();
    return 0;
}

}  // namespace doublonix::sim
