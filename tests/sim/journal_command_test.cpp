#include "frontend/record.hpp"
#include "tests/sim/run_sim.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace doublonix::sim::testing {
namespace {

// doublonix-sim journal: every game of a journal replayed, and its views as one JSON object.

/// A journal file of its own, removed after the test.
class JournalFile {
public:
    explicit JournalFile(const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("doublonix-journal-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".txt"))
    {
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~JournalFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

TEST(JournalCommand, ReplaysEveryGameAndPrintsTheViews)
{
    // The challenge of 18/12/2026 on its day at "Confirmé", then at "Chevronné" (250 points, 3 ticks of 800 ms
    // and 4 of 600); two free games at "Chevronné", then at "Débutant" (180 points in 3 × 600 + 6 × 1200 ms,
    // and 290 in 3 × 600 + 17 × 1200), the first of version 1.
    const JournalFile file("doublonix-journal 1\n"
                           "2026-12-19T10:00:00Z 0QZiKTUBAAAAAAC0AcvIzgq9L18\n"
                           "2026-12-18T09:00:00Z 0QXFogH6AcvIzBoU04Y\n"
                           "2027-01-05T08:00:00Z 0gYZTDUBAAAAAACiAsvIy5rKaMLKpcqpyXh8Rkb6xmw\n");
    const SimRun run = runWith({"journal", file.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              R"({"games":3,"timePlayed":36,)"
              R"("levels":[{"level":"Confirmé","best":250,"at":"2026-12-18T09:00:00Z","topTen":[250]},)"
              R"({"level":"Chevronné","best":290,"at":"2027-01-05T08:00:00Z","topTen":[290,180]}],)"
              R"("challenges":[{"date":"2026-12-18","best":250}],)"
              R"("streak":{"longest":1,"latest":1,"latestEnd":"2026-12-18"},)"
              R"("last":[{"at":"2027-01-05T08:00:00Z","mode":"free","score":290},)"
              R"({"at":"2026-12-19T10:00:00Z","mode":"free","score":180},)"
              R"({"at":"2026-12-18T09:00:00Z","mode":"challenge","score":250}]})"
              "\n");
}

TEST(JournalCommand, NamesEachLineThatHoldsNoGameOrAGameThatDoesNotHold)
{
    const JournalFile file("doublonix-journal 1\n"
                           "2026-12-18T09:00:00Z 0QXFogH6AcvIzBoU04Y\n"
                           "2026-12-18T10:00:00Z 0QXFogGiAsvIzP4_BZw\n"  // one tick more in its score
                           "la veille 0QXFogH6AcvIzBoU04Y\n");
    const SimRun run = runWith({"journal", file.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "doublonix-sim: " + file.path() +
                           ":4: Cette ligne ne commence pas par le moment d'une fin de partie.\n"
                           "doublonix-sim: " + file.path() + ":3: " + std::string(record_message::kUnfaithful) + "\n");
    EXPECT_EQ(runWith({"journal", file.path() + ".absent"}).status, 2);
}

}  // namespace
}  // namespace doublonix::sim::testing
