// Worker processes and their channels. Only code that holds on every system stands here; the
// processes themselves come from posix/worker.inc or windows/worker.inc.
#include "platform/worker.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <algorithm>
#include <source_location>

namespace platform {

namespace {

// Each helper throws its own error type, ending the message with the system's text for the code.
[[noreturn]] void raiseStartError(const std::string& program, int code,
                                  std::source_location where = std::source_location::current()) {
    throw ProcessError("Failed to start " + program + " (" + systemErrorText(code) + ")", where);
}

[[noreturn]] void raiseChannelError(const std::string& what, int code,
                                    std::source_location where = std::source_location::current()) {
    throw StreamError(what + " (" + systemErrorText(code) + ")", where);
}

[[noreturn]] void raiseLimitError(const std::string& what, int code,
                                  std::source_location where = std::source_location::current()) {
    throw Error(what + " (" + systemErrorText(code) + ")", where);
}

// What a worker writes to say that it is ready.
constexpr std::byte readyAnnouncement{'R'};

// While a worker is awaited, the starter looks this often whether it is to stop.
constexpr std::chrono::milliseconds stopCheckInterval{50};

// Takes the reason as words instead of a system code.
[[noreturn]] void raiseNotStarted(const std::string& program, const std::string& why,
                                  std::source_location where = std::source_location::current()) {
    throw ProcessError("Failed to start " + program + " (" + why + ")", where);
}

} // namespace

// run reads program_, arguments_ and readyWithin_ on the new thread, so these members must be
// declared before thread_, as members are built in declaration order.
WorkerStarter::WorkerStarter(std::string program, std::vector<std::string> arguments,
                             std::optional<std::chrono::milliseconds> readyWithin)
    : program_(std::move(program)), arguments_(std::move(arguments)), readyWithin_(readyWithin),
      thread_([this] { run(); }) {}

// Setting stopping_ under the lock lets run's wait see it: queued requests fail with "its starter
// stopped" and an awaited worker fails within about 50 ms.
WorkerStarter::~WorkerStarter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        requested_.notify_all();
    }
    thread_.join();
}

std::future<WorkerProcess> WorkerStarter::start() {
    std::lock_guard lock(mutex_);
    requests_.emplace_back();
    // Each call queues one promise; the future later holds the ready process or the exception from
    // starting or awaiting it.
    std::future<WorkerProcess> worker = requests_.back().get_future();
    requested_.notify_all();
    return worker;
}

// The workers asked for at once are all started before any of them is awaited, so that they
// get ready side by side.
void WorkerStarter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The predicate covers wakeups that come before run waits or without cause.
        requested_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
        if (stopping_) {
            for (std::promise<WorkerProcess>& request : requests_) {
                try {
                    raiseNotStarted(program_, "its starter stopped");
                } catch (...) {
                    request.set_exception(std::current_exception());
                }
            }
            return;
        }
        // A moved-from deque is left in a valid but unspecified state, hence the clear; the lock
        // is dropped so start can queue the next batch meanwhile.
        std::deque<std::promise<WorkerProcess>> requests = std::move(requests_);
        requests_.clear();
        lock.unlock();
        std::vector<std::optional<WorkerProcess>> started(requests.size());
        for (std::size_t i = 0; i < requests.size(); ++i) {
            try {
                // A spawn failure lands only on its own promise; the others still start.
                started[i].emplace(program_, arguments_);
            } catch (...) {
                requests[i].set_exception(std::current_exception());
            }
        }
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if (!started[i]) {
                continue;
            }
            try {
                // Workers are awaited in order, but since all were spawned first, their readiness
                // overlaps.
                awaitReady(*started[i]);
                requests[i].set_value(std::move(*started[i]));
            } catch (...) {
                requests[i].set_exception(std::current_exception());
            }
        }
        lock.lock();
    }
}

void WorkerStarter::awaitReady(WorkerProcess& worker) {
    // Without a time limit no handshake is expected and the worker counts as ready at once.
    if (!readyWithin_) {
        return;
    }
    const Deadline giveUp = std::chrono::steady_clock::now() + *readyWithin_;
    std::byte said{};
    for (;;) {
        if (stopping()) {
            raiseNotStarted(program_, "its starter stopped");
        }
        // Slices of at most stopCheckInterval keep stopping noticed: a 120 ms limit waits about
        // 50, 50, then 20 ms.
        const Deadline slice =
            std::min(giveUp, std::chrono::steady_clock::now() + stopCheckInterval);
        if (const std::optional<std::size_t> received = worker.receive({&said, 1}, slice)) {
            // Zero bytes means the channel reached its end, so the worker ended first.
            if (*received == 0) {
                raiseNotStarted(program_, "it ended before it was ready");
            }
            if (said != readyAnnouncement) {
                raiseNotStarted(program_, "it did not say that it was ready");
            }
            return;
        }
        // No byte in this slice; only past the overall deadline does waiting stop.
        if (std::chrono::steady_clock::now() >= giveUp) {
            raiseNotStarted(program_,
                            "not ready within " + std::to_string(readyWithin_->count()) + " ms");
        }
    }
}

bool WorkerStarter::stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
}

// The worker side of the handshake: the single byte awaitReady compares against.
void StarterChannel::announceReady() {
    write({&readyAnnouncement, 1});
}

} // namespace platform

#ifdef _WIN32
#include "windows/worker.inc"
#else
#include "posix/worker.inc"
#endif
