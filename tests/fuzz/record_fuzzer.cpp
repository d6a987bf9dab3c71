// Coverage-guided search for a code that the record decoder mishandles: libFuzzer mutates codes, and each is
// decoded, then, when it holds a record, encoded again and replayed, as a link opened by anyone would be.
// Half the inputs are taken as the record's bytes and sealed with a sound check first, as a code of either
// version, so that the search reaches the fields behind the check, which a mutated code almost never passes.

#include "frontend/record.hpp"
#include "frontend/session.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

/// Replays longer than these are left out: a code may hold hours of ticks, or a first version's run whose
/// stream is run on for weeks of play, which would only slow the search.
constexpr long kMostTicksReplayed = 300;
constexpr std::uint64_t kMostTwisterDrawsBefore = 1'000'000;

/// Takes the session's work to its end.
void finishWork(doublonix::GameSession& session)
{
    while (session.busy()) session.continueWork(1 << 20);
}

[[noreturn]] void fault(const char* what, const std::string& code)
{
    std::fprintf(stderr, "record_fuzzer: %s: %s\n", what, code.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace doublonix;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const int version = data[0] & 2 ? 1 : kRecordVersion;
    const std::string code = data[0] & 1 ? sealedCode(rest, version) : std::string(rest.begin(), rest.end());

    const DecodedRecord decoded = decodeRecord(code);
    if (decoded.record.has_value() == !decoded.error.empty()) fault("a record and an error, or neither", code);
    if (!decoded.record) return 0;
    const GameRecord& record = *decoded.record;
    if (decodeRecord(encodeRecord(record)).record != record) fault("the record's own code reads otherwise", code);
    const auto* free = std::get_if<FreeGame>(&record.origin);
    if (std::count(record.inputs.begin(), record.inputs.end(), RecordedInput{}) > kMostTicksReplayed ||
        (free && freeStreamOf(record) == FreeStream::Twister && free->drawsBefore > kMostTwisterDrawsBefore))
        return 0;

    const ReplayVerdict verdict = replayRecord(record);
    GameSession session(Deal::freeRun(1));
    session.firstTurn();
    session.watch(record);
    finishWork(session);
    session.replayToEnd();
    finishWork(session);
    if (verdict.faithful != session.lastRecord().has_value()) fault("watching and replaying disagree", code);
    if (verdict.faithful && session.game().score() != record.score) fault("a faithful replay on another score", code);
    return 0;
}
