#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace doublonix::testing {

/// What playing one script did.
struct PlayReport {
    std::string fault;           ///< the first broken rule, after which operation; empty when every check held
    std::size_t operations = 0;  ///< operations played, every tick counted
    // What the script reached, so that a set of scripts can be seen to take every path of play.
    std::size_t blockedSteps = 0;  ///< spawn steps that found no place within the attempt limit
    std::size_t removals = 0;
    std::size_t endsByAge = 0;
    std::size_t uniqueEnds = 0;
};

/// Plays a byte string as a game, through the session as the window plays it, and holds the game to the
/// rules after every operation (see invariants.hpp). Every byte string is a valid game.
///
/// The script is read from both ends. From the front come the operations, one byte each, its value
/// modulo 4 giving the kind:
///   0  "GO !";
///   1  a run of 1 + byte / 4 ticks, which stops when the game is over: the window's timer only ticks
///      while a game runs;
///   2  a click, on the cell given by the next byte modulo 100;
///   3  the next level.
/// As at the window's first turn, one level change comes before the first operation.
/// From the back come the random draws, eight bytes each, read as a big-endian 64-bit number of which
/// the top 53 bits make the draw, as SeededRandom makes its own. When fewer than eight bytes are left,
/// a stream with a fixed seed takes over, so a long spawn step never runs out of chance. The script ends
/// when the two ends meet.
PlayReport playScript(std::span<const std::uint8_t> script);

}  // namespace doublonix::testing
