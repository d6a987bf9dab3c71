/*
 * Builds small journals by hand and checks the French wording, the sections, the chart and the
 * JSON made from them. Moments go in as UTC seconds, while displayed times pass through a UTC
 * offset, so expected texts are an hour or two later than the moments beside them. The current
 * moment and the offset function are both arguments of the view, which keeps the results
 * independent of the machine's clock and time zone.
 */
#include "frontend/journal_view.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace doublonix::testing {
namespace {

// What "Mes parties" says of a journal, the same words on the page and on the desktop.

std::int64_t at(const CalendarDate& date, int hour, int minute = 0)
{
    return dayNumber(date) * 86'400 + hour * 3600 + minute * 60;
}

// Makes a record without playing it: the score is simply set, and the inputs are nothing but
// `ticks` plain ticks, so `ticks` alone decides how long the game lasted.
GameRecord game(int level, std::int64_t score, std::optional<CalendarDate> date = {}, int ticks = 10)
{
    GameRecord record;
    // The score doubles as the free run's draw count, so free games with different scores also
    // have different origins.
    record.origin = date ? GameOrigin{DayChallenge{*date}} : GameOrigin{FreeGame{7, static_cast<std::uint64_t>(score)}};
    record.level = level;
    record.inputs.assign(static_cast<std::size_t>(ticks), RecordedInput{});
    record.score = score;
    return record;
}

constexpr std::string_view kPage = "https://example.org/doublonix/";
/// Paris: UTC+1, and UTC+2 from the last Sunday of March to the last of October (2027: 28 March, 31 October,
/// at 01:00 UTC).
int paris(std::int64_t seconds)
{
    const std::int64_t summer = dayNumber({2027, 3, 28}) * 86'400 + 3600;
    const std::int64_t winter = dayNumber({2027, 10, 31}) * 86'400 + 3600;
    // The summer bound is included and the winter one excluded. Only 2027's changes are known: a
    // summer moment of another year would get 3600.
    return seconds >= summer && seconds < winter ? 7200 : 3600;
}

TEST(JournalViewText, CountsDurationsAndMomentsReadAsFrenchWritesThem)
{
    // The counts are added, already present and refused, in that order. Zero reads "aucune" with a
    // singular, and the adjectives agree with each count.
    EXPECT_EQ(mergeReport({3, 1, 0}), "Importé : 3 parties ajoutées, 1 partie "
                                      "déjà présente, aucune ligne refusée.");
    EXPECT_EQ(mergeReport({0, 2, 1}), "Importé : aucune partie ajoutée, 2 "
                                      "parties déjà présentes, 1 ligne refusée.");

    // Values on both sides of each change of wording: durations are cut down, never rounded up,
    // and hours run on past 24 instead of becoming days.
    const struct {
        std::int64_t ms;
        std::string_view text;
    } durations[] = {{59'999, "moins d'une minute"},
                     {60'000, "1 min"},
                     {3'599'999, "59 min"},
                     {3'600'000, "1 h 00 min"},
                     {(26 * 60 + 5) * 60'000, "26 h 05 min"}};
    for (const auto& [ms, text] : durations) EXPECT_EQ(durationText(ms), text) << ms;

    // The player's day may already be the next one.
    EXPECT_EQ(localMomentText(at({2026, 12, 31}, 23, 30), 3600), "01/01/2027 à 00:30");
    // A negative offset works too: 09:07 less five hours is 04:07, with hour and minute padded to
    // two digits.
    EXPECT_EQ(localMomentText(at({2027, 1, 5}, 9, 7), -5 * 3600), "05/01/2027 à 04:07");
}

TEST(JournalViewSections, ListEachLevelsBestsTheDaysBestsAndTheLastGamesWithTheirLinks)
{
    Journal journal;
    journal.add(at({2027, 1, 4}, 8), game(0, 150));
    journal.add(at({2027, 1, 4}, 9), game(3, 800, CalendarDate{2027, 1, 4}, 20));
    journal.add(at({2027, 1, 5}, 10), game(0, 300));

    const JournalView view = journalView(journal, at({2027, 1, 5}, 12), paris, kPage);
    std::vector<std::string> titles;
    for (const JournalSection& section : view.sections) titles.push_back(section.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Meilleures parties au niveau Débutant",
                                                "Meilleures parties au niveau Chevronné",
                                                "Meilleur score de chaque défi du jour", "Dernières parties"}));

    ASSERT_EQ(view.sections[0].rows.size(), 2U);
    // Best first, although the 150 was added earlier; 10:00 UTC shows as 11:00.
    EXPECT_EQ(view.sections[0].rows[0].text, "300 points, le 05/01/2027 à 11:00");
    EXPECT_EQ(view.sections[1].rows[0].text, "800 points, le 04/01/2027 à 10:00 (Défi du 04/01/2027)");
    EXPECT_EQ(view.sections[2].rows[0].text, "Défi du 04/01/2027 : 800 points");
    // Newest first here, so the challenge of the 4th comes second. The same game also appears
    // under its level and under its day.
    EXPECT_EQ(view.sections[3].rows[1].text, "04/01/2027 à 10:00 : Défi du 04/01/2027, 800 points au niveau "
                                             "Chevronné");

    const JournalRow& latest = view.sections[3].rows[0];
    EXPECT_EQ(latest.code, journal.games().back().code);
    EXPECT_EQ(latest.link, std::string(kPage) + "#revoir=" + latest.code);
    EXPECT_NE(latest.shareText.find(latest.link), std::string::npos);

    // A summer game keeps its summer time, seen in winter.
    Journal summer;
    // The offset is asked for at the game's own moment: 12:00 UTC gives 14:00, where December's
    // offset would give 13:00.
    summer.add(at({2027, 7, 14}, 12), game(0, 100));
    EXPECT_EQ(journalView(summer, at({2027, 12, 1}, 12), paris, kPage).sections[0].rows[0].text,
              "100 points, le 14/07/2027 à 14:00");

    // One time axis and one score axis for every level: the first game at the left, the last at the right,
    // the best score at the top.
    ASSERT_EQ(view.chart.size(), 2U);
    EXPECT_EQ(view.chart[0].name, "Débutant");
    ASSERT_EQ(view.chart[0].points.size(), 2U);
    EXPECT_EQ(view.chart[0].points[1].score, 300);
    // The top comes from the level 3 game, yet it also scales the level 0 curve: 150 stands at
    // 150/800 = 0.1875.
    EXPECT_EQ(view.chartTop, 800);
    EXPECT_DOUBLE_EQ(view.chart[0].points[0].across, 0);
    EXPECT_DOUBLE_EQ(view.chart[0].points[1].across, 1);
    EXPECT_DOUBLE_EQ(view.chart[1].points[0].across, 1.0 / 26);  // an hour into the 26 hours
    EXPECT_DOUBLE_EQ(view.chart[1].points[0].up, 1);
    EXPECT_DOUBLE_EQ(view.chart[0].points[0].up, 150.0 / 800);
    // Levels without a game get no curve, so an index in the chart is not a level: index 1 holds
    // level 3.
    EXPECT_EQ(view.chart[1].level, 3);
    // A single game stands in the middle.
    EXPECT_DOUBLE_EQ(journalView(summer, at({2027, 12, 1}, 12), paris, kPage).chart[0].points[0].across, 0.5);
}

TEST(JournalViewSummary, SaysTheRunOfDaysAndOnceTodaysIsPlayedWhenTheNextComes)
{
    Journal journal;
    EXPECT_EQ(journalView(journal, at({2027, 1, 5}, 12), paris, kPage).summary,
              (std::vector<std::string>{"Aucune partie terminée pour l'instant : "
                                        "jouez, et chacune s'inscrira ici."}));

    // Fifty ticks at the first level's 1200 ms make exactly 60,000 ms, the least that reads "1
    // min".
    journal.add(at({2027, 1, 4}, 20), game(0, 100, CalendarDate{2027, 1, 4}, 50));
    const JournalView yesterdayOnly = journalView(journal, at({2027, 1, 5}, 12), paris, kPage);
    // A run that reached yesterday still counts while today's challenge is unplayed, and no next
    // challenge is announced until it is.
    EXPECT_EQ(yesterdayOnly.summary, (std::vector<std::string>{"Parties jouées : 1", "Temps de jeu : 1 min",
                                                               "Défis du jour d'affilée : 1 jour (record : 1 jour)"}));
    EXPECT_FALSE(yesterdayOnly.nextChallengeAt);

    // Today's challenge played at 12:00 UTC: the next one begins at midnight UTC, 01:00 in Paris, in 12
    // hours.
    journal.add(at({2027, 1, 5}, 11, 59), game(0, 120, CalendarDate{2027, 1, 5}, 10));
    const JournalView played = journalView(journal, at({2027, 1, 5}, 12), paris, kPage);
    EXPECT_EQ(played.nextChallengeAt, at({2027, 1, 6}, 0));
    EXPECT_EQ(played.summary[2], "Défis du jour d'affilée : 2 jours (record : 2 jours)");
    EXPECT_EQ(played.summary[3], "Prochain défi à 01:00, dans 12 h 00 min");

    const std::string json = journalViewJson(played);
    // The JSON carries the moment itself in UTC seconds, not the Paris wording of the summary.
    EXPECT_NE(json.find("\"next\":" + std::to_string(at({2027, 1, 6}, 0))), std::string::npos);
    EXPECT_NE(json.find("\"colour\":\"#"), std::string::npos);
}

}  // namespace
}  // namespace doublonix::testing
