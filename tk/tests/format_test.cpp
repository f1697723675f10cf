// How values become words of Tcl commands: escaping, numbers and the placeholder format.
#include "tk/format.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// One input to tk::escape and the exact text it must produce.
struct EscapeCase {
    std::string_view text;
    std::string_view escaped;
};

// Only backslash, "{" and "}" gain a backslash; quotes, brackets, "$", ";" and multibyte UTF-8
// text pass unchanged.
TEST(Escape, BackslashesAndBracesGetABackslashOtherCharactersStay) {
    const EscapeCase cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"{", "\\{"},
        {"}", "\\}"},
        {"\\", "\\\\"},
        {"a{b}c", "a\\{b\\}c"},
        // The backslash added before a brace is not doubled again.
        {"\\}", "\\\\\\}"},
        {"{\\{", "\\{\\\\\\{"},
        {"\"[$x];\" y", "\"[$x];\" y"},
        {"三角函数\u3000{", "三角函数\u3000\\{"},
    };
    // Example: "\\}" is two characters, a backslash and a brace; each gets its own backslash,
    // giving four characters.
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(tk::escape(c.text), c.escaped) << "text: " << c.text;
    }
}

TEST(FormatNumber, SixSignificantDigitsInGeneralNotation) {
    const std::pair<double, std::string_view> cases[] = {
        {5.0, "5"},           {0.25, "0.25"},
        {-800.0, "-800"},     {1.2345678, "1.23457"},
        {100.0, "100"},       {0.0, "0"},
        {1e6, "1e+06"},       {-0.03, "-0.03"},
        {123456.7, "123457"}, {2.0 / 3.0, "0.666667"},
    };
    // The value goes into the failure message so a wrong case is named.
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(tk::formatNumber(value), text) << "value: " << value;
    }
}

// Each "%s" takes the next argument in order, and "%%" becomes one "%"; braces written in the
// format are kept.
TEST(FormatCommand, FillsPlaceholdersInOrderAndWritesOnePercentForTwo) {
    EXPECT_EQ(tk::formatCommand("bind %s {%s} {%s %%b %%k}", {".w", "<Enter>", "command-1"}),
              "bind .w {<Enter>} {command-1 %b %k}");
    EXPECT_EQ(tk::formatCommand("100%% of %s", {"it"}), "100% of it");
}

// Strings are escaped ("{.a}" becomes "\{.a\}"), integers and doubles come out as formatNumber
// prints them (-800.0 as "-800"), and bools as "true" or "false".
TEST(FormatCommand, EscapesStringsAndPrintsNumbersAndTruthValues) {
    EXPECT_EQ(tk::formatCommand("pack %s -padx {%s} -expand {%s}", {"{.a}", 10, true}),
              "pack \\{.a\\} -padx {10} -expand {true}");
    EXPECT_EQ(tk::formatCommand("wm minsize %s %s %s", {".", 1024, 700}), "wm minsize . 1024 700");
    // One backslash before x becomes two, and 0.25 keeps its fraction.
    EXPECT_EQ(tk::formatCommand("%s moveto %s", {"\\x", 0.25}), "\\\\x moveto 0.25");
    EXPECT_EQ(tk::formatCommand("%s %s", {false, -800.0}), "false -800");
}

// With a vector of string_views the texts go in without escaping, so "a{b" keeps its lone brace.
TEST(FormatCommand, TextsAreInsertedAsTheyAre) {
    std::vector<std::string_view> texts = {"a{b", "%s"};
    // A text holding "%s" is not read as a placeholder again.
    EXPECT_EQ(tk::formatCommand("<%s|%s>", texts), "<a{b|%s>");
}

} // namespace
