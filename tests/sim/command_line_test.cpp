/*
 * Pins down how the simulator answers its command line, and how text is escaped for JSON output.
 * The first two tests go through runWith() and look at the status and both streams: a refused
 * command line leaves standard output empty, while help leaves the error stream empty. The last
 * calls appendJsonString() directly. All are driven by tables or lists, so a new case is one more
 * row.
 */
#include "tests/sim/run_sim.hpp"
#include "frontend/json.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace doublonix::sim::testing {
namespace {

TEST(CommandLine, AFaultyCommandLineIsNamedInOneLineWithStatusTwoAndNothingOnStandardOutput)
{
    // Several rows sit just past a limit: 18446744073709551616 is 2 to the 64th, one more than 64
    // unsigned bits hold, and 2147483648 is one more than a signed 32-bit integer holds. Others
    // check that a known option is refused under the wrong command.
    const struct {
        std::vector<std::string_view> arguments;
        std::string_view named;  ///< what the message must quote
    } cases[] = {
        {{}, "no command"},
        {{"plya"}, "\"plya\""},
        {{"play", "--sed", "3"}, "\"--sed\""},
        {{"play", "--json"}, "\"--json\" for play"},
        {{"stats", "--ticks", "5"}, "\"--ticks\" for stats"},
        {{"stats", "--level", "1"}, "\"--level\" for stats"},
        {{"catalogue", "--seed", "1"}, "\"--seed\" for catalogue"},
        {{"play", "--seed"}, "--seed needs a value"},
        {{"play", "--seed", "-1"}, "\"-1\" for --seed"},
        {{"play", "--seed", "12x"}, "\"12x\" for --seed"},
        {{"play", "--seed", "18446744073709551616"}, "\"18446744073709551616\" for --seed"},
        {{"play", "--level", "4"}, "\"4\" for --level"},
        {{"play", "--level", ""}, "\"\" for --level"},
        {{"play", "--games", "0"}, "\"0\" for --games"},
        {{"stats", "--games", "2147483648"}, "\"2147483648\" for --games"},
        {{"play", "--ticks", "0"}, "\"0\" for --ticks"},
        {{"play", "--player", "smart"}, "\"smart\" for --player"},
        {{"stats", "--player", "Random"}, "\"Random\" for --player"},
        {{"play", "5"}, "\"5\""},
        {{"catalogue", "extra"}, "\"extra\""},
        {{"replay"}, "replay needs a code"},
        {{"replay", "0QXFogH6AcvIzBoU04Y", "0QXFogH6AcvIzBoU04Y"}, "unexpected argument"},
        {{"replay", "--seed", "1"}, "\"--seed\" for replay"},
    };
    for (const auto& [arguments, named] : cases) {
        // Brackets keep an empty argument visible in a failure message: an empty level shows as
        // [].
        std::string shown;
        for (std::string_view argument : arguments) shown += " [" + std::string(argument) + "]";
        const SimRun run = runWith(arguments);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_TRUE(run.err.starts_with("doublonix-sim: ")) << shown << ": " << run.err;
        EXPECT_NE(run.err.find(named), std::string::npos) << shown << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << ": " << run.err;
        // With the count above, a newline in last place means the message is exactly one line.
        EXPECT_EQ(run.err.back(), '\n') << shown;
    }
}

TEST(CommandLine, HelpListsTheCommandsAndTheDefaultSeed)
{
    // Only the first list spells out its type; the bare braces after it take theirs from it. Help
    // must win even after other valid options.
    for (const std::vector<std::string_view>& arguments :
         {std::vector<std::string_view>{"--help"}, {"play", "--seed", "4", "--help"}, {"stats", "--help"}}) {
        const SimRun run = runWith(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        for (const char* mention :
             {"catalogue", "play [--seed N]", "stats [--seed N]", "replay CODE", "--help", "The seed is 1"})
            EXPECT_NE(run.out.find(mention), std::string::npos) << mention;
    }
}

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsUtf8)
{
    // The row of control characters gives its length, because a view made from the bare literal
    // would stop at the null byte. Accented letters and 0x7f must come through unchanged.
    const struct {
        std::string_view text;
        std::string_view json;
    } cases[] = {
        {"PENTA_P 00 02 10 11 12 ", R"("PENTA_P 00 02 10 11 12 ")"},
        {"s'achêve Désolé", "\"s'achêve Désolé\""},
        {"say \"GO !\"", R"("say \"GO !\"")"},
        {"C:\\scores", R"("C:\\scores")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string_view("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
        {"\x7f", "\"\x7f\""},
    };
    for (const auto& [text, json] : cases) {
        std::string out;
        appendJsonString(out, text);
        EXPECT_EQ(out, json);
    }
}

}  // namespace
}  // namespace doublonix::sim::testing
