// Processes on Windows: CreateProcessW with a command line, exit codes, the standard handles and
// the command interpreter's line "<COMSPEC>" /C "<command>".
#include "platform/command_line.h"
#include "platform/process.h"

#include "platform/errors.h"
#include "platform/text.h"

#include "testsupport/environment.h"
#include "testsupport/expect_throw.h"
#include "testsupport/stdout_capture.h"
#include "testsupport/temporary_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <io.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Starts the line and waits for it, giving the child's exit status.
int run(std::string_view commandLine) {
    return platform::waitForProcess(platform::startCommandLine(commandLine));
}

// Reads as bytes, so cmd's "\r\n" stays. A file that doesn't exist yet gives an empty string,
// which the polling loop below relies on.
std::string contentOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream content;
    content << stream.rdbuf();
    return content.str();
}

// With COMSPEC unset the interpreter is cmd.exe. The command goes inside one pair of quotes with
// nothing escaped, so its own quotes stay as they are.
TEST(InterpreterCommandLine, IsComspecQuotedThenSlashCAndTheCommandQuotedAsItIs) {
    testsupport::ScopedEnvironment environment;
    environment.unset("COMSPEC");
    EXPECT_EQ(platform::interpreterCommandLine("notepad.exe C:\\notes\\list.txt"),
              "\"cmd.exe\" /C \"notepad.exe C:\\notes\\list.txt\"");
    EXPECT_EQ(platform::interpreterCommandLine("echo \"a b\" & exit"),
              "\"cmd.exe\" /C \"echo \"a b\" & exit\"");
    // Read anew at every call.
    environment.set("COMSPEC", "C:\\Program Files\\My Shell\\sh.exe");
    EXPECT_EQ(platform::interpreterCommandLine(" x"),
              "\"C:\\Program Files\\My Shell\\sh.exe\" /C \" x\"");
    // An empty COMSPEC is used as it is and is not replaced by cmd.exe.
    environment.set("COMSPEC", "");
    EXPECT_EQ(platform::interpreterCommandLine(""), "\"\" /C \"\"");
}

TEST(StartCommandLine, CmdGivesItsExitCodeAndReadsTheQuotesItsWay) {
    testsupport::ScopedEnvironment environment;
    environment.unset("COMSPEC");
    const struct {
        std::string command;
        int status;
        std::string output;
    } cases[] = {
        {"exit 3", 3, ""},
        {"exit 0", 0, ""},
        {"", 0, ""},
        // cmd.exe takes away the first and the last quote of the line behind /C.
        {"echo \"a b\"& exit 4", 4, "\"a b\"\r\n"},
        {"echo one&& echo two", 0, "one\r\ntwo\r\n"},
        {"echo 100%% x", 0, "100%% x\r\n"},
        {"no-such-command-for-this-test 2>nul", 9009, ""},
    };
    // A fresh capture for each case, so each output is compared on its own.
    for (const auto& each : cases) {
        testsupport::StdoutCapture capture;
        EXPECT_EQ(run(platform::interpreterCommandLine(each.command)), each.status) << each.command;
        EXPECT_EQ(capture.bytes(), each.output) << each.command;
    }
}

TEST(StartCommandLine, TheChildInheritsEnvironmentAndCurrentDirectory) {
    testsupport::ScopedEnvironment environment;
    environment.unset("COMSPEC");
    // exit 9 runs only when the child sees this value, so status 9 shows the environment was
    // passed on.
    environment.set("TAVRELO_PROCESS_TEST", "inherited value");
    EXPECT_EQ(run(platform::interpreterCommandLine(
                  "if \"%TAVRELO_PROCESS_TEST%\"==\"inherited value\" exit 9")),
              9);

    testsupport::TemporaryFolder folder;
    const fs::path before = fs::current_path();
    // The old directory is put back right after the run, before any check, so later tests don't
    // run in the temporary folder.
    fs::current_path(folder.path());
    const int status = run(platform::interpreterCommandLine("cd>where.txt"));
    fs::current_path(before);
    EXPECT_EQ(status, 0);
    const std::string where = contentOf(folder.path() / "where.txt");
    // cd writes the folder and a line end. The part before "\r" is compared with equivalent, so
    // differences in case or spelling of the same folder don't fail.
    EXPECT_TRUE(fs::equivalent(where.substr(0, where.find('\r')), folder.path())) << where;
}

TEST(StartCommandLine, FailuresNameTheSystemReason) {
    testsupport::ScopedEnvironment environment;
    // A COMSPEC naming a missing program makes the start itself fail, not the command.
    environment.set("COMSPEC", "C:\\windows\\no-such-shell-for-this-test.exe");
    EXPECT_THROW_MSG(platform::startCommandLine(platform::interpreterCommandLine("exit")),
                     platform::ProcessError,
                     "Failed to spawn new process (" +
                         platform::systemErrorText(ERROR_FILE_NOT_FOUND) + ")");
    EXPECT_THROW_MSG(
        platform::startProcess({"no-such-program-for-this-test.exe"}), platform::ProcessError,
        "Failed to spawn new process (" + platform::systemErrorText(ERROR_FILE_NOT_FOUND) + ")");
    // 1 is not a handle this process holds, so the wait fails with ERROR_INVALID_HANDLE.
    EXPECT_THROW_MSG(platform::waitForProcess(1), platform::ProcessError,
                     "Wait failed. (" + platform::systemErrorText(ERROR_INVALID_HANDLE) + ")");
}

TEST(StartCommandLineDetached, StartsWithoutWaiting) {
    testsupport::TemporaryFolder folder;
    const fs::path file = folder.path() / "started.txt";
    // The call returns without waiting for the child. The test therefore polls every 20 ms, for at
    // most 60 s, until the file holds the line.
    platform::startCommandLineDetached(
        platform::interpreterCommandLine("echo started>\"" + file.string() + "\""));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (contentOf(file) != "started\r\n" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(contentOf(file), "started\r\n");
}

// Restores a standard handle's inherit flag when the test ends.
class StandardHandleFlags : public testing::Test {
  protected:
    // Keeps stdout's handle flags so TearDown can put back just its inherit bit.
    void SetUp() override { ASSERT_TRUE(GetHandleInformation(output(), &saved_)); }
    void TearDown() override {
        SetHandleInformation(output(), HANDLE_FLAG_INHERIT, saved_ & HANDLE_FLAG_INHERIT);
    }
    // The system handle behind the C runtime's stdout descriptor.
    static HANDLE output() { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout))); }

  private:
    DWORD saved_ = 0;
};

TEST_F(StandardHandleFlags, StandardHandlesBecomeInheritable) {
    // Clears the flag first, so the check below shows that makeStandardStreamsInheritable set it.
    ASSERT_TRUE(SetHandleInformation(output(), HANDLE_FLAG_INHERIT, 0));
    platform::makeStandardStreamsInheritable();
    DWORD flags = 0;
    ASSERT_TRUE(GetHandleInformation(output(), &flags));
    EXPECT_NE(flags & HANDLE_FLAG_INHERIT, 0u);
}

// Without a standard input, GetHandleInformation rejects the handle, which is passed on as it is.
TEST(StandardHandles, AMissingStandardStreamIsPassedOn) {
    // Both the handle and a duplicate of descriptor 0 are kept so both can be restored. The
    // process is then left with no standard input.
    HANDLE savedInput = GetStdHandle(STD_INPUT_HANDLE);
    const int keptInput = _dup(0);
    _close(0);
    SetStdHandle(STD_INPUT_HANDLE, nullptr);
    EXPECT_NO_THROW(platform::makeStandardStreamsInheritable());
    // A child still starts and gives its own status when there is no input to hand on.
    EXPECT_EQ(run(platform::interpreterCommandLine("exit 2")), 2);
    SetStdHandle(STD_INPUT_HANDLE, savedInput);
    // _dup gives -1 when descriptor 0 wasn't open, and then there is nothing to restore.
    if (keptInput >= 0) {
        _dup2(keptInput, 0);
        _close(keptInput);
    }
}

} // namespace
