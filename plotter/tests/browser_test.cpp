// Reading the default browser: value texts and open commands.
#include "browser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::string_view_literals;
using platform::RegistryValueType;
using tavrelo::BrowserLookupError;

// Lays out each UTF-16 code unit as two bytes, low byte first, the form the tests hand to
// registryValueAsText; u'A' (0x0041) becomes 0x41, 0x00.
std::vector<std::uint8_t> utf16Data(std::u16string_view text) {
    std::vector<std::uint8_t> data;
    for (char16_t unit : text) {
        data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return data;
}

// Returns the message of a BrowserLookupError the action throws, or "(no error)" when it returns,
// so failures compare as text; other exceptions pass out of the test.
std::string lookupErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const BrowserLookupError& error) {
        return error.what();
    }
    return "(no error)";
}

// Exactly one trailing NUL is dropped, so a double NUL keeps one and gives 18 characters; empty
// data reads as empty; expandString text is not expanded; numbers print as unsigned decimals, so
// dword bytes 78 56 34 12 read little-endian as 0x12345678 = 305419896, and qword bytes 01…80 read
// as 2^63 + 1.
TEST(RegistryValueText, EachTypeReadsAsTheRegistryWouldShowIt) {
    const struct {
        RegistryValueType type;
        std::vector<std::uint8_t> data;
        std::string text;
    } cases[] = {
        {RegistryValueType::string, utf16Data(u"firefox.desktop\0"sv), "firefox.desktop"},
        {RegistryValueType::string, utf16Data(u"浏览器 ü\0"sv), "浏览器 ü"},
        {RegistryValueType::string, utf16Data(u"no closing nul"sv), "no closing nul"},
        {RegistryValueType::string, utf16Data(u"only one nul goes\0\0"sv),
         std::string("only one nul goes\0", 18)},
        {RegistryValueType::string, utf16Data(u"\0"sv), ""},
        {RegistryValueType::string, {}, ""},
        {RegistryValueType::expandString, utf16Data(u"\"%ProgramFiles%\\web.exe\" \"%1\"\0"sv),
         "\"%ProgramFiles%\\web.exe\" \"%1\""},
        {RegistryValueType::dword, {0x78, 0x56, 0x34, 0x12}, "305419896"},
        {RegistryValueType::dword, {0xFF, 0xFF, 0xFF, 0xFF}, "4294967295"},
        {RegistryValueType::dwordBigEndian, {0x12, 0x34, 0x56, 0x78}, "305419896"},
        {RegistryValueType::qword, {0x01, 0, 0, 0, 0, 0, 0, 0x80}, "9223372036854775809"},
        {RegistryValueType::qword, {0, 0, 0, 0, 0, 0, 0, 0}, "0"},
    };
    // Streaming the type as an int shows which case failed.
    for (const auto& each : cases) {
        EXPECT_EQ(tavrelo::registryValueAsText(each.type, each.data), each.text)
            << static_cast<int>(each.type);
    }
}

// none, binary, link, multiString and a type cast from 8 all throw, as do numbers of the wrong
// size: a three-byte dword, a five-byte big-endian dword and a four-byte qword.
TEST(RegistryValueText, OtherTypesAndMisshapenNumbersCannotBeRead) {
    const struct {
        RegistryValueType type;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {RegistryValueType::none, {}},
        {RegistryValueType::binary, {1, 2, 3, 4}},
        {RegistryValueType::link, utf16Data(u"x\0"sv)},
        {RegistryValueType::multiString, utf16Data(u"a\0b\0\0"sv)},
        {static_cast<RegistryValueType>(8), {}},
        {RegistryValueType::dword, {1, 2, 3}},
        {RegistryValueType::dwordBigEndian, {1, 2, 3, 4, 5}},
        {RegistryValueType::qword, {1, 2, 3, 4}},
    };
    for (const auto& each : cases) {
        // The text is discarded; only the thrown message is compared.
        EXPECT_EQ(lookupErrorOf([&] { tavrelo::registryValueAsText(each.type, each.data); }),
                  "Cannot read the given value as a string")
            << static_cast<int>(each.type);
    }
}

// A command starting with a quote yields the text up to the next quote, or all after it when none
// closes; any other command comes back whole, spaces and arguments included.
TEST(BrowserPath, TakenFromTheOpenCommand) {
    const struct {
        std::string openCommand;
        std::string browserPath;
    } cases[] = {
        {R"("C:\Program Files\Web\web.exe" -osint -url "%1")", R"(C:\Program Files\Web\web.exe)"},
        {R"("/usr/bin/firefox" "%1")", "/usr/bin/firefox"},
        {"/usr/bin/firefox", "/usr/bin/firefox"},
        {R"(/usr/bin/firefox "%1")", R"(/usr/bin/firefox "%1")"},
        {" /usr/bin/firefox ", " /usr/bin/firefox "},
        {R"("/opt/half quoted/web %1)", "/opt/half quoted/web %1"},
        {R"(")", ""},
        {R"("" "%1")", ""},
        {"", ""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(tavrelo::browserPathFromOpenCommand(each.openCommand), each.browserPath)
            << each.openCommand;
    }
}

} // namespace
