// Failed writes to standard output on Windows: a pipe whose reader has gone, in death tests. No
// signal ends the program there; the write fails.
#include "platform/output.h"
#include "platform/paths.h"
#include "platform/report.h"
#include "platform/text.h"

#include "testsupport/temporary_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Writes lines of 100 bytes without checking them, as traced commands are written, then ends as
// the programs end: the child's exit status is the one the program would have.
void writeLinesThenFinish(int lines) {
    // The buffer has a known size, so that the cases below know which writes fail on the way
    // and which only at the end.
    static char buffer[4096];
    int ends[2];
    if (_pipe(ends, 4096, _O_BINARY) != 0) {
        std::_Exit(3);
    }
    _close(ends[0]);
    _dup2(ends[1], _fileno(stdout));
    _close(ends[1]);
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const std::string line(99, 'x');
    for (int i = 0; i < lines; ++i) {
        platform::writeLineDeferringFailure(line);
    }
    std::_Exit(platform::finishStandardOutput(0));
}

TEST(OutputDeathTest, WritesToADeadPipeAreReportedAtTheEnd) {
    const std::string reason = platform::systemErrorText(ERROR_NO_DATA);
    for (int lines : {10, 41, 100}) {
        EXPECT_EXIT(writeLinesThenFinish(lines), testing::ExitedWithCode(1),
                    testing::Eq("Failed to flush stdout: " + reason + "\n"))
            << lines << " lines";
    }
    EXPECT_EXIT(writeLinesThenFinish(0), testing::ExitedWithCode(0), testing::Eq(""));
}

// A windowed program started from the desktop has no console and no redirection: its standard
// handles are none. Its lines go nowhere, and that is no failure: it ends with status 0.
TEST(Output, WithoutStandardHandlesWritesSucceedAndGoNowhere) {
    testsupport::TemporaryFolder folder;
    const std::filesystem::path told = folder.path() / "told.txt";
    const std::filesystem::path program =
        std::filesystem::path(platform::executablePath()).parent_path() /
        "write_without_standard_output.exe";
    std::wstring line = L"\"" + program.wstring() + L"\" \"" + told.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES; // all three handles null
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                               nullptr, nullptr, &startup, &process))
        << GetLastError();
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 99;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::stringstream content;
    content << std::ifstream(told).rdbuf();
    EXPECT_EQ(content.str(), "checked: nothing\nflushed: nothing\ndeferred: nothing\n");
    EXPECT_EQ(status, 0u);
}

} // namespace
