// Prints the worst codes that a record may hold, a line each: its name, a space and the code, for
// `make bench-web` to have the page check and play them.

#include "bench/worst_codes.hpp"

#include <iostream>

int main()
{
    for (const auto& [name, code] : doublonix::bench::worstCodes()) std::cout << name << ' ' << code << '\n';
}
