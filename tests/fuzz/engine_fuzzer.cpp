// Coverage-guided search for a sequence of play that breaks the rules: libFuzzer mutates scripts, and
// playScript() plays each one and checks the game after every operation.

#include "tests/support/play_script.hpp"

#include <cstdio>
#include <cstdlib>

namespace {

std::uint64_t operationsPlayed = 0;
std::uint64_t scriptsPlayed = 0;

void reportOperations()
{
    if (scriptsPlayed == 0) return;  // libFuzzer's merge runs the scripts in a child process
    std::fprintf(stderr, "engine_fuzzer: %llu operations played in %llu scripts\n",
                 static_cast<unsigned long long>(operationsPlayed), static_cast<unsigned long long>(scriptsPlayed));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(reportOperations);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const doublonix::testing::PlayReport report = doublonix::testing::playScript({data, size});
    operationsPlayed += report.operations;
    ++scriptsPlayed;
    if (!report.fault.empty()) {
        std::fprintf(stderr, "engine_fuzzer: %s\n", report.fault.c_str());
        std::abort();
    }
    return 0;
}
