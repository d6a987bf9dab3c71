/*
 * Pins down the small records the rules are built on: two-digit cell codes, the mask of cells,
 * placement entries and the palette. An entry is a fixed-width text whose first character is the
 * age, whose seventh is the shape and whose five codes are the cells. The tests read such texts
 * into records, write them back and compare both, since covering, ageing and matching shapes are
 * all defined on the text.
 */
#include "engine/catalogue.hpp"
#include "engine/cell.hpp"
#include "engine/colour.hpp"
#include "engine/placement.hpp"

#include <gtest/gtest.h>

namespace doublonix {
namespace {

TEST(CellCode, WritesTwoDigitsAndReadsThemBack)
{
    const struct {
        int cell;
        const char* code;
    } cases[] = {{0, "00"}, {7, "07"}, {10, "10"}, {70, "70"}, {99, "99"}};
    for (const auto& c : cases) {
        EXPECT_EQ(cellCode(c.cell), c.code);
        EXPECT_EQ(cellOfCode(c.code), c.cell);
    }
}

TEST(CellCode, RejectsWhatIsNotTwoDigits)
{
    // Length alone is not enough: "7 " and "-1" have two characters but not two digits. The answer
    // -1 lies outside the cells, so it cannot be taken for one.
    for (const char* text : {"", "7", "100", "a7", "7 ", "-1"}) EXPECT_EQ(cellOfCode(text), -1) << text;
}

// Each word's edges: the last cell of the first word, the first of the second, and the board's last.
TEST(CellMask, HoldsTheSameCellsAsItsCellSet)
{
    CellMask mask;
    CellSet expected;
    for (int cell : {0, 1, 62, 63, 64, 65, 98, 99}) {
        mask.set(cell);
        expected.set(cell);
    }
    // Clearing a cell must leave the others in the same word, such as 0 and 62, as they are.
    mask.set(1, false);
    expected.reset(1);
    EXPECT_EQ(mask.cells(), expected);
    EXPECT_EQ(CellMask{}.cells(), CellSet());
}

TEST(PlacementEntry, KeepsItsTwentyThreeCharactersExactly)
{
    // The blank after the last code belongs to the entry: eight characters of name and blank, then
    // five times three.
    for (const char* text : {"PENTA_P 00 02 10 11 12 ", "VENTA_R 95 96 97 98 99 ", "QENTA_L 00 01 02 03 13 "}) {
        const auto placement = Placement::fromText(text);
        ASSERT_TRUE(placement) << text;
        EXPECT_EQ(placement->text(), text);
    }
    const auto p = Placement::fromText("PENTA_P 00 02 10 11 12 ");
    EXPECT_EQ(p->age, 'P');
    EXPECT_EQ(p->shape, 'P');
    EXPECT_EQ(p->cells, (std::array<std::uint8_t, 5>{0, 2, 10, 11, 12}));
}

TEST(PlacementEntry, RejectsMalformedText)
{
    // In turn: 22 characters, 24 characters, a wrong fixed letter, no blank after the shape, a
    // letter inside a code, and a comma between codes.
    for (const char* text : {"PENTA_P 00 02 10 11 12", "PENTA_P 00 02 10 11 12  ", "PANTA_P 00 02 10 11 12 ",
                             "PENTA_P_00 02 10 11 12 ", "PENTA_P 00 02 10 11 1x ", "PENTA_P 00,02 10 11 12 "})
        EXPECT_FALSE(Placement::fromText(text)) << '"' << text << '"';
}

TEST(PlacementEntry, CoversExactlyTheCellsWhoseCodeOccursInItsText)
{
    // Covering is defined on the text: the cell's code occurs in the entry. Check the record against that
    // definition for every catalogue placement, fresh and aged.
    const Catalogue& catalogue = Catalogue::standard();
    for (std::size_t id = 0; id < catalogue.placementCount(); ++id)
        for (const Placement& placement : {catalogue.placement(static_cast<PlacementId>(id)),
                                           catalogue.placement(static_cast<PlacementId>(id)).raisedAge()}) {
            const std::string text = placement.text();
            // The search finds only whole codes, because blanks part them and the name holds no
            // digits: "00 10" does not contain "01".
            for (int cell = 0; cell < kCellCount; ++cell)
                ASSERT_EQ(placement.covers(cell), text.find(cellCode(cell)) != std::string::npos) << text << cell;
        }
}

TEST(PlacementEntry, SameShapeReadsOnlyTheShapeLetter)
{
    // The first two differ in cells but share the letter P. The third shares four cells with the
    // second and still counts as another shape, because its letter is C.
    const auto u1 = *Placement::fromText("PENTA_P 00 02 10 11 12 ");
    const auto u2 = *Placement::fromText("PENTA_P 00 01 10 20 21 ");
    const auto p = *Placement::fromText("PENTA_C 00 01 10 11 20 ");
    EXPECT_TRUE(u1.sameShape(u2));
    EXPECT_TRUE(u1.raisedAge().sameShape(u2));
    EXPECT_TRUE(u1.sameShape(u2.raisedAge().raisedAge()));
    EXPECT_FALSE(u1.sameShape(p));
}

TEST(PlacementEntry, RaisingTheAgeChangesOnlyTheFirstCharacter)
{
    const auto l = *Placement::fromText("PENTA_L 00 01 02 03 13 ");
    EXPECT_EQ(l.raisedAge().text(), "QENTA_L 00 01 02 03 13 ");
    // Six raises take the letter from 'P' through Q, R, S, T and U to 'V', the one that ends a
    // game.
    EXPECT_EQ(l.raisedAge().raisedAge().raisedAge().raisedAge().raisedAge().raisedAge().text(),
              "VENTA_L 00 01 02 03 13 ");
}

TEST(Palette, HoldsTheSixColoursInDrawOrder)
{
    // The row order counts as much as the values, because a colour is drawn by its position among
    // the rows still allowed.
    const struct {
        const char* name;
        Colour value;
    } expected[] = {{"clAqua", 16776960}, {"clFuchsia", 16711935}, {"clRed", 255},
                    {"clYellow", 65535},  {"clLime", 65280},       {"$007FBFFF", 8372223}};
    ASSERT_EQ(std::size(expected), kPalette.size());
    for (std::size_t row = 0; row < kPalette.size(); ++row) {
        EXPECT_EQ(kPalette[row].name, expected[row].name);
        EXPECT_EQ(kPalette[row].value, expected[row].value);
        EXPECT_EQ(paletteRowOf(expected[row].value), static_cast<int>(row));
    }
    // The empty and alarm colours have no row, so a piece cannot be given either of them.
    EXPECT_EQ(paletteRowOf(kEmptyColour), -1);
    EXPECT_EQ(paletteRowOf(kAlarmColour), -1);
    EXPECT_EQ(kEmptyColour, 0x00BC6A8Bu);
    EXPECT_EQ(kAlarmColour, 0x00BE00BEu);
}

}  // namespace
}  // namespace doublonix
