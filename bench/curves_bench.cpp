// Evaluating and sampling the initial text of the function box as the drawing does, without the
// canvas, against the floor of the same myFunc calls.
#include "curves.h"
#include "evaluation_floor.h"
#include "evaluator.h"
#include "expression.h"
#include "function_text.h"

#include <benchmark/benchmark.h>

#include <chrono>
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

// What each part pays for an interpreter of its own (the drawing makes it ahead, on its worker).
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

} // namespace

BENCHMARK_MAIN();
