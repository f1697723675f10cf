// Failed writes to standard output on Linux, where /dev/full and a pipe whose reader has gone make
// them fail.
#include "platform/errors.h"
#include "platform/output.h"
#include "platform/report.h"
#include "testsupport/posix/dead_pipe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Runs a write and tells on standard error what it raised.
void tellWhatTheWriteRaises(const char* name, const std::function<void()>& write) {
    try {
        write();
        std::fprintf(stderr, "%s: nothing\n", name);
    } catch (const platform::OutputError& error) {
        std::fprintf(stderr, "%s: %s\n", name, error.what());
    }
}

void writeToAFullDevice() {
    // A stream opened afresh, so that it starts fully buffered with an empty buffer.
    if (std::freopen("/dev/full", "w", stdout) == nullptr) {
        std::_Exit(3);
    }
    tellWhatTheWriteRaises("buffered", [] { platform::writeLine({"a"}); });
    tellWhatTheWriteRaises("flushed", [] { platform::writeLineAndFlush({"b"}); });
    tellWhatTheWriteRaises("after", [] { platform::writeLine({"c"}); });
    std::_Exit(platform::finishStandardOutput(0));
}

TEST(OutputDeathTest, CheckedFormsRaiseWhenTheirWriteFails) {
    EXPECT_EXIT(writeToAFullDevice(), testing::ExitedWithCode(1),
                "^buffered: nothing\n"
                "flushed: Couldn't write to standard output: No space left on device\n"
                "after: Couldn't write to standard output: the stream failed earlier\n"
                "Failed to flush stdout: ");
}

// Writes lines of 100 bytes without checking them, as traced commands are written, then ends as
// the programs end: the child's exit status is the one the program would have.
void writeLinesThenFinish(int lines) {
    // The buffer has a known size, so that the cases below know which writes fail on the way
    // and which only at the end.
    static char buffer[4096];
    platform::ignoreBrokenPipeSignal();
    testsupport::leadStandardOutputIntoADeadPipe();
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const std::string line(99, 'x');
    for (int i = 0; i < lines; ++i) {
        platform::writeLineDeferringFailure(line);
    }
    std::_Exit(platform::finishStandardOutput(0));
}

TEST(OutputDeathTest, WritesToADeadPipeAreReportedAtTheEnd) {
    // 10 lines stay in the buffer until the end. 41 and 100 overflow it on the way, and the write
    // that fails there may take the buffer's bytes with it, leaving nothing for the last flush to
    // fail on.
    for (int lines : {10, 41, 100}) {
        EXPECT_EXIT(writeLinesThenFinish(lines), testing::ExitedWithCode(1),
                    "^Failed to flush stdout: Broken pipe\n$")
            << lines << " lines";
    }
    EXPECT_EXIT(writeLinesThenFinish(0), testing::ExitedWithCode(0), "^$");
}

} // namespace
