#include "engine/random_source.hpp"

namespace doublonix {

namespace {

constexpr int kShift = 156;

/// One word of the renewed state, from the old word, its successor and the word kShift further on.
std::uint64_t renewed(std::uint64_t word, std::uint64_t successor, std::uint64_t shifted)
{
    const std::uint64_t joined = (word & 0xFFFFFFFF80000000) | (successor & 0x7FFFFFFF);
    return shifted ^ (joined >> 1) ^ ((0 - (joined & 1)) & 0xB5026F5AA96619E9);
}

/// The generator's output transform, applied to a word of the state.
std::uint64_t tempered(std::uint64_t word)
{
    word ^= (word >> 29) & 0x5555555555555555;
    word ^= (word << 17) & 0x71D67FFFEDA60000;
    word ^= (word << 37) & 0xFFF7EEE000000000;
    return word ^ (word >> 43);
}

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed)
{
    state_[0] = seed;
    for (int k = 1; k < kStateSize; ++k)
        state_[k] = 6364136223846793005 * (state_[k - 1] ^ (state_[k - 1] >> 62)) + static_cast<std::uint64_t>(k);
}

void SeededRandom::renew()
{
    // Each word is renewed and turned into its draw in one pass. The loops never wrap an index and run an
    // even number of times, so that the compiler vectorises them; the last two words, whose successors
    // wrap round, are done apart.
    const auto renewWord = [this](int k, int successor, int shifted) {
        state_[k] = renewed(state_[k], state_[successor], state_[shifted]);
        draws_[k] = drawFromBits(tempered(state_[k]));
    };
    for (int k = 0; k < kStateSize - kShift; ++k) renewWord(k, k + 1, k + kShift);
    for (int k = kStateSize - kShift; k < kStateSize - 2; ++k) renewWord(k, k + 1, k + kShift - kStateSize);
    renewWord(kStateSize - 2, kStateSize - 1, kShift - 2);
    renewWord(kStateSize - 1, 0, kShift - 1);
    next_ = 0;
}

}  // namespace doublonix
