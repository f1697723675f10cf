#include "platform/output.h"

#include "testsupport/stdout_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Output, EveryFormWritesItsPiecesAndALineBreak) {
    testsupport::StdoutCapture capture;
    platform::writeLine({"a", std::string_view("b\0c", 3)});
    platform::writeLineAndFlush({});
    platform::writeLineAndFlush({"d", "e"});
    platform::writeLineDeferringFailure("f%s");
    EXPECT_EQ(capture.finish(), std::string_view("ab\0c\n\nde\nf%s\n", 13));
}

// The system's line break is what reaches the output, also for a line feed inside a piece.
TEST(Output, LineFeedsReachTheOutputAsTheSystemsLineBreak) {
    testsupport::StdoutCapture capture;
    platform::writeLine({"a\nb"});
    const std::string lineBreak(platform::standardOutputLineBreak);
    EXPECT_EQ(capture.bytes(), "a" + lineBreak + "b" + lineBreak);
}

} // namespace
