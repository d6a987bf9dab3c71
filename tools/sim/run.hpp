#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace doublonix::sim {

/// Runs doublonix-sim with the arguments that follow the program name and returns its exit status:
/// 0, or 2 for a faulty command line, which is named in one line on `err` while `out` gets nothing.
int runSim(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace doublonix::sim
