// Sampling the initial text of the function box, against the floor of the same myFunc
// evaluations done in a plain loop.
#include "curves.h"
#include "expression.h"
#include "function_text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* initialText =
    "各种组合; sin(x); sin(x)+x; 0.5x*x-3x+3; powb(x,3,5); -1/(x*x*x)";
constexpr double pixelsPerUnit = 100.0;

// Everything the drawing of the initial text does except the canvas commands.
void sampleInitialText(benchmark::State& state) {
    tavrelo::MathInterpreter interp = tavrelo::createMathInterpreter();
    for (auto _ : state) {
        for (const std::string& part : tavrelo::functionTextParts(initialText)) {
            tavrelo::defineMathFunctions(interp.get());
            tavrelo::defineMyFunc(interp.get(), tavrelo::translateExpression(part));
            benchmark::DoNotOptimize(tavrelo::sampleMyFunc(interp.get(), pixelsPerUnit));
            benchmark::DoNotOptimize(tavrelo::labelHeight(interp.get()));
        }
    }
    state.SetItemsProcessed(state.iterations() * 6 * 4000);
}
BENCHMARK(sampleInitialText)->Unit(benchmark::kMillisecond);

// The floor: the 24,000 evaluations of myFunc alone, with commands made beforehand.
void evaluationFloor(benchmark::State& state) {
    tavrelo::MathInterpreter interp = tavrelo::createMathInterpreter();
    tavrelo::defineMathFunctions(interp.get());
    std::vector<std::string> expressions;
    for (const std::string& part : tavrelo::functionTextParts(initialText)) {
        expressions.push_back(tavrelo::translateExpression(part));
    }
    std::vector<std::string> commands;
    for (double x = -20.0; x <= 20.0; x += 0.01) {
        char command[64];
        std::snprintf(command, sizeof command, "myFunc %g", x);
        commands.emplace_back(command);
    }
    for (auto _ : state) {
        for (const std::string& expression : expressions) {
            tavrelo::defineMyFunc(interp.get(), expression);
            for (const std::string& command : commands) {
                Tcl_Eval(interp.get(), command.c_str());
                benchmark::DoNotOptimize(Tcl_GetStringResult(interp.get()));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 6 * 4000);
}
BENCHMARK(evaluationFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
