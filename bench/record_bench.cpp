// How long the worst codes that a record may hold take to read and check (see worst_codes.hpp). Each
// benchmark reports the code's length as code_chars.

#include "bench/worst_codes.hpp"

#include <benchmark/benchmark.h>

namespace doublonix {
namespace {

void checkCode(benchmark::State& state, const std::string& code)
{
    for (auto _ : state) {
        const DecodedRecord decoded = decodeRecord(code);
        if (!decoded.record) {
            state.SkipWithError(("refused: " + decoded.error).c_str());
            break;
        }
        ReplayVerdict verdict = replayRecord(*decoded.record);
        if (!verdict.faithful) throw std::logic_error("a worst code did not replay");
        benchmark::DoNotOptimize(verdict);
    }
    state.counters["code_chars"] = static_cast<double>(code.size());
}

const int kRegistered = [] {
    static const std::vector<bench::WorstCode> codes = bench::worstCodes();
    for (const bench::WorstCode& worst : codes)
        benchmark::RegisterBenchmark((std::string("BM_Check") + worst.name).c_str(),
                                     [&worst](benchmark::State& state) { checkCode(state, worst.code); })
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

}  // namespace
}  // namespace doublonix
