/*
 * Checks that runProgram turns an exception that escapes its entry into status 1, and passes a
 * caption and a text to the installed presenter. It also checks that a normal end presents
 * nothing. The fixture empties the shared vector and installs recordPresentation before each test,
 * then reinstalls the previous presenter afterwards.
 */
#include "platform/errors.h"
#include "platform/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Presentation {
    std::string caption;
    std::string text;
};

std::vector<Presentation> presented;

void recordPresentation(const std::string& caption, const std::string& text) {
    presented.push_back({caption, text});
}

// Installs the recording presenter for one test and puts the one before back.
class ReportTest : public testing::Test {
  protected:
    void SetUp() override {
        presented.clear();
        previous_ = platform::installErrorPresenter(recordPresentation);
    }
    void TearDown() override { platform::installErrorPresenter(previous_); }

  private:
    platform::ErrorPresenter previous_ = nullptr;
};

TEST_F(ReportTest, AnErrorThatLeavesTheEntryGoesToTheInstalledPresenter) {
    // The message is seven bytes with a NUL in the middle, and the presented text must show that
    // NUL escaped as backslash and zero.
    int status = platform::runProgram(
        []() -> int { throw platform::FileError(std::string("one\0two", 7)); });
    EXPECT_EQ(status, 1);
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0].caption, "platform::FileError");
    // rfind from position 0 matches only at the start, so this checks a prefix; where the error
    // was raised follows and varies.
    EXPECT_EQ(presented[0].text.rfind("platform::FileError: one\\0two\n  raised at ", 0), 0u)
        << presented[0].text;
}

TEST_F(ReportTest, WithoutAPresenterTheReportGoesToStandardErrorOnly) {
    EXPECT_EQ(platform::installErrorPresenter(nullptr), recordPresentation);
    platform::reportTopLevelError(platform::ProcessError("no box"));
    EXPECT_TRUE(presented.empty());
}

TEST_F(ReportTest, ANormalEndPresentsNothing) {
    EXPECT_EQ(platform::runProgram([] { return 0; }), 0);
    EXPECT_TRUE(presented.empty());
}

} // namespace
