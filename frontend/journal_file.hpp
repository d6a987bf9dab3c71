#pragma once

#include "frontend/journal.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace doublonix {

// A journal kept in a file of the player's own, which a crash, a full disk or two instances of the game at
// once must not cost an earlier game. A game that ends is one whole line appended, in one write; only to
// start the file, to compact it or to import another journal is it rewritten, whole, into a new file that
// then takes its place. Both are done under the file's lock, each after reading the file again, so that the
// lines another instance added in between stay. A line that cannot be read stays as it stands.

/// What a platform does to the journal's file: each operation whole or not at all.
class JournalFileAccess {
public:
    virtual ~JournalFileAccess() = default;
    /// Takes the lock that every instance takes before it writes the file, waiting a little for it; false
    /// when it could not be had.
    virtual bool lock() = 0;
    virtual void unlock() = 0;
    /// The file's bytes; empty where there is no file yet; nothing where it cannot be read.
    virtual std::optional<std::string> read() = 0;
    /// Appends `bytes` at the file's end in one write, flushed; false where they could not all be written.
    virtual bool append(std::string_view bytes) = 0;
    /// Writes `bytes` into a new file that takes the file's place once whole; false, and the file as it
    /// was, where that failed.
    virtual bool replace(std::string_view bytes) = 0;
};

/// The player's journal in its file.
class JournalFile {
public:
    /// A rewrite is worth it once compacting would drop this many games.
    static constexpr std::size_t kDroppedBeforeCompacting = 500;

    explicit JournalFile(JournalFileAccess& access) : access_(access) {}

    /// Keeps the game of `record`, which ended at `endedAt`. Where the file cannot take it now, it is held
    /// and written with the next game that ends: false until then.
    bool add(std::int64_t endedAt, const GameRecord& record);
    /// The journal as the file holds it, with the games held; nothing where the file cannot be read.
    std::optional<Journal> read();
    /// Adds the games of `other` that the file lacks, and its lines that hold no game, as they stand;
    /// nothing where the file could not be rewritten, which then stays as it was.
    std::optional<MergeCount> import(const Journal& other);
    /// Whether games that ended wait to be written.
    bool holdsUnwritten() const { return !held_.games().empty(); }
    /// Tries once more to write the games held, as the program ends; whether none is left unwritten.
    bool writeHeld() { return !holdsUnwritten() || write(nullptr).has_value(); }

private:
    /// Writes the held games and `imported` under the lock; what merging `imported` came to.
    std::optional<MergeCount> write(const Journal* imported);

    JournalFileAccess& access_;
    Journal held_;  ///< games that ended and are not in the file yet
};

}  // namespace doublonix
