#pragma once

#include <cstdint>
#include <random>

namespace doublonix {

/// Where the rules take their chance from: uniform reals in [0, 1).
/// The game never seeds or owns one; the window, a test or a tool passes it in.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// A real uniformly in [0, 1). The rules turn it into a position by truncating draw × count.
    virtual double draw() = 0;
};

/// A draw in [0, 1) from 64 random bits: their top 53, scaled, so every double it gives is exact.
constexpr double drawFromBits(std::uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }

/// A seeded stream that gives the same draws for the same seed on every platform: the top 53 bits of a
/// 64-bit Mersenne Twister output, scaled to [0, 1), with no standard distribution in between (their
/// algorithms differ between library implementations).
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : generator_(seed) {}
    double draw() override { return drawFromBits(generator_()); }

private:
    std::mt19937_64 generator_;
};

/// A position in [0, count) from a draw, truncated toward zero as every draw of the rules is.
inline int positionFrom(double draw, int count) { return static_cast<int>(draw * count); }

}  // namespace doublonix
