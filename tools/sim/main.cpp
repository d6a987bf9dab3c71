/*
 * Hands the arguments after the program name to runSim, whose result becomes the exit status.
 */
#include "tools/sim/run.hpp"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return doublonix::sim::runSim(arguments, std::cout, std::cerr);
}
