#include "frontend/record.hpp"
#include "frontend/session.hpp"
#include "tools/sim/play.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace doublonix::testing {
namespace {

// Records of games: what a game played through a session records, its code, and the same game played
// back from that code, anywhere.

/// What the recorded player does after each tick.
enum class Plan {
    Idle,        ///< never clicks: a repeat ends the game by age
    ClearThenLone,  ///< clears every repeat, and after `ticks` ticks clicks a lone piece
    ClearThenIdle,  ///< clears every repeat for `ticks` ticks, then stops
};

struct PlayedGame {
    Deal deal;
    int level;      ///< level label clicks before "GO !"
    Plan plan;
    int ticks;      ///< for the plans that clear: how long
    int levelAt;    ///< a click on the level label after this many ticks, or -1
};

/// The cells a player who clears every repeat clicks, as the simulation's perfect player does.
std::vector<int> repeats(const Game& game)
{
    std::vector<int> cells;
    sim::perfectClicks(game, cells);
    return cells;
}

/// A piece whose shape is alone, or -1.
int lonePiece(const Game& game)
{
    const auto& lit = game.lit();
    for (const Placement& entry : lit)
        if (std::count_if(lit.begin(), lit.end(), [&](const Placement& other) { return other.sameShape(entry); }) == 1)
            return entry.cells[0];
    return -1;
}

/// Plays `played` in `session` and answers with the record of its game.
GameRecord play(const PlayedGame& played, GameSession& session)
{
    session.firstTurn();
    for (int click = 0; click < played.level; ++click) session.clickLevel();
    session.go();
    for (int tick = 1; !session.lastRecord() && tick < 100'000; ++tick) {
        session.tick();
        if (session.lastRecord()) break;
        // Clicks that change nothing are not recorded, and a click off the board is no click: neither may
        // change the game's record.
        const auto& cells = session.game().cells();
        if (const auto free = std::find(cells.begin(), cells.end(), kEmptyColour); free != cells.end())
            session.clickCell(static_cast<int>(free - cells.begin()));
        session.clickCell(kCellCount);
        if (tick == played.levelAt) session.clickLevel();
        if (played.plan == Plan::Idle || (played.plan == Plan::ClearThenIdle && tick > played.ticks)) continue;
        if (played.plan == Plan::ClearThenLone && tick >= played.ticks) {
            if (const int lone = lonePiece(session.game()); lone >= 0) session.clickCell(lone);
            continue;
        }
        for (int cell : repeats(session.game())) session.clickCell(cell);
    }
    EXPECT_TRUE(session.lastRecord().has_value());
    return session.lastRecord().value_or(GameRecord{});
}

GameRecord play(const PlayedGame& played)
{
    GameSession session(played.deal);
    return play(played, session);
}

/// What `session` answers as its work goes on, a step at a time, until it is done.
Effects finishWork(GameSession& session, Effects effects)
{
    for (int step = 0; session.busy(); ++step) {
        if (step > 10'000'000) {
            ADD_FAILURE() << "the work never ended";
            break;
        }
        const Effects more = session.continueWork(1);
        effects.insert(effects.end(), more.begin(), more.end());
    }
    return effects;
}

struct RoundTrip {
    const char* name;
    PlayedGame game;
    EndReason end;
    int ticks;
    std::int64_t score;
};

const CalendarDate kDay{2026, 12, 18};

// The ends and scores come from the rules alone: every platform's build must replay each to the same.
const RoundTrip kRoundTrips[] = {
    {"FreeIdleGame", {Deal::freeRun(1), 0, Plan::Idle, 0, -1}, EndReason::Age, 9, 90},
    {"FreeGameEndedByALonePiece", {Deal::freeRun(7), 1, Plan::ClearThenLone, 30, -1}, EndReason::Unique, 30, 600},
    // 12 ticks at "Débutant", 33 at "Novice".
    {"FreeGameWithALevelChange", {Deal::freeRun(1234567890123), 0, Plan::ClearThenIdle, 40, 12}, EndReason::Age, 45,
     780},
    {"ChallengeIdle", {Deal::challenge(kDay), 2, Plan::Idle, 0, -1}, EndReason::Age, 7, 210},
    // 3 ticks at "Chevronné", then 22 at "Débutant".
    {"ChallengeEndedByALonePiece", {Deal::challenge(kDay), 3, Plan::ClearThenLone, 25, 3}, EndReason::Unique, 25, 340},
    // A quarter of an hour with no mistake at the quickest level: still a short link.
    {"LongChallengeAtChevronne", {Deal::challenge({2027, 2, 28}), 3, Plan::ClearThenIdle, 1500, -1}, EndReason::Age,
     1505, 60200},
};

void PrintTo(const RoundTrip& trip, std::ostream* out) { *out << trip.name; }

class RecordRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RecordRoundTrip, ItsCodeReplaysToTheSameEndAndScore)
{
    const RoundTrip& trip = GetParam();
    const GameRecord record = play(trip.game);
    const std::string code = encodeRecord(record);
    const DecodedRecord decoded = decodeRecord(code);
    ASSERT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.record, record);

    const ReplayVerdict verdict = replayRecord(*decoded.record);
    EXPECT_TRUE(verdict.faithful);
    ASSERT_TRUE(verdict.end.has_value());
    EXPECT_EQ(verdict.end->reason, trip.end);
    EXPECT_EQ(verdict.ticks, trip.ticks);
    EXPECT_EQ(verdict.score, trip.score);
    EXPECT_EQ(record.score, trip.score);
    EXPECT_LT(code.size(), 2000U);
}

INSTANTIATE_TEST_SUITE_P(Games, RecordRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr std::string_view kCodeAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

TEST(RecordCode, ACodeThatIsNotWholeAndOursIsRefusedWithWhatIsWrong)
{
    const std::string good = encodeRecord(play(kRoundTrips[1].game));
    // The version stands in the first byte's low bits, the second character's top two.
    std::string newer = good;
    newer[1] = kCodeAlphabet[(kCodeAlphabet.find(good[1]) & 0x0F) | (kRecordVersion + 1) << 4];
    std::string altered = good;
    altered[good.size() / 2] = good[good.size() / 2] == 'A' ? 'B' : 'A';

    namespace message = record_message;
    const struct {
        const char* what;
        std::string code;
        std::string_view message;
    } cases[] = {
        {"nothing", "  ", message::kEmpty},
        {"a link without its code", "https://doublonix.example/#revoir=", message::kEmpty},
        {"a word", "bonjour", message::kForeign},
        {"a character no code has", good + "=", message::kForeign},
        {"a newer version's", newer, message::kNewer},
        {"the last character lost", good.substr(0, good.size() - 1), message::kDamaged},
        {"half lost", good.substr(0, good.size() / 2), message::kDamaged},
        {"a character more", good + "A", message::kDamaged},
        {"a character changed", altered, message::kDamaged},
        {"far too long", std::string(kMaxRecordCodeLength + 1, 'A'), message::kTooLong},
    };
    for (const auto& refused : cases) {
        const DecodedRecord decoded = decodeRecord(refused.code);
        EXPECT_FALSE(decoded.record.has_value()) << refused.what;
        EXPECT_EQ(decoded.error, refused.message) << refused.what;
    }
}

TEST(RecordCode, AWholeLinkIsReadAsItsCode)
{
    const GameRecord record = play(kRoundTrips[0].game);
    const DecodedRecord decoded = decodeRecord("https://doublonix.example/jeu/#revoir=" + encodeRecord(record) + "\n");
    EXPECT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.record, record);
}

TEST(RecordReplay, ARecordWhoseInputsDoNotLeadToItsEndIsRefused)
{
    const GameRecord played = play(kRoundTrips[1].game);
    ASSERT_TRUE(replayRecord(played).faithful);
    const int freeCell = 0;  // the board is bare before the first tick

    const struct {
        const char* what;
        std::function<void(GameRecord&)> change;
    } cases[] = {
        {"another score", [](GameRecord& record) { record.score += 10; }},
        {"its last input lost", [](GameRecord& record) { record.inputs.pop_back(); }},
        {"a tick after its end", [](GameRecord& record) { record.inputs.push_back({}); }},
        {"a click that changes nothing",
         [&](GameRecord& record) { record.inputs.insert(record.inputs.begin(), {RecordedInput::Click, freeCell}); }},
        {"another run's seed", [](GameRecord& record) { std::get<FreeGame>(record.origin).seed += 1; }},
        {"another level", [](GameRecord& record) { record.level = (record.level + 1) % 4; }},
    };
    for (const auto& unfaithful : cases) {
        GameRecord record = played;
        unfaithful.change(record);
        // The code itself is sound: only the replay finds the fault.
        ASSERT_EQ(decodeRecord(encodeRecord(record)).record, record) << unfaithful.what;
        EXPECT_FALSE(replayRecord(record).faithful) << unfaithful.what;

        GameSession session(Deal::freeRun(3));
        session.firstTurn();
        const Effects effects = finishWork(session, session.watch(record));
        ASSERT_EQ(effects.size(), 3U) << unfaithful.what;  // the work begun, the work done, the box
        const auto* box = std::get_if<effect::ShowBox>(&effects[2]);
        ASSERT_NE(box, nullptr) << unfaithful.what;
        EXPECT_EQ(box->text, record_message::kUnfaithful);
        EXPECT_FALSE(session.watching());
    }
}

/// The text of the last box among `effects`, or nothing.
std::optional<std::string> lastBox(const Effects& effects)
{
    std::optional<std::string> text;
    for (const Effect& effect : effects)
        if (const auto* box = std::get_if<effect::ShowBox>(&effect)) text = box->text;
    return text;
}

std::optional<int> lastClockInterval(const Effects& effects)
{
    std::optional<int> interval;
    for (const Effect& effect : effects)
        if (const auto* clock = std::get_if<effect::Clock>(&effect); clock && clock->action != ClockAction::Stop)
            interval = clock->intervalMs;
    return interval;
}

class Watching : public ::testing::Test {
protected:
    void SetUp() override
    {
        record = play(kRoundTrips[4].game, original);
        watcher.firstTurn();
    }

    GameSession original{kRoundTrips[4].game.deal};
    GameRecord record;
    GameSession watcher{Deal::freeRun(99)};
};

TEST_F(Watching, ARecordPlaysBackTickByTickToTheOriginalsEndAndBoard)
{
    Effects effects = finishWork(watcher, watcher.watch(record));
    EXPECT_TRUE(watcher.watching());
    // At its level ("Chevronné"), from the first tick on.
    EXPECT_EQ(lastClockInterval(effects), 600);
    std::optional<std::string> box;
    for (int tick = 0; !box && tick < 1000; ++tick) {
        effects = watcher.tick();
        for (int input = watcher.replayInputsBeforeTick(); input > 0; --input) {
            const Effects between = watcher.replayInput();
            effects.insert(effects.end(), between.begin(), between.end());
        }
        box = lastBox(effects);
    }
    EXPECT_EQ(box, replayRecord(record).end->message);
    EXPECT_EQ(watcher.game().cells(), original.game().cells());
    EXPECT_EQ(watcher.game().score(), record.score);
    EXPECT_FALSE(watcher.clockRunning());
    // A watched game can be shared on as it is.
    EXPECT_EQ(watcher.lastRecord(), record);
}

TEST_F(Watching, ToTheEndAtOnceGivesTheSameEndOnce)
{
    finishWork(watcher, watcher.watch(record));
    const Effects effects = finishWork(watcher, watcher.replayToEnd());
    EXPECT_EQ(lastBox(effects), replayRecord(record).end->message);
    EXPECT_EQ(std::count_if(effects.begin(), effects.end(),
                            [](const Effect& effect) { return std::holds_alternative<effect::ShowBox>(effect); }),
              1);
    EXPECT_EQ(watcher.game().cells(), original.game().cells());
    EXPECT_TRUE(watcher.tick().empty());
}

TEST_F(Watching, ThePlayerCannotPlayMeanwhileAndGoLeavesForAGameOfTheSessionsOwn)
{
    finishWork(watcher, watcher.watch(record));
    watcher.tick();
    const int piece = watcher.game().lit().front().cells[0];
    EXPECT_TRUE(watcher.clickCell(piece).empty());
    EXPECT_TRUE(watcher.clickLevel().empty());
    EXPECT_EQ(watcher.game().lit().size(), 1U);

    watcher.go();
    EXPECT_FALSE(watcher.watching());
    watcher.tick();
    GameSession fresh(Deal::freeRun(99));
    fresh.firstTurn();
    for (int click = 0; click < 3; ++click) fresh.clickLevel();  // the record's level stays selected
    fresh.go();
    fresh.tick();
    EXPECT_EQ(watcher.game().lit(), fresh.game().lit());
    EXPECT_FALSE(watcher.clickCell(watcher.game().lit().front().cells[0]).empty());
}

TEST_F(Watching, TheCheckGoesOnInStepsWhilePlayGoesOnAndGoLeavesIt)
{
    watcher.go();
    Effects effects = watcher.watch(record);
    ASSERT_EQ(effects.size(), 1U);
    EXPECT_EQ(std::get<effect::Busy>(effects[0]).status, design::kCheckingStatus);
    EXPECT_TRUE(watcher.continueWork(1).empty());
    EXPECT_FALSE(watcher.tick().empty());  // the player's own game
    EXPECT_FALSE(watcher.watching());

    effects = watcher.go();
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(std::get<effect::Busy>(effects[0]).status, "");
    EXPECT_FALSE(watcher.busy());
    EXPECT_TRUE(watcher.continueWork(1'000'000).empty());
    EXPECT_FALSE(watcher.watching());
}

TEST_F(Watching, PlayedToTheEndTheWatchedGameStandsStillMeanwhile)
{
    finishWork(watcher, watcher.watch(record));
    watcher.tick();
    const auto board = watcher.game().cells();
    EXPECT_EQ(std::get<effect::Busy>(watcher.replayToEnd().at(0)).status, design::kToEndStatus);
    EXPECT_TRUE(watcher.replayToEnd().empty());
    EXPECT_TRUE(watcher.tick().empty());
    EXPECT_EQ(watcher.replayInputsBeforeTick(), 0);
    EXPECT_TRUE(watcher.watchFaster().empty());
    EXPECT_EQ(watcher.game().cells(), board);
    const Effects effects = finishWork(watcher, {});
    EXPECT_EQ(std::get<effect::Busy>(effects.at(0)).status, "");
    EXPECT_EQ(lastBox(effects), replayRecord(record).end->message);
}

TEST_F(Watching, GoWhileTheGameIsPlayedToItsEndShowsWhereItWasLeft)
{
    // The record changes from "Chevronné" to "Débutant" after 3 ticks.
    finishWork(watcher, watcher.watch(record));
    watcher.replayToEnd();
    for (int step = 0; step < 6; ++step) watcher.continueWork(1);
    ASSERT_EQ(watcher.game().levelRow(), 0);
    const Effects effects = watcher.go();
    EXPECT_EQ(std::get<effect::Busy>(effects.at(0)).status, "");
    ASSERT_GE(effects.size(), 4U);
    EXPECT_EQ(std::get<effect::RepaintCells>(effects[1]).cells.count(), static_cast<std::size_t>(kCellCount));
    EXPECT_EQ(std::get<effect::ShowText>(effects[3]).text, "Débutant");
    EXPECT_EQ(lastClockInterval(effects), 1200);
}

TEST_F(Watching, NoPlayToTheEndWhileARecordIsChecked)
{
    finishWork(watcher, watcher.watch(record));
    watcher.watch(record);
    EXPECT_TRUE(watcher.replayToEnd().empty());
    const Effects effects = finishWork(watcher, {});
    EXPECT_TRUE(watcher.watching());
    EXPECT_FALSE(lastBox(effects).has_value());
}

TEST_F(Watching, FasterDoublesTheRhythmUpToEightTimesThenGoesBack)
{
    finishWork(watcher, watcher.watch(record));
    std::vector<std::optional<int>> intervals;
    for (int press = 0; press < 4; ++press) intervals.push_back(lastClockInterval(watcher.watchFaster()));
    EXPECT_EQ(intervals, (std::vector<std::optional<int>>{300, 150, 75, 600}));
    watcher.watchFaster();
    EXPECT_EQ(lastClockInterval(watcher.go()), 600);
    EXPECT_TRUE(watcher.watchFaster().empty());
}

TEST(Challenge, ATicksDrawsDependOnlyOnTheDayAndTheTick)
{
    const auto drawsAtTick = [](const CalendarDate& date, int tick, int drawnBefore) {
        Deal deal = Deal::challenge(date);
        for (int draw = 0; draw < drawnBefore; ++draw) deal.draw();
        deal.tickStarts(tick);
        std::vector<double> draws(50);
        for (double& draw : draws) draw = deal.draw();
        return draws;
    };
    EXPECT_EQ(drawsAtTick(kDay, 7, 0), drawsAtTick(kDay, 7, 12345));
    EXPECT_NE(drawsAtTick(kDay, 7, 0), drawsAtTick(kDay, 8, 0));
    EXPECT_NE(drawsAtTick(kDay, 7, 0), drawsAtTick({2026, 12, 19}, 7, 0));
}

TEST(Challenge, TwoPlayersWithAlikeBoardsGetTheSamePieces)
{
    // One player starts at once; the other plays a while, clears a repeat, and starts again: the second
    // game's boards are alike tick for tick, although the deal has drawn far more before it. In a free run
    // the same two sessions part at once.
    const auto secondGames = [](auto makeDeal) {
        GameSession first(makeDeal()), second(makeDeal());
        for (GameSession* session : {&first, &second}) session->firstTurn();
        second.go();
        for (int tick = 0; tick < 6; ++tick) {
            second.tick();
            for (int cell : repeats(second.game())) second.clickCell(cell);
        }
        first.go();
        second.go();
        bool alike = true;
        for (int tick = 0; tick < 8; ++tick) {
            first.tick();
            second.tick();
            alike = alike && first.game().lit() == second.game().lit() && first.game().cells() == second.game().cells();
        }
        return alike;
    };
    EXPECT_TRUE(secondGames([] { return Deal::challenge(kDay); }));
    EXPECT_FALSE(secondGames([] { return Deal::freeRun(5); }));
}

TEST(Challenge, AGameAfterAShortOneGetsTheDaysPiecesFromItsFirstTick)
{
    // A first game of a tick or two, or none, then "GO !": the second game's first pieces are the day's.
    GameSession fresh(Deal::challenge(kDay));
    fresh.firstTurn();
    fresh.go();
    fresh.tick();
    fresh.tick();
    for (int firstTicks : {0, 1, 2}) {
        GameSession session(Deal::challenge(kDay));
        session.firstTurn();
        session.go();
        for (int tick = 0; tick < firstTicks; ++tick) session.tick();
        session.go();
        session.tick();
        session.tick();
        EXPECT_EQ(session.game().lit(), fresh.game().lit()) << firstTicks << " ticks before";
    }
}

TEST(CalendarDate, ReadsDatesThatExistInTheChallengesYears)
{
    const struct {
        std::string_view text;
        std::optional<CalendarDate> date;
    } cases[] = {
        {"2026-12-18", CalendarDate{2026, 12, 18}},
        {"2024-02-29", CalendarDate{2024, 2, 29}},
        {"2000-02-29", CalendarDate{2000, 2, 29}},
        {"1970-01-01", kFirstChallengeDate},
        {"9999-12-31", kLastChallengeDate},
        {"2026-02-29", std::nullopt},
        {"1900-02-29", std::nullopt},
        {"2026-04-31", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-00-10", std::nullopt},
        {"1969-12-31", std::nullopt},
        {"2026-1-18", std::nullopt},
        {"2026-12-18T", std::nullopt},
        {"2026/12/18", std::nullopt},
        {"+026-12-18", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, date] : cases) {
        EXPECT_EQ(parseDate(text), date) << text;
        if (date) {
            EXPECT_EQ(dateText(*date), text);
        }
    }
}

TEST(CalendarDate, CountsDaysAsUnixTimeDoes)
{
    // Day numbers as `date -u -d DATE +%s` / 86400 gives them.
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(dayNumber({2000, 2, 29}), 11016);
    EXPECT_EQ(dayNumber({2026, 12, 18}), 20805);
    EXPECT_EQ(utcDateAt(20805 * 86400LL + 86399), (CalendarDate{2026, 12, 18}));
    EXPECT_EQ(utcDateAt(20806 * 86400LL), (CalendarDate{2026, 12, 19}));
    for (std::int64_t day = 0; day <= dayNumber(kLastChallengeDate); ++day) {
        const CalendarDate date = dateOfDay(day);
        ASSERT_EQ(dayNumber(date), day);
        ASSERT_EQ(parseDate(dateText(date)), date);
    }
}


// ---- What a record holds, whatever the game -------------------------------------------------------------

TEST(RecordCaps, AGameOfTheMostTicksWithNoMistakeGetsACodeThatReplays)
{
    // Over eight hours at "Chevronné", every repeat cleared as it comes, then a lone piece clicked.
    const GameRecord record = play({Deal::challenge({2027, 1, 5}), 3, Plan::ClearThenLone, kMaxRecordedTicks, -1});
    ASSERT_EQ(std::count(record.inputs.begin(), record.inputs.end(), RecordedInput{}), kMaxRecordedTicks);
    const std::string code = encodeRecord(record);
    EXPECT_LE(code.size(), kMaxRecordCodeLength);
    const DecodedRecord decoded = decodeRecord(code);
    ASSERT_EQ(decoded.error, "");
    EXPECT_TRUE(replayRecord(*decoded.record).faithful);
}

/// A record of `ticks` ticks, whose first `levelChanges` are each followed by a level change and whose
/// others go by two, each two followed by a click: the most bytes for as many inputs as a session records,
/// whatever a replay would make of them.
GameRecord longestRecord(int ticks, int levelChanges)
{
    GameRecord record{FreeGame{~std::uint64_t{0}, Deal::kMaxDrawsBefore}, 3, {}, std::int64_t{ticks} * 40};
    for (int tick = 0; tick < ticks; ++tick) {
        record.inputs.push_back({});
        if (tick < levelChanges)
            record.inputs.push_back({RecordedInput::Level});
        else if ((tick - levelChanges) % 2 == 1)
            record.inputs.push_back({RecordedInput::Click, 99});
    }
    record.inputs.push_back({RecordedInput::Click, 99});  // the lone piece that ends it
    return record;
}

TEST(RecordCaps, TheLongestRecordASessionWritesIsReadAndOneInputMoreIsNot)
{
    const struct {
        const char* what;
        GameRecord record;
        bool read;
    } cases[] = {
        {"the longest", longestRecord(kMaxRecordedTicks, kMaxRecordedLevelChanges), true},
        {"a tick more", longestRecord(kMaxRecordedTicks + 1, 0), false},
        {"a level change more", longestRecord(kMaxRecordedLevelChanges + 1, kMaxRecordedLevelChanges + 1), false},
        // The first version's sessions recorded any number of level changes.
        {"a level change more in a first version's code",
         [] {
             GameRecord record = longestRecord(kMaxRecordedLevelChanges + 1, kMaxRecordedLevelChanges + 1);
             record.version = 1;
             std::get<FreeGame>(record.origin).drawsBefore = Deal::kMaxTwisterDrawsBefore;
             return record;
         }(),
         true},
    };
    for (const auto& [what, record, read] : cases) {
        const std::string code = encodeRecord(record);
        const DecodedRecord decoded = decodeRecord(code);
        if (read) {
            EXPECT_LE(code.size(), kMaxRecordCodeLength) << what;
            EXPECT_EQ(decoded.record, record) << what;
        } else {
            EXPECT_EQ(decoded.error, record_message::kTooLong) << what;
        }
    }
}

TEST(RecordCaps, AGameWithMoreLevelChangesThanARecordHoldsGoesUnrecorded)
{
    for (int changes : {kMaxRecordedLevelChanges, kMaxRecordedLevelChanges + 1}) {
        GameSession session(Deal::challenge(kDay));
        session.firstTurn();
        session.go();
        for (int change = 0; change < changes; ++change) session.clickLevel();
        while (session.clockRunning()) session.tick();
        EXPECT_EQ(session.lastRecord().has_value(), changes == kMaxRecordedLevelChanges) << changes;
    }
}

TEST(RecordOrigin, AFreeGameReplaysFromFarAlongItsRunsStream)
{
    // Billions of draws are a few days of a jammed board's ticks; the first records' stream moves on a
    // block at a time, which its codes' bound keeps to a moment.
    const struct {
        const char* what;
        FreeStream stream;
        int version;
        std::uint64_t drawsBefore;
    } cases[] = {
        {"a run of now", FreeStream::Counted, kRecordVersion, 3'000'000'000},
        {"a first records' run", FreeStream::Twister, 1, 12'345'678},
    };
    for (const auto& [what, stream, version, drawsBefore] : cases) {
        GameSession session(Deal::replaying(FreeGame{42, drawsBefore}, stream));
        GameRecord record = play({Deal::freeRun(0), 0, Plan::ClearThenLone, 20, -1}, session);
        EXPECT_EQ(record.origin, (GameOrigin{FreeGame{42, drawsBefore}})) << what;
        record.version = version;
        const DecodedRecord decoded = decodeRecord(encodeRecord(record));
        ASSERT_EQ(decoded.record, record) << what;
        EXPECT_TRUE(replayRecord(record).faithful) << what;
        // Another stream gives other pieces, which the record's clicks miss.
        record.version = version == 1 ? kRecordVersion : 1;
        EXPECT_FALSE(replayRecord(record).faithful) << what;
    }
}

TEST(RecordLevels, TheShareTextSaysTheLevelAtTheStartAndAnotherAtTheEnd)
{
    const auto withChanges = [](int level, int changes) {
        GameRecord record{DayChallenge{kDay}, level, {}, 1200};
        record.inputs.assign(static_cast<std::size_t>(changes), {RecordedInput::Level});
        return record;
    };
    const struct {
        GameRecord record;
        std::string_view levels;
    } cases[] = {
        {withChanges(0, 0), "au niveau Débutant"},
        {withChanges(0, 3), "du niveau Débutant au niveau Chevronné"},
        {withChanges(3, 1), "du niveau Chevronné au niveau Débutant"},
        {withChanges(1, 4), "au niveau Novice"},
    };
    for (const auto& [record, levels] : cases) EXPECT_EQ(levelsPlayedText(record), levels);
    EXPECT_EQ(shareText(withChanges(0, 3), "L"),
              "Doublonix, défi du 18/12/2026 : 1200 points du niveau Débutant au niveau Chevronné.\nRevoyez la partie : L");
    EXPECT_EQ(watchCaption(withChanges(0, 3)), "Revoir la partie, du niveau Débutant au niveau Chevronné");
}

TEST(RecordClicks, OneGameHasOneCodeWhicheverCellOfAPieceIsClicked)
{
    // Two players of the same challenge take the same pieces, one by a piece's first cell, one by its last.
    std::vector<Placement> taken;
    const auto played = [&taken](std::size_t cellOfPiece) {
        taken.clear();
        GameSession session(Deal::challenge(kDay));
        session.firstTurn();
        session.go();
        for (int tick = 0; tick < 30; ++tick) {
            session.tick();
            for (int cell : repeats(session.game())) {
                const auto& lit = session.game().lit();
                taken.push_back(*std::find_if(lit.begin(), lit.end(), [&](const Placement& entry) { return entry.covers(cell); }));
                session.clickCell(taken.back().cells[cellOfPiece]);
            }
        }
        session.clickCell(lonePiece(session.game()));
        return session.lastRecord().value_or(GameRecord{});
    };
    const GameRecord byFirstCells = played(0);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(encodeRecord(played(4)), encodeRecord(byFirstCells));

    // A code that names a piece by another of its cells is no code a session writes, and is refused; the
    // first version's codes named the cell clicked, and replay as they always did.
    GameRecord otherCell = byFirstCells;
    const auto click = std::find_if(otherCell.inputs.begin(), otherCell.inputs.end(),
                                    [](const RecordedInput& input) { return input.kind == RecordedInput::Click; });
    click->cell = taken.front().cells[2];
    EXPECT_FALSE(replayRecord(otherCell).faithful);
    otherCell.version = 1;
    EXPECT_TRUE(replayRecord(otherCell).faithful);
}

TEST(ChallengeDates, NoDayIsOfferedBeforeItHasBegunSomewhereOnEarth)
{
    // 5 January 2027, 10:00 UTC: midnight of the 6th in the first zone a day begins in, UTC+14.
    constexpr std::int64_t kTen = (20823LL * 86400) + 10 * 3600;
    const struct {
        std::string_view text;
        std::int64_t seconds;
        std::optional<CalendarDate> date;
        std::string_view refusal;
    } cases[] = {
        {"2027-01-05", kTen, CalendarDate{2027, 1, 5}, ""},
        {"2027-01-06", kTen, CalendarDate{2027, 1, 6}, ""},
        {"2027-01-06", kTen - 1, std::nullopt, "Le défi du 06/01/2027 n'a pas encore commencé : revenez ce jour-là."},
        {"2027-01-07", kTen, std::nullopt, "Le défi du 07/01/2027 n'a pas encore commencé : revenez ce jour-là."},
        {"9999-12-31", kTen, std::nullopt, "Le défi du 31/12/9999 n'a pas encore commencé : revenez ce jour-là."},
        {"1970-01-01", kTen, kFirstChallengeDate, ""},
        {"2027-02-30", kTen, std::nullopt,
         "« 2027-02-30 » n'est pas la date d'un défi : écrivez-la AAAA-MM-JJ, du 1970-01-01 au 9999-12-31."},
    };
    for (const auto& [text, seconds, date, refusal] : cases) {
        const ChallengeRequest request = requestedChallenge(text, seconds);
        EXPECT_EQ(request.date, date) << text << " at " << seconds;
        EXPECT_EQ(request.refusal, refusal) << text << " at " << seconds;
    }
}

}  // namespace
}  // namespace doublonix::testing
