/*
 * Turns named pieces and colours into the random draws that make the game pick them, and shows the
 * game's state as text. A placement queues three draws in the order the spawn step takes them:
 * anchor, entry, colour. The first two are fixed when queued, while the colour is worked out when
 * taken, from the palette left at that moment. A script that does not fit the game throws.
 */
#include "tests/support/scripted_game.hpp"

#include <algorithm>
#include <stdexcept>

namespace doublonix::testing {

void ScriptedRandom::push(double value)
{
    draws_.push_back([value] { return value; });
}

void ScriptedRandom::push(std::function<double()> value) { draws_.push_back(std::move(value)); }

double ScriptedRandom::draw()
{
    if (draws_.empty()) throw std::logic_error("the game asked for more draws than the test scripted");
    // The function lives in the queue, so it is called before it is popped.
    const double value = draws_.front()();
    draws_.pop_front();
    // Written as a negation so that NaN is refused too.
    if (!(value >= 0.0 && value < 1.0)) throw std::logic_error("scripted draw outside [0, 1)");
    return value;
}

// The half keeps the draw clear of rounding at the edges: position 3 of 10 gives 0.35, and 0.35 *
// 10 = 3.5 truncates to 3.
double drawFor(int position, int count) { return (position + 0.5) / count; }

void scriptAttempt(ScriptedRandom& random, std::string_view entry)
{
    const auto placement = Placement::fromText(entry);
    if (!placement) throw std::invalid_argument("not an entry: " + std::string(entry));
    const Catalogue& catalogue = Catalogue::standard();
    // Catalogue entries list their cells in ascending order, so the first one is never cell 99.
    const int anchor = placement->cells[0];
    const auto list = catalogue.list(anchor);
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](PlacementId id) { return catalogue.placement(id) == *placement; });
    if (found == list.end()) throw std::invalid_argument("not in the catalogue: " + std::string(entry));
    // The second draw is an index into the list that the first one selects, so the order of these
    // pushes matters.
    random.push(drawFor(anchor, Catalogue::kListCount));
    random.push(drawFor(static_cast<int>(found - list.begin()), static_cast<int>(list.size())));
}

void scriptColour(ScriptedRandom& random, const Game& game, std::string_view colourName)
{
    // The name is copied because the caller's text may be gone when the draw is taken; the game is
    // held by reference and must outlive the queued draw.
    random.push([&game, name = std::string(colourName)] {
        const auto row = std::find_if(kPalette.begin(), kPalette.end(), [&](const auto& c) { return c.name == name; });
        if (row == kPalette.end()) throw std::invalid_argument("not a palette colour: " + name);
        const auto& left = game.workingPalette();
        const auto at = std::find(left.begin(), left.end(), static_cast<int>(row - kPalette.begin()));
        if (at == left.end()) throw std::logic_error("colour " + name + " was excluded by a neighbour");
        // The draw counts among the colours left, not palette rows: with rows 0, 2 and 5 left, row
        // 5 is at position 2 of 3, about 0.83.
        return drawFor(static_cast<int>(at - left.begin()), static_cast<int>(left.size()));
    });
}

SpawnOutcome ScriptedGame::place(std::string_view entry, std::string_view colourName)
{
    scriptAttempt(entry);
    scriptColour(colourName);
    SpawnOutcome outcome = game.spawn();
    // A leftover draw would be taken by the next step for a different choice.
    if (!random.exhausted()) throw std::logic_error("the step did not take every scripted draw");
    return outcome;
}

void ScriptedGame::startAtFirstLevel()
{
    // Only a game with no level yet is moved on, so a later call restarts at the level already
    // reached.
    if (game.levelRow() < 0) game.nextLevel();
    game.start();
}

std::vector<std::string> boardRows(const Game& game)
{
    std::vector<std::string> rows(kBoardSide, std::string(kBoardSide, '?'));
    for (int cell = 0; cell < kCellCount; ++cell) {
        const Colour colour = game.cells()[cell];
        char& mark = rows[rowOf(cell)][columnOf(cell)];
        if (colour == kEmptyColour) mark = '.';
        else if (colour == kAlarmColour) mark = '#';
        else if (const int row = paletteRowOf(colour); row >= 0) mark = "afrylo"[row];
    }
    return rows;
}

std::vector<std::string> litTexts(const Game& game)
{
    std::vector<std::string> texts;
    for (const Placement& entry : game.lit()) texts.push_back(entry.text());
    return texts;
}

}  // namespace doublonix::testing
