// Writes the site's files that say what the design says, at build time: the window design that the page's
// scripts read, the page's head (its title, and what a search engine and a shared link show of it), the
// panel's first frame (its markup and the style sheet that places and colours it), and the web app's
// manifest, which takes its name, language and colours from the design rather than writing them again.
// Usage: doublonix-site-writer design | head | panel < TITLE.svg | panel-style | manifest DESCRIPTION

#include "engine/colour.hpp"
#include "frontend/board_game_site.hpp"
#include "frontend/design.hpp"
#include "frontend/design_json.hpp"
#include "frontend/json.hpp"
#include "frontend/layout.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace doublonix;
using namespace doublonix::design;

JsonObject icon(std::string_view source, std::string_view sizes, std::string_view type)
{
    JsonObject object;
    object.addString("src", source).addString("sizes", sizes).addString("type", type);
    return object;
}

std::string manifest(std::string_view description)
{
    const std::string name = std::string("icons/") + design::kIconFile;
    std::vector<JsonObject> icons;
    for (const int size : design::kWebIconSizes) {
        const std::string side = std::to_string(size);
        icons.push_back(icon(name + "-" + side + ".png", side + "x" + side, "image/png"));
    }
    icons.push_back(icon(name + ".svg", "any", "image/svg+xml"));
    JsonObject object;
    return object.addString("name", design::kApplicationTitle)
        .addString("short_name", design::kApplicationTitle)
        .addString("description", description)
        .addString("lang", "fr")
        .addString("dir", "ltr")
        .addString("start_url", "./")
        .addString("scope", "./")
        .addString("display", "standalone")
        .addString("background_color", design::cssColour(design::kWindowColour))
        .addString("theme_color", design::cssColour(design::kPanelColour))
        .addObjects("icons", icons)
        .text();
}

// ---- The panel's first frame ---------------------------------------------------------------------------
// The panel stands in the page as it does before any script has run, so that it shows with the page
// itself; the scripts adopt its elements by id and fit the labels once their faces have come. The page's
// policy admits no style in its markup: every place and colour is a rule of the style sheet, by id.

/// `text` as HTML text or a quoted attribute's value.
std::string html(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string px(int value) { return std::to_string(value) + "px"; }

/// A <meta> element, named by its `key` attribute: HTML's "name", or Open Graph's "property".
std::string meta(std::string_view key, std::string_view name, std::string_view content)
{
    return "<meta " + std::string(key) + "=\"" + html(name) + "\" content=\"" + html(content) + "\">\n";
}

/**
 * The page's title, the colour that a browser's own bars take around it, and what a search engine and a
 * shared link show of the page: its description, and for the previews of Open Graph and of Twitter's cards
 * its title, address and picture, the addresses absolute, as a preview stands away from the page.
 */
std::string head()
{
    const std::string picture = std::string(kScreenshotsUrl) + std::string(kPagePicture);
    std::string text = "<title>" + html(kGameWindowTitle) + "</title>\n";
    text += meta("name", "description", kPageDescription);
    text += meta("name", "theme-color", cssColour(kWindowColour));
    const std::pair<std::string_view, std::string_view> openGraph[] = {
        {"og:type", "website"},
        {"og:locale", "fr_FR"},
        {"og:title", kApplicationTitle},
        {"og:description", kPageDescription},
        {"og:url", kGameSiteUrl},
        {"og:image", picture},
        {"og:image:alt", kPagePictureText},
    };
    for (const auto& [property, content] : openGraph) text += meta("property", property, content);
    // Twitter's cards would take the title, description and picture from Open Graph's, but not every
    // reader of its cards does.
    const std::pair<std::string_view, std::string_view> card[] = {
        {"twitter:card", "summary_large_image"},
        {"twitter:title", kApplicationTitle},
        {"twitter:description", kPageDescription},
        {"twitter:image", picture},
        {"twitter:image:alt", kPagePictureText},
    };
    for (const auto& [name, content] : card) text += meta("name", name, content);
    return text;
}

std::string labelMarkup(const PanelLabel& label)
{
    std::string classes = "label";
    if (label.wordWrap) classes += " wrap";
    if (label.handCursor) classes += " hand";
    // Empty, a label paints nothing (see PanelLabel::opaque); the page's scripts keep this as texts change.
    if (label.opaque && !label.text.empty()) classes += " opaque";
    std::string markup = "<div id=\"" + html(label.name) + "\" class=\"" + classes + "\"";
    if (!label.hint.empty()) markup += " title=\"" + html(label.hint) + "\"";
    return markup + ">" + html(label.text) + "</div>\n";
}

/**
 * The title picture as the page's own markup, from its SVG file `svg`: a picture file would be asked for
 * only once the page had been read, and drawn by a document of its own, which on a slow phone puts off the
 * first frame's showing by a tenth of a second. Named as the picture it is; its own title would show as a
 * tooltip. Empty if `svg` holds no picture.
 */
std::string titlePicture(std::string svg)
{
    const std::size_t start = svg.find("<svg");
    const std::size_t end = svg.rfind("</svg>");
    if (start == std::string::npos || end == std::string::npos || end < start) return {};
    svg = svg.substr(start, end + std::string_view("</svg>").size() - start);
    const std::size_t titleStart = svg.find("<title>");
    const std::size_t titleEnd = svg.find("</title>");
    if (titleStart != std::string::npos && titleEnd != std::string::npos && titleStart < titleEnd) {
        std::size_t after = titleEnd + std::string_view("</title>").size();
        while (after < svg.size() && svg[after] == '\n') ++after;
        svg.erase(titleStart, after - titleStart);
    }
    const std::string named =
        " id=\"" + html(kTitlePictureName) + "\" role=\"img\" aria-label=\"" + html(kApplicationTitle) + "\"";
    return svg.insert(std::string_view("<svg").size(), named);
}

/// The panel, inert until the game's module is attached: nothing takes a click before the game can answer.
std::string panel(const std::string& title)
{
    std::string markup = "<div id=\"panel\" inert>\n<div id=\"column\">\n";
    for (const Shape& shape : kPanelShapes) markup += "<div id=\"" + html(shape.name) + "\" class=\"shape\"></div>\n";
    markup += "<div id=\"title\">" + title + "<button type=\"button\" id=\"close\" class=\"close-button\" " +
              "aria-label=\"" + html(kCloseCaption) + "\" title=\"" + html(kCloseCaption) + "\"></button></div>\n";
    for (const PanelLabel& label : kPanelLabels) markup += labelMarkup(label);
    markup += "</div>\n<div id=\"board-group\">\n<div id=\"" + html(kBoardFrame.name) + "\" class=\"shape\"></div>\n";
    markup += "<canvas id=\"board\" role=\"application\" aria-label=\"" + html(kBoardName) + "\" tabindex=\"0\"></canvas>\n";
    return markup + "</div>\n</div>";
}

/// A rule for the element `id`: its declarations, each ended.
std::string rule(std::string_view id, const std::vector<std::string>& declarations)
{
    std::string text = "#" + std::string(id) + " {";
    for (const std::string& declaration : declarations) text += " " + declaration + ";";
    return text + " }\n";
}

/// `rect` in the coordinates of a box whose top-left corner is `origin`.
std::vector<std::string> placed(const Rect& rect, const Rect& origin = {})
{
    return {"left: " + px(rect.left - origin.left), "top: " + px(rect.top - origin.top), "width: " + px(rect.width),
            "height: " + px(rect.height)};
}

std::vector<std::string> shapeLook(const Shape& shape, const Rect& origin)
{
    std::vector<std::string> look = placed(shape.rect, origin);
    look.push_back("background-color: " + cssColour(shape.fill));
    look.push_back("border-color: " + cssColour(shape.outline));
    return look;
}

std::vector<std::string> labelLook(const PanelLabel& label, const Rect& origin)
{
    std::vector<std::string> look;
    // A label that sizes itself takes its text's width and its line's height from the face that draws it;
    // the scripts round them as the desktop does. Empty, it keeps the size it was designed with.
    if (label.autoSize && !label.text.empty()) {
        look = {"left: " + px(label.rect.left - origin.left), "top: " + px(label.rect.top - origin.top)};
    } else {
        look = placed(label.rect, origin);
    }
    look.push_back("font-size: " + px(label.font.pixelHeight));
    if (label.font.bold) look.push_back("font-weight: bold");
    if (label.font.italic) look.push_back("font-style: italic");
    look.push_back("--colour: " + cssColour(label.colour));
    return look;
}

/// The board panel before the game's module has painted it: bare, its grid at the first size.
std::vector<std::string> bareBoardLook()
{
    constexpr CellSize first = kCellSizes[0];
    static_assert(first.origin == 0 && first.cellEdge * kBoardSide >= kBoardPanelSide,
                  "the first size fills the board panel from its corner, as one repeated cell draws it");
    const std::string grid = cssColour(kGridColour);
    std::vector<std::string> look = placed({kBoardLeft, kBoardTop, kBoardPanelSide, kBoardPanelSide});
    look.push_back("background-color: " + cssColour(kEmptyColour));
    look.push_back("background-image: linear-gradient(to right, " + grid + " 1px, transparent 1px), linear-gradient(" +
                   grid + " 1px, transparent 1px)");
    look.push_back("background-size: " + px(first.cellEdge) + " " + px(first.cellEdge));
    return look;
}

/// One of the panel's two arrangements: its size, and where the column block (every part but the board)
/// stands in it.
struct Arrangement {
    int width;
    int height;
    int columnLeft;
    int columnTop;
};

/// The desktop's arrangement, and the narrow portrait screen's, with the column block moved below the board
/// within the board's own margins: as the page's scripts make them (web/page/layout.js, arrangements()).
constexpr Arrangement kDesktop{kPanelWidth, kPanelHeight, columnBlock().left, columnBlock().top};
constexpr Arrangement portrait()
{
    const Rect frame = kBoardFrame.rect;
    const Rect column = columnBlock();
    const int boardWidth = 2 * frame.left + frame.width;
    const int boardHeight = 2 * frame.top + frame.height;
    const int width = std::max(boardWidth, column.width + 2 * frame.left);
    return {width, boardHeight + column.height + frame.top, (width - column.width) / 2, boardHeight};
}
constexpr Arrangement kPortrait = portrait();
static_assert(kPortrait.width < kDesktop.width && kPortrait.height > kDesktop.height,
              "the portrait arrangement is the narrower and the taller, as the query that chooses it says");

/**
 * `arrangement` laid out in the stage as the scripts lay it out: scaled down whole to fit the stage (never
 * up), centred on whole pixels, with its outer frame where the stage leaves more than kOuterFrameRoom around
 * it. The stage is the style sheet's container, its size 100cqw × 100cqh. The scale is a number, which the
 * tangent of the angle of two lengths gives. Until the scripts come, the board is the style sheet's and
 * needs no scale of its own.
 */
std::string laidOut(const Arrangement& arrangement)
{
    const std::string width = px(arrangement.width);
    const std::string height = px(arrangement.height);
    const std::string across = std::to_string(arrangement.width);
    const std::string down = std::to_string(arrangement.height);
    const std::string shownWidth = "min(" + width + ", 100cqw, 100cqh * " + across + " / " + down + ")";
    const std::string shownHeight = "min(" + height + ", 100cqh, 100cqw * " + down + " / " + across + ")";
    // Without round(), a browser keeps the half pixel.
    const auto centred = [](std::string_view edge, std::string_view stage, const std::string& shown) {
        const std::string offset = "(" + std::string(stage) + " - " + shown + ") / 2";
        return std::string(edge) + ": max(0px, " + offset + "); " + std::string(edge) +
               ": max(0px, round(down, " + offset + ", 1px))";
    };
    std::string text = rule("scaler", {"width: " + shownWidth, "height: " + shownHeight,
                                       centred("left", "100cqw", shownWidth),
                                       centred("top", "100cqh", shownHeight)});
    text += rule("panel", {"width: " + width, "height: " + height, "transform: none"});
    text += rule("column", {"left: " + px(arrangement.columnLeft), "top: " + px(arrangement.columnTop)});
    const std::string scale =
        "scale(min(1, tan(atan2(100cqw, " + width + ")), tan(atan2(100cqh, " + height + "))))";
    text += "@container (width < " + width + ") or (height < " + height + ") {\n  " +
            rule("panel", {"transform: " + scale}) + "}\n";
    text += "@container (width > " + px(arrangement.width + kOuterFrameRoom) + ") and (height > " +
            px(arrangement.height + kOuterFrameRoom) + ") {\n  #panel:not([data-layout]) { box-shadow: " +
            "0 0 0 var(--frame-margin) var(--panel-colour); }\n}\n";
    return text;
}

/// Where the panel stands until the scripts lay it out for the screen: just where they will, so that
/// nothing moves when they come. The portrait arrangement is theirs where it shows the board bigger than
/// the desktop's scaled down would: on a stage narrower than the desktop's and taller than the portrait
/// arrangement, or of a narrower shape than the two arrangements' width and height give (on a tie, the
/// desktop's).
std::string firstArrangement()
{
    std::string text = "#stage { container-type: size; }\n" + laidOut(kDesktop);
    text += "@container (width < " + px(kDesktop.width) + ") and ((height > " + px(kPortrait.height) +
            ") or (aspect-ratio < " + std::to_string(kDesktop.width) + " / " +
            std::to_string(kPortrait.height) + ")) {\n" + laidOut(kPortrait) + "}\n";
    return text;
}

/**
 * The score, empty until the first game, already where the scripts stand it on its zeros (scoreLeft): the
 * zeros' width is as many advances of the digit 0 as they have digits, which is what the unit ch measures
 * in their face, rounded to the pixel as the scripts round it.
 */
std::string scoreOnItsZeros(const Rect& origin)
{
    constexpr std::string_view zeros = kZerosLabel.text;
    constexpr Font face = kZerosLabel.font;
    static_assert(zeros.find_first_not_of('0') == std::string_view::npos && kScoreLabel.text.empty() &&
                      kScoreLabel.font.pixelHeight == face.pixelHeight && kScoreLabel.font.bold == face.bold &&
                      kScoreLabel.font.italic == face.italic,
                  "the score's digits, drawn in the zeros' face, stand on the zeros");
    const int left = scoreLeft(kZerosLabel.rect.left - origin.left, 0, kScoreLabel.rect.width);
    return rule(kScoreLabel.name,
                {"left: calc(" + px(left) + " + round(" + std::to_string(zeros.size()) + "ch, 1px))"});
}

std::string panelStyle()
{
    // The bundled faces as the system has them installed, else as the page brings them once play has started;
    // until they come, Arial stands in for them, as it has the same metrics: the labels stand as wide then as
    // after.
    std::string text = ":root {\n  --window-colour: " + cssColour(kWindowColour) + ";\n  --panel-colour: " +
                       cssColour(kPanelColour) + ";\n  --hover-colour: " + cssColour(kYellow) + ";\n  --frame-margin: " +
                       px(kOuterFrameMargin) + ";\n  --font-family: \"" + std::string(kFontFamily) +
                       "\", \"" + std::string(kWebFontFamily) + "\", Arial;\n}\n";
    const Rect column = columnBlock();
    text += rule("column", placed(column));
    text += firstArrangement();
    for (const Shape& shape : kPanelShapes) text += rule(shape.name, shapeLook(shape, column));
    text += rule("title", placed(kTitlePicture, column));
    for (const PanelLabel& label : kPanelLabels) text += rule(label.name, labelLook(label, column));
    text += scoreOnItsZeros(column);
    text += rule(kBoardFrame.name, shapeLook(kBoardFrame, {}));
    return text + rule("board", bareBoardLook());
}

std::string standardInput()
{
    std::string text;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) text.append(buffer, read);
    return text;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::string_view command = argc > 1 ? argv[1] : "";
    const auto write = [](const std::string& text) {
        std::puts(text.c_str());
        return 0;
    };
    if (argc == 2 && command == "design") return write(designJson());
    if (argc == 2 && command == "windows-design") return write(windowsDesignJson());
    if (argc == 2 && command == "head") return write(head());
    if (argc == 2 && command == "panel") {
        const std::string title = titlePicture(standardInput());
        if (title.empty()) {
            std::fputs("doublonix-site-writer panel: no SVG picture on standard input\n", stderr);
            return 1;
        }
        return write(panel(title));
    }
    if (argc == 2 && command == "panel-style") return write(panelStyle());
    if (argc == 3 && command == "manifest") return write(manifest(argv[2]));
    std::fputs("usage: doublonix-site-writer design | windows-design | head | panel < TITLE.svg | panel-style | manifest DESCRIPTION\n",
               stderr);
    return 2;
}
