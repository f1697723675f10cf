// A math worker process (the program tavrelo-math) as the plotter sees it: it is handed the calls
// of one function at a time and answers with their values as it makes them. A worker that does
// not answer in time is killed; one that crashes, runs out of memory or is killed from outside
// leaves the values it did not send missing.
#pragma once

#include "evaluator.h"
#include "math_request.h"

#include "platform/worker.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavrelo {

// The calls of one function handed to a worker, and the values that have come back.
struct MathJob {
    explicit MathJob(MathRequest request);

    MathRequest request;
    // values[i] is the value of call request.firstCall + i; NaN until it has come.
    std::vector<double> values;
    std::size_t receivedBytes = 0;

    bool answered() const { return receivedBytes == values.size() * sizeof(double); }
    // Puts the values that have come in their places.
    void copyReceivedInto(FunctionValues& result) const;
};

class MathWorker {
  public:
    using Deadline = platform::Deadline;

    explicit MathWorker(platform::WorkerProcess process) : process_(std::move(process)) {}

    // Hands the worker a job; it must be idle. The job must stay until it is collected or the
    // worker is killed. When the worker has gone, the job gets no values (collect() says so).
    void submit(MathJob& job, Deadline deadline);
    // Whether the worker is free for a job: it has none, or every value of its job has come. Reads
    // what has come, without waiting.
    bool idle();

    enum class Outcome {
        answered, // every value has come
        ended,    // the worker ended before: crashed, out of memory or killed
        timedOut, // the deadline passed first; the worker is still at it
    };
    // Reads the job's values as they come, until all have come, the worker ends or the deadline
    // passes. Once the deadline has passed, it reads only what has come already.
    Outcome collect(MathJob& job, Deadline deadline);

    // Whether the worker has ended while it was idle.
    bool hasEnded() { return ended_ || process_.hasEnded(); }
    platform::ProcessId processId() const { return process_.id(); }

  private:
    platform::WorkerProcess process_;
    MathJob* job_ = nullptr; // the job whose values are still to come
    bool ended_ = false;
};

} // namespace tavrelo
