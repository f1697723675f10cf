// tavrelo-math: the worker process in which Tavrelo evaluates typed functions. It reads requests
// on its standard input and answers each with the values of its calls on its standard output, as
// they are made, each request in a fresh safe interpreter. It ends when its input ends; the
// plotter kills it when a drawing no longer waits for it.
#include "math_request.h"
#include "worker/calling_thread.h"

#include "platform/errors.h"
#include "platform/report.h"
#include "platform/worker.h"

#include <array>
#include <chrono>
#include <optional>
#include <span>

namespace tavrelo {

namespace {

// The memory a worker may take for its calls, beyond what it holds once started. The presets
// take no more address space than the worker starts with, and the heaviest text that still draws
// a little (a megabyte of sums) under 90 MiB; a huge integer shift or power (1<<2147483647 asks for
// 300 MB at once) fails at once instead of taking the machine's memory.
constexpr std::size_t workerMemoryLimit = 256 * 1024 * 1024;

// How often the values made so far are passed on while a request's calls go on: a drawing cut by
// its deadline keeps what was made until shortly before it.
constexpr std::chrono::milliseconds passOnInterval{2};

std::optional<MathRequest> readRequest(platform::StarterChannel& starter) {
    std::array<std::byte, requestHeaderSize> header;
    if (!starter.read(header)) {
        return std::nullopt;
    }
    MathRequest request = decodeRequestHeader(header);
    if (!starter.read(std::as_writable_bytes(std::span(request.expression)))) {
        throw platform::StreamError("the starter closed the channel within a request");
    }
    return request;
}

// Writes the values made since the last ones passed on.
void passOn(platform::StarterChannel& starter, const Calls& calls, std::size_t& passed) {
    const std::size_t made = calls.made.load(std::memory_order_acquire);
    if (made > passed) {
        starter.write(std::as_bytes(std::span(calls.values).subspan(passed, made - passed)));
        passed = made;
    }
}

int serveRequests() {
    platform::StarterChannel starter;
    CallingThread callingThread;
    platform::limitMemoryGrowth(workerMemoryLimit);
    starter.announceReady();
    while (std::optional<MathRequest> request = readRequest(starter)) {
        Calls calls(std::move(*request));
        callingThread.start(calls);
        std::size_t passed = 0;
        while (!callingThread.waitUntilFinished(calls, passOnInterval)) {
            passOn(starter, calls, passed);
        }
        // Those not made (the calls failed to start) go as missing values.
        calls.made.store(calls.values.size(), std::memory_order_release);
        passOn(starter, calls, passed);
    }
    return 0;
}

} // namespace

} // namespace tavrelo

#if defined(__SANITIZE_ADDRESS__)
// The memory limit is part of the worker's job, and the sanitizer must not change where it falls:
// an allocation beyond it fails as in the release build, and Tcl ends the worker at once, instead
// of the sanitizer writing a report of the failure first (slow on a busy machine, past a drawing's
// deadline); and the freed memory that the sanitizer holds back to catch late uses is kept small,
// since it counts against the limit (with the default 256 MB a megabyte of sums ran out of it).
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:quarantine_size_mb=16";
}
#endif

int main() {
    return platform::runProgram(tavrelo::serveRequests);
}
