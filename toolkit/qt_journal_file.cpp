#include "toolkit/qt_journal_file.hpp"

#include "frontend/design.hpp"
#include "toolkit/qt_services.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace doublonix::toolkit {

namespace {

/// How long an instance waits for another to finish writing: a write takes milliseconds.
constexpr int kLockWaitMs = 5000;

}  // namespace

QString journalPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(
            QString::fromUtf8(design::kJournalFileName.data(), qsizetype(design::kJournalFileName.size())));
}

QtJournalFile::QtJournalFile(const QString& path) : path_(path), lock_(path + QStringLiteral(".lock")) {}

bool QtJournalFile::lock()
{
    // The folder is made here, the first time a game is kept: a player who never finishes one gets none.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return lock_.tryLock(kLockWaitMs);
}

void QtJournalFile::unlock() { lock_.unlock(); }

std::optional<std::string> QtJournalFile::read()
{
    QFile file(path_);
    if (!file.exists()) return std::string();
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes.toStdString();
}

bool QtJournalFile::append(std::string_view bytes)
{
    QFile file(path_);
    // Unbuffered: the lines go in the one write that the file's end takes, not in pieces.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
    return file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.flush();
}

bool QtJournalFile::replace(std::string_view bytes)
{
    return QtFileWriter().write(path_, QByteArray(bytes.data(), qsizetype(bytes.size()))) ==
           WriteResult::Written;
}

}  // namespace doublonix::toolkit
