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
//   {"effect": "busy", "status": "..."}                 work under way: continueWork() until an empty status
//   {"effect": "due", "delay": ms}                      replayInput() in ms, in place of any due; none
//                                                         is due when "delay" is missing
//   {"effect": "controls", "watching": bool, "caption": "...", "challenge": "...", "offered": bool,
//    "nextSpeed": n}                                    the controls of a watched game
// Texts come back as a pointer to NUL-terminated UTF-8 in the module's memory, valid until the next call;
// the board is read where it stands, 100 cells of $00BBGGRR after cells(), and the contrast mode's lines
// as 100 bytes of sides after outlines(). A text the page passes in (a
// date, a code, the page's address) is written first where inputBuffer() says. Nothing the page passes
// reaches a throwing path: the session checks cells, levels and codes, and the results of a write and
// dates are checked here.
// The player's journal of games is another module's (journal_exports.cpp), which the page asks for once
// play has started: the game that ended goes to it as its code, from lastGame().

#include "frontend/board_cursor.hpp"
#include "frontend/board_outlines.hpp"
#include "frontend/challenge.hpp"
#include "frontend/design.hpp"
#include "frontend/design_json.hpp"
#include "frontend/json.hpp"
#include "frontend/record.hpp"
#include "frontend/session.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

using namespace doublonix;

/// One run of the game window, as one run of the desktop program: a session and the deal it draws from.
struct Run {
    explicit Run(Deal deal) : session(std::move(deal)) {}
    GameSession session;
};

std::optional<Run> run;
BoardCursor cursor;  ///< the keyboard's cell, kept from run to run as the page's board is
BoardOutlines outlines;
std::string text;   ///< the latest text handed out
std::string input;  ///< the latest text passed in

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
        JsonObject operator()(const effect::Busy& busy) const { return named("busy").addString("status", busy.status); }
        JsonObject operator()(const effect::ReplayInputDue& due) const
        {
            JsonObject object = named("due");
            if (due.delayMs) object.addInteger("delay", *due.delayMs);
            return object;
        }
        JsonObject operator()(const effect::WatchControls& controls) const
        {
            return named("controls")
                .addBool("watching", controls.watching)
                .addString("caption", controls.caption)
                .addString("challenge", controls.challenge)
                .addBool("offered", controls.offered)
                .addInteger("nextSpeed", controls.nextSpeed);
        }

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

/// Room for a text of `size` bytes, which the page writes before the call that reads it.
EXPORT(inputBuffer) char* inputBuffer(int size)
{
    input.assign(static_cast<std::size_t>(size < 0 ? 0 : size), '\0');
    return input.data();
}

/// A new run of free games: a random stream seeded from the page's 64 random bits, an empty board, no
/// level yet.
EXPORT(init) void init(std::uint32_t seedLow, std::uint32_t seedHigh)
{
    run.emplace(Deal::freeRun(std::uint64_t{seedHigh} << 32 | seedLow));
}
/// A new run of the challenge of the day that is UTC at `seconds` since 1970.
EXPORT(initChallengeToday) void initChallengeToday(double seconds)
{
    run.emplace(Deal::challenge(utcDateAt(static_cast<std::int64_t>(seconds))));
}
/// A new run of the challenge of the date in the input, "YYYY-MM-DD", at `seconds` since 1970 UTC. When
/// that is no challenge that may be played then, a run of free games as init() makes, answered by the box
/// that says why.
EXPORT(initChallengeOn) const char* initChallengeOn(std::uint32_t seedLow, std::uint32_t seedHigh, double seconds)
{
    const ChallengeRequest request = requestedChallenge(input, static_cast<std::int64_t>(seconds));
    if (request.date) {
        run.emplace(Deal::challenge(*request.date));
        return handOut(Effects{});
    }
    init(seedLow, seedHigh);
    return handOut(
        Effects{effect::ShowBox{BoxKind::Failure, std::string(design::kApplicationTitle), request.refusal}});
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

/// Watches the game of the code, or link, in the input.
EXPORT(watch) const char* watch() { return handOut(run->session.watch(std::string_view(input))); }
EXPORT(replayInput) const char* replayInput() { return handOut(run->session.replayInput()); }
EXPORT(replayToEnd) const char* replayToEnd() { return handOut(run->session.replayToEnd()); }
/// Up to `steps` more steps of the work under way (see the "busy" effect).
EXPORT(continueWork) const char* continueWork(int steps) { return handOut(run->session.continueWork(steps)); }
EXPORT(watchFaster) const char* watchFaster() { return handOut(run->session.watchFaster()); }

/// The run's challenge: {"date": "YYYY-MM-DD", "caption": "Défi du DD/MM/YYYY"}, or {} for free games.
EXPORT(challenge) const char* challenge()
{
    JsonObject answer;
    if (const Deal& deal = run->session.deal(); deal.isChallenge())
        answer.addString("date", dateText(deal.challengeDate()))
            .addString("caption", std::string(design::kChallengeCaption) + frenchDateText(deal.challengeDate()));
    return handOut(answer.text());
}

/// The latest game that ended, for the page at the address in the input: {"code": ..., "link": ..., "text":
/// ... the text to share, "score": n, "watched": whether it was a record played back, "date": "YYYY-MM-DD"
/// for a challenge}, or {} when there is none.
EXPORT(lastGame) const char* lastGame()
{
    JsonObject answer;
    if (const auto& record = run->session.lastRecord()) {
        const std::string link = watchLink(input, *record);
        answer.addString("code", encodeRecord(*record))
            .addString("link", link)
            .addString("text", shareText(*record, link))
            .addInteger("score", record->score)
            .addBool("watched", run->session.watching());
        if (const auto* challenge = std::get_if<DayChallenge>(&record->origin))
            answer.addString("date", dateText(challenge->date));
    }
    return handOut(answer.text());
}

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
/// The contrast mode's lines of every cell, as sides (see BoardOutlines), worked out from the game as it
/// stands.
EXPORT(outlines) const std::uint8_t* outlinesNow()
{
    outlines = boardOutlines(run->session.game());
    return outlines.data();
}

/// A key on the board (a BoardKey's number), held down and repeating or not: the cell it clicks, or -1.
EXPORT(cursorKey) int cursorKey(int key, int repeat)
{
    if (key < 0 || key > static_cast<int>(BoardKey::Press)) return -1;
    return cursor.key(static_cast<BoardKey>(key), repeat != 0).value_or(-1);
}
/// The keyboard's cell.
EXPORT(cursorCell) int cursorCell() { return cursor.cell(); }
