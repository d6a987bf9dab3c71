#include "engine/game.hpp"

#include <stdexcept>
#include <utility>

namespace doublonix {

namespace {

/// Pieces never share a cell, so the board holds at most this many.
constexpr std::size_t kMaxPieces = kCellCount / 5;

/// Left, right, above, below. No test is made at the ends of a row: the last cell of one row and the
/// first of the next count as neighbours, so a piece at one edge keeps its colour apart from a piece at
/// the opposite edge one row away.
constexpr std::array<int, 4> kNeighbourOffsets{-1, +1, -kBoardSide, +kBoardSide};

/// Takes draws from a source one after another, reading those it has made already without a call for
/// each, and hands back what it used when it goes out of scope, before anyone else draws.
class DrawCursor {
public:
    explicit DrawCursor(RandomSource& source) : source_(source), ahead_(source.upcoming()) {}
    DrawCursor(const DrawCursor&) = delete;
    DrawCursor& operator=(const DrawCursor&) = delete;
    ~DrawCursor() { source_.skip(used_); }

    double next()
    {
        if (used_ == ahead_.size()) {
            source_.skip(used_);
            used_ = 0;
            ahead_ = source_.upcoming();
            if (ahead_.empty()) return source_.draw();
        }
        return ahead_[used_++];
    }

    /// The next two draws, in order, with one look at what is left.
    std::pair<double, double> nextTwo()
    {
        if (ahead_.size() - used_ >= 2) {
            used_ += 2;
            return {ahead_[used_ - 2], ahead_[used_ - 1]};
        }
        const double first = next();
        return {first, next()};
    }

private:
    RandomSource& source_;
    std::span<const double> ahead_;
    std::size_t used_ = 0;
};

bool isAged(const Placement& placement) { return static_cast<unsigned char>(placement.age) > Placement::kFreshAge; }
bool isOverAged(const Placement& placement) { return static_cast<unsigned char>(placement.age) > Game::kOverAge; }

}  // namespace

Game::Game(RandomSource& random, const Catalogue& catalogue) : random_(&random), catalogue_(&catalogue)
{
    cells_.fill(kEmptyColour);
    lit_.reserve(kMaxPieces);
    sameShape_.positions.reserve(kMaxPieces);
    sameShape_.entries.reserve(kMaxPieces);
    workingPalette_.reserve(kPalette.size());
}

CellSet Game::start()
{
    const CellSet changed = occupied_.cells();
    cells_.fill(kEmptyColour);
    occupied_ = {};
    lit_.clear();
    sameShape_.clear();
    workingPalette_.clear();
    score_ = 0;
    jammed_ = false;
    started_ = true;
    running_ = true;
    return changed;
}

TickOutcome Game::tick()
{
    if (levelRow_ < 0) throw std::logic_error("a tick came before any level was selected");
    TickOutcome outcome;
    score_ += kLevels[levelRow_].gain;
    outcome.score = score_;
    outcome.spawn = spawn();
    return outcome;
}

SpawnOutcome Game::spawn()
{
    SpawnOutcome outcome;
    refillWorkingPalette();
    if (jammed_) {
        outcome.attempts = kAttemptLimit;
        random_->discard(2 * kAttemptLimit);
        return outcome;
    }

    // Up to 5000 turns, each with two draws: the cursor reads the draws the source has made already, so
    // that a turn makes no call, and the occupied cells are copied so that they stay in registers.
    DrawCursor draws(*random_);
    const Catalogue& catalogue = *catalogue_;
    const CellMask occupied = occupied_;
    int attempts = 0;
    const Placement* newcomer = nullptr;
    while (!newcomer && attempts < kAttemptLimit) {
        ++attempts;
        // The anchor is drawn before the entry; 99 lists, as cell 99 has none.
        const auto [anchorDraw, entryDraw] = draws.nextTwo();
        const std::span<const PlacementId> list = catalogue.list(positionFrom(anchorDraw, Catalogue::kListCount));
        const PlacementId drawn = list[positionFrom(entryDraw, static_cast<int>(list.size()))];
        // The five cells in one test, with no branch on which of them is taken: on a crowded board that
        // branch would go the wrong way for a quarter of the attempts.
        if (catalogue.cellsOf(drawn).intersects(occupied)) continue;
        const Placement& candidate = catalogue.placement(drawn);
        excludeNeighbourColours(candidate);
        if (workingPalette_.empty()) {
            // Neighbours of all six colours: no colour would set this piece apart, so it does not fit
            // here either, and the draw goes on elsewhere.
            refillWorkingPalette();
            continue;
        }
        newcomer = &candidate;
    }
    outcome.attempts = attempts;
    if (!newcomer) {
        jammed_ = !somePlacementFits();
        return outcome;
    }

    const int colourRow = workingPalette_[positionFrom(draws.next(), static_cast<int>(workingPalette_.size()))];
    outcome.placed = *newcomer;
    outcome.colour = kPalette[colourRow].value;
    paint(*newcomer, outcome.colour, outcome.changed);

    sameShape_.clear();
    for (std::size_t position = 0; position < lit_.size(); ++position)
        if (lit_[position].sameShape(*newcomer)) sameShape_.positions.push_back(static_cast<int>(position));
    lit_.push_back(sameShape_.positions.empty() ? *newcomer : newcomer->raisedAge());

    // Only repeats age, all together, and only in steps that place a piece; they arrived in different
    // steps, so no two share a letter and at most one can be over-aged.
    for (Placement& entry : lit_)
        if (isAged(entry)) entry = entry.raisedAge();
    for (std::size_t position = 0; position < lit_.size(); ++position)
        if (isOverAged(lit_[position])) {
            endByAge(position, outcome);
            break;
        }
    return outcome;
}

void Game::endByAge(std::size_t overAged, SpawnOutcome& outcome)
{
    const Placement over = lit_[overAged];
    lit_.erase(lit_.begin() + static_cast<std::ptrdiff_t>(overAged));
    sameShape_.clear();
    for (const Placement& entry : lit_)
        if (entry.sameShape(over)) sameShape_.entries.push_back(entry);
    sameShape_.entries.push_back(over);
    for (const Placement& entry : sameShape_.entries) paint(entry, kAlarmColour, outcome.changed);
    running_ = false;
    outcome.end = EndOfGame{EndReason::Age, endOfGameMessage()};
}

ClickOutcome Game::click(int cell)
{
    if (!isOnBoard(cell)) throw std::out_of_range("click outside the board: cell " + std::to_string(cell));
    ClickOutcome outcome;
    sameShape_.clear();

    // Pieces never share a cell, so at most one entry covers it.
    const Placement* clicked = nullptr;
    for (const Placement& entry : lit_)
        if (entry.covers(cell)) clicked = &entry;
    if (!clicked) return outcome;

    for (std::size_t position = 0; position < lit_.size(); ++position)
        if (lit_[position].sameShape(*clicked)) sameShape_.positions.push_back(static_cast<int>(position));

    outcome.piece = *clicked;
    if (sameShape_.positions.size() == 1) {
        // The piece stays in the lit list, so clicking it again after the end ends it again.
        paint(*clicked, kAlarmColour, outcome.changed);
        running_ = false;
        sameShape_.clear();
        outcome.result = ClickResult::Unique;
        outcome.end = EndOfGame{EndReason::Unique, endOfGameMessage()};
        return outcome;
    }

    outcome.result = ClickResult::Removed;
    for (int position : sameShape_.positions) {
        paint(lit_[position], kEmptyColour, outcome.changed);
        outcome.removed.push_back(lit_[position]);
    }
    // From the highest position down, so that the positions still to remove stay valid.
    for (auto position = sameShape_.positions.rbegin(); position != sameShape_.positions.rend(); ++position)
        lit_.erase(lit_.begin() + *position);
    return outcome;
}

const Level& Game::nextLevel()
{
    ++levelCounter_;
    levelRow_ = static_cast<int>(levelCounter_ % static_cast<std::int64_t>(kLevels.size()));
    tickIntervalMs_ = kLevels[levelRow_].intervalMs;
    return kLevels[levelRow_];
}

std::string Game::endOfGameMessage() const
{
    std::string message = sameShape_.size() >= 2 ? "2 formes égales ont coexisté plus de " +
                                                        std::to_string(tickIntervalMs_) + " millisecondes."
                                                  : "Désolé ! cette forme est unique !";
    message += " Votre tentative s'achêve sur le score honorable de " + scoreCaption() + " points gagnants.";
    return message;
}

std::size_t Game::memoryBytes() const
{
    return sizeof(*this) + lit_.capacity() * sizeof(Placement) + sameShape_.positions.capacity() * sizeof(int) +
           sameShape_.entries.capacity() * sizeof(Placement) + workingPalette_.capacity() * sizeof(int);
}

std::string Game::scoreCaption() const { return started_ ? std::to_string(score_) : std::string(); }

void Game::refillWorkingPalette()
{
    workingPalette_.clear();
    for (int row = 0; row < static_cast<int>(kPalette.size()); ++row) workingPalette_.push_back(row);
}

unsigned Game::neighbourColourRows(const Placement& placement) const
{
    unsigned rows = 0;
    for (std::uint8_t cell : placement.cells)
        for (int offset : kNeighbourOffsets) {
            const int neighbour = cell + offset;
            if (!isOnBoard(neighbour) || cells_[neighbour] == kEmptyColour) continue;
            if (const int row = paletteRowOf(cells_[neighbour]); row >= 0) rows |= 1u << row;
        }
    return rows;
}

void Game::excludeNeighbourColours(const Placement& placement)
{
    const unsigned rows = neighbourColourRows(placement);
    std::erase_if(workingPalette_, [rows](int row) { return (rows >> row) & 1u; });
}

bool Game::somePlacementFits() const
{
    const Catalogue& catalogue = *catalogue_;
    constexpr unsigned kEveryColour = (1u << kPalette.size()) - 1;
    for (std::size_t id = 0; id < catalogue.placementCount(); ++id) {
        const auto placement = static_cast<PlacementId>(id);
        if (!catalogue.cellsOf(placement).intersects(occupied_) &&
            neighbourColourRows(catalogue.placement(placement)) != kEveryColour)
            return true;
    }
    return false;
}

void Game::paint(const Placement& placement, Colour colour, CellSet& changed)
{
    jammed_ = false;
    for (std::uint8_t cell : placement.cells) {
        cells_[cell] = colour;
        occupied_.set(cell, colour != kEmptyColour);
        changed.set(cell);
    }
}

}  // namespace doublonix
