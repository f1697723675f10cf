// Sampling the initial text of the function box, against the floor of the same myFunc
// evaluations done in a plain loop.
#include "curves.h"
#include "evaluation_floor.h"
#include "expression.h"
#include "function_text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr double pixelsPerUnit = 100.0;

// Everything the drawing of the initial text does except the canvas commands.
void samplingPass(Tcl_Interp* interp) {
    for (const std::string& part : tavrelo::functionTextParts(initialText)) {
        tavrelo::defineMathFunctions(interp);
        tavrelo::defineMyFunc(interp, tavrelo::translateExpression(part));
        benchmark::DoNotOptimize(tavrelo::sampleMyFunc(interp, pixelsPerUnit));
        benchmark::DoNotOptimize(tavrelo::labelHeight(interp));
    }
}

void sampleInitialText(benchmark::State& state) {
    tavrelo::MathInterpreter interp = tavrelo::createMathInterpreter();
    for (auto _ : state) {
        samplingPass(interp.get());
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

void evaluationFloor(benchmark::State& state) {
    tavrelo::MathInterpreter interp = tavrelo::createMathInterpreter();
    const FloorPass floor(interp.get());
    for (auto _ : state) {
        floor.run();
    }
    state.SetItemsProcessed(state.iterations() * evaluationsPerPass);
}
BENCHMARK(evaluationFloor)->Unit(benchmark::kMillisecond);

void samplingOverFloor(benchmark::State& state) {
    tavrelo::MathInterpreter interp = tavrelo::createMathInterpreter();
    const FloorPass floor(interp.get());
    measureAgainstFloor(state, floor, [&] { samplingPass(interp.get()); });
}
BENCHMARK(samplingOverFloor)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();
