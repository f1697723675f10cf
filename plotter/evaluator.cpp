#include "evaluator.h"

#include "curves.h"
#include "expression.h"
#include "math_worker.h"

#include <algorithm>
#include <limits>
#include <thread>

namespace tavrelo {

namespace {

// The calls of one part are shared among this many workers at the most.
constexpr std::size_t maxJobsPerPart = 4;
// Evaluation runs at most this many parts ahead of the part handed out next.
constexpr std::size_t partsAheadPerWorker = 2;

constexpr std::size_t callsPerPart = sampleCount + 1;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

FunctionValues noValues() {
    return {{}, notANumber, true};
}

} // namespace

std::size_t FunctionEvaluator::workersForThisMachine() {
    // One for each core beside the window's thread, four at the most.
    const std::size_t cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 4);
}

FunctionEvaluator::FunctionEvaluator(std::size_t workerCount)
    : workerCount_(std::max<std::size_t>(workerCount, 1)), maxAbandonedWorkers_(2 * workerCount_) {}

FunctionEvaluator::~FunctionEvaluator() {
    stop();
    for (const std::shared_ptr<MathWorker>& worker : workers_) {
        worker->stop();
        if (worker->idle()) {
            worker->join();
        } else {
            abandoned_.push_back(worker);
        }
    }
    joinEndedWorkers();
}

void FunctionEvaluator::start(std::span<const std::string> parts, Clock::time_point deadline) {
    stop();
    joinEndedWorkers();
    // A worker still busy with a job given up on earlier is given up on for good.
    std::erase_if(workers_, [this](const std::shared_ptr<MathWorker>& worker) {
        if (worker->idle()) {
            return false;
        }
        worker->stop();
        abandoned_.push_back(worker);
        return true;
    });
    parts_ = parts;
    deadline_ = deadline;
    nextToSubmit_ = 0;
    submitAhead();
}

FunctionValues FunctionEvaluator::next() {
    submitAhead();
    while (submitted_.empty() && nextToSubmit_ < parts_.size()) {
        // Every worker that may run is given up on: wait for one to end, until the deadline.
        if (Clock::now() >= deadline_) {
            ++nextToSubmit_;
            return {std::vector<double>(sampleCount, notANumber), notANumber, false};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        joinEndedWorkers();
        submitAhead();
    }
    if (submitted_.empty()) {
        return noValues();
    }
    const PartJobs jobs = std::move(submitted_.front());
    submitted_.pop_front();
    if (jobs.empty()) {
        return noValues();
    }
    FunctionValues values{std::vector<double>(sampleCount, notANumber), notANumber, true};
    for (const Submitted& submitted : jobs) {
        if (!submitted.worker->waitUntilFinished(*submitted.job, deadline_)) {
            submitted.worker->cancel(*submitted.job);
            values.complete = false;
        } else if (submitted.job->error) {
            std::rethrow_exception(submitted.job->error);
        }
        submitted.job->copyReachedInto(values);
    }
    submitAhead();
    return values;
}

void FunctionEvaluator::stop() {
    for (const PartJobs& jobs : submitted_) {
        for (const Submitted& submitted : jobs) {
            submitted.worker->cancel(*submitted.job);
        }
    }
    submitted_.clear();
    parts_ = {};
    nextToSubmit_ = 0;
}

FunctionValues FunctionEvaluator::evaluate(const std::string& part, Clock::time_point deadline) {
    start(std::span<const std::string>(&part, 1), deadline);
    FunctionValues values = next();
    stop();
    return values;
}

void FunctionEvaluator::submitAhead() {
    while (nextToSubmit_ < parts_.size() &&
           submitted_.size() < partsAheadPerWorker * workerCount_) {
        std::string expression = translateExpression(parts_[nextToSubmit_]);
        if (!isArithmeticOnly(expression)) {
            submitted_.emplace_back();
            ++nextToSubmit_;
            continue;
        }
        // Calls that depend on the calls before them (a random function's) stay together; one
        // call answers for a part whose value never changes.
        const bool shared = dependsOnSample(expression) && !callsRandomFunctions(expression);
        const std::vector<std::shared_ptr<MathWorker>> workers =
            idleWorkers(shared ? std::min(maxJobsPerPart, workerCount_) : 1);
        if (workers.empty()) {
            return;
        }
        PartJobs jobs;
        for (std::size_t i = 0; i < workers.size(); ++i) {
            const std::size_t first = callsPerPart * i / workers.size();
            const std::size_t end = callsPerPart * (i + 1) / workers.size();
            auto job = std::make_shared<MathJob>(expression, first, end - first);
            workers[i]->submit(job);
            jobs.push_back({workers[i], job});
        }
        submitted_.push_back(std::move(jobs));
        ++nextToSubmit_;
    }
}

std::vector<std::shared_ptr<MathWorker>> FunctionEvaluator::idleWorkers(std::size_t count) {
    std::vector<std::shared_ptr<MathWorker>> idle;
    for (const std::shared_ptr<MathWorker>& worker : workers_) {
        if (idle.size() < count && worker->idle()) {
            idle.push_back(worker);
        }
    }
    while (idle.size() < count && workers_.size() < workerCount_ &&
           abandoned_.size() < maxAbandonedWorkers_) {
        workers_.push_back(MathWorker::start());
        idle.push_back(workers_.back());
    }
    return idle;
}

void FunctionEvaluator::joinEndedWorkers() {
    std::erase_if(abandoned_, [](const std::shared_ptr<MathWorker>& worker) {
        if (!worker->ended()) {
            return false;
        }
        worker->join();
        return true;
    });
}

} // namespace tavrelo
