#include "engine/random_source.hpp"

#include <algorithm>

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

void RandomSource::discard(std::uint64_t count)
{
    while (count > 0) {
        const std::span<const double> ahead = upcoming();
        if (ahead.empty()) {
            draw();
            --count;
            continue;
        }
        const auto step = static_cast<std::size_t>(std::min<std::uint64_t>(count, ahead.size()));
        skip(step);
        count -= step;
    }
}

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

void SeededRandom::renewState()
{
    for (int k = 0; k < kStateSize - kShift; ++k) state_[k] = renewed(state_[k], state_[k + 1], state_[k + kShift]);
    for (int k = kStateSize - kShift; k < kStateSize - 1; ++k)
        state_[k] = renewed(state_[k], state_[k + 1], state_[k + kShift - kStateSize]);
    state_[kStateSize - 1] = renewed(state_[kStateSize - 1], state_[0], state_[kShift - 1]);
}

void SeededRandom::discard(std::uint64_t count)
{
    const auto left = static_cast<std::uint64_t>(kStateSize - next_);
    if (count <= left) {
        next_ += static_cast<int>(count);
        return;
    }
    // Past the draws made already: whole blocks need only the state, and the last one its draws too.
    count -= left;
    for (; count > kStateSize; count -= kStateSize) renewState();
    renew();
    next_ = static_cast<int>(count);
}

void CountedRandom::discard(std::uint64_t count)
{
    if (count <= made_ - next_) {
        next_ += static_cast<std::size_t>(count);
        return;
    }
    madeFrom_ += next_ + count;
    made_ = next_ = 0;
}

void CountedRandom::refill()
{
    madeFrom_ += made_;
    for (std::size_t k = 0; k < kBlockSize; ++k)
        draws_[k] = drawFromBits(splitMix64(seed_ + (madeFrom_ + k) * 0x9E3779B97F4A7C15));
    made_ = kBlockSize;
    next_ = 0;
}

}  // namespace doublonix
