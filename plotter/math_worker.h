// A thread that evaluates typed functions, each in a fresh math interpreter of its own, so that
// the window's thread can wait for it with a deadline and give it up.
#pragma once

#include "evaluator.h"

#include <tcl.h>

#include <atomic>
#include <cfenv>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tavrelo {

// Calls of one function to make, shared by the window's thread and a worker: the calls
// firstCall to firstCall + count - 1, numbered as MyFuncCalls numbers them.
struct MathJob {
    MathJob(std::string text, std::size_t first, std::size_t count);

    const std::string expression;
    const std::size_t firstCall;
    // The values of the calls in order. Written by the worker; the window's thread reads the
    // first `reached` of them, which the worker no longer touches.
    std::vector<double> values;
    std::atomic<std::size_t> reached{0};
    std::atomic<bool> cancelled{false};
    // Set by the worker, under its lock, when it is done with the job.
    bool finished = false;
    std::exception_ptr error;

    // Puts the values reached so far in their places.
    void copyReachedInto(FunctionValues& result) const;
};

// Shared by its owner and its own thread, so that a worker given up on can finish on its own.
class MathWorker {
  public:
    using Clock = FunctionEvaluator::Clock;

    // Starts the thread. Raises platform::Error when it cannot.
    static std::shared_ptr<MathWorker> start();

    // Hands the worker a job; it must be idle.
    void submit(std::shared_ptr<MathJob> job);
    // Whether the worker finished the job, one it was handed, by the deadline.
    bool waitUntilFinished(const MathJob& job, Clock::time_point deadline);
    bool idle();
    // Stops the job: the worker looks between samples, and Tcl unwinds a script in progress at
    // its next check. An integer operation in progress runs to its end.
    void cancel(MathJob& job);
    // The thread ends once it has no job.
    void stop();
    bool ended();
    void join();

  private:
    static Tcl_ThreadCreateType threadMain(ClientData data);
    bool isIdle() const { return !pending_ && !running_; }
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::shared_ptr<MathJob> pending_;
    std::shared_ptr<MathJob> running_;
    Tcl_Interp* evaluating_ = nullptr; // the interpreter of the running job, for cancelling it
    bool stopping_ = false;
    bool ended_ = false;
    Tcl_ThreadId thread_{};
    // The floating-point environment of the thread that started the worker, which the worker
    // takes on: a thread does not inherit it everywhere (on Windows a Tcl thread starts with the
    // x87 unit at double precision, which changes the last bits of pow, exp, sin and the like),
    // and a function must have the same values whichever thread evaluates it.
    std::fenv_t floatingPoint_{};
};

} // namespace tavrelo
