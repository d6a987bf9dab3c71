#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace doublonix {

/// Where the rules take their chance from: uniform reals in [0, 1).
/// The game never seeds or owns one; the window, a test or a tool passes it in.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// A real uniformly in [0, 1). The rules turn it into a position by truncating draw × count.
    virtual double draw() = 0;
    /// The draws that draw() would give next, made already, for a caller that takes thousands in a row
    /// (a spawn step on a crowded board): it reads them from the front without a call for each, then
    /// takes those it used with skip(). Empty when the source makes each draw only when asked for it.
    virtual std::span<const double> upcoming() { return {}; }
    /// Takes the first `count` draws of upcoming(), as `count` calls of draw() would.
    /// Precondition: count <= upcoming().size().
    virtual void skip(std::size_t /*count*/) {}
    /// Takes `count` draws unseen, as `count` calls of draw() would: what a spawn step whose every attempt
    /// is known to fail takes, without making the attempts. A source that can move on without making each
    /// draw does so.
    virtual void discard(std::uint64_t count);
};

/// A draw in [0, 1) from 64 random bits: their top 53 × 2^-53, exactly. Written with bit operations and
/// two additions rather than a conversion from a 64-bit integer, which has no vector instruction, so that
/// a loop making many draws vectorises: all but the lowest of the 53 bits go into the mantissa of a number
/// in [1, 2), and the lowest comes back as 0 or 2^-53.
constexpr double drawFromBits(std::uint64_t bits)
{
    const std::uint64_t top = bits >> 11;
    const double high = std::bit_cast<double>(0x3FF0000000000000 | (top >> 1)) - 1.0;
    const double low = std::bit_cast<double>((0 - (top & 1)) & std::bit_cast<std::uint64_t>(0x1.0p-53));
    return high + low;
}

/// SplitMix64's output for its state `value`: the state moved on by its constant, then mixed so that every
/// bit of the result depends on every bit of the state. Neighbouring inputs give unrelated outputs, so it
/// also makes seeds of streams from small numbers (a day, a tick).
constexpr std::uint64_t splitMix64(std::uint64_t value)
{
    value += 0x9E3779B97F4A7C15;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EB;
    return value ^ (value >> 31);
}

/// A seeded stream that gives the same draws for the same seed on every platform: the top 53 bits of a
/// 64-bit Mersenne Twister output, scaled to [0, 1), with no standard distribution in between (their
/// algorithms differ between library implementations).
///
/// The generator is std::mt19937_64, output for output, written out here because a spawn step on a crowded
/// board makes up to 10,000 draws: this form renews the whole state and turns it into the next 312 draws in
/// passes that the compiler turns into vector instructions, and upcoming() lets a caller read them directly.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);
    double draw() override
    {
        if (next_ == kStateSize) renew();
        return draws_[next_++];
    }
    std::span<const double> upcoming() override
    {
        if (next_ == kStateSize) renew();
        return std::span<const double>(draws_).subspan(static_cast<std::size_t>(next_));
    }
    void skip(std::size_t count) override { next_ += static_cast<int>(count); }
    /// Renews the state for whole blocks of draws without making them.
    void discard(std::uint64_t count) override;

private:
    static constexpr int kStateSize = 312;

    void renew();
    void renewState();

    std::array<std::uint64_t, kStateSize> state_;
    std::array<double, kStateSize> draws_;
    int next_ = kStateSize;
};

/// A seeded stream that can be moved to any point of it at once: draw k is made from SplitMix64's output
/// for the seed moved on k times, so that taking a billion draws unseen costs no more than taking one.
/// What a free run draws from, whose games name their start by the draws taken before it.
class CountedRandom final : public RandomSource {
public:
    explicit CountedRandom(std::uint64_t seed) : seed_(seed) {}
    double draw() override
    {
        if (next_ == made_) refill();
        return draws_[next_++];
    }
    std::span<const double> upcoming() override
    {
        if (next_ == made_) refill();
        return std::span<const double>(draws_).subspan(next_, made_ - next_);
    }
    void skip(std::size_t count) override { next_ += count; }
    void discard(std::uint64_t count) override;
    /// Draws taken since the seed.
    std::uint64_t taken() const { return madeFrom_ + next_; }

private:
    static constexpr std::size_t kBlockSize = 256;

    /// Makes the block of draws that starts at the next one.
    void refill();

    std::uint64_t seed_;
    std::array<double, kBlockSize> draws_{};
    std::uint64_t madeFrom_ = 0;  ///< the number of draws_[0] in the stream
    std::size_t made_ = 0;        ///< how many of draws_ are made
    std::size_t next_ = 0;
};

/// A position in [0, count) from a draw, truncated toward zero as every draw of the rules is.
inline int positionFrom(double draw, int count) { return static_cast<int>(draw * count); }

}  // namespace doublonix
