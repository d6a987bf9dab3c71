#include "frontend/journal_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace doublonix::testing {
namespace {

// The journal's file as every instance of the desktop game writes it: what each write does to the bytes,
// and what survives another instance, a write cut short, a failure and a rewrite.

GameRecord freeGame(std::uint64_t drawsBefore, std::int64_t score)
{
    GameRecord record;
    record.origin = FreeGame{7, drawsBefore};
    record.inputs.assign(10, RecordedInput{});
    record.score = score;
    return record;
}

std::string lineOf(std::int64_t endedAt, const GameRecord& record)
{
    Journal journal;
    journal.add(endedAt, record);
    return Journal::lineOf(journal.games().front()) + "\n";
}

const std::string kHeader = std::string(Journal::kHeader) + "\n";

/// A file in memory that says what was done to it, and fails as it is told to.
class MemoryFile final : public JournalFileAccess {
public:
    std::optional<std::string> bytes = std::string();  ///< nothing: unreadable
    bool lockable = true;
    bool writable = true;
    /// A write that fails after this many bytes went in, as on a full disk.
    std::size_t bytesUntilFull = std::string::npos;
    std::vector<std::string> writes;

    bool lock() override
    {
        EXPECT_FALSE(locked_);
        locked_ = lockable;
        return lockable;
    }
    void unlock() override { locked_ = false; }
    std::optional<std::string> read() override { return bytes; }
    bool append(std::string_view added) override
    {
        EXPECT_TRUE(locked_);
        writes.push_back("append");
        if (!writable) return false;
        const bool whole = added.size() <= bytesUntilFull;
        bytes->append(added.substr(0, bytesUntilFull));
        return whole;
    }
    bool replace(std::string_view text) override
    {
        EXPECT_TRUE(locked_);
        writes.push_back("replace");
        if (!writable) return false;
        bytes = std::string(text);
        return true;
    }

private:
    bool locked_ = false;
};

TEST(JournalFile, AGameIsOneLineAppendedAndAFileIsStartedWhole)
{
    MemoryFile file;
    JournalFile journal(file);
    ASSERT_TRUE(journal.add(1000, freeGame(1, 50)));
    EXPECT_EQ(*file.bytes, kHeader + lineOf(1000, freeGame(1, 50)));

    // Another instance appends a game, then this one does.
    file.bytes->append(lineOf(1500, freeGame(2, 60)));
    ASSERT_TRUE(journal.add(2000, freeGame(3, 70)));
    EXPECT_EQ(*file.bytes, kHeader + lineOf(1000, freeGame(1, 50)) + lineOf(1500, freeGame(2, 60)) +
                               lineOf(2000, freeGame(3, 70)));
    EXPECT_EQ(file.writes, (std::vector<std::string>{"replace", "append"}));
}

TEST(JournalFile, AGameThatCannotBeWrittenIsHeldAndWrittenWithTheNext)
{
    const struct {
        const char* fault;
        bool lockable;
        bool writable;
        std::size_t bytesUntilFull;
    } faults[] = {
        {"the lock held elsewhere", false, true, std::string::npos},
        {"a write refused", true, false, std::string::npos},
        {"a disk full part-way through the line", true, true, 12},
    };
    for (const auto& f : faults) {
        MemoryFile file;
        file.bytes = kHeader + lineOf(500, freeGame(1, 40));
        JournalFile journal(file);
        file.lockable = f.lockable;
        file.writable = f.writable;
        file.bytesUntilFull = f.bytesUntilFull;
        EXPECT_FALSE(journal.add(1000, freeGame(2, 50))) << f.fault;
        EXPECT_TRUE(journal.holdsUnwritten()) << f.fault;
        ASSERT_TRUE(journal.read()) << f.fault;
        EXPECT_EQ(journal.read()->games().size(), 2U) << f.fault;

        file.lockable = file.writable = true;
        file.bytesUntilFull = std::string::npos;
        ASSERT_TRUE(journal.add(2000, freeGame(3, 60))) << f.fault;
        EXPECT_FALSE(journal.holdsUnwritten()) << f.fault;
        const Journal written = Journal::read(*file.bytes);
        EXPECT_EQ(written.games().size(), 3U) << f.fault;
        // What a full disk left of a line stays, on a line of its own, and costs no other line.
        EXPECT_EQ(written.unread().size(), f.bytesUntilFull == std::string::npos ? 0U : 1U) << f.fault;
        EXPECT_TRUE(file.bytes->starts_with(kHeader + lineOf(500, freeGame(1, 40)))) << f.fault;
    }

    // The program ends with a game held: it is written then, once the fault has gone.
    MemoryFile file;
    file.bytes = kHeader;
    JournalFile journal(file);
    file.writable = false;
    EXPECT_FALSE(journal.add(1000, freeGame(2, 50)));
    EXPECT_FALSE(journal.writeHeld());
    file.writable = true;
    EXPECT_TRUE(journal.writeHeld());
    EXPECT_EQ(Journal::read(*file.bytes).games().size(), 1U);
}

TEST(JournalFile, AnImportRewritesTheFileWithWhatItAddedAndKeepsTheFilesOwnUnreadLines)
{
    MemoryFile file;
    file.bytes = kHeader + lineOf(500, freeGame(1, 40)) + "illisible\n";
    JournalFile journal(file);
    const Journal other = Journal::read(kHeader + lineOf(500, freeGame(1, 40)) +
                                        lineOf(900, freeGame(2, 90)) + "2027 abîmée\n");
    const std::optional<MergeCount> count = journal.import(other);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->added, 1);
    EXPECT_EQ(count->alreadyHad, 1);
    EXPECT_EQ(count->refused, 1);
    EXPECT_EQ(file.writes, (std::vector<std::string>{"replace"}));
    const Journal written = Journal::read(*file.bytes);
    EXPECT_EQ(written.games().size(), 2U);
    // The file's own damaged line stays; the import's, refused, is not brought in.
    ASSERT_EQ(written.unread().size(), 1U);
    EXPECT_EQ(written.unread()[0].text, "illisible");

    file.writable = false;
    EXPECT_FALSE(journal.import(other));
    EXPECT_EQ(Journal::read(*file.bytes).games().size(), 2U);
}

TEST(JournalFile, IsCompactedOnceCompactingWouldDropEnoughGames)
{
    // Every game of one level with one score: compacting keeps its top ten and the last games.
    const std::size_t kept = Journal::kTopCount + Journal::kLastGamesKept;
    const struct {
        std::size_t before;
        const char* write;
        std::size_t after;
    } sizes[] = {
        {kept + JournalFile::kDroppedBeforeCompacting - 2, "append",
         kept + JournalFile::kDroppedBeforeCompacting - 1},
        {kept + JournalFile::kDroppedBeforeCompacting - 1, "replace", kept},
    };
    for (const auto& s : sizes) {
        std::string text = kHeader;
        for (std::size_t game = 0; game < s.before; ++game)
            text += lineOf(std::int64_t(game) * 60, freeGame(game, 100));
        MemoryFile file;
        file.bytes = text + "illisible\n";
        JournalFile journal(file);
        ASSERT_TRUE(journal.add(std::int64_t(s.before) * 60, freeGame(s.before, 100)));
        EXPECT_EQ(file.writes, std::vector<std::string>{s.write}) << s.before;
        const Journal written = Journal::read(*file.bytes);
        EXPECT_EQ(written.games().size(), s.after) << s.before;
        EXPECT_EQ(written.unread().size(), 1U) << s.before;
        EXPECT_EQ(written.games().back().endedAt, std::int64_t(s.before) * 60) << s.before;
    }
}

}  // namespace
}  // namespace doublonix::testing
