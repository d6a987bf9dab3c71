/*
 * Runs the simulator inside the test process and catches both of its output streams as strings, so
 * that tests can compare status, output and errors directly.
 */
#pragma once

#include "tools/sim/run.hpp"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace doublonix::sim::testing {

/// What one run of doublonix-sim gave.
struct SimRun {
    int status;
    std::string out;
    std::string err;
};

inline SimRun runWith(std::vector<std::string_view> arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = runSim(arguments, out, err);
    return {status, out.str(), err.str()};
}

// A final newline adds no empty line, and an empty text gives no lines.
inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace doublonix::sim::testing
