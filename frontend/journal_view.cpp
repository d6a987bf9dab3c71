/*
 * Builds what a front end shows of a journal, as French texts, rows and chart points, and can
 * write the result as JSON. journalView() takes the journal's own views (bests per level, bests
 * per challenge day, last games) and turns their games into rows through one RowMaker, so that
 * links and share texts are made the same way in each section. Challenge days are reckoned in UTC,
 * while the moments shown are moved to the player's offset. The chart's points are fractions of
 * its width and height, which journalViewJson() writes as whole thousandths.
 */
#include "frontend/journal_view.hpp"

#include "engine/levels.hpp"
#include "frontend/design.hpp"
#include "frontend/design_json.hpp"
#include "frontend/json.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace doublonix {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// Gives the last two digits of a value that is not negative: 7 becomes "07", 125 becomes "25".
std::string twoDigits(std::int64_t value)
{
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

/// "09:12" of a moment `seconds` since 1970, already moved to the player's offset.
std::string clockText(std::int64_t seconds)
{
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again: -3,600 gives 82,800, which is 23:00 of the day before.
    const std::int64_t time = (seconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    return twoDigits(time / 3600) + ":" + twoDigits(time / 60 % 60);
}

/// "1 partie ajoutée", "2 parties ajoutées", "aucune ligne refusée": French counts one and none alike in the
/// singular.
std::string countText(int count, std::string_view noun, std::string_view adjective)
{
    // The s goes on both the noun and the adjective, so callers pass words whose plural is formed
    // that way, and feminine nouns, to agree with "aucune".
    const std::string_view plural = count > 1 ? "s" : "";
    std::string text = count == 0 ? std::string("aucune") : std::to_string(count);
    return text.append(" ").append(noun).append(plural).append(" ").append(adjective).append(plural);
}

std::string pointsText(std::int64_t score) { return std::to_string(score) + " points"; }

std::string challengeText(const CalendarDate& date)
{
    return std::string(design::kChallengeCaption) + frenchDateText(date);
}

// Makes a row from a game and the text its section chose, adding the code, the links and the
// score. It keeps only a view of the page's address, so it must not outlive the string behind it.
class RowMaker {
public:
    RowMaker(UtcOffsetAt offsetAt, std::string_view pageUrl) : offsetAt_(offsetAt), pageUrl_(pageUrl) {}

    JournalRow operator()(const JournalGame& game, std::string text) const
    {
        // The share text is left empty here and filled on the next line, because it is made from
        // the row's finished link.
        JournalRow row{std::move(text), game.code, watchLink(pageUrl_, game.record), {}, game.record.score};
        row.shareText = shareText(game.record, row.link);
        return row;
    }
    std::string when(const JournalGame& game) const
    {
        // The offset is asked for the moment the game ended, not for now, so a game played in
        // winter keeps its winter time when the journal is opened in summer.
        return localMomentText(game.endedAt, offsetAt_(game.endedAt));
    }

private:
    UtcOffsetAt offsetAt_;
    std::string_view pageUrl_;
};

// Sets nextChallengeAt only when today's challenge has been played and leaves it as it was
// otherwise. An empty journal gives a single line and none of the figures.
std::vector<std::string> summaryOf(const Journal& journal, std::int64_t now, UtcOffsetAt offsetAt,
                                   std::optional<std::int64_t>& nextChallengeAt)
{
    if (journal.games().empty()) return {std::string(design::kJournalEmpty)};
    std::vector<std::string> summary{
        std::string(design::kGamesPlayedCaption) + std::to_string(journal.games().size()),
        std::string(design::kTimePlayedCaption) + durationText(journal.timePlayedMs()),
    };
    const CalendarDate today = utcDateAt(now);
    // The longest run decides whether the line appears, so a player whose streak is broken still
    // sees it, with "0 jour" as the current run and the record in brackets.
    if (const ChallengeStreak streak = journal.challengeStreak(); streak.longest > 0) {
        const auto days = [](int count) { return std::to_string(count) + (count > 1 ? " jours" : " jour"); };
        summary.push_back(std::string(design::kStreakCaption) + days(streak.currentOn(today)) + " (" +
                          std::string(design::kLongestStreakCaption) + days(streak.longest) + ")");
    }
    // The challenge changes at midnight UTC, the same moment for everyone. std::any_of rather than its ranges
    // form, which the web build's libc++ (LLVM 14) lacks.
    const auto& games = journal.games();
    // Both the challenge's day and the day the game ended must be today, the same test as in
    // Journal::challengeStreak(): an old challenge replayed today does not count.
    const bool playedToday = std::any_of(games.begin(), games.end(), [&today](const JournalGame& game) {
        const CalendarDate* day = game.challengeDay();
        return day && *day == today && game.day() == today;
    });
    if (playedToday) {
        // The first second of the next UTC day: if today is day 100, this is 101 × 86,400 =
        // 8,726,400. It stays in UTC, and only the text below is moved to local time.
        nextChallengeAt = (dayNumber(today) + 1) * kSecondsPerDay;
        // The offset is asked for the start of the next challenge, as the clocks may change
        // between now and then.
        const std::int64_t localStart = *nextChallengeAt + offsetAt(*nextChallengeAt);
        summary.push_back(std::string(design::kNextChallengeCaption) + clockText(localStart) +
                          std::string(design::kNextChallengeIn) + durationText((*nextChallengeAt - now) * 1000));
    }
    return summary;
}

}  // namespace

std::string localMomentText(std::int64_t seconds, int utcOffsetSeconds)
{
    // The offset is added before the date is taken, so the date is the player's own: 23:30 UTC
    // with an offset of 3,600 seconds shows 00:30 of the next day. A result before 1970 is shown
    // as the start of 1970.
    const std::int64_t local = std::max<std::int64_t>(seconds + utcOffsetSeconds, 0);
    return frenchDateText(utcDateAt(local)) + " à " + clockText(local);
}

// Minutes are rounded down and hours are not gathered into days: 59,999 ms gives "moins d'une
// minute", 3,725,000 ms gives "1 h 02 min" and 1,500 minutes give "25 h 00 min".
std::string durationText(std::int64_t milliseconds)
{
    const std::int64_t minutes = milliseconds / 60'000;
    if (minutes <= 0) return "moins d'une minute";
    if (minutes < 60) return std::to_string(minutes) + " min";
    return std::to_string(minutes / 60) + " h " + twoDigits(minutes % 60) + " min";
}

// Counts of 2, 0 and 1 read "Importé : 2 parties ajoutées, aucune partie déjà présente, 1 ligne
// refusée."
std::string mergeReport(const MergeCount& count)
{
    return "Importé : " + countText(count.added, "partie", "ajoutée") + ", " +
           countText(count.alreadyHad, "partie", "déjà présente") + ", " +
           countText(count.refused, "ligne", "refusée") + ".";
}

// The sections come in a fixed order: each level's bests, the challenges' bests, the last games.
// One with no game is left out, so a reader must go by the titles and not by position. The game
// pointers used here are valid because the journal is not changed meanwhile.
JournalView journalView(const Journal& journal, std::int64_t now, UtcOffsetAt offsetAt, std::string_view pageUrl)
{
    JournalView view;
    view.summary = summaryOf(journal, now, offsetAt, view.nextChallengeAt);
    const RowMaker row(offsetAt, pageUrl);

    for (const LevelBests& bests : journal.levelBests()) {
        JournalSection section{std::string(design::kLevelBestsTitle) + std::string(kLevels[bests.level].name), {}};
        for (const JournalGame* game : bests.topTen) {
            std::string text = pointsText(game->record.score) + ", le " + row.when(*game);
            if (const CalendarDate* day = game->challengeDay()) text += " (" + challengeText(*day) + ")";
            section.rows.push_back(row(*game, std::move(text)));
        }
        view.sections.push_back(std::move(section));
    }

    // Each game in this list has a challenge day, as challengeBests() takes only such games, so
    // the day can be read below without a null check.
    if (const auto bests = journal.challengeBests(); !bests.empty()) {
        JournalSection section{std::string(design::kChallengeBestsTitle), {}};
        // The latest day first, as a player looks for the last few days.
        for (auto best = bests.rbegin(); best != bests.rend(); ++best)
            section.rows.push_back(
                row(**best, challengeText(*(*best)->challengeDay()) + " : " + pointsText((*best)->record.score)));
        view.sections.push_back(std::move(section));
    }

    // Already latest first, so the rows are added in the order received.
    if (const auto last = journal.lastGames(design::kLastGamesShown); !last.empty()) {
        JournalSection section{std::string(design::kLastGamesTitle), {}};
        for (const JournalGame* game : last) {
            std::string text = row.when(*game) + " : ";
            if (const CalendarDate* day = game->challengeDay()) text += challengeText(*day) + ", ";
            section.rows.push_back(
                row(*game, text + pointsText(game->record.score) + " " + levelsPlayedText(game->record)));
        }
        view.sections.push_back(std::move(section));
    }

    // One line per level, indexed by the level a game started at; levels without games are dropped
    // at the end.
    std::array<ChartLine, kLevels.size()> lines;
    const std::vector<JournalGame>& games = journal.games();  // by the moment they ended
    // The highest score of all levels must be known before any point is placed, because each
    // height is a fraction of it.
    for (const JournalGame& game : games) view.chartTop = std::max(view.chartTop, game.record.score);
    for (const JournalGame& game : games) {
        ChartLine& line = lines[static_cast<std::size_t>(game.record.level)];
        // The span covers the whole journal and not one level's games, so the lines share one time
        // axis and can be compared. front() and back() are the first and last moments because
        // games are sorted by time.
        const std::int64_t span = games.back().endedAt - games.front().endedAt;
        // A single game, or several that ended in the same second, would divide by zero; they are
        // put in the middle. Games at 1,000, 1,500 and 2,000 seconds fall at 0, 0.5 and 1.
        const double across = span > 0 ? double(game.endedAt - games.front().endedAt) / double(span) : 0.5;
        // A score of 300 under a top of 1,200 stands at 0.25; where no score is above zero, the
        // points lie on the base line.
        const double up = view.chartTop > 0 ? double(game.record.score) / double(view.chartTop) : 0;
        line.points.push_back({game.endedAt, game.record.score, across, up});
    }
    for (std::size_t level = 0; level < lines.size(); ++level) {
        if (lines[level].points.empty()) continue;
        lines[level].level = static_cast<int>(level);
        lines[level].name = kLevels[level].name;
        // The colour is chosen by level and not by place in the chart, so a level keeps its colour
        // whichever others have games. kChartColours needs an entry for each level.
        lines[level].colour = design::kChartColours[level];
        view.chart.push_back(std::move(lines[level]));
    }
    return view;
}

std::string journalViewJson(const JournalView& view)
{
    std::vector<JsonObject> sections;
    for (const JournalSection& section : view.sections) {
        std::vector<JsonObject> rows;
        for (const JournalRow& row : section.rows)
            rows.push_back(JsonObject()
                               .addString("text", row.text)
                               .addString("code", row.code)
                               .addString("link", row.link)
                               .addString("share", row.shareText)
                               .addInteger("score", row.score));
        sections.push_back(JsonObject().addString("title", section.title).addObjects("rows", rows));
    }
    std::vector<JsonObject> lines;
    for (const ChartLine& line : view.chart) {
        std::vector<std::int64_t> points;  // across, up, across, up, …, in thousandths
        for (const ChartLine::Point& point : line.points) {
            // Two whole numbers per point in a flat list, so a reader takes them in pairs: across
            // 0.5 and up 0.25 become 500, 250. A point's own moment and score are not written.
            points.push_back(std::llround(point.across * 1000));
            points.push_back(std::llround(point.up * 1000));
        }
        lines.push_back(JsonObject()
                            .addInteger("level", line.level)
                            .addString("name", line.name)
                            .addString("colour", design::cssColour(line.colour))
                            .addIntegers("points", points));
    }
    JsonObject json;
    json.addStrings("summary", view.summary)
        .addObjects("sections", sections)
        .addObjects("chart", lines)
        .addInteger("chartTop", view.chartTop);
    // The key is present only when the view has a next challenge, in seconds since 1970 UTC, so a
    // reader must allow for its absence.
    if (view.nextChallengeAt) json.addInteger("next", *view.nextChallengeAt);
    return json.text();
}

}  // namespace doublonix
