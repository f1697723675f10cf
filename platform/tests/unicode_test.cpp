#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct LowerCaseCase {
    const char* what;
    std::u16string text;
    std::u16string lowered;
};

class LowerCase : public testing::TestWithParam<LowerCaseCase> {};

TEST_P(LowerCase, FollowsTheFullMapping) {
    EXPECT_EQ(platform::toLowerCase(GetParam().text), GetParam().lowered);
}

// Unicode's full mapping for no particular language. Besides one character to one, U+0130 becomes
// two characters, and a capital sigma becomes the final sigma where a cased letter comes before
// it and none after it, marks and apostrophes between them passed over.
INSTANTIATE_TEST_SUITE_P(
    Texts, LowerCase,
    testing::Values(
        LowerCaseCase{"Empty", u"", u""},
        LowerCaseCase{"Ascii", u"SIN(X)+Tg(2X)", u"sin(x)+tg(2x)"},
        LowerCaseCase{"Latin", u"ÀÉÎÕÜŸ", u"àéîõüÿ"},
        LowerCaseCase{"Cyrillic", u"ПРИВЕТ", u"привет"},
        LowerCaseCase{"FullWidth", u"ＳＩＮ", u"ｓｉｎ"},
        LowerCaseCase{"TitleCase", u"ǄǅǆǇ", u"ǆǆǆǉ"}, LowerCaseCase{"SharpS", u"ẞ", u"ß"},
        LowerCaseCase{"OutsideTheBmp", u"\U00010400\U0001E900", u"\U00010428\U0001E922"},
        LowerCaseCase{"CapitalIWithDot", u"\u0130X", u"i\u0307x"},
        LowerCaseCase{"SigmaFirst", u"ΣΑ", u"σα"}, LowerCaseCase{"SigmaLast", u"ΑΣ", u"ας"},
        LowerCaseCase{"SigmaAlone", u"Σ", u"σ"}, LowerCaseCase{"SigmaInside", u"ΑΣΑ", u"ασα"},
        LowerCaseCase{"SigmaBeforeBlank", u"ΟΔΟΣ ΑΣ", u"οδος ας"},
        LowerCaseCase{"SigmaAfterDigit", u"2Σ", u"2σ"},
        LowerCaseCase{"SigmaBeforeDigit", u"ΑΣ2", u"ας2"},
        LowerCaseCase{"SigmaBeforeApostrophe", u"ΑΣ'", u"ας'"},
        LowerCaseCase{"SigmaAfterApostrophe", u"Α'Σ", u"α'ς"},
        LowerCaseCase{"ApostropheInsideWord", u"ΑΣ'Α", u"ασ'α"},
        LowerCaseCase{"SigmaBeforeMark", u"ΑΣ\u0301", u"ας\u0301"},
        LowerCaseCase{"MarkInsideWord", u"ΑΣ\u0301Α", u"ασ\u0301α"},
        LowerCaseCase{"SigmaAfterLatin", u"XΣ(X)", u"xς(x)"},
        LowerCaseCase{
            "UnpairedSurrogates", {u'A', 0xD800, u'B', 0xDC00}, {u'a', 0xD800, u'b', 0xDC00}},
        LowerCaseCase{"Nul", u"A\0B"s, u"a\0b"s}),
    [](const testing::TestParamInfo<LowerCaseCase>& info) { return info.param.what; });

} // namespace
