// What the page calls for "Mes parties": the player's journal of games, in a module of its own, which the
// page asks for once play has started, or when it first needs it (a game ends, the panel opens): play's
// module stays as small as play alone needs, and its bytes come before the first input. This module
// holds no session and no game: a game comes in as its code, and the journal reads everything else from
// it.
// The journal's text is the page's to store: the page hands the stored text in (journalRead()), and the
// module adds a game that ended, merges an imported text and words the views, answering with the text to
// store again. Texts come back as a pointer to NUL-terminated UTF-8 in the module's memory, valid until the
// next call; a text the page passes in (the journal, a code, a date, the page's address) is written first
// where inputBuffer() says.
// Its one import is the page's clock: how far ahead of UTC the player's clock was or will be at a moment,
// which only the browser's time zones know.

#include "frontend/challenge.hpp"
#include "frontend/journal.hpp"
#include "frontend/journal_view.hpp"
#include "frontend/json.hpp"
#include "frontend/record.hpp"

#include <cstdint>
#include <string>

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

/// The player's offset from UTC, in seconds, at `seconds` since 1970 UTC.
extern "C" __attribute__((import_module("page"), import_name("utcOffsetAt"))) int pageUtcOffsetAt(double seconds);

namespace {

using namespace doublonix;

Journal journal;    ///< as the page last handed it in, with what was added since
std::string text;   ///< the latest text handed out
std::string input;  ///< the latest text passed in

const char* handOut(std::string value)
{
    text = std::move(value);
    return text.c_str();
}

}  // namespace

/// Room for a text of `size` bytes, which the page writes before the call that reads it.
EXPORT(inputBuffer) char* inputBuffer(int size)
{
    input.assign(static_cast<std::size_t>(size < 0 ? 0 : size), '\0');
    return input.data();
}

/// Takes the journal's text in the input as the one that the calls below add to, merge into and view.
EXPORT(journalRead) void journalRead() { journal = Journal::read(input); }
/// Adds the game whose code is in the input, ended at `seconds` since 1970 UTC, compacted: the journal's
/// text, or an empty text when there was nothing new to add (a game it had, or a code that holds none).
EXPORT(journalAdd) const char* journalAdd(double seconds)
{
    const DecodedRecord decoded = decodeRecord(input);
    if (!decoded.record || !journal.add(static_cast<std::int64_t>(seconds), *decoded.record))
        return handOut(std::string());
    journal.compact();
    return handOut(journal.text());
}
/// Merges the journal whose text is in the input, compacted: {"text": the journal's text, "report": what
/// the merge came to, in a sentence}.
EXPORT(journalMerge) const char* journalMerge()
{
    const MergeCount count = journal.merge(Journal::read(input));
    journal.compact();
    JsonObject answer;
    return handOut(answer.addString("text", journal.text()).addString("report", mergeReport(count)).text());
}
/// The journal's views at `seconds` since 1970 UTC, in the player's time, its games linked to the page at the
/// address in the input (their JSON is journalViewJson()'s).
EXPORT(journalViews) const char* journalViews(double seconds)
{
    const auto now = static_cast<std::int64_t>(seconds);
    const UtcOffsetAt offsetAt = [](std::int64_t moment) { return pageUtcOffsetAt(static_cast<double>(moment)); };
    return handOut(journalViewJson(journalView(journal, now, offsetAt, input)));
}
/// The journal's best score of the challenge of the date in the input, "YYYY-MM-DD": 0 for a day it holds
/// no game of, or no date.
EXPORT(journalBest) double journalBest()
{
    const std::optional<CalendarDate> date = parseDate(input);
    if (!date) return 0;
    for (const JournalGame* best : journal.challengeBests())
        if (*best->challengeDay() == *date) return static_cast<double>(best->record.score);
    return 0;
}
