// Evaluating typed functions in worker processes, several at a time, each in a math interpreter
// of its own and within a time bound: no typed text can hold the window, change a later drawing,
// or keep working once its drawing has given up on it.
#pragma once

#include "platform/process.h"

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
    // number, or was not reached in time, or its worker crashed. Empty when the part was not
    // evaluated at all.
    std::vector<double> samples;
    // The value at the label's position 2; NaN when that call failed or was not reached.
    double atLabelPosition;
    // Whether every call was made before the deadline.
    bool complete;
};

struct MathJob;
class MathWorker;

class FunctionEvaluator {
  public:
    using Clock = std::chrono::steady_clock;

    // What became of the workers since the evaluator was made.
    struct WorkerCounts {
        std::size_t started = 0;
        // Killed while busy with calls that their drawing no longer waited for: its deadline had
        // passed, or it ended early.
        std::size_t givenUp = 0;
        // Ended on their own: crashed, out of memory, or killed from outside.
        std::size_t lost = 0;
    };

    // The workers that evaluate at once for this process: one for each processor it may use
    // beside the window's thread, four at the most, at least one.
    static std::size_t workersForThisProcess();
    // The worker program, tavrelo-math, in the folder of the running program.
    static std::string workerProgram();

    // Starts the workers, so that the first drawing does not wait for them. Raises
    // platform::ProcessError when one cannot be started.
    explicit FunctionEvaluator(std::size_t workerCount = workersForThisProcess(),
                               const std::string& program = workerProgram());
    ~FunctionEvaluator();
    FunctionEvaluator(const FunctionEvaluator&) = delete;
    FunctionEvaluator& operator=(const FunctionEvaluator&) = delete;

    // Starts evaluating the parts of a drawing, in their order and several at a time, until the
    // deadline. In the workers, each call in a fresh math interpreter, the helper math functions
    // and myFunc returning a part's expression are defined, and myFunc is called at every sample
    // position and then at 2; the calls of one part may be shared among several workers. A part
    // whose expression is not arithmetic only (isArithmeticOnly) is not evaluated at all. The
    // parts must stay until stop().
    void start(std::span<const std::string> parts, Clock::time_point deadline);
    // The values of the next part, waiting for them until the deadline. When the deadline passes,
    // every worker still busy with this drawing is killed and replaced, and the parts after this
    // one get no values. Raises platform::ProcessError when a worker cannot be started.
    FunctionValues next();
    // Gives up the evaluations still running: their workers are killed and replaced.
    void stop();

    // The values of one part, as start(), next() and stop() give them.
    FunctionValues evaluate(const std::string& part, Clock::time_point deadline);

    WorkerCounts workerCounts() const { return counts_; }
    // The processes of the workers now kept ready or busy.
    std::vector<platform::ProcessId> workerProcesses() const;

  private:
    struct Submitted {
        std::size_t worker;
        std::unique_ptr<MathJob> job;
    };
    // The jobs of one part; none when the part is not evaluated.
    using PartJobs = std::vector<Submitted>;

    // Hands the parts after the last one submitted to idle workers, a few ahead of the next.
    void submitAhead();
    // Idle workers that have not ended, as many as there are up to the count.
    std::vector<std::size_t> idleWorkers(std::size_t count);
    // Kills every busy worker, and replaces it; the parts not handed out get no values.
    void giveUpBusyWorkers() noexcept;
    // Starts a worker in every empty place of the pool; one that cannot start leaves its place
    // empty until a drawing needs it, when the failure is raised.
    void fillPool() noexcept;
    void startWorker(std::size_t place);

    const std::string program_;
    // The pool: a place per worker; empty where a worker could not be started.
    std::vector<std::unique_ptr<MathWorker>> workers_;
    WorkerCounts counts_;

    std::span<const std::string> parts_;
    Clock::time_point deadline_;
    std::size_t nextToSubmit_ = 0;
    // The deadline passed while a part was evaluated: the parts after it get no values.
    bool timeRanOut_ = false;
    std::deque<PartJobs> submitted_; // in the parts' order, from the next to hand out
};

} // namespace tavrelo
