#include "frontend/design_json.hpp"

#include "engine/cell.hpp"
#include "engine/levels.hpp"
#include "frontend/board_game_site.hpp"
#include "frontend/design.hpp"
#include "frontend/json.hpp"

#include <vector>

namespace doublonix::design {

namespace {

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
    return "caption";
}

JsonObject labelJson(const PanelLabel& label)
{
    JsonObject font;
    font.addInteger("size", label.font.pixelHeight).addBool("bold", label.font.bold).addBool("italic", label.font.italic);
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
        .addString("hint", label.hint);
}

JsonObject boardJson()
{
    JsonObject frame = shapeJson(kBoardFrame);
    std::vector<JsonObject> sizes;
    for (const CellSize& size : kCellSizes) {
        sizes.emplace_back();
        sizes.back().addString("caption", size.caption).addInteger("cell", size.cellEdge).addInteger("origin", size.origin);
    }
    JsonObject board;
    board.addObject("frame", frame)
        .addInteger("columns", kBoardSide)
        .addIntegers("position", std::array{kBoardLeft, kBoardTop})
        .addInteger("side", kBoardPanelSide)
        .addString("colour", cssColour(kEmptyColour))
        .addString("gridColour", cssColour(kGridColour))
        .addObjects("sizes", sizes);
    return board;
}

JsonObject rulesJson()
{
    JsonObject rules;
    return rules.addString("title", kRulesTitle)
        .addString("text", kRulesText)
        .addString("tableCaption", kLevelTableCaption)
        .addStrings("tableHeaders", kLevelTableHeaders)
        .addString("colour", cssColour(kRulesColour))
        .addString("headerColour", cssColour(kLevelTableHeaderColour));
}

JsonObject farewellJson()
{
    JsonObject farewell;
    return farewell.addString("title", kFarewellTitle)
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
        .addString("credit", kCredit)
        .addString("photo", "farewell-photo.svg");
}

}  // namespace

std::string cssColour(Colour colour)
{
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string text = "#";
    for (int shift : {0, 8, 16}) {  // red, green, blue from the low byte up
        const unsigned byte = (colour >> shift) & 0xFF;
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
    }
    return text;
}

std::string designJson()
{
    JsonObject window;
    window.addString("title", kGameWindowTitle).addString("colour", cssColour(kWindowColour));
    JsonObject panel;
    panel.addIntegers("size", std::array{kPanelWidth, kPanelHeight})
        .addString("colour", cssColour(kPanelColour))
        .addInteger("frameMargin", kOuterFrameMargin);
    std::vector<JsonObject> shapes;
    for (const Shape& shape : kPanelShapes) shapes.push_back(shapeJson(shape));
    JsonObject title;
    title.addString("name", kTitlePictureName);
    addRect(title, kTitlePicture).addString("src", "title.svg");
    std::vector<JsonObject> labels;
    for (const PanelLabel& label : kPanelLabels) labels.push_back(labelJson(label));
    std::vector<JsonObject> levels;
    for (const Level& level : kLevels) {
        levels.emplace_back();
        levels.back().addString("name", level.name).addInteger("interval", level.intervalMs).addInteger("gain", level.gain);
    }
    JsonObject splash;
    splash.addString("title", kApplicationTitle).addString("text", kSplashText).addInteger("ms", kSplashMs);
    JsonObject fonts;
    fonts.addString("family", "Liberation Sans");

    JsonObject design;
    return design.addString("appTitle", kApplicationTitle)
        .addString("errorTitle", kErrorTitle)
        .addString("ok", kOkCaption)
        .addString("close", kCloseCaption)
        .addObject("window", window)
        .addObject("panel", panel)
        .addObjects("shapes", shapes)
        .addObject("titlePicture", title)
        .addObjects("labels", labels)
        .addString("hoverColour", cssColour(kYellow))
        .addObject("board", boardJson())
        .addObjects("levels", levels)
        .addObject("splash", splash)
        .addObject("rules", rulesJson())
        .addObject("farewell", farewellJson())
        .addObject("fonts", fonts)
        .text();
}

}  // namespace doublonix::design
