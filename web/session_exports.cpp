// What the web page calls: the game session's inputs, exported from the module by name. Each input answers
// with the effects the page applies, in order, as one JSON object {"effects": [...]}, each effect named by
// its "effect" member:
//   {"effect": "repaint", "cells": [cell, ...]}        the board's cells, read with cells()
//   {"effect": "text", "label": "score" | "level" | "size", "text": "..."}
//   {"effect": "layout", "size": index}                 the design's board.sizes[index]
//   {"effect": "beep", "count": n}
//   {"effect": "clock", "action": "start" | "retime" | "stop", "interval": ms}
//   {"effect": "box", "kind": "error" | "information" | "failure", "title": "...", "text": "..."}
//   {"effect": "write", "name": "...", "content": "..."}  then scoreFileWritten() with how it went
//   {"effect": "window", "window": "rules" | "farewell"}
//   {"effect": "end"}                                    the run is over
// Texts come back as a pointer to NUL-terminated UTF-8 in the module's memory, valid until the next call;
// the board is read where it stands, 100 cells of $00BBGGRR after cells(). Nothing the page passes reaches
// a throwing path: the session checks cells and levels, and the results of a write are checked here.

#include "engine/random_source.hpp"
#include "frontend/design_json.hpp"
#include "frontend/json.hpp"
#include "frontend/session.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

using namespace doublonix;

/// One run of the game window, as one run of the desktop program: a random stream seeded once and a session.
struct Run {
    explicit Run(std::uint64_t seed) : random(seed), session(random) {}
    SeededRandom random;
    GameSession session;
};

std::optional<Run> run;
std::string text;  ///< the latest text handed out

const char* handOut(std::string value)
{
    text = std::move(value);
    return text.c_str();
}

std::string_view clockActionName(ClockAction action)
{
    switch (action) {
    case ClockAction::Start: return "start";
    case ClockAction::Retime: return "retime";
    case ClockAction::Stop: return "stop";
    }
    return "stop";
}

std::string_view boxKindName(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Error: return "error";
    case BoxKind::Information: return "information";
    case BoxKind::Failure: return "failure";
    }
    return "error";
}

JsonObject effectJson(const Effect& effect)
{
    struct Write {
        JsonObject operator()(const effect::RepaintCells& repaint) const
        {
            std::vector<int> cells;
            for (int cell = 0; cell < kCellCount; ++cell)
                if (repaint.cells.test(cell)) cells.push_back(cell);
            return named("repaint").addIntegers("cells", cells);
        }
        JsonObject operator()(const effect::ShowText& show) const
        {
            return named("text").addString("label", design::roleName(show.role)).addString("text", show.text);
        }
        JsonObject operator()(const effect::LayOutBoard& layout) const
        {
            return named("layout").addInteger("size", layout.sizeIndex);
        }
        JsonObject operator()(const effect::Beep& beep) const { return named("beep").addInteger("count", beep.count); }
        JsonObject operator()(const effect::Clock& clock) const
        {
            return named("clock")
                .addString("action", clockActionName(clock.action))
                .addInteger("interval", clock.intervalMs);
        }
        JsonObject operator()(const effect::ShowBox& box) const
        {
            return named("box")
                .addString("kind", boxKindName(box.kind))
                .addString("title", box.title)
                .addString("text", box.text);
        }
        JsonObject operator()(const effect::WriteScoreFile& write) const
        {
            return named("write").addString("name", write.file.name).addString("content", write.file.content);
        }
        JsonObject operator()(const effect::ShowWindow& show) const
        {
            return named("window").addString("window", show.window == SessionWindow::Rules ? "rules" : "farewell");
        }
        JsonObject operator()(const effect::EndRun&) const { return named("end"); }

        static JsonObject named(std::string_view name)
        {
            JsonObject object;
            object.addString("effect", name);
            return object;
        }
    };
    return std::visit(Write{}, effect);
}

const char* handOut(const Effects& effects)
{
    std::vector<JsonObject> objects;
    objects.reserve(effects.size());
    for (const Effect& effect : effects) objects.push_back(effectJson(effect));
    JsonObject answer;
    return handOut(answer.addObjects("effects", objects).text());
}

}  // namespace

/// A new run: a random stream seeded from the page's 64 random bits, an empty board, no level yet.
EXPORT(init) void init(std::uint32_t seedLow, std::uint32_t seedHigh)
{
    run.emplace(std::uint64_t{seedHigh} << 32 | seedLow);
}

EXPORT(firstTurn) const char* firstTurn() { return handOut(run->session.firstTurn()); }
EXPORT(go) const char* go() { return handOut(run->session.go()); }
EXPORT(tick) const char* tick() { return handOut(run->session.tick()); }
EXPORT(clickCell) const char* clickCell(int cell) { return handOut(run->session.clickCell(cell)); }
/// A click at the board panel's pixel (x, y), in the design's pixels.
EXPORT(clickBoard) const char* clickBoard(int x, int y) { return handOut(run->session.clickBoard(x, y)); }
EXPORT(clickLevel) const char* clickLevel() { return handOut(run->session.clickLevel()); }
EXPORT(clickSize) const char* clickSize() { return handOut(run->session.clickSize()); }
EXPORT(clickRules) const char* clickRules() { return handOut(run->session.clickRules()); }
EXPORT(clickScore) const char* clickScore() { return handOut(run->session.clickScore()); }
/// How the latest score file's write went: 0 written, 1 not created, 2 not all written.
EXPORT(scoreFileWritten) const char* scoreFileWritten(int result)
{
    if (result < 0 || result > static_cast<int>(WriteResult::WriteFailed)) return handOut(Effects{});
    return handOut(run->session.scoreFileWritten(static_cast<WriteResult>(result)));
}
EXPORT(closeWindow) const char* closeWindow() { return handOut(run->session.closeWindow()); }
EXPORT(closeFarewell) const char* closeFarewell() { return handOut(run->session.closeFarewell()); }

/// The cell under the board panel's pixel (x, y) at the current size, or -1.
EXPORT(cellAt) int cellAt(int x, int y) { return run->session.boardLayout().cellAt(x, y); }
/// How many cells cells() holds: the board's rows one after another.
EXPORT(cellCount) int cellCount() { return kCellCount; }
EXPORT(cells) const Colour* cells() { return run->session.game().cells().data(); }
/// Where the score stands for a caption `scoreWidth` wide, on the zeros at `zerosLeft`, `zerosWidth` wide.
EXPORT(scoreLeft) int scoreLeft(int zerosLeft, int zerosWidth, int scoreWidth)
{
    return design::scoreLeft(zerosLeft, zerosWidth, scoreWidth);
}
