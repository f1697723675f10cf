// log on Linux, where the locale's character set stands in for the ANSI code page: lines and
// reports in UTF-8, ASCII, GB18030 and a set without a converter, and standard output that fails.
#include "common/log.h"

#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/output.h"
#include "testsupport/posix/dead_pipe.h"
#include "testsupport/stdout_capture.h"

#include "testsupport/expect_throw.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quobel::common {
namespace {

using namespace std::string_literals;
using testsupport::StdoutCapture;

// The report labels as UTF-8 bytes.
const std::string invalidUtf8Label =
    "log\xE5\x87\xBD\xE6\x95\xB0\xE5\x87\xBA\xE9\x94\x99, \xE5\xAD\x97\xE7\xAC\xA6\xE4\xB8\xB2\xE4"
    "\xB8\x8D\xE6\x98\xAF\xE5\x90\x88\xE6\xB3\x95\xE7\x9A\x84utf, \xE5\x8E\x9F\xE5\xA7\x8B\xE4\xBF"
    "\xA1\xE6\x81\xAF\xE4\xB8\xBA:\n";
const std::string errorTextLabel =
    "\n\xE5\xBC\x82\xE5\xB8\xB8\xE4\xBF\xA1\xE6\x81\xAF\xE4\xB8\xBA:\n";

// The locales the tests run in; the build makes the last two in TAVRELO_TEST_LOCALES.
constexpr const char* utf8Locale = "C.UTF-8";
constexpr const char* asciiLocale = "C";
constexpr const char* gb18030Locale = "zh_CN.GB18030";
constexpr const char* unconvertibleLocale = "ka_GE.GEORGIAN-PS"; // a set ICU has no converter for

// Runs log in a locale, with standard output caught.
class LogTest : public testing::Test {
  protected:
    // glibc reads LOCPATH on every setlocale call.
    static void SetUpTestSuite() {
        platform::setEnvironmentVariable("LOCPATH", TAVRELO_TEST_LOCALES);
    }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }

    std::string logged(const char* locale, std::string_view message) {
        useLocale(locale);
        StdoutCapture capture;
        log(message);
        return capture.finish();
    }

    static void useLocale(const char* locale) {
        ASSERT_NE(std::setlocale(LC_CTYPE, locale), nullptr)
            << "locale " << locale << " is missing from " << TAVRELO_TEST_LOCALES
            << " (the build makes it with localedef from the locales package)";
    }
};

struct LineCase {
    const char* name;
    const char* locale;
    std::string message;
    std::string expected;
};

class LogLine : public LogTest, public testing::WithParamInterface<LineCase> {};

TEST_P(LogLine, WritesTheConvertedLine) {
    const LineCase& c = GetParam();
    EXPECT_EQ(logged(c.locale, c.message), c.expected) << c.locale;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, LogLine,
    testing::Values(
        LineCase{"Empty", utf8Locale, "", "--\n"}, LineCase{"Ascii", asciiLocale, "x", "--x\n"},
        LineCase{"AsciiInUtf8", utf8Locale, "x", "--x\n"},
        // Written literally, not used as a format.
        LineCase{"PercentSigns", utf8Locale, "%s%d%n", "--%s%d%n\n"},
        // A NUL ends the line, in ASCII and in converted text alike.
        LineCase{"NulInAscii", asciiLocale, "a\0b"s, "--a\n"},
        LineCase{"NulInUtf8", utf8Locale, "\xE4\xB8\xAD\0\xE6\x96\x87"s, "--\xE4\xB8\xAD\n"},
        LineCase{"NulInGb18030", gb18030Locale, "\xE4\xB8\xAD\0\xE6\x96\x87"s, "--\xD6\xD0\n"},
        // Chinese in the locale's own bytes.
        LineCase{"ChineseInGb18030", gb18030Locale, "\xE4\xB8\xAD\xE6\x96\x87",
                 "--\xD6\xD0\xCE\xC4\n"},
        LineCase{"ChineseInUtf8", utf8Locale, "\xE4\xB8\xAD\xE6\x96\x87",
                 "--\xE4\xB8\xAD\xE6\x96\x87\n"},
        // A set without Chinese gets its substitution character, and no report.
        LineCase{"ChineseInAscii", asciiLocale, "\xE4\xB8\xAD\xE6\x96\x87!", "--\x1A\x1A!\n"},
        // ASCII needs no converter, even where the set has none.
        LineCase{"AsciiWithoutConverter", unconvertibleLocale, "x%s", "--x%s\n"}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

struct InvalidCase {
    const char* name;
    std::string message;
};

class LogInvalidUtf8 : public LogTest, public testing::WithParamInterface<InvalidCase> {};

TEST_P(LogInvalidUtf8, WritesReportA) {
    const std::string& message = GetParam().message;
    std::string output = logged(utf8Locale, message);

    std::string head = invalidUtf8Label + "--" + message + errorTextLabel;
    ASSERT_EQ(output.substr(0, head.size()), head);
    std::string errorText = output.substr(head.size());
    EXPECT_EQ(errorText.rfind("quobel::common::InvalidUtf8Error: invalid UTF-8 sequence\n", 0), 0u)
        << errorText;
    EXPECT_NE(errorText.find("utf.cpp"), std::string::npos) << "place of the error missing";
    EXPECT_EQ(errorText.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(
    Messages, LogInvalidUtf8,
    testing::Values(InvalidCase{"ByteFF", "\xFF"s}, InvalidCase{"Overlong", "\xC0\x80"s},
                    InvalidCase{"Surrogate", "\xED\xA0\x80"s},
                    InvalidCase{"Above10FFFF", "\xF4\x90\x80\x80"s},
                    InvalidCase{"LoneLeadAtEnd", "\xE4\xB8\xAD\xE4"s},
                    // ASCII but for its last byte; the NUL is kept in the raw line.
                    InvalidCase{"AsciiThenInvalid", "ab\0c\xE4"s}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return info.param.name; });

TEST_F(LogTest, ReportLabelsAreInTheLocalesSet) {
    std::string output = logged(gb18030Locale, "\xFF");
    // "log函数出错, 字符串不是合法的utf, 原始信息为:" in GB18030, then the raw line.
    std::string head = "log\xBA\xAF\xCA\xFD\xB3\xF6\xB4\xED, \xD7\xD6\xB7\xFB\xB4\xAE\xB2\xBB"
                       "\xCA\xC7\xBA\xCF\xB7\xA8\xB5\xC4utf, \xD4\xAD\xCA\xBC\xD0\xC5\xCF\xA2"
                       "\xCE\xAA:\n--\xFF\n\xD2\xEC\xB3\xA3\xD0\xC5\xCF\xA2\xCE\xAA:\n";
    EXPECT_EQ(output.substr(0, head.size()), head);
}

TEST_F(LogTest, LabelThatCannotBeConvertedLeavesLogWithNothingWritten) {
    useLocale(unconvertibleLocale);
    StdoutCapture capture;
    EXPECT_THROW_MSG(log("\xE4\xB8\xAD"), platform::ConversionError,
                     ::testing::StartsWith("Couldn't convert string: "));
    EXPECT_EQ(capture.finish(), "");
}

enum class FailedOutput { full, closed, deadPipe };

// A standard output whose writes fail, unbuffered so that the failure shows at once. The forked
// child sends the number of calls that raised the output error to standard error.
void logToFailedOutput(FailedOutput kind) {
    std::fflush(stdout);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    switch (kind) {
    case FailedOutput::full: {
        int full = open("/dev/full", O_WRONLY);
        dup2(full, STDOUT_FILENO);
        close(full);
        break;
    }
    case FailedOutput::closed:
        close(STDOUT_FILENO);
        break;
    case FailedOutput::deadPipe:
        // As the programs do: the write fails with EPIPE instead of ending the process.
        platform::ignoreBrokenPipeSignal();
        testsupport::leadStandardOutputIntoADeadPipe();
        break;
    }
    int raised = 0;
    for (int call = 0; call < 3; ++call) {
        try {
            log("x");
        } catch (const platform::OutputError&) {
            ++raised;
        }
    }
    std::fprintf(stderr, "raised %d of 3\n", raised);
    std::_Exit(0);
}

TEST(LogDeathTest, FailedOutputRaisesTheOutputErrorOnEveryCall) {
    for (FailedOutput kind : {FailedOutput::full, FailedOutput::closed, FailedOutput::deadPipe}) {
        EXPECT_EXIT(logToFailedOutput(kind), testing::ExitedWithCode(0), "raised 3 of 3")
            << static_cast<int>(kind);
    }
}

} // namespace
} // namespace quobel::common
