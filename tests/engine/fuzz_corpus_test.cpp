#include "tests/support/play_script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace doublonix::testing {
namespace {

// The fuzzer's seed corpus keeps the scripts that took new paths through the rules; replaying them here
// holds every build, not only the fuzzing one, to the same checks.
TEST(FuzzCorpus, EveryScriptPlaysByTheRules)
{
    PlayReport total;
    std::size_t scripts = 0;
    for (const auto& file : std::filesystem::directory_iterator(DOUBLONIX_FUZZ_CORPUS)) {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const PlayReport report = playScript(script);
        EXPECT_EQ(report.fault, "") << file.path();
        ++scripts;
        total.operations += report.operations;
        total.placements += report.placements;
        total.blockedSteps += report.blockedSteps;
        total.removals += report.removals;
        total.endsByAge += report.endsByAge;
        total.uniqueEnds += report.uniqueEnds;
    }
    // A corpus that no longer reaches every outcome has lost what made it worth replaying.
    EXPECT_GT(scripts, 0u);
    EXPECT_GT(total.placements, 0u);
    EXPECT_GT(total.blockedSteps, 0u);
    EXPECT_GT(total.removals, 0u);
    EXPECT_GT(total.endsByAge, 0u);
    EXPECT_GT(total.uniqueEnds, 0u);
}

}  // namespace
}  // namespace doublonix::testing
