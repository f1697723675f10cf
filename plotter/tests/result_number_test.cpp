/*
 * Checks parseResultNumber, which reads a whole text as one double and gives an empty optional
 * otherwise. The parameterised cases compare both the value and its sign bit, the NaN spellings
 * are checked with isnan, and a list of near-numbers, blanks and interpreter error messages must
 * all be refused.
 */
#include "result_number.h"

#include "printable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace tavrelo {
namespace {

// Expected value of the overflowing cases, signed by negation where needed.
constexpr double inf = std::numeric_limits<double>::infinity();

// One accepted text and the exact double it must read as.
struct NumberCase {
    std::string text;
    double value;
};

// Names the case in test listings by its text.
void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << printable(c.text);
}

class ResultNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ResultNumberTest, ReadsTheWholeText) {
    const std::optional<double> value = parseResultNumber(GetParam().text);
    ASSERT_TRUE(value.has_value()) << GetParam().text;
    // EXPECT_EQ holds -0.0 equal to 0.0, so the sign bit is compared on the next line to tell the
    // zeros apart.
    EXPECT_EQ(*value, GetParam().value) << GetParam().text;
    EXPECT_EQ(std::signbit(*value), std::signbit(GetParam().value)) << GetParam().text;
}

// Out-of-range texts are read rather than refused: "1" with 400 zeros overflows to inf, "1e-400"
// underflows to 0 and "-1e-400" to -0.0, while "0.00001e309" stays finite as 1e304 because the
// value, not the written exponent, decides, and "1000e-326" keeps the subnormal 1e-323.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ResultNumberTest,
    testing::Values(NumberCase{"0", 0.0}, NumberCase{"-390", -390.0}, NumberCase{"+5", 5.0},
                    NumberCase{"0.909297426825682", 0.909297426825682}, NumberCase{"-0.0", -0.0},
                    NumberCase{"1e+20", 1e20}, NumberCase{"2.5E-3", 2.5e-3},
                    NumberCase{"-7e2", -700.0}, NumberCase{"0.1", 0.1},
                    NumberCase{"3.26936e-13", 3.26936e-13},
                    NumberCase{"123456789012345678901234567890", 1.2345678901234568e29},
                    NumberCase{"Inf", inf}, NumberCase{"-Inf", -inf}, NumberCase{"+iNF", inf},
                    // Beyond the range of double: Tcl's big integers and extreme exponents.
                    NumberCase{"1" + std::string(400, '0'), inf},
                    NumberCase{"-1" + std::string(400, '0'), -inf}, NumberCase{"1e400", inf},
                    NumberCase{"0.00001e309", 1e304}, NumberCase{"1e-400", 0.0},
                    NumberCase{"-1e-400", -0.0}, NumberCase{"1000e-326", 1e-323},
                    NumberCase{"0.0001e-330", 0.0}, NumberCase{"1e99999999999999999999", inf}));

// NaN equals nothing, itself included, so these cases cannot go through the equality check of the
// parameterised test.
TEST(ResultNumber, ReadsNotANumberInAnyCase) {
    for (const char* text : {"nan", "NaN", "-NAN", "+nan"}) {
        const std::optional<double> value = parseResultNumber(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_TRUE(std::isnan(*value)) << text;
    }
}

// Only the exact forms above pass: no surrounding blanks, no bare sign, digits needed on both
// sides of a point and after an exponent mark, no hex or separators, and "infinity" is refused
// though "Inf" is read.
TEST(ResultNumber, RejectsAnythingButOneWholeNumber) {
    for (const char* text : {"",
                             " ",
                             " 5",
                             "5 ",
                             "5\n",
                             "+",
                             "-",
                             "5.",
                             ".5",
                             "1e",
                             "1e+",
                             "e5",
                             "--5",
                             "+-5",
                             "1,5",
                             "0x10",
                             "1_000",
                             "infinity",
                             "inf5",
                             "nan(1)",
                             "5a",
                             "\xef\xbc\x95",
                             "divide by zero",
                             "domain error: argument not in valid range",
                             "invalid command name \"myFunc\"",
                             "can't use non-numeric string as operand of \"*\""}) {
        // The quotes around the text make the blank and whitespace cases readable in the failure
        // message.
        EXPECT_FALSE(parseResultNumber(text).has_value()) << '"' << text << '"';
    }
}

} // namespace
} // namespace tavrelo
