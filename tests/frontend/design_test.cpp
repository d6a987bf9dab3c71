/*
 * Checks the strings and JSON that the design code hands to pages and players. The small tests
 * compare results with literals, while the last one parses what designJson() and
 * windowsDesignJson() write and compares it with the C++ tables. A value changed in a table
 * therefore passes on both sides, but a key lost or renamed in the JSON fails. A few entries are
 * pinned by index or number as well, and must be edited along with their table.
 */
#include "engine/levels.hpp"
#include "frontend/board_game_site.hpp"
#include "frontend/design.hpp"
#include "frontend/design_json.hpp"
#include "frontend/score_file.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace doublonix::design {
namespace {

// 0x00010203 must give #030201: its three different bytes show up any swapped pair, and each needs
// its leading zero. Purple could not show red and blue exchanged, since they are equal.
TEST(Design, ColoursReachStyleSheetsAsRedGreenBlue)
{
    // $00BBGGRR values turned round: the low byte is red.
    const struct {
        Colour colour;
        const char* css;
    } cases[] = {{kPurple, "#800080"}, {kAqua, "#00ffff"}, {kLevelTableHeaderColour, "#9475c6"},
                 {kPanelColour, "#9674c0"}, {0x00010203, "#030201"}};
    for (const auto& c : cases) EXPECT_EQ(cssColour(c.colour), c.css) << c.css;
}

// Scheme, port and path are all dropped, and text that is no address gives an empty string.
TEST(Design, TheDomainIsTheAddressHost)
{
    const struct {
        const char* url;
        const char* host;
    } cases[] = {{"https://velmoria.example/", "velmoria.example"},
                 {"https://autre.example/jeu/", "autre.example"},
                 {"http://jeu.example:8080/x", "jeu.example"},
                 {"https://nu.example", "nu.example"},
                 {"pas une adresse", ""}};
    for (const auto& c : cases) EXPECT_EQ(hostOf(c.url), c.host) << c.url;
}

// Three different captions from the three starting indexes mean that no size is skipped and that
// the last one leads on within the table.
TEST(Design, TheSizeCycleGoesRoundTheThreeSizes)
{
    EXPECT_EQ(kCellSizes[nextSizeIndex(0)].caption, "Moyenne");
    EXPECT_EQ(kCellSizes[nextSizeIndex(1)].caption, "Petite");
    EXPECT_EQ(kCellSizes[nextSizeIndex(2)].caption, "Grande");
}

// The saved message takes the score and must build the same name as scoreFileName; the failure
// message takes a finished file name.
TEST(Design, ScoreFileNamesAndBoxes)
{
    EXPECT_EQ(scoreFileName("12340"), "12340_sc_doublonix.txt");
    EXPECT_EQ(scoreSavedMessage("1230"), "Votre score de 1230 a été enregistré dans le fichier 1230_sc_doublonix.txt");
    EXPECT_EQ(cannotCreateMessage("0_sc_doublonix.txt"), "Impossible de créer le fichier 0_sc_doublonix.txt.");
}

TEST(Design, TheJsonHoldsWhatThePageBuildsItsWindowsFrom)
{
    const nlohmann::json design = nlohmann::json::parse(designJson());

    // The count has to stop the test here, because operator[] on a const json array does not check
    // its index.
    ASSERT_EQ(design["labels"].size(), kPanelLabels.size());
    for (std::size_t index = 0; index < kPanelLabels.size(); ++index) {
        const PanelLabel& label = kPanelLabels[index];
        const nlohmann::json& written = design["labels"][index];
        EXPECT_EQ(written["name"], label.name);
        EXPECT_EQ(written["text"], label.text);
        EXPECT_EQ(written["rect"], (std::array{label.rect.left, label.rect.top, label.rect.width, label.rect.height}));
        EXPECT_EQ(written["colour"], cssColour(label.colour));
    }
    // Index 6 ties this to the order of kPanelLabels: a label inserted before the score moves it.
    EXPECT_EQ(design["labels"][6]["role"], "score");
    EXPECT_EQ(design["labels"][6]["hint"], "Cliquez ici pour enregistrer votre score");

    ASSERT_EQ(design["levels"].size(), kLevels.size());
    for (std::size_t row = 0; row < kLevels.size(); ++row) {
        EXPECT_EQ(design["levels"][row]["name"], kLevels[row].name);
        EXPECT_EQ(design["levels"][row]["interval"], kLevels[row].intervalMs);
        EXPECT_EQ(design["levels"][row]["gain"], kLevels[row].gain);
    }
    // The block a narrow screen moves below the board: the title picture's left, top and right edges, and
    // the lowest frame's bottom.
    EXPECT_EQ(design["panel"]["column"], (std::array{356, 10, 256, 334}));
    ASSERT_EQ(design["board"]["sizes"].size(), kCellSizes.size());
    EXPECT_EQ(design["board"]["sizes"][1]["origin"], 37);
    // Texts keep their accents, line breaks and trailing spaces through the JSON.
    const nlohmann::json windows = nlohmann::json::parse(windowsDesignJson());
    EXPECT_EQ(windows["rules"]["text"], kRulesText);
    EXPECT_EQ(windows["farewell"]["url"], kBoardGameUrl);
    EXPECT_EQ(windows["farewell"]["domain"], hostOf(kBoardGameUrl));
    EXPECT_FALSE(design.contains("rules") || design.contains("farewell")) << "bytes before play that play does not need";
}

}  // namespace
}  // namespace doublonix::design
