#pragma once

#include "engine/levels.hpp"
#include "frontend/deal.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace doublonix {

/// One input of a recorded game, in the order it came.
struct RecordedInput {
    enum Kind : std::uint8_t {
        Tick,   ///< the clock
        Click,  ///< a click that changed the board
        Level,  ///< the level label: the next level
    };
    Kind kind = Tick;
    int cell = -1;  ///< the clicked cell, for a click

    bool operator==(const RecordedInput&) const = default;
};

/// The version of the codes that this version writes. Every version ever written is read:
///   1: a free game drew from its run's SeededRandom; a click named the cell clicked;
///   2: a free game draws from its run's CountedRandom; a click names the lowest cell of the piece it
///      takes, so that one game has one code.
inline constexpr int kRecordVersion = 2;

/// A game from its "GO !" to its end, as its inputs: replayed through a session from the same origin, it
/// gives the same board after every input, the same end and the same score, on every platform. A game's
/// record is the proof of its score.
struct GameRecord {
    GameOrigin origin;
    int level = 0;  ///< the row of the level table at "GO !"
    std::vector<RecordedInput> inputs;
    std::int64_t score = 0;        ///< the score the game ended on
    int version = kRecordVersion;  ///< of the code it was read from, or is written as

    bool operator==(const GameRecord&) const = default;
};

/// The stream a free game of `record` drew from, as its version says.
FreeStream freeStreamOf(const GameRecord& record);
/// The row of the level table at the game's end.
int levelAtEnd(const GameRecord& record);
/// The level the game started at, in French, and the one it ended at where that is another: "au niveau
/// Débutant", or "du niveau Débutant au niveau Chevronné".
std::string levelsPlayedText(const GameRecord& record);

// What a session records, and so what every front end reads: a game past these goes unrecorded.
/// The most ticks a record holds: over eight hours of one game at the quickest level.
inline constexpr int kMaxRecordedTicks = 50'000;
/// The most level changes a record holds: far more than any game's play asks for.
inline constexpr int kMaxRecordedLevelChanges = 1'000;

namespace record_size {
constexpr std::size_t varintBytes(std::uint64_t value)
{
    std::size_t bytes = 1;
    while (value >>= 7) ++bytes;
    return bytes;
}
inline constexpr int kMostGain = [] {
    int most = 0;
    for (const Level& level : kLevels) most = level.gain > most ? level.gain : most;
    return most;
}();
/// The bytes of the longest record a session writes: the mark and the kind; a free game's seed and the
/// most draws before it, longer than any challenge's date; the most score; the inputs; the check. Every
/// tick takes a byte at most, and so does every click and level change; a recorded click either takes
/// two pieces or more, each brought by a tick, or ends the game.
inline constexpr std::size_t kLongestRecord = 1 + 1 + 8 + varintBytes(Deal::kMaxDrawsBefore) +
                                              varintBytes(std::uint64_t{kMaxRecordedTicks} * kMostGain) +
                                              kMaxRecordedTicks + (kMaxRecordedTicks / 2 + 1) +
                                              kMaxRecordedLevelChanges + 4;
}  // namespace record_size

/// The longest code read, in characters: that of the longest record a session writes. A longer one is
/// refused before anything is played.
inline constexpr std::size_t kMaxRecordCodeLength = (record_size::kLongestRecord * 8 + 5) / 6;

/// The record as a code of URL-safe characters (A–Z, a–z, 0–9, "-" and "_") of its version: versioned,
/// checked, and short: mostly one byte for each click and one for each run of up to 55 ticks.
std::string encodeRecord(const GameRecord& record);

/// The code of a record whose bytes, from its kind to its last input, are `content`: marked with `version`
/// and checked. What encodeRecord() ends with, and what lets a test or the fuzzer make a code whose
/// check holds around any content.
std::string sealedCode(std::span<const std::uint8_t> content, int version = kRecordVersion);

/// What decoding a code gave: the record, or the French sentence that says why there is none.
struct DecodedRecord {
    std::optional<GameRecord> record;
    std::string error;
};

/// Reads a code, or a whole link that ends in "#revoir=CODE". Decoding is strict: a truncated, altered or
/// foreign code, or one from a newer version, has no record, and says so; so has one that encoding its
/// record would not give, so that a record has one code. Nothing is played here: a code whose inputs do
/// not lead the game to its end, or whose clicks name a piece by another cell than the one a session
/// writes, is caught by its replay (see RecordCheck).
DecodedRecord decodeRecord(std::string_view code);

/// The messages of a code that has no record.
namespace record_message {
inline constexpr std::string_view kEmpty = "Ce lien ne contient aucun code de partie.";
inline constexpr std::string_view kForeign = "Ce code n'est pas un code de partie de Doublonix.";
inline constexpr std::string_view kNewer =
    "Ce code de partie vient d'une version plus récente de Doublonix : mettez le jeu à jour pour le revoir.";
inline constexpr std::string_view kDamaged =
    "Ce code de partie est incomplet ou altéré : recopiez le lien en entier.";
inline constexpr std::string_view kTooLong = "Ce code de partie est trop long pour être celui d'une partie.";
inline constexpr std::string_view kUnfaithful =
    "Ce code de partie ne rejoue pas la partie qu'il décrit : il a été altéré.";
}  // namespace record_message

/// The anchor of a link that shows a record: "#revoir=" and its code.
inline constexpr std::string_view kWatchAnchor = "#revoir=";

/// The link that shows `record` on the game's page at `pageUrl`, whose own anchor it drops.
std::string watchLink(std::string_view pageUrl, const GameRecord& record);
/// What a player shares of a game: the challenge's date, the score, the levels it was played at (see
/// levelsPlayedText), and `link`.
std::string shareText(const GameRecord& record, std::string_view link);

}  // namespace doublonix
