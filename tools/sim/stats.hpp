#pragma once

#include "tools/sim/command_line.hpp"

#include <cstdint>
#include <ostream>
#include <vector>

namespace doublonix::sim {

/// Mean, median and 90th percentile of a set of values.
struct Distribution {
    double mean = 0;
    double median = 0;  ///< the middle value, or the mean of the two middle values
    std::int64_t percentile90 = 0;  ///< nearest rank: the smallest value that 90% of the values do not pass
};

/// Precondition: `values` is not empty.
Distribution distributionOf(std::vector<std::int64_t> values);

/// The stats command: for each level, the games that play with --level set to it would play, summed up in
/// game lengths and final scores; an aligned table, or one JSON object a line with options.json.
void writeStats(const Options& options, std::ostream& out);

}  // namespace doublonix::sim
