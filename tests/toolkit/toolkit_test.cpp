/*
 * Holds the Qt side of the toolkit to its promises, using real fonts, pictures, boxes and files
 * rather than doubles. The colour, font and picture tests are tables of cases run through plain
 * functions. The message box test closes each box from a timer, because the box holds up the
 * calling code while it is open. The file tests work in temporary folders, first through the
 * writer alone, then through a game window whose other services are fakes. The last test
 * interleaves two journal instances on one path and reads the outcome back through one of them.
 */
#include "tests/support/fake_services.hpp"
#include "toolkit/colour_names.hpp"
#include "toolkit/fonts.hpp"
#include "toolkit/pictures.hpp"
#include "toolkit/qt_journal_file.hpp"
#include "toolkit/qt_services.hpp"
#include "ui/main_window/main_window.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace doublonix::toolkit {
namespace {

TEST(ColourNames, NamesStandardColoursAndWritesOthersInHex)
{
    // Red is in the low byte, so 0x0000FF is red and 0xFFFF00 is aqua. The decimal 8372223 is
    // 0x7FBFFF; having no name, it is written with its digits in that same order, padded to eight:
    // $007FBFFF.
    const struct {
        Colour colour;
        const char* name;
    } cases[] = {{0xFFFF00, "clAqua"},   {0xFF00FF, "clFuchsia"}, {0x0000FF, "clRed"},      {0x00FFFF, "clYellow"},
                 {0x00FF00, "clLime"},   {8372223, "$007FBFFF"},  {0x800080, "clPurple"},   {0xC0C0C0, "clSilver"},
                 {12348043, "$00BC6A8B"}, {12452030, "$00BE00BE"}, {0x000000, "clBlack"}};
    for (const auto& c : cases) {
        EXPECT_EQ(colourName(c.colour), c.name);
        EXPECT_EQ(colourFromName(c.name), c.colour) << c.name;
    }
    for (const PaletteColour& colour : kPalette) EXPECT_EQ(colourName(colour.value), colour.name);
    EXPECT_NE(colourName(8372223), "$007fbfff");
}

TEST(ColourNames, RejectsOtherText)
{
    // Each text misses the accepted forms in its own way: nothing at all, wrong case, no "cl", six
    // digits instead of eight, a last character that is no hex digit, and nine characters that are
    // all hex digits but lack the "$".
    for (const char* text : {"", "claqua", "Aqua", "$7FBFFF", "$007FBFFG", "007FBFFF0"})
        EXPECT_FALSE(colourFromName(text)) << text;
}

// The bundled faces kern pairs such as these; the game's texts are as wide as their characters, so that
// a score's digits each keep the width of the zero beneath them.
TEST(Fonts, TextsAreAsWideAsTheirCharacters)
{
    const struct {
        const char* use;
        QFont font;
    } fonts[] = {{"score", arialFont(35, true)},        {"captions", arialFont(19)},
                 {"s  c  o  r  e", sansSerifFont(24, false, true)}, {"farewell", sansSerifFont(16, true)},
                 {"windows", sansSerifFont(11)}};
    for (const auto& f : fonts) {
        const QFontMetricsF metrics(f.font);
        for (const QString text : {"11", "1110", "AV", "Te", "Votre score de 11100"}) {
            // Each character is measured alone here, so no pair can kern in the sum, while the
            // whole text is measured in one go below.
            qreal characters = 0;
            for (const QChar c : text) characters += metrics.horizontalAdvance(c);
            // Advances are fractional: a kerned pair is a whole pixel or more off, rounding far less.
            EXPECT_NEAR(metrics.horizontalAdvance(text), characters, 0.05) << f.use << ": " << text.toStdString();
        }
    }
}

TEST(BundledPictures, TakeTheVariantAtLeastAsDenseAsTheScreenOrTheDensest)
{
    const QString title = QStringLiteral(":/assets/title.png");
    const QSize base = bundledPng(title).size();
    // A null picture measures 0 by 0, and 0 times any scale is still 0, so without this stop the
    // size checks below could pass with nothing read.
    ASSERT_FALSE(base.isEmpty()) << "the built-in PNG reader read nothing";
    const struct {
        qreal density;
        int scale;
    } cases[] = {{1, 1}, {1.25, 2}, {2, 2}, {2.5, 3}, {3, 3}, {4, 3}};
    // Density 1.25 needs the double-size picture, since the single one would be too coarse;
    // density 4 exceeds every variant and settles for 3.
    for (const auto& c : cases) {
        const QPixmap picture = bundledPicture(title, c.density);
        EXPECT_EQ(picture.size(), base * c.scale) << c.density;
        // The ratio must grow with the pixels, so that the picture keeps its size on screen: twice
        // the base pixels at ratio 2 still cover the base size.
        EXPECT_EQ(picture.devicePixelRatio(), c.scale) << c.density;
    }
    EXPECT_TRUE(bundledPng(QStringLiteral(":/assets/no-such-picture.png")).isNull());
}

// The boxes as they open, with the icon of their kind.
TEST(MessageBoxes, ShowTheirTextUnderTheirTitleWithOneOkButton)
{
    const struct {
        BoxKind kind;
        const char* title;
        QMessageBox::Icon icon;
    } cases[] = {
        {BoxKind::Information, "Doublonix", QMessageBox::NoIcon},
        {BoxKind::Failure, "Doublonix", QMessageBox::Critical},
        {BoxKind::Error, "Erreur", QMessageBox::Critical},
    };
    QtMessageBoxes boxes;
    for (const auto& c : cases) {
        QString title, text;
        QStringList buttons;
        // An icon that no case expects, so a box the timer never saw cannot pass the icon check.
        QMessageBox::Icon icon = QMessageBox::Question;
        QTimer watch;
        watch.setInterval(5);
        // Only notes what the box shows and closes it, whatever its buttons: the checks come once the box
        // has returned, so that none can leave it open.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The timer may fire before the box is up; it then simply tries again at the next
            // interval.
            if (!box) return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (const QAbstractButton* button : box->buttons()) buttons << button->text();
            box->done(0);
        });
        // Started before the box opens, because show() returns only once the handler has closed
        // it.
        watch.start();
        boxes.show(c.kind, QString::fromUtf8(c.title), QStringLiteral("Erreur d'écriture dans le flux."));
        EXPECT_EQ(title.toStdString(), c.title);
        EXPECT_EQ(text.toStdString(), "Erreur d'écriture dans le flux.");
        EXPECT_EQ(icon, c.icon) << c.title;
        EXPECT_EQ(buttons.join(", ").toStdString(), "OK") << c.title;
    }
}

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        // The marker tells a file that cannot be opened from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Hidden entries count too, so a leftover temporary file would show. The list comes sorted by
    // name, which the comparisons rely on.
    QStringList entries() const { return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    QTemporaryDir folder;
    QtFileWriter writer;
};

TEST_F(FileWriterTest, WritesExactlyTheBytesAndReplacesAnEarlierFile)
{
    EXPECT_EQ(writer.write(path("12340_sc_doublonix.txt"), "12340"), WriteResult::Written);
    EXPECT_EQ(contents(path("12340_sc_doublonix.txt")), "12340");
    // Shorter than the first text on purpose: overwriting without truncating would leave "12340".
    EXPECT_EQ(writer.write(path("12340_sc_doublonix.txt"), "12"), WriteResult::Written);
    EXPECT_EQ(contents(path("12340_sc_doublonix.txt")), "12");
    EXPECT_EQ(entries(), QStringList{"12340_sc_doublonix.txt"});
}

TEST_F(FileWriterTest, LeavesAReadOnlyFileAndAFolderInTheWayAlone)
{
    QFile existing(path("40_sc_doublonix.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    // Closing flushes "old" to the disk before the writer meets the file.
    existing.close();
    // On POSIX systems this mode bars writing to the file but not replacing it by a rename in its
    // folder, so the old bytes are checked as well as the result.
    ASSERT_TRUE(existing.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_EQ(writer.write(path("40_sc_doublonix.txt"), "40"), WriteResult::CannotCreate);
    EXPECT_EQ(contents(path("40_sc_doublonix.txt")), "old");

    ASSERT_TRUE(QDir(folder.path()).mkdir("50_sc_doublonix.txt"));
    EXPECT_EQ(writer.write(path("50_sc_doublonix.txt"), "50"), WriteResult::CannotCreate);
    EXPECT_TRUE(QFileInfo(path("50_sc_doublonix.txt")).isDir());
    EXPECT_EQ(entries(), (QStringList{"40_sc_doublonix.txt", "50_sc_doublonix.txt"}));
}

TEST_F(FileWriterTest, ScoreLandsInTheCurrentFolderUnderItsName)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    testing::FakeServices fakes;
    SeededRandom random(1);
    // Only the writer is real; boxes, beeps and links go to the fake's log.
    ui::TForm2 window(random, {fakes, fakes, fakes, writer});
    window.Label9Click();
    window.Label8Click();
    // The current folder belongs to the whole process, so it is put back for later tests; path()
    // does not depend on it.
    QDir::setCurrent(previous);
    EXPECT_EQ(contents(path("0_sc_doublonix.txt")), "0");
    EXPECT_EQ(fakes.log, QStringList{"information: Votre score de 0 a été enregistré dans le fichier 0_sc_doublonix.txt"});
}

TEST(JournalFiles, TwoInstancesKeepEachOthersGamesThroughAppendsAndARewrite)
{
    QTemporaryDir folder;
    // A folder the game makes when it first keeps a game.
    const QString path = folder.filePath(QStringLiteral("data/doublonix/journal.txt"));
    QtJournalFile firstFile(path), secondFile(path);
    JournalFile first(firstFile), second(secondFile);
    const auto game = [](std::uint64_t drawsBefore) {
        GameRecord record;
        record.origin = FreeGame{5, drawsBefore};
        record.inputs.assign(3, RecordedInput{});
        return record;
    };
    ASSERT_TRUE(first.add(100, game(1)));
    ASSERT_TRUE(second.add(200, game(2)));
    // The second instance has written since this one last did: saving from a remembered copy would
    // lose game 200.
    ASSERT_TRUE(first.add(300, game(3)));
    Journal page;
    page.add(400, game(4));
    ASSERT_TRUE(second.import(page));
    // Follows the other instance's import, so an append aimed at the file as it stood before would
    // lose game 400 or this one.
    ASSERT_TRUE(first.add(500, game(5)));

    const std::optional<Journal> journal = second.read();
    ASSERT_TRUE(journal);
    std::vector<std::int64_t> moments;
    for (const JournalGame& kept : journal->games()) moments.push_back(kept.endedAt);
    EXPECT_EQ(moments, (std::vector<std::int64_t>{100, 200, 300, 400, 500}));
    EXPECT_TRUE(journal->unread().empty());
    // Neither the lock nor a rewrite's temporary file stays behind.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
              QStringList{QStringLiteral("journal.txt")});
}

}  // namespace
}  // namespace doublonix::toolkit
