#include "frontend/journal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace doublonix::testing {
namespace {

// What a player keeps: the journal's lines read and written, merged, compacted, and the views it gives.
// The games are records made for the views, whose codes are read and never replayed here.

/// The seconds at `hour`:00 UTC of `date`.
std::int64_t at(const CalendarDate& date, int hour = 12) { return dayNumber(date) * 86'400 + hour * 3600; }

/// A game of `ticks` ticks at `level` ending on `score`, of the challenge of `date` or, without one, of a
/// free run seeded with `seed`.
GameRecord game(int level, std::int64_t score, std::optional<CalendarDate> date = {}, int ticks = 10,
                std::uint64_t seed = 7)
{
    GameRecord record;
    record.origin = date ? GameOrigin{DayChallenge{*date}} : GameOrigin{FreeGame{seed, 0}};
    record.level = level;
    record.inputs.assign(static_cast<std::size_t>(ticks), RecordedInput{});
    record.score = score;
    return record;
}

std::vector<std::int64_t> scoresOf(const std::vector<const JournalGame*>& games)
{
    std::vector<std::int64_t> scores;
    for (const JournalGame* game : games) scores.push_back(game->record.score);
    return scores;
}

TEST(JournalMoment, IsWrittenAndReadAsUtcToTheSecond)
{
    const struct {
        std::string_view text;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2027-01-05T08:12:40Z", at({2027, 1, 5}, 8) + 12 * 60 + 40},
        {"2024-02-29T23:59:59Z", at({2024, 2, 29}, 23) + 59 * 60 + 59},
        {"2027-01-05T24:00:00Z", std::nullopt},
        {"2027-01-05T08:60:00Z", std::nullopt},
        {"2027-02-30T08:00:00Z", std::nullopt},
        {"2027-01-05 08:12:40Z", std::nullopt},
        {"2027-01-05T08:12:40", std::nullopt},
        {"2027-01-05T8:12:40Z", std::nullopt},
    };
    for (const auto& [text, seconds] : cases) {
        EXPECT_EQ(parseMoment(text), seconds) << text;
        if (seconds) {
            EXPECT_EQ(momentText(*seconds), text);
        }
    }
}

TEST(JournalText, ReadsEveryGameLineAndKeepsWhatItCannotRead)
{
    const std::string free = encodeRecord(game(0, 100));
    const std::string challenge = encodeRecord(game(3, 400, CalendarDate{2027, 1, 5}));
    const std::string text = std::string(Journal::kHeader) + "\n" +
                             "2027-01-05T09:00:00Z " + challenge + "\r\n" +  // a line end from another system
                             "\n" +
                             "2027-01-04T20:00:00Z " + free + "\n" +
                             "hier " + free + "\n" +
                             "2027-01-06T10:00:00Z 0QXFogH6AcvIzBoU04\n" +
                             "2027-01-06T11:00:00Z " + challenge + "\n";  // the same game again
    const Journal journal = Journal::read(text);
    ASSERT_EQ(journal.games().size(), 2U);
    EXPECT_EQ(journal.games()[0].code, free);  // by the moment each ended
    EXPECT_EQ(journal.games()[1].code, challenge);
    EXPECT_EQ(journal.games()[1].endedAt, at({2027, 1, 5}, 9));
    EXPECT_EQ(journal.games()[1].line, 2);
    ASSERT_EQ(journal.unread().size(), 2U);
    EXPECT_EQ(journal.unread()[0].number, 5);
    EXPECT_EQ(journal.unread()[0].text, "hier " + free);
    EXPECT_EQ(journal.unread()[1].why, record_message::kDamaged);

    // Written again, the unread lines stay, after the games; read again, it is the same journal.
    const std::string written = journal.text();
    EXPECT_EQ(written, std::string(Journal::kHeader) + "\n2027-01-04T20:00:00Z " + free + "\n2027-01-05T09:00:00Z " +
                           challenge + "\nhier " + free + "\n2027-01-06T10:00:00Z 0QXFogH6AcvIzBoU04\n");
    EXPECT_EQ(Journal::read(written).text(), written);
}

TEST(JournalText, ALaterVersionsHeaderIsReportedAndItsReadableLinesKept)
{
    const std::string code = encodeRecord(game(1, 200));
    const Journal journal = Journal::read("doublonix-journal 2\n2027-01-05T09:00:00Z " + code + "\n");
    EXPECT_EQ(journal.games().size(), 1U);
    ASSERT_EQ(journal.unread().size(), 1U);
    EXPECT_EQ(journal.unread()[0].number, 1);
}

TEST(JournalMerge, KeepsEachGameOnceAndCountsWhatItAddedHadAndRefused)
{
    Journal phone;
    phone.add(at({2027, 1, 3}), game(0, 100));
    phone.add(at({2027, 1, 4}), game(1, 200));
    Journal desktop = Journal::read(std::string(Journal::kHeader) + "\n" + "n'importe quoi\n");
    desktop.add(at({2027, 1, 4}, 18), game(1, 200));  // the same game, kept later elsewhere
    desktop.add(at({2027, 1, 5}), game(2, 300));

    const MergeCount count = desktop.merge(phone);
    EXPECT_EQ(count.added, 1);
    EXPECT_EQ(count.alreadyHad, 1);
    EXPECT_EQ(count.refused, 0);
    EXPECT_EQ(scoresOf(desktop.lastGames(10)), (std::vector<std::int64_t>{300, 200, 100}));
    EXPECT_EQ(desktop.games()[1].endedAt, at({2027, 1, 4}));  // the earlier moment stands
    EXPECT_EQ(phone.merge(desktop).refused, 1);
    EXPECT_EQ(phone.merge(desktop).added, 0);
    EXPECT_TRUE(phone.unread().empty());  // refused lines are not brought in, however often
}

TEST(JournalText, OneGameIsOneGameHoweverItsLineWasWritten)
{
    const std::string code = encodeRecord(game(1, 200));
    const std::string moment = "2027-01-05T09:00:00Z ";
    const Journal journal = Journal::read("\xEF\xBB\xBF" + std::string(Journal::kHeader) + "\n" + moment + code +
                                          "\n" + moment + "https://example.org/#revoir=" + code + "\n" + moment +
                                          code + " \n");
    EXPECT_TRUE(journal.unread().empty());  // the byte order mark an editor may write before the header
    ASSERT_EQ(journal.games().size(), 1U);
    EXPECT_EQ(journal.games()[0].code, code);
}

TEST(JournalCompact, KeepsEveryBestEveryDaysBestAndTheLastGames)
{
    Journal journal;
    // Old free games at "Débutant", a hundred and twenty of them, the first ones the best.
    for (int game_ = 0; game_ < 120; ++game_)
        journal.add(at({2026, 1, 1}) + game_ * 60, game(0, 2000 - game_ * 10, {}, 10, 100 + game_));
    // A day's challenge with a poor score, long ago.
    journal.add(at({2025, 6, 1}), game(2, 30, CalendarDate{2025, 6, 1}));
    journal.compact();

    // The last hundred free games, the ten best of the twenty before them, and the day's: the other ten
    // older free games go.
    const std::vector<std::int64_t> kept = scoresOf(journal.lastGames(200));
    EXPECT_EQ(kept.size(), Journal::kLastGamesKept + Journal::kTopCount + 1);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), 1810), 0);  // the 20th game, neither last nor best
    EXPECT_EQ(journal.levelBests()[0].topTen.front()->record.score, 2000);
    ASSERT_EQ(journal.challengeBests().size(), 1U);
    EXPECT_EQ(journal.challengeBests()[0]->record.score, 30);
}

TEST(JournalViews, TheBestsTheDaysAndTheirRunsFromAFixture)
{
    Journal journal;
    // "Débutant": three games; "Chevronné": one. A free game and the challenges of five days, one missed,
    // across the end of January; the challenge of 30 January was also played again, later, and better.
    journal.add(at({2027, 1, 29}), game(0, 150));
    journal.add(at({2027, 1, 30}, 9), game(0, 90, CalendarDate{2027, 1, 30}, 9));
    journal.add(at({2027, 1, 31}), game(0, 120, CalendarDate{2027, 1, 31}, 12));
    journal.add(at({2027, 2, 1}), game(3, 800, CalendarDate{2027, 2, 1}, 20));
    journal.add(at({2027, 2, 3}), game(1, 60, CalendarDate{2027, 2, 3}, 3));
    journal.add(at({2027, 2, 5}), game(1, 100, CalendarDate{2027, 1, 30}, 5));  // a past day, not on its own

    const std::vector<LevelBests> levels = journal.levelBests();
    ASSERT_EQ(levels.size(), 3U);
    EXPECT_EQ(levels[0].level, 0);
    EXPECT_EQ(scoresOf(levels[0].topTen), (std::vector<std::int64_t>{150, 120, 90}));
    EXPECT_EQ(levels[1].level, 1);
    EXPECT_EQ(scoresOf(levels[1].topTen), (std::vector<std::int64_t>{100, 60}));
    EXPECT_EQ(levels[2].level, 3);

    EXPECT_EQ(scoresOf(journal.challengeBests()), (std::vector<std::int64_t>{100, 120, 800, 60}));

    const ChallengeStreak streak = journal.challengeStreak();
    EXPECT_EQ(streak.longest, 3);  // 30 January to 1 February
    EXPECT_EQ(streak.latest, 1);   // 3 February, after the missed 2nd
    EXPECT_EQ(streak.latestEnd, (CalendarDate{2027, 2, 3}));
    EXPECT_EQ(streak.currentOn({2027, 2, 4}), 1);
    EXPECT_EQ(streak.currentOn({2027, 2, 5}), 0);

    // 10 + 9 + 12 ticks at 1200 ms, 20 at 600, 3 + 5 at 1000.
    EXPECT_EQ(journal.timePlayedMs(), (10 + 9 + 12) * 1200 + 20 * 600 + (3 + 5) * 1000);
    EXPECT_EQ(scoresOf(journal.lastGames(2)), (std::vector<std::int64_t>{100, 60}));
}

}  // namespace
}  // namespace doublonix::testing
