#include "frontend/journal_file.hpp"

namespace doublonix {

namespace {

/// Whether compacting `journal` would drop enough games to be worth rewriting its file.
bool compactionDue(const Journal& journal)
{
    if (journal.games().size() < JournalFile::kDroppedBeforeCompacting) return false;
    Journal compacted = journal;
    compacted.compact();
    return journal.games().size() - compacted.games().size() >= JournalFile::kDroppedBeforeCompacting;
}

}  // namespace

bool JournalFile::add(std::int64_t endedAt, const GameRecord& record)
{
    held_.add(endedAt, record);
    return write(nullptr).has_value();
}

std::optional<Journal> JournalFile::read()
{
    // No lock: the file only ever holds whole lines, and a rewrite replaces it at once.
    const std::optional<std::string> text = access_.read();
    if (!text) return std::nullopt;
    Journal journal = Journal::read(*text);
    journal.merge(held_);
    return journal;
}

std::optional<MergeCount> JournalFile::import(const Journal& other) { return write(&other); }

std::optional<MergeCount> JournalFile::write(const Journal* imported)
{
    if (!access_.lock()) return std::nullopt;
    struct Unlock {
        JournalFileAccess& access;
        ~Unlock() { access.unlock(); }
    } unlock{access_};

    // Read again under the lock: another instance may have added games since.
    const std::optional<std::string> text = access_.read();
    if (!text) return std::nullopt;
    Journal journal = Journal::read(*text);
    std::string appended;
    for (const JournalGame& game : held_.games())
        if (journal.add(game.endedAt, game.record)) appended.append(Journal::lineOf(game)).append("\n");
    MergeCount count;
    if (imported) count = journal.merge(*imported);

    bool written = true;
    const bool compacting = compactionDue(journal);
    if (text->empty() || imported || compacting) {
        if (compacting) journal.compact();
        written = access_.replace(journal.text());
    } else if (!appended.empty()) {
        // A write cut short by a full disk left part of a line: the next line starts on a line of its own.
        if (text->back() != '\n') appended.insert(appended.begin(), '\n');
        written = access_.append(appended);
    }
    if (!written) return std::nullopt;
    held_ = Journal();
    return count;
}

}  // namespace doublonix
