#include "platform/process.h"

#include "platform/errors.h"
#include "platform/output.h"

#include "testsupport/expect_throw.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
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

// Sets PATH while it lives, and puts the caller's back afterwards.
class ScopedPath {
  public:
    explicit ScopedPath(const std::string& value) {
        if (const char* previous = std::getenv("PATH")) {
            saved_ = previous;
        }
        setenv("PATH", value.c_str(), 1);
    }
    ~ScopedPath() { saved_ ? setenv("PATH", saved_->c_str(), 1) : unsetenv("PATH"); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

  private:
    std::optional<std::string> saved_;
};

TEST(ProcessTest, StartFailuresNameTheSystemReason) {
    // The search for a program without "/" goes through a PATH of the test's own: a folder of the
    // caller's PATH that the user may not search would make it fail with "Permission denied".
    std::filesystem::path emptyFolder =
        std::filesystem::temp_directory_path() / ("process-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(emptyFolder);
    ScopedPath path(emptyFolder.string() + ":/no/such/folder");

    const std::vector<std::string> cases[] = {
        {"no-such-program-for-this-test"}, {"sh"}, {""}, {"/no/such/folder/sh"}};
    for (const auto& arguments : cases) {
        EXPECT_THROW_MSG(platform::startProcess(arguments), platform::ProcessError,
                         "Failed to spawn new process (No such file or directory)")
            << arguments[0];
    }
    std::filesystem::remove_all(emptyFolder);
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

} // namespace
