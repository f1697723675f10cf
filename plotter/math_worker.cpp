#include "math_worker.h"

#include "curves.h"
#include "expression.h"

#include "platform/errors.h"
#include "tk/interpreter_startup.h"

#include <algorithm>
#include <limits>

namespace tavrelo {

namespace {

// Tcl's parser and compiler work on the worker's stack; typed text may nest deeply.
constexpr int workerStackSize = 64 * 1024 * 1024;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

void evaluate(Tcl_Interp* interp, const MyFuncCalls& calls, MathJob& job) {
    if (job.cancelled.load(std::memory_order_relaxed)) {
        return;
    }
    defineMathFunctions(interp);
    defineMyFunc(interp, job.expression);
    if (!dependsOnSample(job.expression)) {
        // Every call gives the same value or the same failure: one call answers for all.
        std::fill(job.values.begin(), job.values.end(), calls.value(interp, job.firstCall));
        job.reached.store(job.values.size(), std::memory_order_release);
        return;
    }
    for (std::size_t i = 0; i < job.values.size(); ++i) {
        if (job.cancelled.load(std::memory_order_relaxed)) {
            return;
        }
        job.values[i] = calls.value(interp, job.firstCall + i);
        job.reached.store(i + 1, std::memory_order_release);
    }
}

MathInterpreter freshInterpreter() {
    try {
        return createMathInterpreter();
    } catch (const std::exception&) {
        return nullptr; // nothing can be evaluated on this worker
    }
}

} // namespace

MathJob::MathJob(std::string text, std::size_t first, std::size_t count)
    : expression(std::move(text)), firstCall(first), values(count, notANumber) {}

void MathJob::copyReachedInto(FunctionValues& result) const {
    const std::size_t count = reached.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t call = firstCall + i;
        (call < sampleCount ? result.samples[call] : result.atLabelPosition) = values[i];
    }
}

std::shared_ptr<MathWorker> MathWorker::start() {
    tk::initialiseTcl();
    auto worker = std::make_shared<MathWorker>();
    std::fegetenv(&worker->floatingPoint_);
    auto* threadsOwn = new std::shared_ptr<MathWorker>(worker);
    if (Tcl_CreateThread(&worker->thread_, threadMain, threadsOwn, workerStackSize,
                         TCL_THREAD_JOINABLE) != TCL_OK) {
        delete threadsOwn;
        throw platform::Error("cannot start a thread to evaluate the typed functions");
    }
    return worker;
}

void MathWorker::submit(std::shared_ptr<MathJob> job) {
    std::lock_guard lock(mutex_);
    pending_ = std::move(job);
    changed_.notify_all();
}

bool MathWorker::waitUntilFinished(const MathJob& job, Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [&job] { return job.finished; });
}

bool MathWorker::idle() {
    std::lock_guard lock(mutex_);
    return isIdle();
}

void MathWorker::cancel(MathJob& job) {
    std::lock_guard lock(mutex_);
    job.cancelled = true;
    if (running_.get() == &job && evaluating_ != nullptr) {
        Tcl_CancelEval(evaluating_, nullptr, nullptr, TCL_CANCEL_UNWIND);
    }
}

void MathWorker::stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
}

bool MathWorker::ended() {
    std::lock_guard lock(mutex_);
    return ended_;
}

void MathWorker::join() {
    int status = 0;
    Tcl_JoinThread(thread_, &status);
}

Tcl_ThreadCreateType MathWorker::threadMain(ClientData data) {
    auto* self = static_cast<std::shared_ptr<MathWorker>*>(data);
    std::fesetenv(&(*self)->floatingPoint_);
    // The worker reads and writes no standard stream. Without this, making its first interpreter
    // safe would wrap the standard handles of that moment in channels of this thread, which Tcl
    // closes when the thread ends (on Windows, handles are closed unless they are still the
    // standard ones): a handle that was swapped meanwhile would be closed under its new owner.
    for (int stream : {TCL_STDIN, TCL_STDOUT, TCL_STDERR}) {
        Tcl_SetStdChannel(nullptr, stream);
    }
    (*self)->run();
    delete self;
    // Releases what Tcl keeps for this thread and ends it. Tcl_JoinThread waits for the flag that
    // only Tcl_ExitThread sets on some systems (Windows): a thread that simply returned would hang
    // every join.
    Tcl_ExitThread(0);
    TCL_THREAD_CREATE_RETURN;
}

void MathWorker::run() {
    const MyFuncCalls calls;
    MathInterpreter interp = freshInterpreter();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) {
            break;
        }
        running_ = std::move(pending_);
        evaluating_ = interp.get();
        lock.unlock();
        try {
            if (interp) {
                evaluate(interp.get(), calls, *running_);
            }
        } catch (...) {
            running_->error = std::current_exception();
        }
        lock.lock();
        evaluating_ = nullptr;
        running_->finished = true;
        running_.reset();
        changed_.notify_all();
        if (stopping_) {
            break;
        }
        lock.unlock();
        // Nothing of this job may last into the next: its interpreter goes, and the next one is
        // made while the window draws.
        interp.reset();
        interp = freshInterpreter();
        lock.lock();
    }
    ended_ = true;
}

} // namespace tavrelo
