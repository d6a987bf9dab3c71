#pragma once

// The worst codes that a record may hold: the games an attacker would make to keep a replay busy, each
// played through a session as a player would play it, at the record's caps. The record benchmark checks
// them natively; `make bench-web` has the page check and play them on a slow phone.

#include "frontend/record.hpp"
#include "frontend/session.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace doublonix {
namespace bench {

/// The most ticks a game of the worst codes plays: the cap of every version measured.
inline constexpr int kTicks = 50'000;

/// A piece of each repeated shape, whose click takes every piece of it.
inline std::vector<int> repeatedPieces(const Game& game, bool onlyOldest)
{
    std::vector<int> cells;
    const auto& lit = game.lit();
    for (auto entry = lit.begin(); entry != lit.end(); ++entry) {
        const auto sameShape = [&](const Placement& other) { return other.sameShape(*entry); };
        const bool first = std::find_if(lit.begin(), entry, sameShape) == entry;
        if (!first || std::find_if(entry + 1, lit.end(), sameShape) == lit.end()) continue;
        // The repeat that the next placement would age past its limit.
        const bool due = std::any_of(lit.begin(), lit.end(),
                                     [&](const Placement& other) { return sameShape(other) && other.age == 'U'; });
        if (!onlyOldest || due) cells.push_back(entry->cells[0]);
    }
    return cells;
}

inline int lonePiece(const Game& game)
{
    const auto& lit = game.lit();
    for (const Placement& entry : lit)
        if (std::count_if(lit.begin(), lit.end(), [&](const Placement& other) { return other.sameShape(entry); }) == 1)
            return entry.cells[0];
    return -1;
}

/// How the attacker plays until the game is to end.
enum class Play {
    Clear,  ///< clears every repeat at once: the longest game with no mistake
    Jam,    ///< clears a repeat only as it is due, so that the board fills until nothing fits, then waits
};

/// A game of `kTicks` ticks at the quickest level from `deal`, ended by a click on a lone piece, as a code of
/// `version`; nothing when a game played so to jam does not jam within its first ticks.
inline std::optional<std::string> worstCode(Deal deal, Play play, int version = kRecordVersion)
{
    constexpr int kTicksToJam = 3000;
    GameSession session(std::move(deal));
    session.firstTurn();
    for (int change = 0; change < 3; ++change) session.clickLevel();
    session.go();
    bool jammed = false;
    for (int tick = 1; tick <= kTicks; ++tick) {
        const std::size_t pieces = session.game().lit().size();
        session.tick();
        if (session.lastRecord()) return std::nullopt;
        // A tick that placed nothing found no room in all its attempts: from then on the board only waits.
        jammed = jammed || (play == Play::Jam && session.game().lit().size() == pieces);
        if (play == Play::Jam && !jammed && tick == kTicksToJam) return std::nullopt;
        if (tick == kTicks || jammed) continue;
        for (int cell : repeatedPieces(session.game(), play == Play::Jam)) session.clickCell(cell);
    }
    const int lone = lonePiece(session.game());
    if (lone < 0) return std::nullopt;
    session.clickCell(lone);
    if (!session.lastRecord()) throw std::logic_error("the worst game went unrecorded");
    GameRecord record = *session.lastRecord();
    record.version = version;
    return encodeRecord(record);
}

/// The first deal that `makeDeal` makes from 0, 1, 2… whose game played so gives a worst code.
template <typename MakeDeal>
std::string firstWorstCode(MakeDeal makeDeal, Play play, int version = kRecordVersion)
{
    for (int number = 0; number < 1000; ++number)
        if (auto code = worstCode(makeDeal(number), play, version)) return *code;
    throw std::logic_error("no deal gave a worst code");
}

struct WorstCode {
    const char* name;
    std::string code;
};

/// A challenge whose board jams, then waits: every tick of a jammed board once made its every attempt; the
/// same from a free run, whose stream must still move on by every attempt's draws, and from a first
/// version's run, whose stream moves on a block of draws at a time, the most draws after its seed; and the
/// longest game with no mistake, every repeat cleared as it comes, for the most ticks. The deals start on
/// 7 January 2026.
inline std::vector<WorstCode> worstCodes()
{
    const auto challenge = [](int day) { return Deal::challenge(dateOfDay(dayNumber({2026, 1, 7}) + day)); };
    const auto freeRun = [](int seed) { return Deal::freeRun(20260107 + static_cast<std::uint64_t>(seed)); };
    const auto firstVersionRun = [](int seed) {
        return Deal::replaying(FreeGame{20260107 + static_cast<std::uint64_t>(seed), Deal::kMaxTwisterDrawsBefore},
                               FreeStream::Twister);
    };
    return {
        {"JammedChallenge", firstWorstCode(challenge, Play::Jam)},
        {"JammedFreeGame", firstWorstCode(freeRun, Play::Jam)},
        {"JammedFirstVersionFreeGame", firstWorstCode(firstVersionRun, Play::Jam, 1)},
        {"LongestChallenge", firstWorstCode(challenge, Play::Clear)},
    };
}

}  // namespace bench
}  // namespace doublonix
