// A worker program for the tests of worker processes. It makes its StarterChannel (a fifth of a
// second late when its first argument is "late"), then does what that argument says:
//   echo          writes back every byte it reads, until its input ends
//   ready         says that it is ready (StarterChannel::announceReady), then echoes as above
//   quit          exits at once, writing nothing
//   wait          waits for ever without reading its input
//   up            writes "up", then waits as above
//   late          waits as above
//   report <what> writes what it inherited, a line each (test_worker_system.h)
//   end <status>  writes "ended" and exits with the status
//   crash         writes "crashed" and crashes
//   abort         writes "aborted" and aborts
//   limit         limits its memory growth to 64 MiB, then writes whether it can take 16 MiB and
//                 128 MiB more: "16 MiB: <yes|no>", "128 MiB: <yes|no>", a line each
//   starter <late|up> <exit|wait>
//                 starts a worker of its own with the second argument, waits for its "up" when
//                 that is "up", writes the worker's process number and a line end, then exits at
//                 once without ending that worker, or waits for ever
#include "test_worker_system.h"

#include "platform/paths.h"
#include "platform/worker.h"

#include <chrono>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <thread>

namespace {

void writeText(platform::StarterChannel& starter, const std::string& text) {
    starter.write(std::as_bytes(std::span(text)));
}

[[noreturn]] void waitForEver() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::hours(1));
    }
}

std::string memoryReport() {
    constexpr std::size_t mebibyte = 1 << 20;
    platform::limitMemoryGrowth(64 * mebibyte);
    auto answer = [](bool yes) { return yes ? "yes" : "no"; };
    return std::string("16 MiB: ") + answer(testworker::canTakeMemory(16 * mebibyte)) +
           "\n128 MiB: " + answer(testworker::canTakeMemory(128 * mebibyte)) + "\n";
}

void startWorkerAndLeave(platform::StarterChannel& starter, const std::string& when,
                         std::string_view how) {
    auto* worker = new platform::WorkerProcess(platform::executablePath(), {when}); // kept
    if (when == "up") {
        std::byte up[2];
        std::size_t received = 0;
        while (received < sizeof up) {
            const auto got =
                worker->receive(std::span(up).subspan(received),
                                std::chrono::steady_clock::now() + std::chrono::hours(1));
            if (!got || *got == 0) {
                std::_Exit(3);
            }
            received += *got;
        }
    }
    writeText(starter, std::to_string(worker->id()) + "\n");
    if (how == "exit") {
        std::_Exit(0);
    }
    waitForEver();
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    const std::string argument = argc > 2 ? argv[2] : "";
    if (what == "late") {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    platform::StarterChannel starter;
    if (what == "ready") {
        starter.announceReady();
    }
    if (what == "echo" || what == "ready") {
        std::byte byte[1];
        while (starter.read(byte)) {
            starter.write(byte);
        }
    } else if (what == "wait" || what == "up" || what == "late") {
        if (what == "up") {
            writeText(starter, "up");
        }
        waitForEver();
    } else if (what == "quit") {
        return 0;
    } else if (what == "report") {
        writeText(starter, testworker::inheritedReport(argument));
    } else if (what == "end" && argc > 2) {
        writeText(starter, "ended");
        return std::atoi(argv[2]);
    } else if (what == "crash") {
        writeText(starter, "crashed");
        testworker::crash();
    } else if (what == "abort") {
        writeText(starter, "aborted");
        std::abort();
    } else if (what == "limit") {
        writeText(starter, memoryReport());
    } else if (what == "starter" && argc > 3) {
        startWorkerAndLeave(starter, argument, argv[3]);
    }
    return 0;
}
