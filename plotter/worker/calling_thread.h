// The thread of the math worker that makes the calls of myFunc, each request in a fresh safe
// interpreter, while the program's main thread passes their values on.
#pragma once

#include "math_request.h"

#include <tcl.h>

#include <atomic>
#include <cfenv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace tavrelo {

// A request and what has been made of it so far.
struct Calls {
    explicit Calls(MathRequest made);

    const MathRequest request;
    // values[i] is the value of call request.firstCall + i: NaN where it failed or gave no
    // number, or has not been made. The calling thread writes them in order and counts them in
    // `made`; the first `made` are no longer touched.
    std::vector<double> values;
    std::atomic<std::size_t> made{0};
    bool finished = false; // under the calling thread's lock
};

class CallingThread {
  public:
    // Starts the thread and waits until its first interpreter is ready. Raises platform::Error
    // when the thread cannot be started.
    CallingThread();
    ~CallingThread();
    CallingThread(const CallingThread&) = delete;
    CallingThread& operator=(const CallingThread&) = delete;

    // Hands the thread the calls to make; it must have finished the ones before.
    void start(Calls& calls);
    // Waits until the calls are finished, or the time is over: false then.
    bool waitUntilFinished(const Calls& calls, std::chrono::steady_clock::duration time);

  private:
    static Tcl_ThreadCreateType threadMain(ClientData data);
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    Calls* pending_ = nullptr;
    bool ready_ = false;
    bool stopping_ = false;
    Tcl_ThreadId thread_{};
    // The floating-point environment of the thread that made this one, which the calling thread
    // takes on: a new thread does not inherit it on every system (where a Tcl thread starts with
    // the x87 unit at double precision, the last bits of pow, exp, sin and the like change), and
    // the values are to be those of the program's own thread.
    std::fenv_t floatingPoint_{};
};

} // namespace tavrelo
