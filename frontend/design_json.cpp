/*
 * Turns the design constants for the panel, board, levels, captions and colours into JSON text.
 * Small helpers each fill one JsonObject, larger builders nest those objects under named keys, and
 * text() on the outermost object produces the string. There are two separate documents: designJson
 * covers the main panel and its extras, while windowsDesignJson carries the rules and farewell
 * windows, which the first one leaves out. The code keeps no state between calls, so the output
 * follows from the constants and the layout functions it calls. The key names are a contract with
 * whatever reads the JSON, so renaming one here means renaming it there too.
 */
#include "frontend/design_json.hpp"

#include "engine/cell.hpp"
#include "engine/levels.hpp"
#include "frontend/board_game_site.hpp"
#include "frontend/design.hpp"
#include "frontend/journal.hpp"
#include "frontend/json.hpp"
#include "frontend/layout.hpp"

#include <vector>

namespace doublonix::design {

namespace {

// Writes a rectangle as four integers in the fixed order left, top, width, height, so a reader
// must pick them by position. It hands back the same object so that calls can be chained. The key
// is always "rect", which is why anything with a second rectangle puts it in a nested object.
JsonObject& addRect(JsonObject& object, const Rect& rect)
{
    return object.addIntegers("rect", std::array{rect.left, rect.top, rect.width, rect.height});
}

JsonObject shapeJson(const Shape& shape)
{
    JsonObject object;
    object.addString("name", shape.name);
    addRect(object, shape.rect);
    return object.addString("fill", cssColour(shape.fill)).addString("outline", cssColour(shape.outline));
}

JsonObject fontJson(const Font& font)
{
    JsonObject object;
    return object.addInteger("size", font.pixelHeight).addBool("bold", font.bold).addBool("italic", font.italic);
}

// Most values are copied straight from the label, but the contrast colour and the caption are
// worked out from it by contrastColour and accessibleName, so a change to either function changes
// this output without any edit here.
JsonObject labelJson(const PanelLabel& label)
{
    const JsonObject font = fontJson(label.font);
    JsonObject object;
    object.addString("name", label.name).addString("role", roleName(label.role)).addString("text", label.text);
    addRect(object, label.rect);
    return object.addObject("font", font)
        .addString("colour", cssColour(label.colour))
        .addBool("autoSize", label.autoSize)
        .addBool("highlight", label.highlighted)
        .addBool("hand", label.handCursor)
        .addBool("wrap", label.wordWrap)
        .addBool("opaque", label.opaque)
        .addString("hint", label.hint)
        .addString("contrastColour", cssColour(contrastColour(label)))
        .addString("caption", accessibleName(label, ""));
}

JsonObject boardJson()
{
    JsonObject frame = shapeJson(kBoardFrame);
    std::vector<JsonObject> sizes;
    for (const CellSize& size : kCellSizes) {
        // An empty object is appended first and then filled in place through back(), which is
        // finished with before the next append can move the vector's elements.
        sizes.emplace_back();
        sizes.back().addString("caption", size.caption).addInteger("cell", size.cellEdge).addInteger("origin", size.origin);
    }
    JsonObject board;
    // Only a column count is written, with no matching row count.
    board.addObject("frame", frame)
        .addInteger("columns", kBoardSide)
        .addInteger("side", kBoardPanelSide)
        .addString("colour", cssColour(kEmptyColour))
        .addString("gridColour", cssColour(kGridColour))
        .addObjects("sizes", sizes);
    return board;
}

JsonObject textBoxJson(const TextBox& box)
{
    JsonObject object;
    object.addString("name", box.name);
    return addRect(object, box.rect).addObject("font", fontJson(box.font));
}

JsonObject rulesJson()
{
    // The table is a nested object because it has its own rectangle, font and column positions,
    // separate from the heading and body boxes.
    JsonObject table;
    addRect(table, kLevelTable)
        .addInteger("headerHeight", kLevelTableHeaderHeight)
        .addIntegers("columns", kLevelTableColumnLefts)
        .addObject("font", fontJson(kLevelTableFont));
    JsonObject rules;
    return rules.addString("title", kRulesTitle)
        .addIntegers("size", std::array{kRulesWidth, kRulesHeight})
        .addObject("heading", textBoxJson(kRulesHeading))
        .addObject("body", textBoxJson(kRulesBody))
        .addString("text", kRulesText)
        .addString("tableCaption", kLevelTableCaption)
        .addString("help", kPageRulesHelp)
        .addObject("captionBox", textBoxJson(kLevelTableCaptionBox))
        .addObject("table", table)
        .addStrings("tableHeaders", kLevelTableHeaders)
        .addString("colour", cssColour(kRulesColour))
        .addString("headerColour", cssColour(kLevelTableHeaderColour));
}

JsonObject farewellJson()
{
    JsonObject mount;
    addRect(mount, kPhotoMount);
    JsonObject photo;
    // The constant is made into a std::string first so that the extension can be appended with +;
    // the constant itself must therefore not include ".svg".
    addRect(photo, kPhoto).addString("src", std::string(kFarewellPhotoFile) + ".svg");
    JsonObject farewell;
    // "url" and "domain" both come from kBoardGameUrl, so the address shown and the address opened
    // cannot drift apart.
    return farewell.addString("title", kFarewellTitle)
        .addIntegers("size", std::array{kFarewellWidth, kFarewellHeight})
        .addObject("thanksBox", textBoxJson(kThanksBox))
        .addObject("freeBox", textBoxJson(kFreeGameBox))
        .addObject("invitationBox", textBoxJson(kInvitationBox))
        .addObject("creditBox", textBoxJson(kCreditBox))
        .addObject("mount", mount)
        .addObject("photo", photo)
        .addString("colour", cssColour(kFarewellColour))
        .addString("thanks", kThanks)
        .addString("thanksColour", cssColour(kThanksColour))
        .addString("free", kFreeGame)
        .addString("invitation", kInvitation)
        .addString("url", kBoardGameUrl)
        .addString("domain", hostOf(kBoardGameUrl))
        .addString("linkHint", kLinkHint)
        .addString("linkColour", cssColour(kAqua))
        .addString("textColour", cssColour(kFarewellTextColour))
        .addString("credit", kCredit);
}

}  // namespace

// Gives the fixed word that stands for a role in the JSON. The views point at string literals, so
// they stay valid for the whole run.
std::string_view roleName(LabelRole role)
{
    switch (role) {
    case LabelRole::Go: return "go";
    case LabelRole::Rules: return "rules";
    case LabelRole::Size: return "size";
    case LabelRole::Level: return "level";
    case LabelRole::Zeros: return "zeros";
    case LabelRole::Score: return "score";
    case LabelRole::Caption: return "caption";
    }
    // Reached only by a value outside the listed roles, which is then treated as a caption.
    // Leaving out a default case lets compilers warn when a new role has no word.
    return "caption";
}

// Formats a colour as "#rrggbb". The low byte is red, the reverse of how CSS reads a hex number:
// 0x00A5FF gives red ff, green a5, blue 00, so the text is "#ffa500".
std::string cssColour(Colour colour)
{
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string text = "#";
    for (int shift : {0, 8, 16}) {  // red, green, blue from the low byte up
        // The mask keeps one channel and drops anything above it, so both halves index within the
        // 16 digits. Small values keep their leading zero: 0x0A becomes "0a".
        const unsigned byte = (colour >> shift) & 0xFF;
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
    }
    return text;
}

std::string designJson()
{
    JsonObject panel;
    const Rect column = columnBlock();
    // The column rectangle uses the same four-number order as addRect but is written out by hand
    // because it needs the key "column".
    panel.addIntegers("size", std::array{kPanelWidth, kPanelHeight})
        .addInteger("frameRoom", kOuterFrameRoom)
        .addIntegers("column", std::array{column.left, column.top, column.width, column.height});
    std::vector<JsonObject> labels;
    // Labels keep the order of kPanelLabels in the resulting array.
    for (const PanelLabel& label : kPanelLabels) labels.push_back(labelJson(label));
    std::vector<JsonObject> levels;
    for (const Level& level : kLevels) {
        levels.emplace_back();
        levels.back().addString("name", level.name).addInteger("interval", level.intervalMs).addInteger("gain", level.gain);
    }
    JsonObject splash;
    splash.addString("title", kApplicationTitle).addString("text", kSplashText).addInteger("ms", kSplashMs);
    JsonObject fonts;
    fonts.addString("webFamily", kWebFontFamily);

    JsonObject extras;
    extras.addString("challengeLink", kChallengeLinkCaption)
        .addString("challengeLinkHint", kChallengeLinkHint)
        .addString("challenge", kChallengeCaption)
        .addString("best", kBestScoreCaption)
        .addString("share", kShareCaption)
        .addString("copied", kShareCopied)
        .addString("notCopied", kShareNotCopied)
        .addString("linkName", kShareLinkName)
        .addString("faster", kFasterCaption)
        .addString("toEnd", kToEndCaption)
        .addString("contrast", kContrastCaption)
        .addString("contrastHint", kContrastHint);

    JsonObject contrast;
    // "alarm" is the raw integer, with red in the low byte, whereas "alarmShown" is CSS text, so
    // the two cannot be compared directly.
    contrast.addString("outline", cssColour(kOutlineColour))
        .addInteger("outlineWidth", kOutlineWidth)
        .addInteger("alarm", static_cast<int>(kAlarmColour))
        .addString("alarmShown", cssColour(kContrastAlarmColour));

    JsonObject journal;
    // "share" reuses the caption already written under extras, so changing that constant alters
    // both places. The import limit is taken from Journal itself, which keeps a second copy of the
    // number out of this code.
    journal.addString("caption", kJournalCaption)
        .addString("hint", kJournalHint)
        .addString("chart", kChartTitle)
        .addString("legend", kChartLegendName)
        .addString("watch", kWatchCaption)
        .addString("share", kShareCaption)
        .addString("export", kExportCaption)
        .addString("import", kImportCaption)
        .addString("fileName", kJournalFileName)
        .addString("notKept", kJournalNotKept)
        .addString("mayBeCleared", kJournalMayBeCleared)
        .addString("unreadable", kImportUnreadable)
        .addString("unavailable", kJournalUnavailable)
        .addString("tooBig", kJournalTooBig)
        .addInteger("maxImportBytes", static_cast<std::int64_t>(Journal::kMaxImportBytes));

    JsonObject work;
    work.addInteger("stepsPerCall", kWorkStepsPerCall).addInteger("sliceMs", kWorkSliceMs);

    JsonObject design;
    // Every nested object is complete before it is added here, and text() comes last because it
    // ends the chain with a string rather than an object.
    return design.addString("errorTitle", kErrorTitle)
        .addString("ok", kOkCaption)
        .addString("close", kCloseCaption)
        .addObject("panel", panel)
        .addObjects("labels", labels)
        .addString("hoverColour", cssColour(kYellow))
        .addObject("board", boardJson())
        .addObjects("levels", levels)
        .addObject("splash", splash)
        .addObject("fonts", fonts)
        .addObject("extras", extras)
        .addObject("contrast", contrast)
        .addObject("journal", journal)
        .addObject("work", work)
        .text();
}

std::string windowsDesignJson()
{
    JsonObject design;
    return design.addObject("rules", rulesJson()).addObject("farewell", farewellJson()).text();
}

}  // namespace doublonix::design
