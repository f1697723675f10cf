// log on Windows, in the ANSI code page that the process runs with: the build runs these tests in
// processes of their own, one for each code page that the table below knows, with
// TAVRELO_EXPECTED_CODE_PAGE naming it (Wine takes the code page from the locale, LANG).
#include "common/log.h"

#include "platform/codepage.h"
#include "platform/environment.h"

#include "testsupport/stdout_capture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quobel::common {
namespace {

using namespace std::string_literals;

// What the code page makes of the texts that the tests write: labels A and C of the failure
// reports, with their line feeds as the text-mode stream writes them, and Chinese, Japanese and
// Western characters.
struct CodePage {
    std::string invalidUtf8Label;
    std::string errorTextLabel;
    std::string chinese;  // 中文
    std::string middle;   // 中
    std::string japanese; // ｱｲ, half-width katakana
    std::string western;  // é€
};

const std::map<std::string, CodePage> codePages = {
    {"CP1252", {"log????, ????????utf, ?????:\r\n", "\r\n?????:\r\n", "??", "?", "??", "\xE9\x80"}},
    {"CP932",
     {"log\x94\x9F\x90\x94\x8F\x6F?, \x8E\x9A\x95\x84\x8B\xF8\x95\x73\x90\xA5\x8D\x87\x96\x40\x93"
      "\x49utf, \x8C\xB4\x8E\x6E\x90\x4D\x91\xA7?:\r\n",
      "\r\n?\x8F\xED\x90\x4D\x91\xA7?:\r\n", "\x92\x86\x95\xB6", "\x92\x86", "\xB1\xB2", "e?"}},
    {"CP936",
     {"log\xBA\xAF\xCA\xFD\xB3\xF6\xB4\xED, \xD7\xD6\xB7\xFB\xB4\xAE\xB2\xBB\xCA\xC7\xBA\xCF\xB7"
      "\xA8\xB5\xC4utf, \xD4\xAD\xCA\xBC\xD0\xC5\xCF\xA2\xCE\xAA:\r\n",
      "\r\n\xD2\xEC\xB3\xA3\xD0\xC5\xCF\xA2\xCE\xAA:\r\n", "\xD6\xD0\xCE\xC4", "\xD6\xD0", "??",
      "\xA8\xA6\x80"}},
};

class LogInAnsiCodePage : public testing::Test {
  protected:
    void SetUp() override {
        const std::string charset = platform::localeCharset();
        if (std::optional<std::string> expected =
                platform::environmentVariable("TAVRELO_EXPECTED_CODE_PAGE")) {
            ASSERT_EQ(charset, "CP" + *expected) << "the process runs in another code page";
        }
        auto found = codePages.find(charset);
        ASSERT_NE(found, codePages.end()) << "no expectations for the code page " << charset;
        codePage = &found->second;
    }

    // What log writes, byte for byte.
    static std::string logged(std::string_view message) {
        testsupport::StdoutCapture capture;
        log(message);
        return capture.bytes();
    }

    const CodePage* codePage = nullptr;
};

TEST_F(LogInAnsiCodePage, WritesTheLineInTheCodePageWithCarriageReturnAndLineFeed) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "--\r\n"},
        {"x", "--x\r\n"},
        {"%s%d%n", "--%s%d%n\r\n"},
        {"a\0b"s, "--a\r\n"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "--" + codePage->chinese + "\r\n"},
        {"\xE4\xB8\xAD\0\xE6\x96\x87"s, "--" + codePage->middle + "\r\n"},
        {"\xEF\xBD\xB1\xEF\xBD\xB2", "--" + codePage->japanese + "\r\n"},
        {"\xC3\xA9\xE2\x82\xAC", "--" + codePage->western + "\r\n"},
    };
    for (const auto& [message, written] : cases) {
        EXPECT_EQ(logged(message), written) << message;
    }
}

TEST_F(LogInAnsiCodePage, TextThatIsNotUtf8WritesReportAInTheCodePage) {
    for (const std::string& message : {"\xFF"s, "ab\0c\xE4"s, "\xC0\x80"s}) {
        const std::string output = logged(message);
        const std::string head =
            codePage->invalidUtf8Label + "--" + message + codePage->errorTextLabel;
        ASSERT_EQ(output.substr(0, head.size()), head);
        const std::string errorText = output.substr(head.size());
        EXPECT_EQ(
            errorText.rfind("quobel::common::InvalidUtf8Error: invalid UTF-8 sequence\r\n", 0), 0u)
            << errorText;
        EXPECT_NE(errorText.find("utf.cpp"), std::string::npos) << "place of the error missing";
        EXPECT_TRUE(errorText.ends_with("\r\n"));
    }
}

} // namespace
} // namespace quobel::common
