/*
 * Converts between cell numbers and two-digit codes by digit arithmetic, 42 to "42" and back.
 */
#include "engine/cell.hpp"

namespace doublonix {

std::string cellCode(int cell)
{
    return {static_cast<char>('0' + cell / 10), static_cast<char>('0' + cell % 10)};
}

int cellOfCode(std::string_view code)
{
    if (code.size() != 2) return -1;
    // Signs and spaces fail here too, so "-1" is refused.
    for (char digit : code)
        if (digit < '0' || digit > '9') return -1;
    return (code[0] - '0') * 10 + (code[1] - '0');
}

}  // namespace doublonix
