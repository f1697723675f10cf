// Evaluating typed functions in worker processes, several at a time, each in a math interpreter
// of its own and within a time bound: no typed text can hold the window, change a later drawing,
// or keep working once its drawing has given up on it.
#pragma once

#include "platform/process.h"
#include "platform/worker.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <future>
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

    // The workers that evaluate at once for this process: one for each processor it may use (the
    // window's thread only waits while they evaluate), four at the most, at least one.
    static std::size_t workersForThisProcess();
    // The worker program, tavrelo-math, in the folder of the running program.
    static std::string workerProgram();

    // Starts the workers on a thread of their own, so that neither the caller nor the first
    // drawing waits for them.
    explicit FunctionEvaluator(std::size_t workerCount = workersForThisProcess(),
                               const std::string& program = workerProgram());
    ~FunctionEvaluator();
    FunctionEvaluator(const FunctionEvaluator&) = delete;
    FunctionEvaluator& operator=(const FunctionEvaluator&) = delete;

    // Starts evaluating the parts of a drawing, in their order and several at a time, until the
    // deadline. In a worker, in a fresh math interpreter for each part, the helper math functions
    // and myFunc returning the part's expression are defined, and myFunc is called at every sample
    // position and then at 2; the calls of one part may be shared among several workers. A part
    // whose expression is not arithmetic only (isArithmeticOnly) is not evaluated at all. The
    // parts must stay until stop(). Raises platform::ProcessError when a worker cannot be started.
    void start(std::span<const std::string> parts, Clock::time_point deadline);
    // The values of the next part, waiting for them until the deadline. When the deadline passes,
    // every worker still busy with this drawing is killed and replaced, and the parts after this
    // one get no values. Raises platform::ProcessError when a worker cannot be started.
    FunctionValues next();
    // Gives up the evaluations still running: their workers are killed and replaced.
    void stop();

    // The values of one part, as start(), next() and stop() give them.
    FunctionValues evaluate(const std::string& part, Clock::time_point deadline);

    // Waits until the workers asked for have started and are ready for work. Raises
    // platform::ProcessError when one could not be.
    void waitForWorkers();

    WorkerCounts workerCounts() const { return counts_; }
    // The processes of the workers now kept ready or busy, once those asked for have started.
    std::vector<platform::ProcessId> workerProcesses();

  private:
    struct Submitted {
        std::size_t worker;
        std::unique_ptr<MathJob> job;
    };
    // The jobs of one part; none when the part is not evaluated.
    using PartJobs = std::vector<Submitted>;

    // A place of the pool: a worker, or one asked for and perhaps still starting, or none (after a
    // start failed).
    struct Place {
        std::unique_ptr<MathWorker> worker;
        std::future<platform::WorkerProcess> starting;
    };

    // Hands the parts after the last one submitted to idle workers, a few ahead of the next.
    void submitAhead();
    // Idle workers that have not ended, as many as there are up to the count.
    std::vector<std::size_t> idleWorkers(std::size_t count);
    // Kills every busy worker, and asks for another in its place; the parts not handed out get no
    // values.
    void giveUpBusyWorkers() noexcept;
    // Asks for a worker for every empty place.
    void fillPool() noexcept;
    // The worker of the place, once it has started. Raises platform::ProcessError when it could
    // not start.
    MathWorker& workerAt(std::size_t place);

    WorkerCounts counts_;
    platform::WorkerStarter starter_;
    std::vector<Place> places_; // after the starter, so that its workers are killed first

    std::span<const std::string> parts_;
    Clock::time_point deadline_;
    std::size_t nextToSubmit_ = 0;
    // The deadline passed while a part was evaluated: the parts after it get no values.
    bool timeRanOut_ = false;
    std::deque<PartJobs> submitted_; // in the parts' order, from the next to hand out
};

} // namespace tavrelo
