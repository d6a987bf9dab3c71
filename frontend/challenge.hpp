#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace doublonix {

// Le défi du jour: one game a day, the same for everyone. Its pieces come from the day's date alone, by the
// fixed rule below, which every front end and every version keeps: changing it would change every day's
// game and break every record of one.

/// A date of the Gregorian calendar, the name of a day's challenge.
struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    auto operator<=>(const CalendarDate&) const = default;
};

/// The dates that name a challenge: from the first day of 1970 to the last of 9999, written with four digits.
inline constexpr CalendarDate kFirstChallengeDate{1970, 1, 1};
inline constexpr CalendarDate kLastChallengeDate{9999, 12, 31};

/// The date that "YYYY-MM-DD" names, when it is one and lies between the first and last challenge dates.
std::optional<CalendarDate> parseDate(std::string_view text);
/// "YYYY-MM-DD".
std::string dateText(const CalendarDate& date);
/// "DD/MM/YYYY", as French writes a date.
std::string frenchDateText(const CalendarDate& date);
/// What a page says of a text in place of a date: "2026-02-30" is not the date of any challenge.
std::string notAChallengeDateMessage(std::string_view text);
/// The latest date anywhere on Earth at `seconds` since 1970-01-01 00:00 UTC: the date at UTC+14, where
/// each day begins first.
CalendarDate latestDateAt(std::int64_t seconds);

/// The challenge that a page is asked for by "YYYY-MM-DD": its date, or the French sentence that says why
/// there is none: the text is no date of a challenge, or names a day that has not begun anywhere on Earth
/// at `seconds` since 1970 UTC, whose pieces nobody may know before it.
struct ChallengeRequest {
    std::optional<CalendarDate> date;
    std::string refusal;
};
ChallengeRequest requestedChallenge(std::string_view text, std::int64_t seconds);

/// Days from 1970-01-01 to `date`. Precondition: `date` is a real date from 1970 on.
std::int64_t dayNumber(const CalendarDate& date);
/// The date `days` days after 1970-01-01. Precondition: 0 <= days.
CalendarDate dateOfDay(std::int64_t days);
/// The UTC date at `seconds` since 1970-01-01 00:00 UTC (the Unix time every platform gives).
CalendarDate utcDateAt(std::int64_t seconds);

/// The seed of the draws of tick `tick` (from 0, the first after "GO !") of the challenge of `date`: a
/// function of the two alone, so that the pieces a tick offers do not depend on how many draws the ticks
/// before it took.
std::uint64_t challengeTickSeed(const CalendarDate& date, int tick);

}  // namespace doublonix
