#include "frontend/board_cursor.hpp"
#include "frontend/board_outlines.hpp"
#include "frontend/design.hpp"
#include "tests/support/scripted_game.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace doublonix {
namespace {

using testing::ScriptedGame;

/// The outlines of the board's top left corner, `rows` by `columns` cells, as text: each cell's letter
/// (as testing::boardRows writes it) between its four sides, '-' or '|' where a line is drawn; the lines
/// of the corner's right and bottom edges are those of its last column's and row's cells.
std::vector<std::string> outlineArt(const Game& game, int rows, int columns)
{
    const BoardOutlines outlines = boardOutlines(game);
    const std::vector<std::string> letters = testing::boardRows(game);
    const auto sides = [&](int row, int column) {
        return row < kBoardSide && column < kBoardSide ? outlines[row * kBoardSide + column] : 0;
    };
    std::vector<std::string> art(2 * rows + 1, std::string(2 * columns + 1, ' '));
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column) {
            const bool above = row > 0 && (sides(row - 1, column) & kBottomSide);
            const bool before = column > 0 && (sides(row, column - 1) & kRightSide);
            if (column < columns && (above || (sides(row, column) & kTopSide))) art[2 * row][2 * column + 1] = '-';
            if (row < rows && (before || (sides(row, column) & kLeftSide))) art[2 * row + 1][2 * column] = '|';
            if (row < rows && column < columns) art[2 * row + 1][2 * column + 1] = letters[row][column];
        }
    return art;
}

/// Pieces placed in turn: entry and colour.
using Pieces = std::vector<std::pair<const char*, const char*>>;

TEST(BoardOutlines, EveryPieceIsOutlinedWhereverTheCellBeyondIsNotItsOwn)
{
    const struct {
        const char* what;
        Pieces pieces;
        std::vector<std::string> art;  // rows 0 to 3, columns 0 to 5
    } cases[] = {
        {"yellow beside lime: one line between them, and along the free cells and the board's edge",
         {{"PENTA_T 00 10 11 12 20 ", "clYellow"}, {"PENTA_T 03 13 14 15 23 ", "clLime"}},
         {" -     -     ",
          "|y|. .|l|. . ",
          "   - -   - - ",
          "|y y y|l l l|",
          "   - -   - - ",
          "|y|. .|l|. . ",
          " -     -     ",
          " . . . . . . ",
          "             "}},
        {"two pieces of one colour, a free cell apart: each its own outline",
         {{"PENTA_T 00 10 11 12 20 ", "clAqua"}, {"PENTA_T 04 14 15 16 24 ", "clAqua"}},
         {" -       -   ",
          "|a|. . .|a|. ",
          "   - -     - ",
          "|a a a|.|a a ",
          "   - -     - ",
          "|a|. . .|a|. ",
          " -       -   ",
          " . . . . . . ",
          "             "}},
    };
    for (const auto& c : cases) {
        ScriptedGame s;
        s.startAtFirstLevel();
        for (const auto& [entry, colour] : c.pieces) s.place(entry, colour);
        EXPECT_EQ(outlineArt(s.game, 4, 6), c.art) << c.what;
    }
}

TEST(BoardOutlines, TheAlarmPiecesOfAnEndKeepALineBetweenThem)
{
    // Two T touching, the second a repeat that over-ages four placements later: both turn to the alarm
    // colour, and the second has left the lit list.
    ScriptedGame s;
    s.startAtFirstLevel();
    s.place("PENTA_T 00 10 11 12 20 ", "clAqua");
    s.place("PENTA_T 03 13 14 15 23 ", "clLime");
    s.place("PENTA_R 90 91 92 93 94 ", "clYellow");
    s.place("PENTA_C 60 61 70 71 80 ", "clAqua");
    s.place("PENTA_W 64 65 75 76 86 ", "clAqua");
    ASSERT_TRUE(s.place("PENTA_R 95 96 97 98 99 ", "clFuchsia").end);
    const std::vector<std::string> art{
        " -     -     ",
        "|#|. .|#|. . ",
        "   - -   - - ",
        "|# # #|# # #|",
        "   - -   - - ",
        "|#|. .|#|. . ",
        " -     -     ",
        " . . . . . . ",
        "             ",
    };
    EXPECT_EQ(outlineArt(s.game, 4, 6), art);
    // Clicks resolve after an end, and leave the over-aged piece where it is, outlined.
    s.game.click(0);
    EXPECT_EQ(outlineArt(s.game, 4, 6), art);
}

TEST(BoardOutlines, FreeCellsHaveNoLinesOfTheirOwn)
{
    ScriptedGame s;
    s.startAtFirstLevel();
    s.place("PENTA_T 00 10 11 12 20 ", "clRed");
    const BoardOutlines outlines = boardOutlines(s.game);
    for (int cell = 0; cell < kCellCount; ++cell)
        if (s.game.cells()[cell] == kEmptyColour) {
            EXPECT_EQ(outlines[cell], 0) << cell;
        }
}

// ---- What the eyes see: WCAG's contrast, under Machado, Oliveira and Fernandes's (2009) simulation of
// each dichromacy at full severity, on linear RGB.

using Linear = std::array<double, 3>;
using Matrix = std::array<Linear, 3>;

const struct Vision {
    const char* name;
    Matrix matrix;
} kVisions[] = {
    {"typical", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

/// A $00BBGGRR colour as `vision` sees it, in linear RGB.
Linear seen(Colour colour, const Vision& vision)
{
    Linear linear;
    for (int channel = 0; channel < 3; ++channel) {
        const double value = ((colour >> (8 * channel)) & 0xFF) / 255.0;
        linear[channel] = value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    }
    Linear simulated;
    for (int row = 0; row < 3; ++row) {
        double sum = 0;
        for (int channel = 0; channel < 3; ++channel) sum += vision.matrix[row][channel] * linear[channel];
        simulated[row] = std::clamp(sum, 0.0, 1.0);
    }
    return simulated;
}

double luminance(const Linear& colour) { return 0.2126 * colour[0] + 0.7152 * colour[1] + 0.0722 * colour[2]; }

/// WCAG's contrast ratio, 1 to 21.
double contrast(Colour first, Colour second, const Vision& vision)
{
    const double a = luminance(seen(first, vision));
    const double b = luminance(seen(second, vision));
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

/// CIELAB's distance (CIE76) between two colours as `vision` sees them, under D65.
double labDistance(Colour first, Colour second, const Vision& vision)
{
    const auto lab = [&](Colour colour) {
        const Linear c = seen(colour, vision);
        const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
        const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
        const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
        const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return Linear{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const Linear a = lab(first);
    const Linear b = lab(second);
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

TEST(ContrastMode, EveryLineBetweenTwoPiecesStandsOutFromBothUnderEveryDichromacy)
{
    // Yellow and aqua touching lime: the palette's closest pairs under protanopia, deuteranopia and
    // tritanopia; then red, the darkest colour, beside orange, and fuchsia.
    ScriptedGame s;
    s.startAtFirstLevel();
    s.place("PENTA_T 00 10 11 12 20 ", "clYellow");
    s.place("PENTA_T 03 13 14 15 23 ", "clLime");
    s.place("PENTA_T 06 16 17 18 26 ", "clAqua");
    s.place("PENTA_R 30 31 32 33 34 ", "clRed");
    s.place("PENTA_R 40 41 42 43 44 ", "$007FBFFF");
    s.place("PENTA_R 50 51 52 53 54 ", "clFuchsia");
    const BoardOutlines outlines = boardOutlines(s.game);
    const auto& cells = s.game.cells();
    int edges = 0;
    for (int cell = 0; cell < kCellCount; ++cell)
        for (const auto [beyond, side, facing] : {std::array{cell + 1, +kRightSide, +kLeftSide},
                                                  std::array{cell + kBoardSide, +kBottomSide, +kTopSide}}) {
            if (beyond >= kCellCount || (side == kRightSide && columnOf(cell) == kBoardSide - 1)) continue;
            if (cells[cell] == kEmptyColour || cells[beyond] == kEmptyColour || cells[cell] == cells[beyond]) continue;
            ++edges;
            EXPECT_TRUE((outlines[cell] & side) && (outlines[beyond] & facing)) << cell << " " << beyond;
            for (const Vision& vision : kVisions)
                for (Colour piece : {cells[cell], cells[beyond]})
                    EXPECT_GE(contrast(design::kOutlineColour, piece, vision), 3.0)
                        << vision.name << ", cell " << cell << " beside " << beyond;
        }
    EXPECT_GE(edges, 12);  // the fixture holds what it says: yellow, aqua and lime touch, and so on
}

TEST(ContrastMode, TheEndsPiecesStandApartFromFuchsiaAndFromTheirOutline)
{
    for (const Vision& vision : kVisions) {
        // Below 20 two colours look alike at a glance; the alarm colour itself is at 19 under all three.
        EXPECT_GE(labDistance(design::kContrastAlarmColour, 0x00FF00FF, vision), 40) << vision.name;
        EXPECT_GE(contrast(design::kOutlineColour, design::kContrastAlarmColour, vision), 3.0) << vision.name;
    }
    EXPECT_EQ(design::contrastCellColour(kAlarmColour), design::kContrastAlarmColour);
    for (const PaletteColour& colour : kPalette) EXPECT_EQ(design::contrastCellColour(colour.value), colour.value);
}

TEST(ContrastMode, ThePanelsTextsReadOnItsGround)
{
    // WCAG AA: 4.5:1, or 3:1 for large text (18 points, or 14 bold: 24 and 18.7 pixels).
    for (const design::PanelLabel& label : design::kPanelLabels) {
        const bool large = label.font.pixelHeight >= 24 || (label.font.bold && label.font.pixelHeight * 3 >= 56);
        EXPECT_GE(contrast(design::contrastColour(label), design::kPanelColour, kVisions[0]), large ? 3.0 : 4.5)
            << label.name;
    }
}

TEST(BoardCursor, ArrowsMoveWithinTheBoardAndAPressClicksOnce)
{
    BoardCursor cursor;
    EXPECT_EQ(cursor.cell(), 0);
    const struct {
        BoardKey key;
        bool repeat;
        int cell;     // where the cursor is after the key
        int clicked;  // -1: none
    } steps[] = {
        {BoardKey::Left, false, 0, -1},    {BoardKey::Up, false, 0, -1},     {BoardKey::Right, false, 1, -1},
        {BoardKey::Down, true, 11, -1},    {BoardKey::Press, false, 11, 11}, {BoardKey::Press, true, 11, -1},
    };
    for (const auto& step : steps) {
        const std::optional<int> clicked = cursor.key(step.key, step.repeat);
        EXPECT_EQ(cursor.cell(), step.cell);
        EXPECT_EQ(clicked.value_or(-1), step.clicked);
    }
    // A row's end leads nowhere, nor does the board's bottom.
    for (int move = 0; move < 20; ++move) cursor.key(BoardKey::Right, true);
    EXPECT_EQ(cursor.cell(), 19);
    for (int move = 0; move < 20; ++move) cursor.key(BoardKey::Down, true);
    EXPECT_EQ(cursor.cell(), 99);
}

TEST(Design, AControlIsNamedAsAPlayerReadsThePanel)
{
    EXPECT_EQ(design::accessibleName(design::kLevelLabel, "Débutant"), "Niveau Débutant");
    EXPECT_EQ(design::accessibleName(design::kScoreLabel, "1230"), "score 1230");
    EXPECT_EQ(design::accessibleName(design::kScoreLabel, ""), "score");
    EXPECT_EQ(design::accessibleName(design::kGoLabel, "GO !"), "GO !");
    EXPECT_EQ(design::spokenCaption(" é t é "), "été");
}

}  // namespace
}  // namespace doublonix
