#include "frontend/challenge.hpp"

#include "engine/random_source.hpp"

namespace doublonix {

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month)
{
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

/// The number that `digits` decimal digits at `text`'s start make, or nothing.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t digits)
{
    int value = 0;
    for (std::size_t index = at; index < at + digits; ++index) {
        if (text[index] < '0' || text[index] > '9') return std::nullopt;
        value = value * 10 + (text[index] - '0');
    }
    return value;
}

/// "Doublonix défi", as the first eight bytes of its name: what keeps the challenge's streams apart from
/// any seed a free run could take.
constexpr std::uint64_t kChallengeKey = 0x6465666920444F55;

}  // namespace

std::optional<CalendarDate> parseDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;
    const CalendarDate date{*year, *month, *day};
    if (date < kFirstChallengeDate || date > kLastChallengeDate) return std::nullopt;
    return date;
}

std::string dateText(const CalendarDate& date)
{
    char text[11] = "0000-00-00";
    const auto put = [&text](int value, int end) {
        for (int at = end; value > 0 && at >= 0; --at, value /= 10) text[at] = static_cast<char>('0' + value % 10);
    };
    put(date.year, 3);
    put(date.month, 6);
    put(date.day, 9);
    return text;
}

std::string frenchDateText(const CalendarDate& date)
{
    const std::string text = dateText(date);
    return text.substr(8, 2) + "/" + text.substr(5, 2) + "/" + text.substr(0, 4);
}

std::string notAChallengeDateMessage(std::string_view text)
{
    // A text from a link may be of any length: its start is enough to recognise it, cut between characters.
    constexpr std::size_t kShownBytes = 40;
    if (text.size() > kShownBytes) {
        std::size_t cut = kShownBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        return notAChallengeDateMessage(std::string(text.substr(0, cut)) + "…");
    }
    return "« " + std::string(text) + " » n'est pas la date d'un défi : écrivez-la AAAA-MM-JJ, du " +
           dateText(kFirstChallengeDate) + " au " + dateText(kLastChallengeDate) + ".";
}

// Days from a civil date and back, counted in eras of 400 years from 0000-03-01, so that the leap day is
// the last of its year (H. Hinnant's algorithms).
std::int64_t dayNumber(const CalendarDate& date)
{
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = year / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate dateOfDay(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = days / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

CalendarDate utcDateAt(std::int64_t seconds)
{
    constexpr std::int64_t kSecondsPerDay = 86400;
    const std::int64_t days = seconds / kSecondsPerDay - (seconds % kSecondsPerDay < 0 ? 1 : 0);
    return dateOfDay(days < 0 ? 0 : days);
}

CalendarDate latestDateAt(std::int64_t seconds)
{
    constexpr std::int64_t kEarliestOffset = 14 * 3600;  // Kiribati's Line Islands
    return utcDateAt(seconds + kEarliestOffset);
}

ChallengeRequest requestedChallenge(std::string_view text, std::int64_t seconds)
{
    const std::optional<CalendarDate> date = parseDate(text);
    if (!date) return {std::nullopt, notAChallengeDateMessage(text)};
    if (*date > latestDateAt(seconds))
        return {std::nullopt, "Le défi du " + frenchDateText(*date) + " n'a pas encore commencé : revenez ce jour-là."};
    return {date, {}};
}

std::uint64_t challengeTickSeed(const CalendarDate& date, int tick)
{
    // SplitMix64's output mixes every bit of its input into every bit of its result, so that neighbouring
    // days and ticks give unrelated streams.
    const std::uint64_t daySeed = splitMix64(kChallengeKey ^ static_cast<std::uint64_t>(dayNumber(date)));
    return splitMix64(daySeed ^ splitMix64(static_cast<std::uint64_t>(tick)));
}

}  // namespace doublonix
