/*
 * Checks toHalfWidth unit by unit at the edges of the converted range, at the ideographic space
 * and its neighbours, and on surrogates, then on whole texts: empty text, full-width formulas,
 * surrogate pairs and a result that is independent of its input. Each single-unit case is named
 * after its input's hexadecimal code, so a failure points to the unit.
 */
#include "common/fullwidth.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace quobel::common {
namespace {

struct UnitCase {
    char16_t input;
    char16_t expected;
};

class ToHalfWidthUnit : public testing::TestWithParam<UnitCase> {};

TEST_P(ToHalfWidthUnit, MapsEachUnitByItself) {
    const UnitCase& c = GetParam();
    // The unit sits between two ASCII letters, so the test also catches a change to its neighbours
    // or to the length.
    std::u16string input = {u'a', c.input, u'b'};
    std::u16string expected = {u'a', c.expected, u'b'};
    EXPECT_EQ(toHalfWidth(input), expected);
}

INSTANTIATE_TEST_SUITE_P(
    RangesAndBounds, ToHalfWidthUnit,
    testing::Values(
        // Ideographic space; other spaces stay.
        UnitCase{u'\u3000', u' '}, UnitCase{u'\u00A0', u'\u00A0'}, UnitCase{u'\u2000', u'\u2000'},
        UnitCase{u'\u2003', u'\u2003'}, UnitCase{u'\u200A', u'\u200A'},
        // Ideographic comma and full stop are not full-width forms.
        UnitCase{u'\u3001', u'\u3001'}, UnitCase{u'\u3002', u'\u3002'},
        // Both bounds of the converted range are exclusive.
        UnitCase{u'\uFF00', u'\uFF00'}, UnitCase{u'\uFF01', u'!'}, UnitCase{u'\uFF5E', u'~'},
        UnitCase{u'\uFF5F', u'\uFF5F'}, UnitCase{u'\uFF60', u'\uFF60'},
        // Inside the range.
        UnitCase{u'\uFF08', u'('}, UnitCase{u'\uFF09', u')'}, UnitCase{u'\uFF0A', u'*'},
        UnitCase{u'\uFF0C', u','}, UnitCase{u'\uFF0F', u'/'}, UnitCase{u'\uFF10', u'0'},
        UnitCase{u'\uFF19', u'9'}, UnitCase{u'\uFF1B', u';'}, UnitCase{u'\uFF21', u'A'},
        UnitCase{u'\uFF41', u'a'}, UnitCase{u'\uFF3E', u'^'},
        // Above the range: half-width Katakana, full-width signs, the last unit.
        UnitCase{u'\uFF61', u'\uFF61'}, UnitCase{u'\uFF9F', u'\uFF9F'},
        UnitCase{u'\uFFE0', u'\uFFE0'}, UnitCase{u'\uFFE6', u'\uFFE6'},
        UnitCase{u'\uFFFF', u'\uFFFF'},
        // ASCII, NUL and lone surrogates pass through.
        UnitCase{u'!', u'!'}, UnitCase{u'\0', u'\0'}, UnitCase{char16_t{0xD800}, char16_t{0xD800}},
        UnitCase{char16_t{0xDBFF}, char16_t{0xDBFF}}, UnitCase{char16_t{0xDC00}, char16_t{0xDC00}},
        UnitCase{char16_t{0xDFFF}, char16_t{0xDFFF}}),
    [](const testing::TestParamInfo<UnitCase>& info) {
        // "U", four hex digits and the NUL take six bytes, and every char16_t fits in four digits,
        // as 0xFFFF prints as FFFF.
        char name[8];
        std::snprintf(name, sizeof name, "U%04X", static_cast<unsigned>(info.param.input));
        return std::string(name);
    });

TEST(ToHalfWidth, EmptyTextGivesEmptyText) {
    EXPECT_EQ(toHalfWidth(u""), u"");
}

// Full-width letters, brackets and semicolons become ASCII, and U+3000 becomes a plain space.
TEST(ToHalfWidth, FullWidthFunctionsBecomeAscii) {
    EXPECT_EQ(toHalfWidth(u"ｓｉｎ（ｘ）；ｃｏｓ（ｘ）"), u"sin(x);cos(x)");
    EXPECT_EQ(toHalfWidth(u"２ｘ\u3000＋\u3000１"), u"2x + 1");
}

TEST(ToHalfWidth, SurrogatePairsPassWhole) {
    // 0xD83D and 0xDE00 lie outside every converted range, so the pair and a lone high surrogate
    // come back as given.
    std::u16string pair = {char16_t{0xD83D}, char16_t{0xDE00}};
    EXPECT_EQ(toHalfWidth(pair), pair);
    std::u16string lone = {u'x', char16_t{0xD83D}};
    EXPECT_EQ(toHalfWidth(lone), lone);
}

TEST(ToHalfWidth, LeavesInputAloneAndSharesNothingWithIt) {
    const std::u16string original = u"（ｘ）\u3000";
    std::u16string input = original;
    std::u16string result = toHalfWidth(input);
    EXPECT_EQ(input, original);
    // The size check guards the write to result[0] below.
    ASSERT_EQ(result.size(), input.size());
    // Changing the result must leave the input as it was, so the two share no storage.
    result[0] = u'#';
    EXPECT_EQ(input, original);
}

} // namespace
} // namespace quobel::common
