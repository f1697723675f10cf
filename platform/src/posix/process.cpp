#include "platform/process.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <set>

extern char** environ;

namespace platform {

namespace {

// Children started here and not yet waited for. Only these are reaped, so that children of other
// parts of the program (Tcl's own pipelines, for instance) keep their exit statuses for their
// owners.
std::mutex unwaitedLock;
std::set<pid_t> unwaitedChildren;

void makeInheritable(int descriptor, const char* streamName) {
    int flags = fcntl(descriptor, F_GETFD);
    if (flags < 0) {
        // No such descriptor: it is passed on as it is.
        return;
    }
    if ((flags & FD_CLOEXEC) != 0 && fcntl(descriptor, F_SETFD, flags & ~FD_CLOEXEC) != 0) {
        throw StreamError(std::string("Failed to make ") + streamName +
                          " stream inheritable by child process (" + lastSystemErrorText() + ")");
    }
}

// Spawn attributes that give the child SIGPIPE at its default. Our programs ignore the signal
// (ignoreBrokenPipeSignal), and an ignored signal stays ignored across exec: a child such as
// "yes | head -1" would otherwise run on after its reader has gone.
class SignalDefaults {
  public:
    SignalDefaults() {
        if (int result = posix_spawnattr_init(&attributes_); result != 0) {
            throw ProcessError("Failed to spawn new process (" + systemErrorText(result) + ")");
        }
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes_, &signals);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
    }
    ~SignalDefaults() { posix_spawnattr_destroy(&attributes_); }
    SignalDefaults(const SignalDefaults&) = delete;
    SignalDefaults& operator=(const SignalDefaults&) = delete;

    const posix_spawnattr_t* get() const { return &attributes_; }

  private:
    posix_spawnattr_t attributes_;
};

} // namespace

void makeStandardStreamsInheritable() {
    makeInheritable(STDIN_FILENO, "stdin");
    makeInheritable(STDOUT_FILENO, "stdout");
    makeInheritable(STDERR_FILENO, "stderr");
}

ProcessId startProcess(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        throw ProcessError("Failed to spawn new process (" + systemErrorText(EINVAL) + ")");
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    std::lock_guard<std::mutex> guard(unwaitedLock);
    pid_t child = 0;
    SignalDefaults defaults;
    int result = posix_spawnp(&child, argv[0], nullptr, defaults.get(), argv.data(), environ);
    if (result != 0) {
        throw ProcessError("Failed to spawn new process (" + systemErrorText(result) + ")");
    }
    unwaitedChildren.insert(child);
    return child;
}

int waitForProcess(ProcessId process) {
    pid_t child = static_cast<pid_t>(process);
    int status = 0;
    pid_t result;
    do {
        result = waitpid(child, &status, 0);
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
        throw ProcessError("Wait failed. (" + lastSystemErrorText() + ")");
    }
    {
        std::lock_guard<std::mutex> guard(unwaitedLock);
        unwaitedChildren.erase(child);
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // Ended by a signal: reported the way shells report it.
    return 128 + WTERMSIG(status);
}

void reapFinishedChildren() {
    std::lock_guard<std::mutex> guard(unwaitedLock);
    for (auto it = unwaitedChildren.begin(); it != unwaitedChildren.end();) {
        int status = 0;
        pid_t result = waitpid(*it, &status, WNOHANG);
        if (result == 0 || (result < 0 && errno == EINTR)) {
            ++it; // still running, or try again next time
        } else {
            it = unwaitedChildren.erase(it); // ended and collected, or no longer ours to collect
        }
    }
}

} // namespace platform
