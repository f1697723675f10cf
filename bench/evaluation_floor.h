// The floor that the drawing is measured against: the same myFunc evaluations that drawing the
// initial text makes, done in a plain loop with the commands made beforehand.
#pragma once

#include "expression.h"
#include "function_text.h"

#include <benchmark/benchmark.h>
#include <tcl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr const char* initialText =
    "各种组合; sin(x); sin(x)+x; 0.5x*x-3x+3; powb(x,3,5); -1/(x*x*x)";
constexpr int evaluationsPerPass = 6 * 4000;

class FloorPass {
  public:
    explicit FloorPass(Tcl_Interp* interp) : interp_(interp) {
        tavrelo::defineMathFunctions(interp);
        for (const std::string& part : tavrelo::functionTextParts(initialText)) {
            expressions_.push_back(tavrelo::translateExpression(part));
        }
        for (double x = -20.0; x <= 20.0; x += 0.01) {
            char command[64];
            std::snprintf(command, sizeof command, "myFunc %g", x);
            commands_.emplace_back(command);
        }
    }

    void run() const {
        for (const std::string& expression : expressions_) {
            tavrelo::defineMyFunc(interp_, expression);
            for (const std::string& command : commands_) {
                Tcl_Eval(interp_, command.c_str());
                benchmark::DoNotOptimize(Tcl_GetStringResult(interp_));
            }
        }
    }

  private:
    Tcl_Interp* interp_;
    std::vector<std::string> expressions_;
    std::vector<std::string> commands_;
};

// Runs the pass and the floor in turn, so that a busy machine slows both alike, and reports the
// fastest pass over the fastest floor as the counter "ratio", with both times in milliseconds.
template <class Pass>
void measureAgainstFloor(benchmark::State& state, const FloorPass& floor, Pass pass) {
    using Clock = std::chrono::steady_clock;
    double fastestPass = std::numeric_limits<double>::infinity();
    double fastestFloor = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        pass();
        const Clock::time_point middle = Clock::now();
        floor.run();
        const Clock::time_point end = Clock::now();
        fastestPass = std::min(fastestPass, std::chrono::duration<double>(middle - start).count());
        fastestFloor = std::min(fastestFloor, std::chrono::duration<double>(end - middle).count());
    }
    state.counters["ratio"] = fastestPass / fastestFloor;
    state.counters["pass_ms"] = fastestPass * 1000;
    state.counters["floor_ms"] = fastestFloor * 1000;
}

} // namespace
