#include "evaluator.h"

#include "curves.h"
#include "expression.h"
#include "math_worker.h"

#include "platform/paths.h"
#include "platform/processors.h"

#include <algorithm>
#include <limits>

namespace tavrelo {

namespace {

// The calls of one part are shared among this many workers at the most.
constexpr std::size_t maxJobsPerPart = 4;
// Evaluation runs at most this many parts ahead of the part handed out next.
constexpr std::size_t partsAheadPerWorker = 2;

constexpr std::size_t callsPerPart = sampleCount + 1;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

constexpr const char* workerProgramName = "tavrelo-math";

// A worker not ready by then is taken for one that cannot start. Starting one takes a few
// milliseconds on Linux and seconds under Wine on a busy machine.
constexpr std::chrono::seconds workerReadyWithin{60};

FunctionValues noValues() {
    return {{}, notANumber, true};
}

} // namespace

std::size_t FunctionEvaluator::workersForThisProcess() {
    const std::size_t processors = platform::usableProcessorCount();
    return std::clamp<std::size_t>(processors, 1, 4);
}

std::string FunctionEvaluator::workerProgram() {
    return platform::folderOf(platform::executablePath()) + platform::pathSeparator +
           platform::programFileName(workerProgramName);
}

FunctionEvaluator::FunctionEvaluator(std::size_t workerCount, const std::string& program)
    : starter_(program, {}, workerReadyWithin), places_(std::max<std::size_t>(workerCount, 1)) {
    fillPool();
}

FunctionEvaluator::~FunctionEvaluator() = default;

void FunctionEvaluator::waitForWorkers() {
    for (std::size_t place = 0; place < places_.size(); ++place) {
        workerAt(place);
    }
}

void FunctionEvaluator::start(std::span<const std::string> parts, Clock::time_point deadline) {
    stop();
    parts_ = parts;
    deadline_ = deadline;
    nextToSubmit_ = 0;
    timeRanOut_ = false;
    submitAhead();
}

FunctionValues FunctionEvaluator::next() {
    if (timeRanOut_) {
        return {std::vector<double>(sampleCount, notANumber), notANumber, false};
    }
    submitAhead();
    if (submitted_.empty()) {
        return noValues();
    }
    PartJobs jobs = std::move(submitted_.front());
    submitted_.pop_front();
    if (jobs.empty()) {
        return noValues();
    }
    FunctionValues values{std::vector<double>(sampleCount, notANumber), notANumber, true};
    for (Submitted& submitted : jobs) {
        // After the deadline, the other jobs of the part give what has come already.
        switch (places_[submitted.worker].worker->collect(*submitted.job, deadline_)) {
        case MathWorker::Outcome::answered:
            break;
        case MathWorker::Outcome::ended:
            ++counts_.lost;
            places_[submitted.worker].worker.reset();
            break;
        case MathWorker::Outcome::timedOut:
            values.complete = false;
            break;
        }
        submitted.job->copyReceivedInto(values);
    }
    if (!values.complete) {
        timeRanOut_ = true;
        giveUpBusyWorkers();
    }
    fillPool();
    submitAhead();
    return values;
}

void FunctionEvaluator::stop() {
    giveUpBusyWorkers();
    parts_ = {};
    nextToSubmit_ = 0;
}

FunctionValues FunctionEvaluator::evaluate(const std::string& part, Clock::time_point deadline) {
    start(std::span<const std::string>(&part, 1), deadline);
    FunctionValues values = next();
    stop();
    return values;
}

std::vector<platform::ProcessId> FunctionEvaluator::workerProcesses() {
    std::vector<platform::ProcessId> processes;
    for (std::size_t place = 0; place < places_.size(); ++place) {
        processes.push_back(workerAt(place).processId());
    }
    return processes;
}

void FunctionEvaluator::submitAhead() {
    while (nextToSubmit_ < parts_.size() &&
           submitted_.size() < partsAheadPerWorker * places_.size()) {
        std::string expression = translateExpression(parts_[nextToSubmit_]);
        if (!isArithmeticOnly(expression) || expression.size() > longestRequestedExpression) {
            submitted_.emplace_back();
            ++nextToSubmit_;
            continue;
        }
        // Calls that depend on the calls before them (a random function's) stay together; one
        // call answers for a part whose value never changes.
        const bool shared = dependsOnSample(expression) && !callsRandomFunctions(expression);
        const std::vector<std::size_t> idle =
            idleWorkers(shared ? std::min(maxJobsPerPart, places_.size()) : 1);
        if (idle.empty()) {
            return;
        }
        PartJobs jobs;
        for (std::size_t i = 0; i < idle.size(); ++i) {
            const std::size_t first = callsPerPart * i / idle.size();
            const std::size_t end = callsPerPart * (i + 1) / idle.size();
            auto job =
                std::make_unique<MathJob>(MathRequest{expression, static_cast<std::uint32_t>(first),
                                                      static_cast<std::uint32_t>(end - first)});
            places_[idle[i]].worker->submit(*job, deadline_);
            jobs.push_back({idle[i], std::move(job)});
        }
        submitted_.push_back(std::move(jobs));
        ++nextToSubmit_;
    }
}

std::vector<std::size_t> FunctionEvaluator::idleWorkers(std::size_t count) {
    std::vector<std::size_t> idle;
    for (std::size_t place = 0; place < places_.size() && idle.size() < count; ++place) {
        std::unique_ptr<MathWorker>& worker = places_[place].worker;
        if (worker && !worker->idle()) {
            continue;
        }
        // One that ended while it waited (killed from outside, say) is replaced before it is
        // handed anything.
        if (worker && worker->hasEnded()) {
            ++counts_.lost;
            worker.reset();
        }
        workerAt(place);
        idle.push_back(place);
    }
    return idle;
}

void FunctionEvaluator::giveUpBusyWorkers() noexcept {
    for (Place& place : places_) {
        if (place.worker && !place.worker->idle()) {
            ++counts_.givenUp;
            place.worker.reset(); // kills it
        }
    }
    submitted_.clear();
    nextToSubmit_ = parts_.size();
    fillPool();
}

void FunctionEvaluator::fillPool() noexcept {
    for (Place& place : places_) {
        if (!place.worker && !place.starting.valid()) {
            place.starting = starter_.start();
            ++counts_.started;
        }
    }
}

MathWorker& FunctionEvaluator::workerAt(std::size_t index) {
    Place& place = places_[index];
    if (!place.worker) {
        if (!place.starting.valid()) {
            place.starting = starter_.start();
            ++counts_.started;
        }
        // The future is spent either way: a failed start is asked again the next time.
        place.worker = std::make_unique<MathWorker>(place.starting.get());
    }
    return *place.worker;
}

} // namespace tavrelo
