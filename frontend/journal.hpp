#pragma once

#include "frontend/challenge.hpp"
#include "frontend/record.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace doublonix {

// What a player keeps: every game that ended, as the moment it ended and its record's code. Everything
// else (the mode, the day of a challenge, the levels, the ticks, the score) is read from the code, so that a
// view can change without touching anyone's journal, and every game in it can be watched and checked again.
//
// The text, the same for every front end, so that a journal moves between a phone, a browser and a desktop:
//   doublonix-journal 1
//   2027-01-05T08:12:40Z 0gHFogFGzwf1wQA
//   …
// a first line naming the format and its version, then a line per game: the UTC moment its game ended, a
// space and its code. Lines are read one by one; a line that cannot be read is reported and kept as it
// stands, never a reason to lose the others.

/// One game of a journal.
struct JournalGame {
    std::int64_t endedAt = 0;  ///< seconds since 1970-01-01 00:00 UTC
    std::string code;
    GameRecord record;  ///< what the code holds
    int line = 0;       ///< its line in the text it was read from, from 1; 0 for a game added

    /// The moment's UTC day.
    CalendarDate day() const { return utcDateAt(endedAt); }
    /// The day of the challenge it was, or null for a free game.
    const CalendarDate* challengeDay() const
    {
        const auto* challenge = std::get_if<DayChallenge>(&record.origin);
        return challenge ? &challenge->date : nullptr;
    }
};

/// A line of a journal that holds no game, as it stood, with its number from 1 and why.
struct UnreadLine {
    int number = 0;
    std::string text;
    std::string why;
};

/// What merging another journal into one came to.
struct MergeCount {
    int added = 0;
    int alreadyHad = 0;
    int refused = 0;  ///< lines of the other that hold no game
};

/// A level's bests: its best game and its top ten, best first.
struct LevelBests {
    int level = 0;
    std::vector<const JournalGame*> topTen;
};

/// Runs of consecutive days on which the day's challenge was played, on its own day (UTC).
struct ChallengeStreak {
    int longest = 0;
    int latest = 0;                        ///< the run that ends on the last such day
    std::optional<CalendarDate> latestEnd;  ///< that day

    /// The run that still goes on `today`: the latest, where it ends today or yesterday.
    int currentOn(const CalendarDate& today) const;
};

/// The games that ended, kept by their codes, one game once.
class Journal {
public:
    /// The first line of every journal of this version.
    static constexpr std::string_view kHeader = "doublonix-journal 1";
    /// The last games always kept, whatever else compact() drops.
    static constexpr std::size_t kLastGamesKept = 100;
    /// How many of a level's best games its view holds.
    static constexpr std::size_t kTopCount = 10;
    /// The largest file a front end imports: some ten thousand games, far more than a journal keeps.
    static constexpr std::size_t kMaxImportBytes = 1 << 20;

    /// Reads a journal's text. Every line that holds no game is in unread(); a first line that names
    /// another format or a later version is one of them, and the lines after it are read all the same.
    static Journal read(std::string_view text);
    /// The text: the header, the games by the moment they ended, then the unread lines as they stood.
    std::string text() const;
    /// The line that records `game`, without its line end: what a front end appends to a journal's file.
    static std::string lineOf(const JournalGame& game);

    /// Adds the game of `record` that ended at `endedAt`; false when the journal had it already.
    bool add(std::int64_t endedAt, const GameRecord& record);
    /// Adds every game of `other` that this one lacks; its lines that hold no game are counted as refused,
    /// and not kept.
    MergeCount merge(const Journal& other);
    /// Drops the games that no view shows: every best of a level, every day's best of a challenge and the
    /// kLastGamesKept last games stay.
    void compact();

    // The views' games point into the journal, until it next changes.

    /// The games, by the moment they ended, earliest first.
    const std::vector<JournalGame>& games() const { return games_; }
    const std::vector<UnreadLine>& unread() const { return unread_; }

    /// Each level's best games, for the levels that have games, by level; a game counts for the level it
    /// started at.
    std::vector<LevelBests> levelBests() const;
    /// The best game of each day's challenge, by day.
    std::vector<const JournalGame*> challengeBests() const;
    ChallengeStreak challengeStreak() const;
    /// The time the games took, in milliseconds: each tick at the interval of the level it came at.
    std::int64_t timePlayedMs() const;
    /// The `count` last games, the latest first.
    std::vector<const JournalGame*> lastGames(std::size_t count) const;

private:
    /// Adds `game` in its place by time, unless its code is here already, at an earlier moment, which then
    /// stands; whether the game is new here.
    bool insert(JournalGame game);

    std::vector<JournalGame> games_;
    std::unordered_set<std::string> codes_;  ///< the games' codes, so that a long journal reads in linear time
    std::vector<UnreadLine> unread_;
};

/// "2027-01-05T08:12:40Z".
std::string momentText(std::int64_t seconds);
/// The seconds since 1970 that such a text names, or nothing.
std::optional<std::int64_t> parseMoment(std::string_view text);

}  // namespace doublonix
