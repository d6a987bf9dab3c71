/*
 * Turns a journal's text into games and back, and works out what the games add up to. Both reading
 * and adding go through Journal::insert, which keeps games_ sorted by end moment and codes_ equal
 * to the set of codes in games_. The views (bests, streak, last games) are computed afresh from
 * games_ on each call, and those that return games return pointers into that vector, so any change
 * to the journal can leave them dangling. compact() is built on the same views, which is how it
 * knows what to keep.
 */
#include "frontend/journal.hpp"

#include "engine/levels.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace doublonix {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

/// Whether `a` is a better game than `b`: the higher score, and of two alike the earlier.
bool better(const JournalGame* a, const JournalGame* b)
{
    // Two games with equal score and equal moment compare false both ways, which std::sort needs
    // from its comparison.
    if (a->record.score != b->record.score) return a->record.score > b->record.score;
    return a->endedAt < b->endedAt;
}

/// Reads `text` as a game's line, or says why it is none.
std::optional<JournalGame> gameOfLine(std::string_view text, std::string& why)
{
    const std::size_t space = text.find(' ');
    // The missing space is tested first, since substr(0, npos) would take the whole line as the
    // moment.
    const std::optional<std::int64_t> endedAt =
        space == std::string_view::npos ? std::nullopt : parseMoment(text.substr(0, space));
    if (!endedAt) {
        why = "Cette ligne ne commence pas par le moment d'une fin de partie.";
        return std::nullopt;
    }
    // The space was found if this point is reached, so space + 1 is at most the text's length and
    // substr cannot throw; a line that ends at its space hands decodeRecord an empty code.
    const std::string_view code = text.substr(space + 1);
    DecodedRecord decoded = decodeRecord(code);
    if (!decoded.record) {
        why = decoded.error;
        return std::nullopt;
    }
    // The code as this game's record writes it, whatever else the line held (a link, a space at its end):
    // a game is kept once by its code.
    std::string canonical = encodeRecord(*decoded.record);
    return JournalGame{*endedAt, std::move(canonical), std::move(*decoded.record)};
}

}  // namespace

int ChallengeStreak::currentOn(const CalendarDate& today) const
{
    // A streak that ended yesterday still counts, because today's challenge may yet be played.
    // With a run of 4 that ends on day 100, days 100 and 101 give 4 and day 102 gives 0.
    if (!latestEnd) return 0;
    return dayNumber(today) - dayNumber(*latestEnd) <= 1 ? latest : 0;
}

std::string momentText(std::int64_t seconds)
{
    // A moment before 1970 is written as 1970-01-01T00:00:00Z, so the digits below are worked out
    // from values that are not negative.
    seconds = std::max<std::int64_t>(seconds, 0);
    const std::int64_t days = seconds / kSecondsPerDay - (seconds % kSecondsPerDay < 0 ? 1 : 0);
    const std::int64_t time = seconds - days * kSecondsPerDay;
    // Ten characters with no terminating zero, which is why the length is passed when the string
    // is built from them.
    char clock[10];
    const auto put = [&clock](std::int64_t value, int at) {
        clock[at] = static_cast<char>('0' + value / 10);
        clock[at + 1] = static_cast<char>('0' + value % 10);
    };
    clock[0] = 'T';
    // With 29,560 seconds into the day, the three calls write 08, 12 and 40.
    put(time / 3600, 1);
    clock[3] = ':';
    put(time / 60 % 60, 4);
    clock[6] = ':';
    put(time % 60, 7);
    clock[9] = 'Z';
    return dateText(dateOfDay(days)) + std::string(clock, sizeof clock);
}

std::optional<std::int64_t> parseMoment(std::string_view text)
{
    // The length is checked first, so that each fixed position read here and in the loop exists.
    // The form is exact: no fraction of a second, no other offset than Z.
    if (text.size() != 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const std::optional<CalendarDate> date = parseDate(text.substr(0, 10));
    int parts[3];
    for (int part = 0; part < 3; ++part) {
        // Part 0, 1 or 2 has its digits at 11, 14 or 17 and the position after it. Testing each
        // character refuses signs and spaces that a general number parser might let through.
        const char tens = text[11 + 3 * part];
        const char units = text[12 + 3 * part];
        if (tens < '0' || tens > '9' || units < '0' || units > '9') return std::nullopt;
        parts[part] = (tens - '0') * 10 + (units - '0');
    }
    // Hour 24 and second 60 are refused, so each accepted text names one distinct second of its
    // day.
    if (!date || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
    return dayNumber(*date) * kSecondsPerDay + parts[0] * 3600 + parts[1] * 60 + parts[2];
}

// Lines go through insert(), so they may come in any order, and a code found twice leaves one game
// without being reported as unread.
Journal Journal::read(std::string_view text)
{
    Journal journal;
    int number = 0;
    // A byte order mark, which some editors put before a text they save.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines are skipped, so the numbers match what a text editor shows,
        // and the header is recognised on the very first line only.
        ++number;
        // Files saved with Windows line ends leave a carriage return here; it must go before the
        // header is compared, which is an exact match.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (number == 1 && line == kHeader) continue;
        std::string why;
        if (number == 1 && line.starts_with("doublonix-journal ")) {
            journal.unread_.push_back({number, std::string(line),
                                       "Ce journal vient d'une version plus récente de Doublonix."});
            continue;
        }
        if (std::optional<JournalGame> game = gameOfLine(line, why)) {
            game->line = number;
            journal.insert(std::move(*game));
        } else
            journal.unread_.push_back({number, std::string(line), std::move(why)});
    }
    return journal;
}

std::string Journal::lineOf(const JournalGame& game) { return momentText(game.endedAt) + ' ' + game.code; }

// Each line, the last included, ends with a newline, so a line appended later to the file starts
// on its own. Unread lines move after the games, so their numbers may differ when the text is read
// again.
std::string Journal::text() const
{
    std::string text(kHeader);
    text += '\n';
    for (const JournalGame& game : games_) text.append(lineOf(game)).append("\n");
    for (const UnreadLine& line : unread_) text.append(line.text).append("\n");
    return text;
}

bool Journal::insert(JournalGame game)
{
    // The set answers for a new code without a walk through games_; only a duplicate pays for the
    // linear search below.
    const bool had = codes_.contains(game.code);
    if (had) {
        const auto same = std::find_if(games_.begin(), games_.end(),
                                       [&](const JournalGame& other) { return other.code == game.code; });
        // One game once: the first moment it was kept at stands.
        if (game.endedAt >= same->endedAt) return false;
        // The same game with an earlier moment is taken out and placed again further down. Its
        // code stays in codes_, and the result is still false, as the journal gains no game.
        games_.erase(same);
    } else
        codes_.insert(game.code);
    // upper_bound puts a game after those of the same second, so equal moments keep their order of
    // arrival. Games that come in time order land at the end, where inserting moves nothing.
    const auto place = std::upper_bound(games_.begin(), games_.end(), game.endedAt,
                                        [](std::int64_t at, const JournalGame& other) { return at < other.endedAt; });
    games_.insert(place, std::move(game));
    return !had;
}

bool Journal::add(std::int64_t endedAt, const GameRecord& record)
{
    return insert(JournalGame{endedAt, encodeRecord(record), record});
}

MergeCount Journal::merge(const Journal& other)
{
    MergeCount count;
    for (const JournalGame& game : other.games_) {
        // A game counts as already had even when the other journal's earlier moment replaces the
        // one kept here.
        if (insert(game))
            ++count.added;
        else
            ++count.alreadyHad;
    }
    // The other's lines that hold no game are refused, not kept: imported again and again, a file that is no
    // journal would otherwise pile its lines up here.
    count.refused = static_cast<int>(other.unread_.size());
    return count;
}

void Journal::compact()
{
    // Holds addresses of elements of games_, so games_ must stay untouched until the loop below
    // has tested each game. A game that several views show is in the set once.
    std::set<const JournalGame*> kept;
    for (const LevelBests& level : levelBests()) kept.insert(level.topTen.begin(), level.topTen.end());
    for (const JournalGame* best : challengeBests()) kept.insert(best);
    for (const JournalGame* last : lastGames(kLastGamesKept)) kept.insert(last);
    // The survivors are copied in their order, which keeps them sorted by time. A dropped game's
    // code leaves codes_ too, or insert() would look for a game that is no longer there.
    std::vector<JournalGame> games;
    for (const JournalGame& game : games_)
        if (kept.contains(&game))
            games.push_back(game);
        else
            codes_.erase(game.code);
    games_ = std::move(games);
}

std::vector<LevelBests> Journal::levelBests() const
{
    std::vector<LevelBests> levels;
    for (int level = 0; level < static_cast<int>(kLevels.size()); ++level) {
        // One pass over the games per level, comparing the level a game started at; a level
        // reached later in the game plays no part.
        LevelBests bests{level, {}};
        for (const JournalGame& game : games_)
            if (game.record.level == level) bests.topTen.push_back(&game);
        if (bests.topTen.empty()) continue;
        std::sort(bests.topTen.begin(), bests.topTen.end(), better);
        if (bests.topTen.size() > kTopCount) bests.topTen.resize(kTopCount);
        levels.push_back(std::move(bests));
    }
    return levels;
}

std::vector<const JournalGame*> Journal::challengeBests() const
{
    std::map<std::int64_t, const JournalGame*> bests;
    for (const JournalGame& game : games_)
        if (const CalendarDate* day = game.challengeDay()) {
            // A day seen for the first time gets a null pointer from the map, which the next line
            // fills with that game. The reference lets the assignment update the map's own entry.
            const JournalGame*& best = bests[dayNumber(*day)];
            if (!best || better(&game, best)) best = &game;
        }
    std::vector<const JournalGame*> byDay;
    for (const auto& [day, best] : bests) byDay.push_back(best);
    return byDay;
}

ChallengeStreak Journal::challengeStreak() const
{
    // The days whose challenge ended on that very day, as UTC counts both.
    std::set<std::int64_t> days;
    // A set, so several games on one day count as one day, and the loop below meets the days in
    // rising order.
    for (const JournalGame& game : games_)
        if (const CalendarDate* day = game.challengeDay(); day && *day == game.day()) days.insert(dayNumber(*day));
    ChallengeStreak streak;
    int run = 0;
    std::int64_t previous = 0;
    for (std::int64_t day : days) {
        // Days 3, 4 and 6 give runs of 1, 2 and 1: longest is 2, latest is 1 and latestEnd is day
        // 6.
        run = run > 0 && day == previous + 1 ? run + 1 : 1;
        previous = day;
        streak.longest = std::max(streak.longest, run);
    }
    if (!days.empty()) {
        streak.latest = run;
        streak.latestEnd = dateOfDay(previous);
    }
    return streak;
}

std::int64_t Journal::timePlayedMs() const
{
    std::int64_t total = 0;
    for (const JournalGame& game : games_) {
        // Follows the level through the game: a tick is counted at the level in force when it
        // comes, and a Level input changes it for the ticks after it, going from the last level
        // back to the first.
        int level = game.record.level;
        for (const RecordedInput& input : game.record.inputs) {
            if (input.kind == RecordedInput::Tick) total += kLevels[static_cast<std::size_t>(level)].intervalMs;
            if (input.kind == RecordedInput::Level) level = (level + 1) % static_cast<int>(kLevels.size());
        }
    }
    return total;
}

std::vector<const JournalGame*> Journal::lastGames(std::size_t count) const
{
    std::vector<const JournalGame*> last;
    // Walks back from the end, which relies on games_ being sorted by time; a count larger than
    // the journal gives all its games.
    for (auto game = games_.rbegin(); game != games_.rend() && last.size() < count; ++game) last.push_back(&*game);
    return last;
}

}  // namespace doublonix
