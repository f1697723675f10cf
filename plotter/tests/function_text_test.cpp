/*
 * Checks that functionTextParts splits box text at each ";" into parts, keeping empty parts and
 * blanks, folding case fully and mapping full-width forms to ASCII, and that it rejects text that
 * is not UTF-8.
 */
#include "function_text.h"

#include "common/utf.h"

#include "printable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tavrelo {
namespace {

using Parts = std::vector<std::string>;

// The text as typed in the box and the parts expected from it, in order.
struct TextCase {
    std::string boxText;
    Parts parts;
};

// Names the case in test listings by its text.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << printable(c.boxText);
}

class FunctionTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(FunctionTextTest, GivesTheParts) {
    EXPECT_EQ(functionTextParts(GetParam().boxText), GetParam().parts);
}

// Empty text gives no parts, but ";" gives two empty parts and "sin(x);" gives a trailing empty
// one. " " stays a single part that is one blank. Full case folding can lengthen text: U+0130
// becomes "i" followed by U+0307.
INSTANTIATE_TEST_SUITE_P(
    BoxTexts, FunctionTextTest,
    testing::Values(TextCase{"", {}}, TextCase{"sin(x)", {"sin(x)"}},
                    TextCase{"SIN(X)", {"sin(x)"}}, TextCase{"sin(x);", {"sin(x)", ""}},
                    TextCase{";", {"", ""}}, TextCase{";;a", {"", "", "a"}}, TextCase{" ", {" "}},
                    TextCase{"各种组合; sin(x); sin(x)+x; 0.5x*x-3x+3; powb(x,3,5); -1/(x*x*x)",
                             {"各种组合", " sin(x)", " sin(x)+x", " 0.5x*x-3x+3", " powb(x,3,5)",
                              " -1/(x*x*x)"}},
                    // Full-width capitals, digits, brackets and semicolon; U+3000 becomes a blank.
                    TextCase{"\uff33\uff29\uff2e\uff08\uff38\uff09\uff1b\u3000\uff12\uff58",
                             {"sin(x)", " 2x"}},
                    TextCase{"\uff53\uff49\uff4e(x)", {"sin(x)"}},
                    // Full mapping: one character may become two.
                    TextCase{"\u0130X", {"i\u0307x"}}, TextCase{"\u03a3\u0391", {"\u03c3\u03b1"}},
                    TextCase{"三角函数\u3000; Tg(x)", {"三角函数 ", " tg(x)"}}));

// Each text must throw, including "a;\x80", where the invalid byte follows a valid part.
TEST(FunctionText, RejectsTextThatIsNotUtf8) {
    for (const char* text : {"sin(x)\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "a;\x80"}) {
        EXPECT_THROW(functionTextParts(text), quobel::common::InvalidUtf8Error) << text;
    }
}

} // namespace
} // namespace tavrelo
