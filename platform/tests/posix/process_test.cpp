// Processes on Linux: posix_spawnp with a search of PATH, exit statuses and signals, zombies,
// SIGPIPE in children, descriptors' close-on-exec flags, and the /bin/sh stand-in of the command
// interpreter.
#include "platform/process.h"

#include "platform/command_line.h"
#include "platform/errors.h"
#include "platform/output.h"

#include "testsupport/environment.h"
#include "testsupport/expect_throw.h"
#include "testsupport/temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

TEST(ProcessTest, WaitReturnsTheExitStatus) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    const Case cases[] = {
        {{"true"}, 0},
        {{"sh", "-c", "exit 3"}, 3},
        {{"/bin/sh", "-c", "test \"$0\" = 'a b' && exit 7", "a b"}, 7},
        {{"sh", "-c", "kill -TERM $$"}, 128 + SIGTERM},
    };
    for (const Case& c : cases) {
        platform::ProcessId child = platform::startProcess(c.arguments);
        EXPECT_EQ(platform::waitForProcess(child), c.status) << c.arguments.back();
    }
}

TEST(ProcessTest, StartFailuresNameTheSystemReason) {
    // The search for a program without "/" goes through a PATH of the test's own: a folder of the
    // caller's PATH that the user may not search would make it fail with "Permission denied".
    testsupport::TemporaryFolder emptyFolder("process-test-");
    testsupport::ScopedEnvironment environment;
    environment.set("PATH", emptyFolder.path().string() + ":/no/such/folder");

    const std::vector<std::string> cases[] = {
        {"no-such-program-for-this-test"}, {"sh"}, {""}, {"/no/such/folder/sh"}};
    for (const auto& arguments : cases) {
        EXPECT_THROW_MSG(platform::startProcess(arguments), platform::ProcessError,
                         "Failed to spawn new process (No such file or directory)")
            << arguments[0];
    }
}

TEST(ProcessTest, WaitingForAProcessThatIsNoChildFails) {
    EXPECT_THROW_MSG(platform::waitForProcess(1), platform::ProcessError,
                     "Wait failed. (No child processes)");
}

TEST(ProcessTest, FinishedChildrenAreReapedWithoutWaiting) {
    platform::ProcessId child = platform::startProcess({"true"});
    // Waits until the child has ended but leaves it unreaped, a zombie, which still answers
    // kill(pid, 0); only a reaped child is gone.
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT), 0);
    ASSERT_EQ(kill(static_cast<pid_t>(child), 0), 0);
    platform::reapFinishedChildren();
    EXPECT_EQ(kill(static_cast<pid_t>(child), 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(ProcessTest, RunningChildrenAreLeftAlone) {
    platform::ProcessId child = platform::startProcess({"sleep", "30"});
    platform::reapFinishedChildren();
    EXPECT_EQ(kill(static_cast<pid_t>(child), 0), 0);
    kill(static_cast<pid_t>(child), SIGKILL);
    EXPECT_EQ(platform::waitForProcess(child), 128 + SIGKILL);
}

// Our programs ignore SIGPIPE; what they start must not inherit that.
TEST(ProcessTest, ChildrenGetTheBrokenPipeSignalAtItsDefault) {
    struct sigaction saved {};
    sigaction(SIGPIPE, nullptr, &saved);
    platform::ignoreBrokenPipeSignal();
    // The shell exits with 1 when SIGPIPE is among the signals it was started with ignored.
    const char* script = "mask=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status)\n"
                         "exit $(( (0x$mask >> 12) & 1 ))";
    int status = platform::waitForProcess(platform::startProcess({"sh", "-c", script}));
    struct sigaction ours {};
    sigaction(SIGPIPE, &saved, &ours);
    EXPECT_EQ(ours.sa_handler, SIG_IGN);
    EXPECT_EQ(status, 0);
}

TEST(ProcessTest, StandardStreamsLoseCloseOnExec) {
    int saved = fcntl(STDOUT_FILENO, F_GETFD);
    ASSERT_GE(saved, 0);
    ASSERT_EQ(fcntl(STDOUT_FILENO, F_SETFD, saved | FD_CLOEXEC), 0);
    platform::makeStandardStreamsInheritable();
    EXPECT_EQ(fcntl(STDOUT_FILENO, F_GETFD) & FD_CLOEXEC, 0);
    fcntl(STDOUT_FILENO, F_SETFD, saved);
}

TEST(ProcessTest, AMissingStandardStreamIsPassedOn) {
    int keptInput = dup(STDIN_FILENO);
    ASSERT_GE(keptInput, 0);
    close(STDIN_FILENO);
    EXPECT_NO_THROW(platform::makeStandardStreamsInheritable());
    dup2(keptInput, STDIN_FILENO);
    close(keptInput);
}

using Arguments = std::vector<std::string>;

TEST(InterpreterCommandLine, ComesFromComspecReadEachTime) {
    testsupport::ScopedEnvironment environment;
    auto arguments = [](std::string_view command) {
        return platform::splitCommandLine(platform::interpreterCommandLine(command));
    };
    environment.unset("COMSPEC");
    EXPECT_EQ(arguments("a \"b\""), (Arguments{"/bin/sh", "-c", "a \"b\""}));
    environment.set("COMSPEC", "/usr/bin/env");
    EXPECT_EQ(arguments("x"), (Arguments{"/usr/bin/env", "-c", "x"}));
    environment.set("COMSPEC", "");
    EXPECT_EQ(arguments(""), (Arguments{"", "-c", ""}));
}

TEST(InterpreterCommandLine, RunsTheCommandUnchanged) {
    testsupport::ScopedEnvironment environment;
    environment.unset("COMSPEC");
    // Quotes, blanks and backslashes reach the shell as they stand.
    const std::string command = R"(x='a "b" \c'; test "$x" = 'a "b" \c' && exit 5)";
    EXPECT_EQ(platform::waitForProcess(
                  platform::startCommandLine(platform::interpreterCommandLine(command))),
              5);
}

} // namespace
