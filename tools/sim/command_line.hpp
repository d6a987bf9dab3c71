#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace doublonix::sim {

enum class Command { Help, Catalogue, Play, Stats, Replay, Journal };

/// Who clicks after each tick that did not end the game.
enum class PlayerKind {
    Idle,     ///< never clicks
    Perfect,  ///< clicks the first piece of every shape that stands on the board more than once
    Random,   ///< clicks one cell drawn from the game's own random source
};

inline constexpr std::uint64_t kDefaultSeed = 1;
inline constexpr int kTickCap = 100000;
inline constexpr int kDefaultPlayGames = 1;
inline constexpr int kDefaultStatsGames = 1000;

struct Options {
    Command command = Command::Help;
    std::uint64_t seed = kDefaultSeed;
    /// Row of the level table the games are played at: this many level changes after the first.
    int level = 0;
    int games = kDefaultPlayGames;
    int ticks = kTickCap;  ///< ticks at most in each game
    PlayerKind player = PlayerKind::Idle;
    bool json = false;
    std::string code;  ///< for replay: a record's code, or a whole link that ends in one
    std::string file;  ///< for journal: the journal's file
};

/// The options, or the one line that says what is wrong with the command line.
struct ParsedCommandLine {
    Options options;
    std::string error;  ///< empty when the command line is sound
};

/// Reads the arguments that follow the program name.
ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments);

/// The text of --help.
std::string helpText();

std::string_view playerName(PlayerKind player);

}  // namespace doublonix::sim
