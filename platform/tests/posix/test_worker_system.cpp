// The test worker's own ways on Linux.
#include "test_worker_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>

namespace testworker {

// `argument` is a descriptor number: "descriptor <n>: <yes|no>", "core dumps: <limit>",
// "SIGPIPE: <default|ignored|handled>".
std::string inheritedReport(std::string_view argument) {
    const std::string descriptor(argument);
    struct rlimit core {};
    getrlimit(RLIMIT_CORE, &core);
    struct sigaction pipeAction {};
    sigaction(SIGPIPE, nullptr, &pipeAction);
    const char* pipe = pipeAction.sa_handler == SIG_DFL   ? "default"
                       : pipeAction.sa_handler == SIG_IGN ? "ignored"
                                                          : "handled";
    return "descriptor " + descriptor + ": " +
           (fcntl(std::stoi(descriptor), F_GETFD) >= 0 ? "yes" : "no") +
           "\ncore dumps: " + std::to_string(core.rlim_cur) + "\nSIGPIPE: " + pipe + "\n";
}

// SIGILL, which the sanitizers leave alone.
void crash() {
    raise(SIGILL);
    abort();
}

// Mapped directly, not through malloc, whose failure the sanitizers' allocator reports as a crash.
bool canTakeMemory(std::size_t bytes) {
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        return false;
    }
    munmap(memory, bytes);
    return true;
}

} // namespace testworker
