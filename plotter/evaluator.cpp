#include "evaluator.h"

#include "curves.h"
#include "expression.h"

#include "platform/errors.h"

#include <tcl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

namespace tavrelo {

namespace {

// Tcl's parser and compiler work on the worker's stack; typed text may nest deeply.
constexpr int workerStackSize = 64 * 1024 * 1024;

// A worker that Tcl cannot interrupt (one huge integer power takes minutes) runs on until its
// operation ends, holding a core and its memory. While this many do, an evaluation waits for one
// of them to end, until its deadline.
constexpr std::size_t maxAbandonedWorkers = 4;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// One function to evaluate, shared by the window's thread and the worker.
struct Job {
    explicit Job(std::string text) : expression(std::move(text)) {}

    const std::string expression;
    // The samples in order, then the value at the label's position. Written by the worker; the
    // window's thread reads the first `reached` of them, which the worker no longer touches.
    std::vector<double> values = std::vector<double>(sampleCount + 1, notANumber);
    std::atomic<std::size_t> reached{0};
    std::atomic<bool> cancelled{false};
    std::exception_ptr error; // set by the worker before it reports the job done
};

void evaluateJob(Tcl_Interp* interp, Job& job) {
    defineMathFunctions(interp);
    defineMyFunc(interp, job.expression);
    const std::array<double, sampleCount>& positions = samplePositions();
    for (std::size_t i = 0; i <= sampleCount; ++i) {
        if (job.cancelled.load(std::memory_order_relaxed)) {
            return;
        }
        job.values[i] = evaluateMyFunc(interp, i < sampleCount ? positions[i] : labelPosition);
        job.reached.store(i + 1, std::memory_order_release);
    }
}

FunctionValues valuesReached(const Job& job) {
    const std::size_t reached = job.reached.load(std::memory_order_acquire);
    FunctionValues result;
    result.samples.assign(job.values.begin(),
                          job.values.begin() +
                              static_cast<std::ptrdiff_t>(std::min(reached, sampleCount)));
    result.atLabelPosition = reached > sampleCount ? job.values[sampleCount] : notANumber;
    return result;
}

} // namespace

// A thread with a math interpreter for each job. Shared by the evaluator and the thread itself, so
// that a worker given up on can finish on its own.
class FunctionEvaluator::Worker {
  public:
    static std::shared_ptr<Worker> start() {
        auto worker = std::make_shared<Worker>();
        auto* threadsOwn = new std::shared_ptr<Worker>(worker);
        if (Tcl_CreateThread(&worker->thread_, threadMain, threadsOwn, workerStackSize,
                             TCL_THREAD_JOINABLE) != TCL_OK) {
            delete threadsOwn;
            throw platform::Error("cannot start a thread to evaluate the typed functions");
        }
        return worker;
    }

    void submit(std::shared_ptr<Job> job) {
        std::lock_guard lock(mutex_);
        pending_ = std::move(job);
        changed_.notify_all();
    }

    // Whether the worker finished its job by the deadline.
    bool waitUntilIdle(Clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        return changed_.wait_until(lock, deadline, [this] { return isIdle(); });
    }

    bool idle() {
        std::lock_guard lock(mutex_);
        return isIdle();
    }

    // Stops the running job: the worker looks between samples, and Tcl unwinds a script in
    // progress at its next check. An integer operation in progress runs to its end.
    void cancel() {
        std::lock_guard lock(mutex_);
        if (running_) {
            running_->cancelled = true;
        }
        if (evaluating_ != nullptr) {
            Tcl_CancelEval(evaluating_, nullptr, nullptr, TCL_CANCEL_UNWIND);
        }
    }

    // The thread ends once it has no job.
    void stop() {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
    }

    bool ended() {
        std::lock_guard lock(mutex_);
        return ended_;
    }

    void join() {
        int status = 0;
        Tcl_JoinThread(thread_, &status);
    }

  private:
    static Tcl_ThreadCreateType threadMain(ClientData data) {
        auto* self = static_cast<std::shared_ptr<Worker>*>(data);
        (*self)->run();
        delete self;
        Tcl_FinalizeThread(); // what Tcl keeps for this thread
        TCL_THREAD_CREATE_RETURN;
    }

    bool isIdle() const { return !pending_ && !running_; }

    void run() {
        MathInterpreter interp = freshInterpreter();
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return pending_ || stopping_; });
            if (!pending_) {
                break;
            }
            running_ = std::move(pending_);
            evaluating_ = interp.get();
            lock.unlock();
            try {
                if (interp) {
                    evaluateJob(interp.get(), *running_);
                }
            } catch (...) {
                running_->error = std::current_exception();
            }
            lock.lock();
            evaluating_ = nullptr;
            running_.reset();
            changed_.notify_all();
            if (stopping_) {
                break;
            }
            lock.unlock();
            // Nothing of this job may last into the next: its interpreter goes, and the next
            // one is made while the window draws.
            interp.reset();
            interp = freshInterpreter();
            lock.lock();
        }
        ended_ = true;
    }

    static MathInterpreter freshInterpreter() {
        try {
            return createMathInterpreter();
        } catch (const std::exception&) {
            return nullptr; // nothing can be evaluated on this worker
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::shared_ptr<Job> pending_;
    std::shared_ptr<Job> running_;
    Tcl_Interp* evaluating_ = nullptr; // the interpreter of the running job, for cancelling it
    bool stopping_ = false;
    bool ended_ = false;
    Tcl_ThreadId thread_{};
};

FunctionEvaluator::~FunctionEvaluator() {
    if (worker_) {
        worker_->stop();
        if (worker_->waitUntilIdle(Clock::now())) {
            worker_->join();
        }
    }
    for (const std::shared_ptr<Worker>& worker : abandoned_) {
        worker->stop();
    }
    joinEndedWorkers();
}

FunctionValues FunctionEvaluator::evaluate(const std::string& expression,
                                           Clock::time_point deadline) {
    joinEndedWorkers();
    if (!isArithmeticOnly(expression)) {
        return {{}, notANumber};
    }
    if (worker_ && !worker_->idle()) {
        // Still busy with a job given up on earlier.
        worker_->stop();
        abandoned_.push_back(std::move(worker_));
    }
    if (!worker_) {
        if (!awaitRoomForAWorker(deadline)) {
            return {{}, notANumber};
        }
        worker_ = Worker::start();
    }

    auto job = std::make_shared<Job>(expression);
    worker_->submit(job);
    if (!worker_->waitUntilIdle(deadline)) {
        worker_->cancel();
        return valuesReached(*job);
    }
    if (job->error) {
        std::rethrow_exception(job->error);
    }
    return valuesReached(*job);
}

bool FunctionEvaluator::awaitRoomForAWorker(Clock::time_point deadline) {
    for (;;) {
        joinEndedWorkers();
        if (abandoned_.size() < maxAbandonedWorkers) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void FunctionEvaluator::joinEndedWorkers() {
    std::erase_if(abandoned_, [](const std::shared_ptr<Worker>& worker) {
        if (!worker->ended()) {
            return false;
        }
        worker->join();
        return true;
    });
}

} // namespace tavrelo
