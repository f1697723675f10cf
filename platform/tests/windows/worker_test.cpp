// Worker processes on Windows: failed starts, and what a worker inherits.
#include "worker_test_support.h"

#include "platform/errors.h"

#include "platform/text.h"

#include "testsupport/expect_throw.h"
#include "testsupport/temporary_folder.h"
#include "testsupport/windows/wine.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace workertest {

std::optional<std::string> memoryLimitNotShownBecause() {
    if (const char* reason = testsupport::memoryLimitNotShownBecause()) {
        return reason;
    }
    return std::nullopt;
}

} // namespace workertest

namespace {

using platform::WorkerProcess;
using namespace workertest;

TEST(WorkerProcess, AFailedStartNamesTheProgramAndTheReason) {
    testsupport::TemporaryFolder folder;
    const std::string text = (folder.path() / "text.txt").string();
    std::ofstream(text) << "no program\n";
    struct Case {
        std::string program;
        DWORD code;
    };
    const Case cases[] = {
        {"C:\\no\\such\\program.exe", ERROR_PATH_NOT_FOUND},
        {text, ERROR_BAD_EXE_FORMAT},
    };
    for (const Case& c : cases) {
        EXPECT_THROW_MSG(WorkerProcess(c.program, {}), platform::ProcessError,
                         "Failed to start " + c.program + " (" +
                             platform::systemErrorText(static_cast<int>(c.code)) + ")");
    }
}

// A handle that this program made inheritable, as a program may, stays here: the worker gets the
// channel and standard error alone, and cannot set this event.
TEST(WorkerProcess, InheritsOnlyTheChannel) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE event = CreateEventW(&inheritable, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    WorkerProcess worker(testWorker(),
                         {"report", std::to_string(reinterpret_cast<std::uintptr_t>(event))});
    EXPECT_NE(receiveAll(worker), "");
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(event);
}

} // namespace
