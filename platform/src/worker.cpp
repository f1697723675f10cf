// Worker processes and their channels. Only code that holds on every system stands here; the
// processes themselves come from posix/worker.inc or windows/worker.inc.
#include "platform/worker.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <source_location>

namespace platform {

namespace {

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

} // namespace

WorkerStarter::WorkerStarter(std::string program, std::vector<std::string> arguments)
    : program_(std::move(program)), arguments_(std::move(arguments)), thread_([this] { run(); }) {}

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
    std::future<WorkerProcess> worker = requests_.back().get_future();
    requested_.notify_all();
    return worker;
}

void WorkerStarter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        requested_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
        if (stopping_) {
            return; // the requests left get no worker
        }
        std::promise<WorkerProcess> request = std::move(requests_.front());
        requests_.pop_front();
        lock.unlock();
        try {
            request.set_value(WorkerProcess(program_, arguments_));
        } catch (...) {
            request.set_exception(std::current_exception());
        }
        lock.lock();
    }
}

} // namespace platform

#ifdef _WIN32
#include "windows/worker.inc"
#else
#include "posix/worker.inc"
#endif
