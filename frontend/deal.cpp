#include "frontend/deal.hpp"

#include <algorithm>

namespace doublonix {

Deal Deal::freeRun(std::uint64_t seed)
{
    Deal deal;
    deal.counted_ = CountedRandom(seed);
    deal.seed_ = seed;
    return deal;
}

Deal Deal::challenge(const CalendarDate& date)
{
    Deal deal;
    deal.challenge_ = date;
    return deal;
}

Deal Deal::replaying(const GameOrigin& origin, FreeStream stream)
{
    if (const auto* challenge = std::get_if<DayChallenge>(&origin)) return Deal::challenge(challenge->date);
    const auto& free = std::get<FreeGame>(origin);
    Deal deal = freeRun(free.seed);
    deal.free_ = stream;
    deal.taken_ = free.drawsBefore;
    const std::uint64_t drawsBefore = std::min(free.drawsBefore, mostDrawsBefore(stream));
    if (stream == FreeStream::Twister) {
        deal.twister_ = SeededRandom(free.seed);
        deal.owed_ = drawsBefore;
    } else {
        deal.counted_.discard(drawsBefore);
    }
    return deal;
}

RandomSource& Deal::source()
{
    if (scripted_) return *scripted_;
    if (challenge_ && challengeTick_ != nextTick_) {
        // A tick's stream is seeded only once the tick draws: a tick whose step makes no attempt needs none.
        twister_ = SeededRandom(challengeTickSeed(*challenge_, nextTick_));
        challengeTick_ = nextTick_;
    }
    if (challenge_ || free_ == FreeStream::Twister) return twister_;
    return counted_;
}

RandomSource& Deal::stream()
{
    RandomSource& taking = source();
    if (owed_ > 0) {
        taking.discard(owed_);
        owed_ = 0;
    }
    return taking;
}

double Deal::draw()
{
    if (!scripted_) ++taken_;
    return stream().draw();
}

std::span<const double> Deal::upcoming() { return stream().upcoming(); }

void Deal::skip(std::size_t count)
{
    if (!scripted_) taken_ += count;
    stream().skip(count);
}

void Deal::discard(std::uint64_t count)
{
    if (scripted_) return scripted_->discard(count);
    taken_ += count;
    // A challenge's tick draws from its own stream, so what a tick leaves untaken is never drawn unless the
    // same tick draws again; a free run's counted stream moves on at once, and its first records' one a
    // block at a time.
    if (challenge_)
        owed_ += count;
    else
        stream().discard(count);
}

bool Deal::settle(std::uint64_t most)
{
    if (scripted_ || owed_ == 0) return true;
    const std::uint64_t now = std::min(most, owed_);
    owed_ -= now;
    source().discard(now);
    return owed_ == 0;
}

std::optional<GameOrigin> Deal::gameStarts()
{
    if (challenge_) return DayChallenge{*challenge_};
    if (scripted_ || runTicks_ > kMaxRunTicks) return std::nullopt;
    return FreeGame{seed_, taken_};
}

void Deal::tickStarts(int tick)
{
    ++runTicks_;
    if (!challenge_) return;
    // Every tick's stream is seeded anew, even where the tick before had the same number: a new game counts
    // its ticks from 0 again.
    nextTick_ = tick;
    challengeTick_ = -1;
    owed_ = 0;
}

}  // namespace doublonix
