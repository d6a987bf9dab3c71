/*
 * Turns the simulator's command-line words into an Options value, or into one line of text that
 * says what is wrong with them. The first word picks the command and the list of options that take
 * a value; a single loop then reads the rest, handing each such option and the word after it to a
 * reader that checks and stores the value. Reading stops at the first error, leaving the options
 * half filled, so a caller looks at the error before using them. Player names sit in one table,
 * used both to read a name and to print it.
 */
#include "tools/sim/command_line.hpp"

#include "engine/levels.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>

namespace doublonix::sim {

namespace {

// Indexed by PlayerKind's underlying value, so the order here has to be that of the enumerators:
// moving one without the other makes a name select a different player.
constexpr std::array<std::string_view, 3> kPlayerNames{"idle", "perfect", "random"};

// The whole text has to be digits: from_chars stops at the first character it cannot use, so "12x"
// leaves the end short of the text and is refused. An unsigned target takes no sign or leading
// space, and a number above 64 bits comes back as an error instead of wrapping.
std::optional<std::uint64_t> wholeNumber(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// For level 4 the result reads: invalid value "4" for --level: expected 0, 1, 2 or 3.
std::string invalidValue(std::string_view option, std::string_view value, std::string_view expected)
{
    return "invalid value \"" + std::string(value) + "\" for " + std::string(option) + ": expected " +
           std::string(expected);
}

/// Reads the value of `option` into `options`; returns what is wrong with it, or an empty text.
std::string readOption(std::string_view option, std::string_view value, Options& options)
{
    if (option == "--seed") {
        const auto seed = wholeNumber(value);
        if (!seed) return invalidValue(option, value, "a whole number from 0 to 18446744073709551615");
        options.seed = *seed;
    } else if (option == "--level") {
        const auto level = wholeNumber(value);
        // The bound follows the level table but the message spells the rows out, so a change in
        // the table's length needs both.
        if (!level || *level >= kLevels.size()) return invalidValue(option, value, "0, 1, 2 or 3");
        options.level = static_cast<int>(*level);
    } else if (option == "--games" || option == "--ticks") {
        const auto count = wholeNumber(value);
        // Compared while still 64 bits wide, so that 2147483648 is refused here and the cast to
        // int below cannot change the value.
        if (!count || *count == 0 || *count > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return invalidValue(option, value, "a whole number from 1 to 2147483647");
        (option == "--games" ? options.games : options.ticks) = static_cast<int>(*count);
    } else {  // --player
        // The row found becomes the enumerator: "random" stops at row 2, PlayerKind::Random. The
        // match is exact, so "Random" runs off the table and is refused. An option added to a
        // command's list without a branch of its own above would also land here and be read as a
        // player.
        std::size_t row = 0;
        while (row < kPlayerNames.size() && kPlayerNames[row] != value) ++row;
        if (row == kPlayerNames.size()) return invalidValue(option, value, "idle, perfect or random");
        options.player = static_cast<PlayerKind>(row);
    }
    return {};
}

}  // namespace

ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments)
{
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    // Has to come before the first word is read, since indexing an empty span is undefined.
    if (arguments.empty()) {
        parsed.error = "no command given; doublonix-sim --help lists them";
        return parsed;
    }
    const std::string_view command = arguments[0];
    // Stays empty for commands that have no valued options, so that "catalogue --seed 1" is
    // reported as an unknown option.
    std::span<const std::string_view> valued;
    if (command == "--help") {
        options.command = Command::Help;
    } else if (command == "catalogue") {
        options.command = Command::Catalogue;
    } else if (command == "play") {
        options.command = Command::Play;
        // Static because the span keeps pointing at the array after this block has ended.
        static constexpr std::array<std::string_view, 5> kPlayOptions{"--seed", "--level", "--games", "--ticks",
                                                                      "--player"};
        valued = kPlayOptions;
    } else if (command == "stats") {
        options.command = Command::Stats;
        // Set before the loop, so that a --games on the command line still replaces it.
        options.games = kDefaultStatsGames;
        static constexpr std::array<std::string_view, 3> kStatsOptions{"--seed", "--games", "--player"};
        valued = kStatsOptions;
    } else if (command == "replay") {
        options.command = Command::Replay;
    } else if (command == "journal") {
        options.command = Command::Journal;
    } else {
        parsed.error = "unknown command \"" + std::string(command) + "\"; doublonix-sim --help lists the commands";
        return parsed;
    }

    for (std::size_t at = 1; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        // Wins over the command but does not end the reading: a wrong argument further on is still
        // an error. With the command now Help, the closing checks no longer ask for a code or a
        // file.
        if (argument == "--help") {
            options.command = Command::Help;
        } else if (argument == "--json" && command == "stats") {
            options.json = true;
        } else if (std::find(valued.begin(), valued.end(), argument) != valued.end()) {
            // Checked before the index moves on, which keeps the read of the next word inside the
            // span.
            if (at + 1 == arguments.size()) {
                parsed.error = "option " + std::string(argument) + " needs a value";
                return parsed;
            }
            // The increment consumes the value, whatever it looks like: "--seed -5" is an invalid
            // value for --seed, not an unknown option. An option given twice keeps its last value.
            parsed.error = readOption(argument, arguments[++at], options);
            if (!parsed.error.empty()) return parsed;
        } else if (argument.starts_with("-")) {
            parsed.error = "unknown option \"" + std::string(argument) + "\" for " + std::string(command);
            return parsed;
        } else if (options.command == Command::Replay && options.code.empty()) {
            // Taken only while the code is empty, so a second bare word falls through to the
            // unexpected argument below.
            options.code = argument;
        } else if (options.command == Command::Journal && options.file.empty()) {
            options.file = argument;
        } else {
            parsed.error = "unexpected argument \"" + std::string(argument) + "\" after " + std::string(command);
            return parsed;
        }
    }
    // Only the end of the loop can tell that the word is missing, as options may stand before or
    // after it. An empty word counts as missing too.
    if (options.command == Command::Replay && options.code.empty()) parsed.error = "replay needs a code";
    if (options.command == Command::Journal && options.file.empty()) parsed.error = "journal needs a file";
    return parsed;
}

std::string helpText()
{
    // The defaults quoted in this text are typed by hand and have to be kept equal to the
    // constants in the header. A closing parenthesis followed directly by a double quote would end
    // the raw literal early.
    return R"(doublonix-sim: plays Doublonix by its own rules, with no window.

Commands:
  catalogue
      Prints the placement catalogue, one line per entry: the cell number (0 to 98), a space, then the
      23-character entry. Every copy of a placement stands on its own line.
  play [--seed N] [--level 0..3] [--games G] [--ticks T] [--player idle|perfect|random]
      Plays G games (default 1) one after the other, each started as "GO !" starts one, with up to T
      ticks each (default 100000), and prints every event as one JSON object a line:
        {"game":g,"event":"start"}
        {"game":g,"event":"tick","score":S,"placed":E,"colour":C,"attempts":A,"cells":[...],"lit":[...]}
        {"game":g,"event":"click","cell":c,"removed":[...],"cells":[...],"lit":[...]}
        {"game":g,"event":"end","reason":"age"|"unique","message":M,"score":S,"cells":[...],"lit":[...]}
      Games are numbered from 1. "placed" is the catalogue entry drawn and "colour" its palette name, both
      null when nothing fitted; "cells" holds the 100 cell colours, "lit" the pieces' entries, as they
      stand after the event. The level is chosen as in the window: the first level change selects
      "Débutant", and --level L makes L more. After each tick that did not end the game the player acts:
      idle never clicks; perfect clicks the first cell of the first piece of every shape on the board
      more than once, in lit-list order; random clicks one cell from 0 to 99 drawn from the game's own
      random stream.
  stats [--seed N] [--games G] [--player idle|perfect|random] [--json]
      For each level, plays what play would with --level set to it (default 1000 games) and prints the
      mean, median and 90th percentile (nearest rank) of the games' lengths in ticks and final scores:
      an aligned table, or with --json one JSON object a line per level.
  replay CODE
      Replays a recorded game, from its code or from a whole link that ends in "#revoir=CODE", and prints
      one JSON object that says what it proves:
        {"mode":"free"|"challenge","date":"YYYY-MM-DD","level":L,"levelAtEnd":E,"ticks":T,
         "end":"age"|"unique","score":S}
      "date" is the challenge's, and only a challenge has one; "level" is the name of the level the game
      started at, "levelAtEnd" of the one it ended at. A code that is not a whole code of a game, or whose
      inputs do not lead to the end and score it claims, is named in French on standard error, with exit
      status 1.
  journal FILE
      Reads a journal of games (a line per game: the UTC moment it ended and its code, after the line
      "doublonix-journal 1"), replays every game in it, and prints one JSON object of what it holds:
        {"games":N,"timePlayed":SECONDS,"levels":[{"level":L,"best":S,"at":T,"topTen":[S,...]},...],
         "challenges":[{"date":"YYYY-MM-DD","best":S},...],"streak":{"longest":D,"latest":D,"latestEnd":
         "YYYY-MM-DD"},"last":[{"at":T,"mode":"free"|"challenge","score":S},...]}
      each level's best games as the games that started at it, the best of each day's challenge, the runs
      of days whose challenge was played on its day, and the ten last games. A line that holds no game, or
      a game whose replay does not hold, is named on standard error with its line's number, exit status 1.
  --help
      Prints this text.

The seed is 1 unless --seed says otherwise: the same command line prints the same output, byte for byte.
A perfect player never ends a game, so its games run to the tick limit.
An unknown command or option, or a wrong value, is named on standard error, with exit status 2.
)";
}

// The reverse of the cast made when --player is read. The view refers to a string literal, so it
// stays valid for the whole run.
std::string_view playerName(PlayerKind player) { return kPlayerNames[static_cast<std::size_t>(player)]; }

}  // namespace doublonix::sim
