#pragma once

#include "frontend/journal_file.hpp"

#include <QLockFile>
#include <QString>

namespace doublonix::toolkit {

/// Where the player's journal is kept: the user's data folder for the game.
QString journalPath();

/// The journal's file through Qt: appends through one unbuffered write at the file's end (O_APPEND where
/// the system has it), rewrites through the whole-or-nothing file writer, and the lock is a QLockFile
/// beside the file, which a crashed instance does not hold for long: Qt takes it back from a process that
/// is gone.
class QtJournalFile final : public JournalFileAccess {
public:
    explicit QtJournalFile(const QString& path);

    bool lock() override;
    void unlock() override;
    std::optional<std::string> read() override;
    bool append(std::string_view bytes) override;
    bool replace(std::string_view bytes) override;

    const QString& path() const { return path_; }

private:
    QString path_;
    QLockFile lock_;
};

}  // namespace doublonix::toolkit
