// Evaluating and sampling the initial text of the function box as the drawing does, without the
// canvas, against the floor of the same myFunc calls.
#include "curves.h"
#include "evaluation_floor.h"
#include "evaluator.h"
#include "expression.h"
#include "function_text.h"

#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double pixelsPerUnit = 100.0;

// Everything the drawing of the initial text does except the canvas commands.
void samplingPass(tavrelo::FunctionEvaluator& evaluator) {
    const std::vector<std::string> parts = tavrelo::functionTextParts(initialText);
    evaluator.start(parts, tavrelo::FunctionEvaluator::Clock::now() + std::chrono::minutes(1));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const tavrelo::FunctionValues values = evaluator.next();
        benchmark::DoNotOptimize(tavrelo::polylinesOf(values.samples, pixelsPerUnit));
        benchmark::DoNotOptimize(tavrelo::labelHeight(values.atLabelPosition, pixelsPerUnit));
    }
    evaluator.stop();
}

void sampleInitialText(benchmark::State& state) {
    tavrelo::FunctionEvaluator evaluator;
    for (auto _ : state) {
        samplingPass(evaluator);
    }
    state.SetItemsProcessed(state.iterations() * evaluationsPerPass);
}
BENCHMARK(sampleInitialText)->Unit(benchmark::kMillisecond);

// What each part pays for an interpreter of its own (each worker makes it ahead).
void freshMathInterpreter(benchmark::State& state) {
    for (auto _ : state) {
        tavrelo::MathInterpreter interp = tavrelo::createMathInterpreter();
        benchmark::DoNotOptimize(interp.get());
    }
}
BENCHMARK(freshMathInterpreter)->Unit(benchmark::kMicrosecond);

// The same calls on their own: FloorPass, the floor, and BareTclLoop, the bare Tcl loop.
template <class Calls> void sameCalls(benchmark::State& state) {
    const Calls calls;
    for (auto _ : state) {
        calls.run();
    }
    state.SetItemsProcessed(state.iterations() * evaluationsPerPass);
}
BENCHMARK_TEMPLATE(sameCalls, FloorPass)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(sameCalls, BareTclLoop)->Unit(benchmark::kMillisecond);

void samplingOverFloor(benchmark::State& state) {
    tavrelo::FunctionEvaluator evaluator;
    measureAgainstFloor(state, [&] { samplingPass(evaluator); });
}
BENCHMARK(samplingOverFloor)->Unit(benchmark::kMillisecond)->Iterations(30);

// Keeps this process, and the workers it starts meanwhile, on the first processor it may use.
class OnOneProcessor {
  public:
    OnOneProcessor() {
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t one;
        CPU_ZERO(&one);
        int first = 0;
        while (!CPU_ISSET(first, &saved_)) {
            ++first;
        }
        CPU_SET(first, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OnOneProcessor() { sched_setaffinity(0, sizeof saved_, &saved_); }
    OnOneProcessor(const OnOneProcessor&) = delete;
    OnOneProcessor& operator=(const OnOneProcessor&) = delete;

  private:
    cpu_set_t saved_;
};

// On one processor, the pool sized from the processors the process may use against a pool forced
// to one worker: "workers" is the size the first chose, "ratio" its time over the forced one's.
void samplingOnOneProcessor(benchmark::State& state) {
    const OnOneProcessor pinned;
    tavrelo::FunctionEvaluator sized;
    tavrelo::FunctionEvaluator forcedToOne(1);
    using Clock = std::chrono::steady_clock;
    double fastestSized = std::numeric_limits<double>::infinity();
    double fastestForced = std::numeric_limits<double>::infinity();
    auto timed = [](tavrelo::FunctionEvaluator& evaluator) {
        const Clock::time_point start = Clock::now();
        samplingPass(evaluator);
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        fastestSized = std::min(fastestSized, timed(sized));
        fastestForced = std::min(fastestForced, timed(forcedToOne));
    }
    state.counters["workers"] = static_cast<double>(sized.workerProcesses().size());
    state.counters["sized_ms"] = fastestSized * 1000;
    state.counters["forced_one_ms"] = fastestForced * 1000;
    state.counters["ratio"] = fastestSized / fastestForced;
}
BENCHMARK(samplingOnOneProcessor)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();
