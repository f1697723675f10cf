// Code pages on Windows: WideCharToMultiByte into the ANSI code page and into named ones, with the
// system's best-fit and default characters for what a code page lacks.
#include "platform/codepage.h"

#include "platform/errors.h"

#include "testsupport/expect_throw.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using namespace std::string_literals;

// One conversion: the code page as "CP" and a number, the UTF-16 text, and the bytes expected.
struct CodePageCase {
    const char* name;
    const char* codePage;
    std::u16string text;
    std::string expected;
};

class ToCodePage : public testing::TestWithParam<CodePageCase> {};

TEST_P(ToCodePage, ConvertsUpToTheFirstNul) {
    const CodePageCase& c = GetParam();
    // Drops the leading "CP" and reads the rest as the number, so "CP936" gives 936, and a page
    // the system lacks is skipped rather than failed.
    const UINT number = std::stoul(std::string(c.codePage).substr(2));
    if (!IsValidCodePage(number)) {
        GTEST_SKIP() << "the system has no code page " << number
                     << " (Wine 8.0 has none for GB18030, 54936)";
    }
    EXPECT_EQ(platform::toCharset(c.text, c.codePage), c.expected);
}

// Each case's name becomes its test's suffix. The s literal keeps the embedded NUL in
// NulEndsTheText, so that case checks that only the bytes of the first character come out.
INSTANTIATE_TEST_SUITE_P(
    CodePages, ToCodePage,
    testing::Values(CodePageCase{"WesternEuro", "CP1252", u"é€", "\xE9\x80"},
                    // What the code page lacks: a best-fit character where there is one, else "?".
                    CodePageCase{"WesternBestFit", "CP1252", u"\uFF21中", "A?"},
                    CodePageCase{"JapaneseKanji", "CP932", u"中文", "\x92\x86\x95\xB6"},
                    CodePageCase{"JapaneseHalfWidth", "CP932", u"ｱ", "\xB1"},
                    CodePageCase{"SimplifiedChinese", "CP936", u"中文", "\xD6\xD0\xCE\xC4"},
                    CodePageCase{"Gb18030OutsideTheBmp", "CP54936", u"\U0001F600",
                                 "\x94\x39\xFC\x36"},
                    CodePageCase{"NulEndsTheText", "CP936", u"中\0文"s, "\xD6\xD0"},
                    CodePageCase{"Empty", "CP1252", u"", ""}),
    [](const testing::TestParamInfo<CodePageCase>& info) { return info.param.name; });

// None of these names is "CP" followed by a code page the system has: a missing number, an
// overlong one, no prefix, a bare prefix, a letter. Each of them must throw ConversionError.
TEST(ToCodePage, CodePagesTheSystemLacksAreConversionErrors) {
    for (const char* name : {"CP99999", "CP12345678901", "GB18030", "CP", "1252", "CPx"}) {
        EXPECT_THROW_MSG(platform::toCharset(u"中", name), platform::ConversionError,
                         testing::StartsWith("Couldn't convert string: "))
            << name;
    }
}

// localeCharset is "CP" with the number GetACP gives, and toLocaleCharset must give what toCharset
// gives under that name.
TEST(AnsiCodePage, IsTheSystemsOwn) {
    EXPECT_EQ(platform::localeCharset(), "CP" + std::to_string(GetACP()));
    EXPECT_EQ(platform::toLocaleCharset(u"a中é€ｱ"),
              platform::toCharset(u"a中é€ｱ", platform::localeCharset()));
}

} // namespace
