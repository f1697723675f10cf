/*
 * Tracks one worker process and the job whose answer it still owes. submit sends the encoded
 * request and records the job. collect reads raw double bytes straight into the job's values until
 * all of them have come. idle polls by collecting with a deadline that has already passed. A
 * failed send or a zero-byte read marks the worker ended, and after that nothing more is read.
 */
#include "math_worker.h"

#include "curves.h"

#include <limits>
#include <span>

namespace tavrelo {

MathJob::MathJob(MathRequest made)
    : request(std::move(made)),
      values(request.callCount, std::numeric_limits<double>::quiet_NaN()) {}

void MathJob::copyReceivedInto(FunctionValues& result) const {
    // Bytes of a double that has only partly come are not counted: 20 received bytes give 2
    // values.
    const std::size_t count = receivedBytes / sizeof(double);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t call = request.firstCall + i;
        (call < sampleCount ? result.samples[call] : result.atLabelPosition) = values[i];
    }
}

void MathWorker::submit(MathJob& job, Deadline deadline) {
    job_ = &job;
    if (!process_.send(encodeRequest(job.request), deadline)) {
        ended_ = true;
    }
}

bool MathWorker::idle() {
    if (job_ != nullptr && !ended_) {
        collect(*job_, Deadline::min());
    }
    return job_ == nullptr;
}

MathWorker::Outcome MathWorker::collect(MathJob& job, Deadline deadline) {
    const std::span<std::byte> answer = std::as_writable_bytes(std::span(job.values));
    while (!job.answered()) {
        if (ended_) {
            return Outcome::ended;
        }
        const std::optional<std::size_t> received =
            process_.receive(answer.subspan(job.receivedBytes), deadline);
        if (!received) {
            return Outcome::timedOut;
        }
        if (*received == 0) {
            ended_ = true;
        }
        job.receivedBytes += *received;
    }
    if (job_ == &job) {
        job_ = nullptr;
    }
    return Outcome::answered;
}

} // namespace tavrelo
