// Evaluating typed functions away from the window's thread, several at a time, each in a math
// interpreter of its own and within a time bound, so that no typed text can hold the window or
// change a later drawing.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tavrelo {

// What the evaluation of one function gave.
struct FunctionValues {
    // myFunc's value at each sample position, in order; NaN where the call failed or gave no
    // number, or was not reached in time. Empty when the part was not evaluated at all.
    std::vector<double> samples;
    // The value at the label's position 2; NaN when that call failed or was not reached.
    double atLabelPosition;
    // Whether every call was made in time.
    bool complete;
};

struct MathJob;
class MathWorker;

class FunctionEvaluator {
  public:
    using Clock = std::chrono::steady_clock;

    // The workers that evaluate at once on this machine.
    static std::size_t workersForThisMachine();

    explicit FunctionEvaluator(std::size_t workerCount = workersForThisMachine());
    ~FunctionEvaluator();
    FunctionEvaluator(const FunctionEvaluator&) = delete;
    FunctionEvaluator& operator=(const FunctionEvaluator&) = delete;

    // Starts evaluating the parts of a drawing, in their order and several at a time, until the
    // deadline. On worker threads, each in a fresh math interpreter, the helper math functions
    // and myFunc returning a part's expression are defined, and myFunc is called at every sample
    // position and then at 2; the calls of one part may be shared among several workers. A part
    // whose expression is not arithmetic only (isArithmeticOnly) is not evaluated at all. The
    // parts must stay until stop().
    void start(std::span<const std::string> parts, Clock::time_point deadline);
    // The values of the next part, waiting for them until the deadline. Raises platform::Error
    // when no thread can be started.
    FunctionValues next();
    // Gives up the evaluations still running.
    void stop();

    // The values of one part, as start(), next() and stop() give them.
    FunctionValues evaluate(const std::string& part, Clock::time_point deadline);

  private:
    struct Submitted {
        std::shared_ptr<MathWorker> worker;
        std::shared_ptr<MathJob> job;
    };
    // The jobs of one part; none when the part is not evaluated.
    using PartJobs = std::vector<Submitted>;

    // Hands the parts after the last one submitted to idle workers, a few ahead of the next.
    void submitAhead();
    // Idle workers of the pool, with new ones while there is room for them, up to the count.
    std::vector<std::shared_ptr<MathWorker>> idleWorkers(std::size_t count);
    void joinEndedWorkers();

    const std::size_t workerCount_;
    // A worker that Tcl cannot interrupt (one huge integer power takes minutes) runs on until its
    // operation ends, holding a core and its memory. While this many do, no new worker starts.
    const std::size_t maxAbandonedWorkers_;
    std::vector<std::shared_ptr<MathWorker>> workers_;
    // Workers given up on while busy with an operation that Tcl cannot interrupt; each ends when
    // that operation does, and is joined then.
    std::vector<std::shared_ptr<MathWorker>> abandoned_;

    std::span<const std::string> parts_;
    Clock::time_point deadline_;
    std::size_t nextToSubmit_ = 0;
    std::deque<PartJobs> submitted_; // in the parts' order, from the next to hand out
};

} // namespace tavrelo
