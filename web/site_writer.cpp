// Writes the site's files that say what the design says, at build time: the window design that the page
// builds its panel and windows from, and the web app's manifest, which takes its name, language and colours
// from the design rather than writing them again.
// Usage: doublonix-site-writer design | doublonix-site-writer manifest DESCRIPTION

#include "frontend/design.hpp"
#include "frontend/design_json.hpp"
#include "frontend/json.hpp"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace doublonix;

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

}  // namespace

int main(int argc, char* argv[])
{
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (argc == 2 && command == "design") {
        std::puts(design::designJson().c_str());
        return 0;
    }
    if (argc == 3 && command == "manifest") {
        std::puts(manifest(argv[2]).c_str());
        return 0;
    }
    std::fputs("usage: doublonix-site-writer design | doublonix-site-writer manifest DESCRIPTION\n", stderr);
    return 2;
}
