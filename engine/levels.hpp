#pragma once

#include <array>
#include <string_view>

namespace doublonix {

/// One row of the level table: its name, the tick interval and the points each tick adds.
struct Level {
    std::string_view name;
    int intervalMs;
    int gain;
};

inline constexpr std::array<Level, 4> kLevels{{
    {"Débutant", 1200, 10},
    {"Novice", 1000, 20},
    {"Confirmé", 800, 30},
    {"Chevronné", 600, 40},
}};

/// The tick timer's period before any level has been selected.
inline constexpr int kDefaultIntervalMs = 1000;

}  // namespace doublonix
