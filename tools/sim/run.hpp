#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace doublonix::sim {

/// Runs doublonix-sim with the arguments that follow the program name and returns its exit status:
/// 0; 1 for a code that replay refuses, or 2 for a faulty command line, either named in one line on `err`
/// while `out` gets nothing.
int runSim(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace doublonix::sim
