#pragma once

#include "engine/game.hpp"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace doublonix::testing {

/// A random source that plays back the draws a test scripted, and fails loudly when it runs out.
class ScriptedRandom final : public RandomSource {
public:
    void push(double value);
    /// A draw computed when it is taken, from the state the game is in at that moment.
    void push(std::function<double()> value);
    double draw() override;
    bool exhausted() const { return draws_.empty(); }

private:
    std::deque<std::function<double()>> draws_;
};

/// The draw that truncates to `position` among `count`.
double drawFor(int position, int count);

/// Queues the anchor and entry draws of one spawn attempt that picks `entry` from the catalogue.
void scriptAttempt(ScriptedRandom& random, std::string_view entry);
/// Queues the colour draw that picks palette colour `colourName` from what `game` has left after excluding
/// the newcomer's neighbours' colours (worked out when the draw is taken).
void scriptColour(ScriptedRandom& random, const Game& game, std::string_view colourName);

/// A game whose every draw a test chooses: pieces are placed by naming their entry and colour.
class ScriptedGame {
public:
    ScriptedRandom random;
    Game game{random};

    void scriptAttempt(std::string_view entry) { testing::scriptAttempt(random, entry); }
    void scriptColour(std::string_view colourName) { testing::scriptColour(random, game, colourName); }
    /// Runs one spawn step that places `entry` in `colourName` at its first attempt.
    SpawnOutcome place(std::string_view entry, std::string_view colourName);
    /// "GO !" at "Débutant", as a game is started right after start-up.
    void startAtFirstLevel();
};

/// The board as ten rows of ten characters: '.' free, '#' alarm, and a letter for each palette colour:
/// a(qua), f(uchsia), r(ed), y(ellow), l(ime), o(range).
std::vector<std::string> boardRows(const Game& game);

/// The lit list as entry texts.
std::vector<std::string> litTexts(const Game& game);

}  // namespace doublonix::testing
