#pragma once

#include "engine/colour.hpp"
#include "frontend/journal.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace doublonix {

// What "Mes parties" shows of a journal, in the words and numbers that every front end draws as they are: the
// page's panel and the desktop's window lay it out, and neither words a view of its own. Moments are shown in
// the player's time: each at the offset from UTC that the player's clock had then, which the front end reads
// off its platform's time zones, so that a game of July keeps its summer time in January.

/// A game as a view lists it, with what its "Revoir" and "Partager" need.
struct JournalRow {
    std::string text;  ///< "1200 points, le 05/01/2027 à 09:12"
    std::string code;  ///< watched again by it
    std::string link;  ///< the game's link on the page
    std::string shareText;
    std::int64_t score = 0;
};

struct JournalSection {
    std::string title;
    std::vector<JournalRow> rows;
};

/// The scores of the games started at one level, by the moment they ended: a line of the chart, whose
/// levels share one time axis and one score axis, from 0 to the best score.
struct ChartLine {
    int level = 0;
    std::string name;  ///< the level's
    Colour colour = 0;
    struct Point {
        std::int64_t endedAt = 0;  ///< seconds since 1970 UTC
        std::int64_t score = 0;
        /// Where it stands in the chart, from 0 to 1 across (the first game to the last; the middle when
        /// every game ended at one moment) and up (0 to the best score).
        double across = 0;
        double up = 0;
    };
    std::vector<Point> points;
};

struct JournalView {
    /// What the journal holds in a few lines: the games and the time played, the run of days with their
    /// challenge played, and, once today's has been, when the next one comes; or that it holds no game.
    std::vector<std::string> summary;
    /// Each level's best games, the best of each day's challenge, then the last games.
    std::vector<JournalSection> sections;
    std::vector<ChartLine> chart;
    std::int64_t chartTop = 0;  ///< the best score, at the top of the chart's score axis
    /// When the next day's challenge begins, seconds since 1970 UTC, once today's has been played: a front
    /// end that shows the countdown asks for the view again by then, and each minute before it.
    std::optional<std::int64_t> nextChallengeAt;
};

/// How far ahead of UTC the player's clock is at a moment (seconds since 1970 UTC), in seconds.
using UtcOffsetAt = int (*)(std::int64_t seconds);

/// The views of `journal` at `now` (seconds since 1970 UTC), for a player whose clock `offsetAt` tells and a
/// page at `pageUrl`, which the games' links lead to.
JournalView journalView(const Journal& journal, std::int64_t now, UtcOffsetAt offsetAt, std::string_view pageUrl);
/// The view as JSON, for the page: {"summary": [...], "sections": [{"title", "rows": [{"text", "code",
/// "link", "share", "score"}]}], "chart": [{"level", "name", "colour": "#rrggbb", "points": [across, up,
/// across, up, …] in thousandths}], "chartTop": score, "next": seconds} ("next" only once today's challenge
/// has been played).
std::string journalViewJson(const JournalView& view);

/// What an import came to, in a sentence: "Importé : 3 parties ajoutées, 1 déjà présente, aucune ligne
/// refusée."
std::string mergeReport(const MergeCount& count);
/// "2 h 05 min", "12 min", or "moins d'une minute".
std::string durationText(std::int64_t milliseconds);
/// "05/01/2027 à 09:12": the moment `seconds` since 1970 UTC, `utcOffsetSeconds` ahead of UTC.
std::string localMomentText(std::int64_t seconds, int utcOffsetSeconds);

}  // namespace doublonix
