#include "calling_thread.h"

#include "curves.h"
#include "expression.h"

#include "platform/errors.h"
#include "tk/interpreter_startup.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tavrelo {

namespace {

// Tcl's parser and compiler work on the calling thread's stack; typed text may nest deeply.
constexpr int callingStackSize = 64 * 1024 * 1024;

// Defines the helper math functions and myFunc returning the expression, then makes the calls.
void makeCalls(Tcl_Interp* interp, const MyFuncCalls& myFunc, Calls& calls) {
    defineMathFunctions(interp);
    defineMyFunc(interp, calls.request.expression);
    if (!dependsOnSample(calls.request.expression)) {
        // Every call gives the same value or the same failure: one call answers for all.
        std::fill(calls.values.begin(), calls.values.end(),
                  myFunc.value(interp, calls.request.firstCall));
        calls.made.store(calls.values.size(), std::memory_order_release);
        return;
    }
    for (std::size_t i = 0; i < calls.values.size(); ++i) {
        calls.values[i] = myFunc.value(interp, calls.request.firstCall + i);
        calls.made.store(i + 1, std::memory_order_release);
    }
}

MathInterpreter freshInterpreter() {
    try {
        return createMathInterpreter();
    } catch (const std::exception&) {
        return nullptr; // no call can be made: every value is missing
    }
}

} // namespace

Calls::Calls(MathRequest made)
    : request(std::move(made)),
      values(request.callCount, std::numeric_limits<double>::quiet_NaN()) {}

CallingThread::CallingThread() {
    std::fegetenv(&floatingPoint_);
    // Tcl's thread creation takes a lock that Tcl's one-time set-up makes on some systems.
    tk::initialiseTcl();
    if (Tcl_CreateThread(&thread_, threadMain, this, callingStackSize, TCL_THREAD_JOINABLE) !=
        TCL_OK) {
        throw platform::Error("cannot start a thread to evaluate the typed functions");
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return ready_; });
}

CallingThread::~CallingThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
    }
    int status = 0;
    Tcl_JoinThread(thread_, &status);
}

void CallingThread::start(Calls& calls) {
    std::lock_guard lock(mutex_);
    pending_ = &calls;
    changed_.notify_all();
}

bool CallingThread::waitUntilFinished(const Calls& calls,
                                      std::chrono::steady_clock::duration time) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, time, [&calls] { return calls.finished; });
}

Tcl_ThreadCreateType CallingThread::threadMain(ClientData data) {
    auto* self = static_cast<CallingThread*>(data);
    std::fesetenv(&self->floatingPoint_);
    self->run();
    // Releases what Tcl keeps for this thread and ends it. On some systems Tcl_JoinThread waits for
    // a flag that only Tcl_ExitThread sets: a thread that simply returned would hang the join.
    Tcl_ExitThread(0);
    TCL_THREAD_CREATE_RETURN;
}

void CallingThread::run() {
    MathInterpreter interp = freshInterpreter();
    // Its objects belong to this thread, and need Tcl set up, as making an interpreter does.
    const MyFuncCalls myFunc;
    std::unique_lock lock(mutex_);
    ready_ = true;
    changed_.notify_all();
    for (;;) {
        changed_.wait(lock, [this] { return pending_ != nullptr || stopping_; });
        if (stopping_) {
            break;
        }
        Calls& calls = *std::exchange(pending_, nullptr);
        lock.unlock();
        try {
            if (interp) {
                makeCalls(interp.get(), myFunc, calls);
            }
        } catch (const std::exception&) {
            // The calls not made are missing, as when they fail.
        }
        lock.lock();
        calls.finished = true;
        changed_.notify_all();
        lock.unlock();
        // Nothing of one request may last into the next: its interpreter goes, and the next one
        // is made while the values are passed on.
        interp.reset();
        interp = freshInterpreter();
        lock.lock();
    }
}

} // namespace tavrelo
