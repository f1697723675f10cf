#include "platform/output.h"
#include "platform/report.h"
#include "testsupport/dead_pipe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Writes lines of 100 bytes without checking them, as traced commands are written, then ends as
// the programs end: the child's exit status is the one the program would have.
void writeLinesThenFinish(int lines) {
    // The buffer has a known size, so that the cases below know which writes fail on the way
    // and which only at the end.
    static char buffer[4096];
    platform::ignoreBrokenPipeSignal();
    testsupport::leadStandardOutputIntoADeadPipe();
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const std::string line = std::string(99, 'x') + "\n";
    for (int i = 0; i < lines; ++i) {
        platform::writeStandardOutputUnchecked(line);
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
