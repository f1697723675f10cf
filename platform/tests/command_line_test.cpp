/*
 * Tests that platform::joinCommandLine and platform::splitCommandLine undo each other. A table
 * fixes the exact quoting of each argument list and checks that splitting it gives the list back.
 * A sweep over every short text of blanks, tabs, quotes and backslashes checks the round trip.
 * Hand-written lines check splitting alone. The tables show the rules: every argument is wrapped
 * in quotes, a quote inside gets a backslash, and backslashes are doubled only where a quote
 * follows, the closing one included.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// One row: arguments must join into exactly commandLine, and commandLine must split back into
// exactly arguments.
struct QuotingCase {
    Arguments arguments;
    std::string commandLine;
};

// Each argument list, the command line it is quoted into, and back.
const QuotingCase quotingCases[] = {
    {{"plain"}, R"("plain")"},
    {{"two words", "x"}, R"("two words" "x")"},
    {{"tab\there"}, "\"tab\there\""},
    {{""}, R"("")"},
    {{"", "", "middle", ""}, R"("" "" "middle" "")"},
    {{R"(say "hi")"}, R"("say \"hi\"")"},
    {{R"(")"}, R"("\"")"},
    {{R"("")"}, R"("\"\"")"},
    {{R"(ends\)"}, R"("ends\\")"},
    {{R"(ends\\\)"}, R"("ends\\\\\\")"},
    {{R"(C:\Program Files\Browser\)", "%1"}, R"("C:\Program Files\Browser\\" "%1")"},
    {{R"(a\b\\c)"}, R"("a\b\\c")"},
    {{R"(a\"b)"}, R"("a\\\"b")"},
    {{R"(a\\"b)"}, R"("a\\\\\"b")"},
    {{R"(\\server\share)"}, R"("\\server\share")"},
    {{R"(\)", R"(\\)", R"(\")"}, R"("\\" "\\\\" "\\\"")"},
    {{"https://tavrelo.example.org/help?a=1&b=\"2\" 3"},
     R"("https://tavrelo.example.org/help?a=1&b=\"2\" 3")"},
    {{"/usr/bin/browser", "ünïcødé 字"}, R"("/usr/bin/browser" "ünïcødé 字")"},
};

TEST(CommandLine, QuotingAndSplittingAreExactInverses) {
    for (const QuotingCase& each : quotingCases) {
        EXPECT_EQ(platform::joinCommandLine(each.arguments), each.commandLine);
        EXPECT_EQ(platform::splitCommandLine(each.commandLine), each.arguments) << each.commandLine;
    }
}

// Every text of up to six characters from the troublesome ones comes back unchanged, alone and
// between others.
TEST(CommandLine, EveryShortTextOfBlanksQuotesAndBackslashesComesBack) {
    const std::string alphabet = "a \t\"\\";
    std::vector<std::string> texts{""};
    // Builds the texts one length at a time, extending each text in [begin, end) by each of the
    // five characters, so the list ends with 1 + 5 + 25 + ... + 5^6 = 19531 texts.
    for (std::size_t begin = 0, length = 1; length <= 6; ++length) {
        // end is taken before appending, so texts added in this pass are only extended in the next
        // one.
        std::size_t end = texts.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (char c : alphabet) {
                texts.push_back(texts[i] + c);
            }
        }
        begin = end;
    }
    for (const std::string& text : texts) {
        // The text stands on both sides of "x", so a trailing backslash or an empty text must not
        // spill into its neighbour.
        Arguments arguments{text, "x", text};
        // ASSERT stops at the first failing text instead of reporting thousands.
        ASSERT_EQ(platform::splitCommandLine(platform::joinCommandLine(arguments)), arguments)
            << platform::joinCommandLine(arguments);
    }
}

// Command lines written by hand, as they stand in associations, split by the same rules.
TEST(CommandLine, SplitsHandWrittenLines) {
    // Quotes may open and close inside a word, so a"b c"d is one argument. An unclosed quote runs
    // to the end. A doubled quote inside quotes is a literal quote. Backslashes are literal unless
    // a quote follows, where each pair becomes one: a\\\"b gives a\"b.
    const struct {
        std::string commandLine;
        Arguments arguments;
    } cases[] = {
        {"", {}},
        {" \t ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  lead   trail  ", {"lead", "trail"}},
        {R"(/opt/browser -url "%1")", {"/opt/browser", "-url", "%1"}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"("unclosed quote)", {"unclosed quote"}},
        {R"("a""b" c)", {R"(a"b)", "c"}},
        {R"(a\\b)", {R"(a\\b)"}},
        {R"(a\\\\"b c")", {R"(a\\b c)"}},
        {R"(a\\\"b)", {R"(a\"b)"}},
        {R"(trailing\)", {R"(trailing\)"}},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(platform::splitCommandLine(each.commandLine), each.arguments) << each.commandLine;
    }
}

} // namespace
