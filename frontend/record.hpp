#pragma once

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

/// A game from its "GO !" to its end, as its inputs: replayed through a session from the same origin, it
/// gives the same board after every input, the same end and the same score, on every platform. A game's
/// record is the proof of its score.
struct GameRecord {
    GameOrigin origin;
    int level = 0;  ///< the row of the level table at "GO !"
    std::vector<RecordedInput> inputs;
    std::int64_t score = 0;  ///< the score the game ended on

    bool operator==(const GameRecord&) const = default;
};

/// The most ticks a record may hold: over eight hours of one game at the quickest level. A code that claims
/// more is refused before anything is played, so that no code keeps a replay busy for long; a longer game
/// goes unrecorded.
inline constexpr int kMaxRecordedTicks = 50'000;
/// The longest code read, in characters.
inline constexpr std::size_t kMaxRecordCodeLength = 16'384;

/// The record as a code of URL-safe characters (A–Z, a–z, 0–9, "-" and "_"): versioned, checked, and short:
/// mostly one byte for each click and one for each run of up to 55 ticks.
std::string encodeRecord(const GameRecord& record);

/// The code of a record whose bytes, from its kind to its last input, are `content`: marked with this
/// version and checked. What encodeRecord() ends with, and what lets a test or the fuzzer make a code whose
/// check holds around any content.
std::string sealedCode(std::span<const std::uint8_t> content);

/// What decoding a code gave: the record, or the French sentence that says why there is none.
struct DecodedRecord {
    std::optional<GameRecord> record;
    std::string error;
};

/// Reads a code, or a whole link that ends in "#revoir=CODE". Decoding is strict: a truncated, altered or
/// foreign code, or one from a newer version, has no record, and says so; nothing is played here, so a
/// code whose inputs do not lead the game to its end is caught by its replay (see GameSession::watch).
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
/// What a player shares of a game: the challenge's date, the level it started at, the score, and `link`.
std::string shareText(const GameRecord& record, std::string_view link);

}  // namespace doublonix
