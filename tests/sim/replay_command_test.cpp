#include "frontend/record.hpp"
#include "tests/sim/run_sim.hpp"

#include <gtest/gtest.h>

namespace doublonix::sim::testing {
namespace {

// Codes recorded by earlier versions' sessions and by this one's: every later version must replay them to
// the same end.
TEST(ReplayCommand, SaysWhatACodeProves)
{
    const struct {
        std::string_view code;
        std::string_view proven;
    } cases[] = {
        // A free game at "Chevronné", at "Débutant" after 3 ticks: 3 × 40 + 6 × 10 points.
        {"0QZiKTUBAAAAAAC0AcvIzgq9L18",
         R"({"mode":"free","level":"Chevronné","levelAtEnd":"Débutant","ticks":9,"end":"age","score":180})"},
        // The day's challenge at "Confirmé", at "Chevronné" after 3 ticks: 3 × 30 + 4 × 40 points.
        {"0QXFogH6AcvIzBoU04Y",
         R"({"mode":"challenge","date":"2026-12-18","level":"Confirmé","levelAtEnd":"Chevronné","ticks":7,"end":"age","score":250})"},
        // That day's challenge at "Débutant" with no click, as the page records it in every browser.
        {"0QHFogFGz5rvKTE",
         R"({"mode":"challenge","date":"2026-12-18","level":"Débutant","levelAtEnd":"Débutant","ticks":7,"end":"age","score":70})"},
        // A free game of the second version at "Chevronné", at "Débutant" after 3 ticks, every repeat cleared
        // as it came, ended on a lone piece after 20 ticks: 3 × 40 + 17 × 10 points.
        {"0gYZTDUBAAAAAACiAsvIy5rKaMLKpcqpyXh8Rkb6xmw",
         R"({"mode":"free","level":"Chevronné","levelAtEnd":"Débutant","ticks":20,"end":"unique","score":290})"},
        {"https://doublonix.example/#revoir=0QXFogH6AcvIzBoU04Y",
         R"({"mode":"challenge","date":"2026-12-18","level":"Confirmé","levelAtEnd":"Chevronné","ticks":7,"end":"age","score":250})"},
    };
    for (const auto& [code, proven] : cases) {
        const SimRun run = runWith({"replay", code});
        EXPECT_EQ(run.status, 0) << code << ": " << run.err;
        EXPECT_EQ(run.out, std::string(proven) + "\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(ReplayCommand, ACodeThatProvesNothingIsNamedInFrenchWithStatusOne)
{
    const struct {
        std::string_view code;
        std::string_view message;
    } cases[] = {
        {"0QXFogH6AcvIzBoU04", record_message::kDamaged},
        {"bonjour", record_message::kForeign},
        // Sound, but its score is one tick more than its inputs give.
        {"0QXFogGiAsvIzP4_BZw", record_message::kUnfaithful},
    };
    for (const auto& [code, message] : cases) {
        const SimRun run = runWith({"replay", code});
        EXPECT_EQ(run.status, 1) << code;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "doublonix-sim: " + std::string(message) + "\n");
    }
}

}  // namespace
}  // namespace doublonix::sim::testing
