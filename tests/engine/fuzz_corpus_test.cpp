#include "tests/support/play_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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
    std::vector<PlayReport> reports;
    for (const auto& file : std::filesystem::directory_iterator(DOUBLONIX_FUZZ_CORPUS)) {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        reports.push_back(playScript(script));
        EXPECT_EQ(reports.back().fault, "") << file.path();
    }
    // A corpus that no longer reaches every outcome has lost what made it worth replaying.
    const auto reached = [&](std::size_t PlayReport::*outcome) {
        return std::ranges::any_of(reports, [&](const PlayReport& report) { return report.*outcome > 0; });
    };
    EXPECT_TRUE(reached(&PlayReport::blockedSteps));
    EXPECT_TRUE(reached(&PlayReport::removals));
    EXPECT_TRUE(reached(&PlayReport::endsByAge));
    EXPECT_TRUE(reached(&PlayReport::uniqueEnds));
}

}  // namespace
}  // namespace doublonix::testing
