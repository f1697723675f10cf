// Evaluating typed functions away from the window's thread, each in a math interpreter of its own
// and within a time bound, so that no typed text can hold the window or change a later drawing.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tavrelo {

// What the evaluation of one function gave.
struct FunctionValues {
    // myFunc's value at each sample position reached, in order; NaN where the call failed or gave
    // no number. Fewer than sampleCount values when the time ran out first.
    std::vector<double> samples;
    // The value at the label's position 2; NaN when that call failed or was not reached.
    double atLabelPosition;
};

class FunctionEvaluator {
  public:
    using Clock = std::chrono::steady_clock;

    FunctionEvaluator() = default;
    ~FunctionEvaluator();
    FunctionEvaluator(const FunctionEvaluator&) = delete;
    FunctionEvaluator& operator=(const FunctionEvaluator&) = delete;

    // In a fresh math interpreter on a thread of its own, defines the helper math functions and
    // myFunc returning the expression, evaluates myFunc at every sample position and then at 2,
    // and returns what was reached by the deadline. An expression that is not arithmetic only
    // (isArithmeticOnly) is not evaluated at all. Raises platform::Error when no thread can be
    // started.
    FunctionValues evaluate(const std::string& expression, Clock::time_point deadline);

  private:
    class Worker;

    // Whether a new worker may start by the deadline: fewer workers given up on than the limit.
    bool awaitRoomForAWorker(Clock::time_point deadline);
    void joinEndedWorkers();

    std::shared_ptr<Worker> worker_;
    // Workers given up on while busy with an operation that Tcl cannot interrupt; each ends when
    // that operation does, and is joined then.
    std::vector<std::shared_ptr<Worker>> abandoned_;
};

} // namespace tavrelo
