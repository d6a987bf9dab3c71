#include "tests/support/fake_services.hpp"
#include "toolkit/qt_services.hpp"
#include "ui/main_window/main_window.hpp"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

// Saves of the score into folders that refuse them: read-only, a folder in the way, a read-only file,
// a full disk. The folder and the disk are real: a read-only bind mount (root writes into a folder
// whatever its mode) and a small tmpfs of the test's own, so these cases need root and the right to
// mount, and are skipped, saying so, without them.

namespace doublonix::testing {
namespace {


/// A mount made by the test on one of its own folders, undone when it goes out of scope whatever the
/// test's outcome. Each operation returns an empty string when it worked, else why not.
class OwnMount {
public:
    explicit OwnMount(const QString& folder) : folder_(QFile::encodeName(folder).toStdString()) {}
    OwnMount(const OwnMount&) = delete;
    OwnMount& operator=(const OwnMount&) = delete;
    ~OwnMount()
    {
        // Detached, so that a file some failed check left open cannot keep the mount alive.
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }

    std::string tmpfs(int bytes)
    {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        return attempt(::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()), "a tmpfs");
    }

    /// The folder itself, read-only for every user, root included.
    std::string readOnly()
    {
        if (std::string why = attempt(::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr), "a bind");
            !why.empty())
            return why;
        return attempt(::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
                       "a read-only remount");
    }

private:
    std::string attempt(int result, const char* what)
    {
        if (result == 0) {
            mounted_ = true;
            return {};
        }
        return std::string("cannot mount ") + what + " on " + folder_ + ": " + std::strerror(errno) +
               " (needs root with the right to mount)";
    }

    std::string folder_;
    bool mounted_ = false;
};

/// Free bytes left to an unprivileged writer on the file system that holds `folder`.
qint64 freeBytes(const QString& folder)
{
    struct statvfs stats {};
    if (::statvfs(QFile::encodeName(folder).constData(), &stats) != 0) return -1;
    return static_cast<qint64>(stats.f_bavail) * static_cast<qint64>(stats.f_frsize);
}

/// Fills the file system that holds `folder` with one file, "filler", until `room` bytes are left.
/// Returns an empty string when it worked, else why not.
std::string fillUp(const QString& folder, qint64 room)
{
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/filler"));
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return std::string("cannot create the filler: ") + std::strerror(errno);
    const std::vector<char> block(4096, 'f');
    off_t size = 0;
    ssize_t written = 0;
    while ((written = ::write(file, block.data(), block.size())) > 0) size += written;
    const int writeError = errno;
    const bool trimmed = ::ftruncate(file, size - static_cast<off_t>(room)) == 0;
    ::close(file);
    if (writeError != ENOSPC) return std::string("filling stopped without a full disk: ") + std::strerror(writeError);
    if (!trimmed) return "cannot make room in the filler";
    return {};
}

/// Every entry under `folder`, with the bytes of each file, so that any change to any of them shows.
std::vector<std::string> snapshot(const QString& folder)
{
    std::vector<std::string> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = QDir(folder).relativeFilePath(it.filePath());
        if (it.fileInfo().isDir()) {
            entries.push_back(name.toStdString() + "/");
            continue;
        }
        QFile file(it.filePath());
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        entries.push_back(name.toStdString() + ": " +
                          (bytes.size() <= 32 ? bytes.toStdString()
                                              : std::to_string(bytes.size()) + " bytes, sha256 " +
                                                    QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString()));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

/// Makes the process work in `folder` for as long as it lives, as the game does in the folder it was
/// started from.
class WorkingIn {
public:
    explicit WorkingIn(const QString& folder) : previous_(QDir::currentPath()), entered_(QDir::setCurrent(folder)) {}
    WorkingIn(const WorkingIn&) = delete;
    WorkingIn& operator=(const WorkingIn&) = delete;
    ~WorkingIn() { QDir::setCurrent(previous_); }
    bool entered() const { return entered_; }

private:
    QString previous_;
    bool entered_;
};

enum class Fault { ReadOnlyFolder, FolderInTheWay, ReadOnlyFile, FullDisk };

struct FaultCase {
    const char* name;
    Fault fault;
    bool earlierFile;  ///< an earlier save of the same score is in the folder
    const char* report;
};

// Two ticks at "Débutant" make the score 20.
constexpr const char* kScoreFile = "20_sc_doublonix.txt";
// Bytes that a new save of that score would not write, so that any replacement shows.
constexpr const char* kEarlierBytes = "20 (an earlier save)";
constexpr const char* kCannotCreate = "failure: Impossible de créer le fichier 20_sc_doublonix.txt.";
constexpr const char* kWriteFailed = "failure: Erreur d'écriture dans le flux.";

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

const FaultCase kFaults[] = {
    {"ReadOnlyFolderWithAnEarlierSave", Fault::ReadOnlyFolder, true, kCannotCreate},
    {"ReadOnlyFolder", Fault::ReadOnlyFolder, false, kCannotCreate},
    {"FolderInTheWay", Fault::FolderInTheWay, false, kCannotCreate},
    {"ReadOnlyEarlierSave", Fault::ReadOnlyFile, true, kCannotCreate},
    {"FullDiskWithAnEarlierSave", Fault::FullDisk, true, kWriteFailed},
    {"FullDisk", Fault::FullDisk, false, kWriteFailed},
};

constexpr int kDiskSize = 256 * 1024;

/// The game window saving its score with the real file writer in a folder that refuses the save; every
/// other service is a double.
class ScoreFileFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("game")));
        const FaultCase& c = GetParam();
        if (c.fault == Fault::FullDisk) {
            if (const std::string why = mount.tmpfs(kDiskSize); !why.empty()) GTEST_SKIP() << why;
        }
        if (c.earlierFile) writeFile(file(), kEarlierBytes);
        switch (c.fault) {
        case Fault::ReadOnlyFolder:
            if (const std::string why = mount.readOnly(); !why.empty()) GTEST_SKIP() << why;
            ASSERT_FALSE(QFile(folder() + QStringLiteral("/probe")).open(QIODevice::WriteOnly)) << "the folder takes files";
            break;
        case Fault::FolderInTheWay:
            ASSERT_TRUE(QDir(folder()).mkdir(QLatin1String(kScoreFile)));
            break;
        case Fault::ReadOnlyFile:
            ASSERT_TRUE(QFile::setPermissions(file(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
            break;
        case Fault::FullDisk:
            if (const std::string why = fillUp(folder(), 0); !why.empty()) FAIL() << why;
            ASSERT_EQ(freeBytes(folder()), 0);
            break;
        }
    }

    QString folder() const { return root.filePath(QStringLiteral("game")); }
    QString file() const { return folder() + QLatin1Char('/') + QLatin1String(kScoreFile); }

    QTemporaryDir root;
    OwnMount mount{root.filePath(QStringLiteral("game"))};
    FakeServices fakes;
    toolkit::QtFileWriter writer;
    SeededRandom random{7};
};

TEST_P(ScoreFileFaultTest, ReportsTheFaultLeavesTheFolderAsItWasAndTheGameGoesOn)
{
    const WorkingIn game(folder());
    ASSERT_TRUE(game.entered());
    ui::TForm2 window(random, {fakes, fakes, fakes, writer});
    window.Timer2Timer();
    window.Label9Click();
    window.Timer1Timer();
    window.Timer1Timer();
    ASSERT_TRUE(window.tickTimer().isActive());
    auto* score = window.findChild<QLabel*>(QStringLiteral("Label8"));
    ASSERT_EQ(score->text(), "20");

    const std::vector<std::string> before = snapshot(folder());
    QTest::mouseClick(score, Qt::LeftButton);
    EXPECT_EQ(fakes.log.join(QLatin1Char('\n')).toStdString(), GetParam().report);
    EXPECT_EQ(snapshot(folder()), before);
    EXPECT_TRUE(window.tickTimer().isActive());
}

INSTANTIATE_TEST_SUITE_P(Faults, ScoreFileFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

/// A disk with only `room` bytes left when the writer is asked for `size` bytes: nothing, or only part of
/// them, can go in. Buffered writes fail when flushed, larger ones while written.
struct FullDiskCase {
    const char* name;
    qint64 room;
    qsizetype size;
};

void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

const FullDiskCase kFullDisks[] = {
    {"NothingFits", 0, 5},
    {"BufferedWriteStopsPartWay", 8 * 1024, 12 * 1024},
    {"DirectWriteStopsPartWay", 8 * 1024, 64 * 1024},
};

class FullDiskTest : public ::testing::TestWithParam<FullDiskCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        if (const std::string why = mount.tmpfs(kDiskSize); !why.empty()) GTEST_SKIP() << why;
    }

    QString path(const char* name) const { return root.filePath(QLatin1String(name)); }

    QTemporaryDir root;
    OwnMount mount{root.path()};
    toolkit::QtFileWriter writer;
};

TEST_P(FullDiskTest, WriterReportsTheFailedWriteAndKeepsTheEarlierFile)
{
    const FullDiskCase& c = GetParam();
    writeFile(path("12340_sc_doublonix.txt"), "12340");
    if (const std::string why = fillUp(root.path(), c.room); !why.empty()) FAIL() << why;
    ASSERT_EQ(freeBytes(root.path()), c.room);
    const QByteArray bytes(c.size, '7');

    const std::vector<std::string> before = snapshot(root.path());
    EXPECT_EQ(writer.write(path("12340_sc_doublonix.txt"), bytes), WriteResult::WriteFailed);
    EXPECT_EQ(snapshot(root.path()), before);

    // The disk was all that stood in the way.
    ASSERT_TRUE(QFile::remove(path("filler")));
    EXPECT_EQ(writer.write(path("12340_sc_doublonix.txt"), bytes), WriteResult::Written);
    EXPECT_EQ(contents(path("12340_sc_doublonix.txt")), bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullDiskTest, ::testing::ValuesIn(kFullDisks),
                         [](const ::testing::TestParamInfo<FullDiskCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace doublonix::testing
