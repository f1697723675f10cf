// The stand-in of the ANSI code page on Linux: the locale's character set, converted with ICU.
#include "platform/codepage.h"

#include "platform/errors.h"

#include "testsupport/environment.h"
#include "testsupport/expect_throw.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace platform {
namespace {

using namespace std::string_literals;

struct CharsetCase {
    const char* charset;
    std::u16string text;
    std::string expected;
};

class ToCharset : public testing::TestWithParam<CharsetCase> {};

TEST_P(ToCharset, ConvertsUpToTheFirstNul) {
    const CharsetCase& c = GetParam();
    EXPECT_EQ(toCharset(c.text, c.charset), c.expected) << c.charset;
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ToCharset,
    testing::Values(CharsetCase{"GB18030", u"--中文", "--\xD6\xD0\xCE\xC4"},
                    CharsetCase{"GBK", u"中文", "\xD6\xD0\xCE\xC4"},
                    CharsetCase{"GB18030", u"\U0001F600", "\x94\x39\xFC\x36"},
                    CharsetCase{"UTF-8", u"é中", "\xC3\xA9\xE4\xB8\xAD"},
                    // Characters the set lacks become its substitution character, without an error.
                    CharsetCase{"ISO-8859-1", u"é中文", "\xE9\x1A\x1A"},
                    CharsetCase{"US-ASCII", u"a中", "a\x1A"},
                    // The C locale's name for ASCII.
                    CharsetCase{"ANSI_X3.4-1968", u"中", "\x1A"},
                    // Best-fit mappings where the set has them: full-width A becomes A.
                    CharsetCase{"windows-1252", u"\uFF21€", "A\x80"},
                    // Unpaired surrogates are substituted as well.
                    CharsetCase{"ISO-8859-1", std::u16string{u'a', char16_t{0xD800}, u'b'},
                                "a\x1A"
                                "b"},
                    // A NUL ends the text.
                    CharsetCase{"GB18030", u"中\0文"s, "\xD6\xD0"},
                    CharsetCase{"US-ASCII", u"a\0b"s, "a"}, CharsetCase{"GB18030", u"", ""}),
    [](const testing::TestParamInfo<CharsetCase>& info) {
        return "Case" + std::to_string(info.index);
    });

TEST(ToCharset, UnknownSetIsAConversionError) {
    EXPECT_THROW_MSG(toCharset(u"中", "no-such-charset"), ConversionError,
                     ::testing::StartsWith("Couldn't convert string: "));
}

// Sets LC_CTYPE for the life of the object and puts the previous setting back.
class ScopedCharacterLocale {
  public:
    explicit ScopedCharacterLocale(const char* name)
        : previous_(std::setlocale(LC_CTYPE, nullptr)), active_(std::setlocale(LC_CTYPE, name)) {}
    ~ScopedCharacterLocale() { std::setlocale(LC_CTYPE, previous_.c_str()); }
    bool active() const { return active_; }

  private:
    std::string previous_;
    bool active_;
};

TEST(ToLocaleCharset, FollowsTheCurrentLocale) {
    {
        ScopedCharacterLocale locale("C");
        ASSERT_TRUE(locale.active());
        EXPECT_EQ(toLocaleCharset(u"a中"), "a\x1A");
    }
    {
        ScopedCharacterLocale locale("C.UTF-8");
        ASSERT_TRUE(locale.active());
        EXPECT_EQ(localeCharset(), "UTF-8");
        EXPECT_EQ(toLocaleCharset(u"a中"), "a\xE4\xB8\xAD");
    }
}

TEST(InitialiseLocale, TakesTheCharacterSetFromTheEnvironment) {
    ScopedCharacterLocale restore("C");
    testsupport::ScopedEnvironment environment;
    environment.set("LC_ALL", "C.UTF-8");
    initialiseLocale();
    EXPECT_EQ(localeCharset(), "UTF-8");
}

} // namespace
} // namespace platform
