/*
 * Runs a game from a byte string and compares each operation's result with a snapshot taken just
 * before it. The play loop and the random source share one byte reader and take from opposite
 * ends, so draws made inside an operation use up bytes that could have been later operations. The
 * session passes start, tick and click results to an observer, and the loop reads them back right
 * after the call. The first fault stops the play and goes into the report.
 */
#include "tests/support/play_script.hpp"

#include "frontend/session.hpp"
#include "tests/support/invariants.hpp"

#include <optional>

namespace doublonix::testing {

namespace {

constexpr std::uint64_t kFallbackSeed = 20240229;
constexpr std::size_t kDrawBytes = 8;

/// The script's bytes, taken from the front for operations and from the back for draws.
class ScriptBytes {
public:
    explicit ScriptBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes), back_(bytes.size()) {}

    std::optional<std::uint8_t> takeFront()
    {
        // Both takers check the gap before moving, so front_ never passes back_; equality is a
        // sufficient test here and the subtraction in takeDrawBits cannot wrap.
        if (front_ == back_) return std::nullopt;
        return bytes_[front_++];
    }

    std::optional<std::uint64_t> takeDrawBits()
    {
        if (back_ - front_ < kDrawBytes) return std::nullopt;
        back_ -= kDrawBytes;
        std::uint64_t bits = 0;
        // Blocks are taken from the end backwards, but the bytes inside a block are read forwards:
        // a block of 1 followed by seven zeros gives 2^56.
        for (std::size_t k = 0; k < kDrawBytes; ++k) bits = bits << 8 | bytes_[back_ + k];
        return bits;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t front_ = 0;
    std::size_t back_;
};

class ScriptRandom final : public RandomSource {
public:
    explicit ScriptRandom(ScriptBytes& bytes) : bytes_(bytes) {}

    double draw() override
    {
        // The gap between the ends only shrinks, so once the fallback is used it serves all later
        // draws; the up to seven bytes left can still be operations.
        if (const auto bits = bytes_.takeDrawBits()) return drawFromBits(*bits);
        return fallback_.draw();
    }

private:
    ScriptBytes& bytes_;
    SeededRandom fallback_{kFallbackSeed};
};

enum Operation : std::uint8_t { kStart, kTicks, kClick, kNextLevel };
constexpr int kOperationKinds = 4;

/// What the session's latest operation did to the game.
struct LatestOutcome final : SessionObserver {
    // Each callback overwrites only its own field, so a field is current only right after its
    // operation.
    CellSet cleared;
    TickOutcome tick;
    ClickOutcome click;

    void started(const CellSet& changed) override { cleared = changed; }
    void ticked(const TickOutcome& outcome) override { tick = outcome; }
    void clicked(int, const ClickOutcome& outcome) override { click = outcome; }
};

}  // namespace

PlayReport playScript(std::span<const std::uint8_t> script)
{
    ScriptBytes bytes(script);
    ScriptRandom random(bytes);
    GameSession session(random);
    LatestOutcome latest;
    session.setObserver(&latest);
    const Game& game = session.game();
    PlayReport report;

    // Counts the operation and records the first fault; false ends the play.
    const auto checked = [&](const std::string& operation, std::string fault) {
        ++report.operations;
        // The operation's own rules come first; the general ones are checked only when those hold.
        if (fault.empty()) fault = gameFault(game);
        if (fault.empty()) return true;
        report.fault = "after operation " + std::to_string(report.operations) + " (" + operation + "): " + fault;
        return false;
    };
    const auto nextLevel = [&](bool firstTurn) {
        // The game is a live reference, so its earlier state must be copied before the session
        // changes it.
        const GameSnapshot before(game);
        firstTurn ? session.firstTurn() : session.clickLevel();
        return checked("next level", nextLevelFault(before, game));
    };

    if (!nextLevel(true)) return report;
    while (const auto byte = bytes.takeFront()) {
        switch (*byte % kOperationKinds) {
        case kStart: {
            const GameSnapshot before(game);
            session.go();
            if (!checked("start", startFault(before, latest.cleared, game))) return report;
            break;
        }
        case kTicks:
            // Byte 9 is of kind 1 and 9 / 4 = 2, so up to three ticks run. The game is asked
            // before each one, as a tick can end it by age.
            for (int tick = 0; tick <= *byte / kOperationKinds && game.running(); ++tick) {
                const GameSnapshot before(game);
                session.tick();
                const TickOutcome& outcome = latest.tick;
                if (!checked("tick", tickFault(before, outcome, game))) return report;
                if (!outcome.spawn.placed) ++report.blockedSteps;
                if (outcome.spawn.end) ++report.endsByAge;
            }
            break;
        case kClick: {
            const auto cellByte = bytes.takeFront();
            // A click whose cell byte is missing is not played or counted, and the play ends
            // without a fault.
            if (!cellByte) return report;
            const int cell = *cellByte % kCellCount;
            const GameSnapshot before(game);
            session.clickCell(cell);
            const ClickOutcome& outcome = latest.click;
            if (!checked("click " + std::to_string(cell), clickFault(before, cell, outcome, game))) return report;
            if (outcome.result == ClickResult::Removed) ++report.removals;
            if (outcome.result == ClickResult::Unique) ++report.uniqueEnds;
            break;
        }
        case kNextLevel:
            if (!nextLevel(false)) return report;
            break;
        }
    }
    return report;
}

}  // namespace doublonix::testing
