/*
 * Supplies a game's random draws from a scripted source, one seeded stream that runs on from game
 * to game, or a challenge's stream, reseeded at each tick. Once set, the scripted source takes
 * over draws, lookahead and skips. Otherwise the count of draws taken moves with the stream, so
 * that a free game's origin can be named and replayed.
 */
#include "frontend/deal.hpp"

#include <algorithm>

namespace doublonix {

Deal Deal::freeRun(std::uint64_t seed) { return Deal(seed); }

Deal Deal::challenge(const CalendarDate& date)
{
    Deal deal(challengeTickSeed(date, 0));
    deal.challenge_ = date;
    return deal;
}

Deal Deal::replaying(const GameOrigin& origin)
{
    if (const auto* challenge = std::get_if<DayChallenge>(&origin)) return Deal::challenge(challenge->date);
    const auto& free = std::get<FreeGame>(origin);
    Deal deal(free.seed);
    for (std::uint64_t left = std::min(free.drawsBefore, kMaxDrawsBefore); left > 0;) {
        const auto step = static_cast<std::size_t>(std::min<std::uint64_t>(left, deal.upcoming().size()));
        // Skipping through the deal, not its stream, leaves taken_ at the capped count, so
        // gameStarts() then names the same origin.
        deal.skip(step);
        left -= step;
    }
    return deal;
}

double Deal::draw()
{
    if (scripted_) return scripted_->draw();
    ++taken_;
    return stream_.draw();
}

std::span<const double> Deal::upcoming() { return scripted_ ? scripted_->upcoming() : stream_.upcoming(); }

void Deal::skip(std::size_t count)
{
    if (scripted_) return scripted_->skip(count);
    taken_ += count;
    stream_.skip(count);
}

std::optional<GameOrigin> Deal::gameStarts()
{
    if (challenge_) return DayChallenge{*challenge_};
    if (scripted_ || taken_ > kMaxDrawsBefore) return std::nullopt;
    return FreeGame{seed_, taken_};
}

void Deal::tickStarts(int tick)
{
    if (challenge_) stream_ = SeededRandom(challengeTickSeed(*challenge_, tick));
}

}  // namespace doublonix
