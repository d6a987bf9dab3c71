#include "app/shell.hpp"
#include "tests/support/fake_services.hpp"
#include "toolkit/colour_names.hpp"
#include "ui/main_window/board_view.hpp"
#include "ui/main_window/main_window.hpp"
#include "ui/widgets/design.hpp"

#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>

// A monkey plays the whole program, started as the real one is, with random real mouse input on the game
// window, ticks, resizes and score saves, and checks after every action that the screen still shows the
// game. DOUBLONIX_MONKEY_SEED and DOUBLONIX_MONKEY_ACTIONS choose another run; a seed replays the same run
// on any machine, as the tick timer only ticks when the monkey says so.

namespace doublonix::testing {
namespace {

using ui::TForm2;

constexpr std::uint64_t kDefaultSeed = 1;
constexpr std::uint64_t kDefaultActions = 4000;

std::uint64_t setting(const char* variable, std::uint64_t fallback)
{
    const char* text = std::getenv(variable);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

const QColor kPurple(128, 0, 128);
const QColor kYellow(255, 255, 0);

/// The three board sizes as the size label names them: cell edge and origin of cell 0 in the board view.
struct BoardSize {
    const char* caption;
    int cellEdge;
    int origin;
};
constexpr BoardSize kBoardSizes[] = {{"Grande", 32, 0}, {"Moyenne", 24, 37}, {"Petite", 17, 75}};

/// Keeps the real tick timer's events from arriving: the monkey calls the tick handler itself, and only
/// while that timer is active, as the timer would.
class TickTimerMute final : public QObject {
public:
    explicit TickTimerMute(const QTimer& timer) : timer_(timer) { qApp->installEventFilter(this); }
    ~TickTimerMute() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return watched == &timer_ && event->type() == QEvent::Timer;
    }

private:
    const QTimer& timer_;
};

class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell.start();
        shell.splash().Timer1Timer();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.session().game().levelRow() == 0; }));
        fakes.onBox = [&] { boxMoments.push_back({window.tickTimer().isActive(), cellsFault()}); };
    }

    QLabel* label(const char* name) const { return window.findChild<QLabel*>(QLatin1String(name)); }
    QWidget* child(const char* name) const { return window.findChild<QWidget*>(QLatin1String(name)); }
    QWindow* handle() const { return window.windowHandle(); }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(monkey); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(monkey); }

    /// A random point of `widget` that lies inside the window, in window coordinates; none when the
    /// window is too small to show any of it.
    std::optional<QPoint> pointOn(const QWidget& widget)
    {
        const QRect visible = QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size()) & window.rect();
        if (visible.isEmpty()) return std::nullopt;
        return QPoint(uniform(visible.left(), visible.right()), uniform(visible.top(), visible.bottom()));
    }

    void note(const QString& action)
    {
        ++notes;
        recent.push_back(action);
        if (recent.size() > 25) recent.pop_front();
        ++tally[action.section(' ', 0, 0)];
    }

    enum class Action { Wait, Click, DoubleClick, Drag, Go, Level, Size, Rules, Save, Move, Resize };

    /// One random action of a player, or of the clock.
    void act()
    {
        // How often each action comes, in the order of `Action`.
        static constexpr double kWeights[] = {35, 17, 2, 2, 4, 4, 4, 2, 5, 18, 7};
        std::discrete_distribution<int> pick(std::begin(kWeights), std::end(kWeights));
        const std::uint64_t notesBefore = notes;
        switch (static_cast<Action>(pick(monkey))) {
        case Action::Wait: {
            // After an end the player starts again now and then; during a game several pieces come while
            // the player looks, so that repeats can age to the end.
            if (!window.tickTimer().isActive() && chance(0.3)) {
                clickLabel("Label9", "go");
                break;
            }
            const int ticks = window.tickTimer().isActive() ? uniform(1, 8) : 0;
            note(QStringLiteral("wait %1 ticks").arg(ticks));
            for (int tick = 0; tick < ticks && window.tickTimer().isActive(); ++tick) {
                window.Timer1Timer();
                ++tally[QStringLiteral("tick")];
            }
            QCoreApplication::processEvents();
            break;
        }
        case Action::Click:
            if (const auto point = pointOn(window.board())) {
                note(QStringLiteral("click %1,%2").arg(point->x()).arg(point->y()));
                QTest::mouseClick(handle(), Qt::LeftButton, {}, *point);
            }
            break;
        case Action::DoubleClick:
            if (const auto point = pointOn(window.board())) {
                note(QStringLiteral("double-click %1,%2").arg(point->x()).arg(point->y()));
                QTest::mouseDClick(handle(), Qt::LeftButton, {}, *point);
            }
            break;
        case Action::Drag: {
            const auto from = pointOn(window.board());
            const auto to = pointOn(window.board());
            if (!from || !to) break;
            note(QStringLiteral("drag %1,%2 to %3,%4").arg(from->x()).arg(from->y()).arg(to->x()).arg(to->y()));
            QTest::mousePress(handle(), Qt::LeftButton, {}, *from);
            QTest::mouseMove(handle(), *to);
            QTest::mouseRelease(handle(), Qt::LeftButton, {}, *to);
            break;
        }
        case Action::Go:
            clickLabel("Label9", "go");
            break;
        case Action::Level:
            clickLabel("Label3", "level");
            break;
        case Action::Size:
            clickLabel("Label6", "size");
            break;
        case Action::Rules:
            clickLabel("Label5", "rules");
            if (!shell.rules().isVisible()) actionFaults << "the rules window did not show";
            break;
        case Action::Save:
            saveScore();
            break;
        case Action::Move: {
            const QPoint point(uniform(0, window.width() - 1), uniform(0, window.height() - 1));
            note(QStringLiteral("move %1,%2").arg(point.x()).arg(point.y()));
            QTest::mouseMove(handle(), point);
            break;
        }
        case Action::Resize:
            resizeWindow();
            break;
        }
        // The window was too small to show what the action aims at.
        if (notes == notesBefore) note(QStringLiteral("out-of-sight"));
    }

    void clickLabel(const char* name, const char* action)
    {
        QLabel* target = label(name);
        const auto point = pointOn(*target);
        if (!point) return;
        note(QStringLiteral("%1 %2,%3").arg(QLatin1String(action)).arg(point->x()).arg(point->y()));
        QTest::mouseClick(handle(), Qt::LeftButton, {}, *point);
    }

    void saveScore()
    {
        const QLabel* score = label("Label8");
        const auto point = pointOn(*score);
        if (!point) return;
        static constexpr struct {
            WriteResult result;
            const char* name;
        } kWrites[] = {{WriteResult::Written, "written"},
                       {WriteResult::CannotCreate, "cannot-create"},
                       {WriteResult::WriteFailed, "write-failed"}};
        const auto& write = kWrites[uniform(0, 2)];
        note(QStringLiteral("save %1,%2 %3").arg(point->x()).arg(point->y()).arg(QLatin1String(write.name)));
        fakes.writeResult = write.result;
        fakes.writtenPath.clear();
        fakes.written.clear();
        const QString caption = score->text();
        const bool wasTicking = window.tickTimer().isActive();
        const qsizetype logged = fakes.log.size();
        QTest::mouseClick(handle(), Qt::LeftButton, {}, *point);

        const QString fileName = caption + QStringLiteral("_sc_doublonix.txt");
        QStringList expected;
        if (!caption.isEmpty()) {
            switch (fakes.writeResult) {
            case WriteResult::Written:
                expected << QStringLiteral("information: Votre score de %1 a été enregistré dans le fichier %2")
                                .arg(caption, fileName);
                break;
            case WriteResult::CannotCreate:
                expected << QStringLiteral("failure: Impossible de créer le fichier %1.").arg(fileName);
                break;
            case WriteResult::WriteFailed:
                expected << QStringLiteral("failure: Erreur d'écriture dans le flux.");
                break;
            }
        }
        if (fakes.log.mid(logged) != expected) actionFaults << "the save showed " + fakes.log.mid(logged).join(" | ");
        if (fakes.writeResult == WriteResult::Written && !caption.isEmpty() &&
            (fakes.writtenPath != fileName || fakes.written != caption.toLatin1()))
            actionFaults << "the save wrote " + QString::fromLatin1(fakes.written) + " to " + fakes.writtenPath;
        if (window.tickTimer().isActive() != wasTicking) actionFaults << "the save changed the running flag";
    }

    void resizeWindow()
    {
        // Half the sizes straddle the thresholds at which the panel moves and the frame shows.
        const auto around = [&](int threshold) { return threshold + uniform(-2, 2); };
        const QSize size = chance(0.5) ? QSize(uniform(120, 1100), uniform(100, 800))
                                       : QSize(around(chance(0.5) ? 616 : 636), around(chance(0.5) ? 357 : 377));
        note(QStringLiteral("resize %1x%2").arg(size.width()).arg(size.height()));
        window.resize(size);
        QCoreApplication::processEvents();
    }

    /// The board as the screen shows it, against the game's cells: each cell's centre, and the bare board
    /// around smaller cells. Only what lies inside the window can be seen.
    QString cellsFault() const
    {
        // The window's backing store: what was last painted and flushed, not a fresh rendering.
        const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
        const ui::BoardView& board = window.board();
        const auto colourAt = [&](QPoint inBoard) -> std::optional<QColor> {
            const QPoint point = board.mapTo(&window, inBoard);
            if (!screen.rect().contains(point)) return std::nullopt;
            return screen.pixelColor(point);
        };
        for (int cell = 0; cell < kCellCount; ++cell) {
            const QColor expected = toolkit::toQColor(window.session().game().cells()[cell]);
            const auto shown = colourAt(board.cellRect(cell).center());
            if (shown && *shown != expected)
                return QStringLiteral("cell %1 shows %2 instead of %3").arg(cell).arg(shown->name(), expected.name());
        }
        if (board.origin() > 0) {
            const QColor empty = toolkit::toQColor(kEmptyColour);
            for (const QPoint corner : {QPoint(0, 0), QPoint(design::kBoardPanelSide - 1, design::kBoardPanelSide - 1)}) {
                const auto shown = colourAt(corner);
                if (shown && *shown != empty) return QStringLiteral("the bare board shows %1").arg(shown->name());
            }
        }
        return {};
    }

    /// Everything the window shows of the game, and where it places its panel; empty when all agree.
    QString screenFault() const
    {
        const Game& game = window.session().game();
        const QString caption = QString::fromStdString(game.scoreCaption());
        if (label("Label8")->text() != caption) return "the score label reads " + label("Label8")->text() + ", not " + caption;
        if (!caption.isEmpty() && label("Label8")->geometry().right() != label("Label7")->geometry().right())
            return "the score is not right-aligned on the zeros";
        const std::string_view level = kLevels[static_cast<std::size_t>(game.levelRow())].name;
        if (label("Label3")->text().toStdString() != level) return "the level label reads " + label("Label3")->text();
        if (window.tickTimer().isActive() != game.running()) return QStringLiteral("the tick timer disagrees with the running flag");
        if (window.tickTimer().interval() != game.tickIntervalMs()) return QStringLiteral("the tick interval is not the level's");

        const BoardSize& size = kBoardSizes[window.session().sizeIndex()];
        if (label("Label6")->text() != QLatin1String(size.caption) || window.board().cellEdge() != size.cellEdge ||
            window.board().origin() != size.origin)
            return QStringLiteral("the size label reads %1 over cells of %2 at %3")
                .arg(label("Label6")->text())
                .arg(window.board().cellEdge())
                .arg(window.board().origin());

        // Outer sizes count the frame and title bar in.
        const int outerWidth = window.width() + ui::kFrameAllowance.width();
        const int outerHeight = window.height() + ui::kFrameAllowance.height();
        const QPoint panel(outerWidth > 624 ? (outerWidth - 616) / 2 : 0, outerHeight > 391 ? (outerHeight - 357) / 2 : 0);
        if (child("Panel2")->pos() != panel) return QStringLiteral("the panel is misplaced for %1x%2").arg(outerWidth).arg(outerHeight);
        const bool frameShown = outerWidth > 644 && outerHeight > 411;
        const QWidget* frame = child("Shape11");
        if (frame->isVisible() != frameShown ||
            (frameShown && frame->pos() != QPoint((outerWidth - 630) / 2, (outerHeight - 371) / 2)))
            return QStringLiteral("the frame is wrong for %1x%2").arg(outerWidth).arg(outerHeight);

        int yellow = 0;
        for (const char* link : {"Label9", "Label3", "Label5", "Label6"}) {
            const QColor colour = label(link)->palette().color(QPalette::WindowText);
            if (colour == kYellow) ++yellow;
            else if (colour != kPurple) return QStringLiteral("%1 is neither purple nor yellow").arg(QLatin1String(link));
        }
        if (yellow > 1) return QStringLiteral("%1 links are yellow").arg(yellow);
        return cellsFault();
    }

    /// What went wrong during the last action: its own checks, then every box it opened, whose moment
    /// must show the game (and, at an end, ticks already stopped).
    QString actionFault(qsizetype loggedBefore)
    {
        QStringList boxes;
        for (const QString& entry : fakes.log.mid(loggedBefore))
            if (entry != QLatin1String("beep")) boxes << entry;
        QString fault;
        if (!actionFaults.isEmpty()) fault = actionFaults.join("; ");
        else if (boxes.size() != static_cast<qsizetype>(boxMoments.size())) fault = QStringLiteral("a box opened unseen");
        for (std::size_t box = 0; fault.isEmpty() && box < boxMoments.size(); ++box) {
            const QString& entry = boxes[static_cast<qsizetype>(box)];
            if (entry.startsWith(QLatin1String("error: "))) {
                ++tally[entry.contains(QStringLiteral("formes égales")) ? "end-by-age" : "end-by-click"];
                if (boxMoments[box].ticking) fault = "the game ended with ticks still running: " + entry;
            }
            if (!boxMoments[box].cellsFault.isEmpty()) fault = "when the box \"" + entry + "\" opened, " + boxMoments[box].cellsFault;
        }
        actionFaults.clear();
        boxMoments.clear();
        return fault;
    }

    std::string replayHint(std::uint64_t action) const
    {
        std::string text = "at action " + std::to_string(action) + " of seed " + std::to_string(seed) +
                           " (replay with DOUBLONIX_MONKEY_SEED=" + std::to_string(seed) + "); last actions:";
        for (const QString& entry : recent) text += "\n  " + entry.toStdString();
        return text;
    }

    struct BoxMoment {
        bool ticking;
        QString cellsFault;
    };

    const std::uint64_t seed = setting("DOUBLONIX_MONKEY_SEED", kDefaultSeed);
    const std::uint64_t actions = setting("DOUBLONIX_MONKEY_ACTIONS", kDefaultActions);
    std::mt19937_64 monkey{seed};
    SeededRandom gameRandom{seed};
    FakeServices fakes;
    QTemporaryDir journalFolder;
    app::Shell shell{gameRandom, fakes.services(), QUrl(QStringLiteral("https://velmoria.example/")),
                     journalFolder.filePath(QStringLiteral("journal.txt"))};
    TForm2& window = shell.game();
    TickTimerMute mute{window.tickTimer()};

    std::uint64_t notes = 0;
    std::deque<QString> recent;
    std::map<QString, std::uint64_t> tally;
    QStringList actionFaults;
    std::vector<BoxMoment> boxMoments;
};

TEST_F(MonkeyTest, RandomPlayKeepsTheScreenMirroringTheGame)
{
    for (std::uint64_t action = 0; action < actions; ++action) {
        const qsizetype logged = fakes.log.size();
        act();
        const QString fault = actionFault(logged);
        ASSERT_TRUE(fault.isEmpty()) << fault.toStdString() << "\n" << replayHint(action);
        const QString screen = screenFault();
        ASSERT_TRUE(screen.isEmpty()) << screen.toStdString() << "\n" << replayHint(action);
    }
    std::cout << "monkey: " << actions << " actions, seed " << seed << ":";
    for (const auto& [kind, count] : tally) std::cout << ' ' << kind.toStdString() << '=' << count;
    std::cout << '\n';
    // A run that never ends a game both ways has not tried what matters most.
    EXPECT_GT(tally["end-by-age"], 0U);
    EXPECT_GT(tally["end-by-click"], 0U);
}

}  // namespace
}  // namespace doublonix::testing
