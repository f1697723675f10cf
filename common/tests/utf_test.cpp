/*
 * Tests the conversions between UTF-8 and UTF-16. One parameterized suite feeds byte strings that
 * utf8ToUtf16 must reject with InvalidUtf8Error and the message "invalid UTF-8 sequence". Another
 * checks that valid texts convert to the expected UTF-16 and back again unchanged. A plain test
 * checks that utf16ToUtf8 raises platform::ConversionError on unpaired surrogates.
 */
#include "common/utf.h"

#include "testsupport/expect_throw.h"

#include <gtest/gtest.h>

#include <string>

namespace quobel::common {
namespace {

using namespace std::string_literals;

// name becomes the generated test name (see the lambda at the end of the instantiation below), so
// each name must be unique and made of letters, digits or underscores.
struct InvalidCase {
    const char* name;
    std::string bytes;
};

class InvalidUtf8 : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidUtf8, IsRejected) {
    // Streaming the case name adds it to any failure report, next to the parameter's index.
    EXPECT_THROW_MSG(utf8ToUtf16(GetParam().bytes), InvalidUtf8Error, "invalid UTF-8 sequence")
        << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Rfc3629, InvalidUtf8,
    testing::Values(
        InvalidCase{"OverlongNUL", "\xC0\x80"s}, InvalidCase{"Overlong2", "\xC1\xBF"s},
        InvalidCase{"Overlong3", "\xE0\x80\xAF"s}, InvalidCase{"Overlong4", "\xF0\x8F\xBF\xBF"s},
        InvalidCase{"SurrogateD800", "\xED\xA0\x80"s},
        InvalidCase{"SurrogateDFFF", "\xED\xBF\xBF"s},
        InvalidCase{"EncodedPair", "\xED\xA0\xBD\xED\xB8\x80"s},
        InvalidCase{"Above10FFFF", "\xF4\x90\x80\x80"s}, InvalidCase{"LeadF5", "\xF5\x80\x80\x80"s},
        InvalidCase{"LeadF8", "\xF8\x88\x80\x80\x80"s},
        InvalidCase{"LeadFC", "\xFC\x84\x80\x80\x80\x80"s}, InvalidCase{"ByteFE", "\xFE"s},
        InvalidCase{"ByteFF", "\xFF"s}, InvalidCase{"LoneLeadAtEnd", "ab\xE4"s},
        InvalidCase{"Truncated3", "\xE4\xB8"s}, InvalidCase{"Truncated4", "\xF0\x9F\x98"s},
        InvalidCase{"LeadThenASCII", "\xE4x\xAD"s}, InvalidCase{"StrayContinuation", "\x80"s},
        InvalidCase{"ContinuationInASCII", "a\xBF"
                                           "b"s},
        InvalidCase{"ExtraContinuation", "\xC3\xA9\xA9"s}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.name); });

struct ValidCase {
    std::string utf8;
    std::u16string utf16;
};

class ValidUtf8 : public testing::TestWithParam<ValidCase> {};

// Each case runs in both directions, so the two functions must be exact inverses on valid text.
TEST_P(ValidUtf8, ConvertsBothWays) {
    EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

// The "s" suffix on "a\0b" keeps the embedded NUL; a plain literal would end the string at it.
INSTANTIATE_TEST_SUITE_P(
    Rfc3629, ValidUtf8,
    testing::Values(ValidCase{"", u""}, ValidCase{"sin(x)", u"sin(x)"},
                    ValidCase{"a\0b"s, u"a\0b"s}, ValidCase{"\xC2\x80", u"\u0080"},
                    ValidCase{"\xC3\xA9", u"\u00E9"}, ValidCase{"\xDF\xBF", u"\u07FF"},
                    ValidCase{"\xE0\xA0\x80", u"\u0800"}, ValidCase{"\xE4\xB8\xAD", u"\u4E2D"},
                    ValidCase{"\xED\x9F\xBF", u"\uD7FF"}, ValidCase{"\xEE\x80\x80", u"\uE000"},
                    ValidCase{"\xEF\xBF\xBF", u"\uFFFF"},
                    ValidCase{"\xF0\x90\x80\x80", u"\U00010000"},
                    ValidCase{"\xF0\x9F\x98\x80", u"\U0001F600"},
                    ValidCase{"\xF4\x8F\xBF\xBF", u"\U0010FFFF"}),
    [](const testing::TestParamInfo<ValidCase>& info) {
        // The UTF-8 texts cannot serve as test names, so the cases are named by index.
        return "Case" + std::to_string(info.index);
    });

// A high surrogate at the end and a low surrogate at the start each lack a partner.
TEST(Utf16ToUtf8, RejectsUnpairedSurrogates) {
    EXPECT_THROW(utf16ToUtf8(std::u16string{u'a', char16_t{0xD800}}), platform::ConversionError);
    EXPECT_THROW(utf16ToUtf8(std::u16string{char16_t{0xDC00}, u'a'}), platform::ConversionError);
}

} // namespace
} // namespace quobel::common
