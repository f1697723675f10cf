// What the drawing is measured against: the same myFunc calls that drawing the initial text makes
// (every part, every sample and the label's position), in an interpreter of the same kind.
//  - the floor: the fastest way Tcl offers to make them, from C with ready objects
//    (Tcl_EvalObjv), the results not read;
//  - the bare Tcl loop: a foreach over the same x texts in Tcl itself.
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
constexpr int evaluationsPerPass = 6 * 4001;

// The expressions of the initial text's parts, and the arguments of their calls: x at each
// sample position printed with six significant digits, then 2 for the label.
struct InitialCalls {
    InitialCalls() {
        for (const std::string& part : tavrelo::functionTextParts(initialText)) {
            expressions.push_back(tavrelo::translateExpression(part));
        }
        for (double x = -20.0; x <= 20.0; x += 0.01) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", x);
            arguments.emplace_back(text);
        }
        arguments.emplace_back("2");
    }
    std::vector<std::string> expressions;
    std::vector<std::string> arguments;
};

// An interpreter of the drawing's kind, with the helper math functions.
class FloorInterpreter {
  public:
    FloorInterpreter() : interp_(tavrelo::createMathInterpreter()) {
        tavrelo::defineMathFunctions(interp_.get());
    }
    Tcl_Interp* get() const { return interp_.get(); }

  private:
    tavrelo::MathInterpreter interp_;
};

class FloorPass {
  public:
    FloorPass() : name_(Tcl_NewStringObj("myFunc", -1)) {
        Tcl_IncrRefCount(name_);
        for (const std::string& argument : calls_.arguments) {
            Tcl_Obj* word = Tcl_NewStringObj(argument.c_str(), -1);
            Tcl_IncrRefCount(word);
            arguments_.push_back(word);
        }
    }
    ~FloorPass() {
        for (Tcl_Obj* word : arguments_) {
            Tcl_DecrRefCount(word);
        }
        Tcl_DecrRefCount(name_);
    }
    FloorPass(const FloorPass&) = delete;
    FloorPass& operator=(const FloorPass&) = delete;

    void run() const {
        for (const std::string& expression : calls_.expressions) {
            tavrelo::defineMyFunc(interp_.get(), expression);
            for (Tcl_Obj* argument : arguments_) {
                Tcl_Obj* words[] = {name_, argument};
                benchmark::DoNotOptimize(Tcl_EvalObjv(interp_.get(), 2, words, 0));
            }
        }
    }

  private:
    FloorInterpreter interp_;
    InitialCalls calls_;
    Tcl_Obj* name_;
    std::vector<Tcl_Obj*> arguments_;
};

class BareTclLoop {
  public:
    BareTclLoop() : loop_(Tcl_NewStringObj("foreach x $samples {catch {myFunc $x}}", -1)) {
        Tcl_IncrRefCount(loop_);
        Tcl_Obj* samples = Tcl_NewListObj(0, nullptr);
        for (const std::string& argument : calls_.arguments) {
            Tcl_ListObjAppendElement(nullptr, samples, Tcl_NewStringObj(argument.c_str(), -1));
        }
        Tcl_SetVar2Ex(interp_.get(), "samples", nullptr, samples, TCL_GLOBAL_ONLY);
    }
    ~BareTclLoop() { Tcl_DecrRefCount(loop_); }
    BareTclLoop(const BareTclLoop&) = delete;
    BareTclLoop& operator=(const BareTclLoop&) = delete;

    void run() const {
        for (const std::string& expression : calls_.expressions) {
            tavrelo::defineMyFunc(interp_.get(), expression);
            Tcl_EvalObjEx(interp_.get(), loop_, TCL_EVAL_GLOBAL);
        }
    }

  private:
    FloorInterpreter interp_;
    InitialCalls calls_;
    Tcl_Obj* loop_;
};

// Runs the pass, the floor and the loop in turn, so that a busy machine slows them alike, and
// reports the fastest of each in milliseconds, with the pass over the floor as "ratio" and the
// pass over the loop as "loop_ratio".
template <class Pass> void measureAgainstFloor(benchmark::State& state, Pass pass) {
    using Clock = std::chrono::steady_clock;
    const FloorPass floor;
    const BareTclLoop loop;
    double fastestPass = std::numeric_limits<double>::infinity();
    double fastestFloor = std::numeric_limits<double>::infinity();
    double fastestLoop = std::numeric_limits<double>::infinity();
    auto timed = [](auto&& run) {
        const Clock::time_point start = Clock::now();
        run();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        fastestPass = std::min(fastestPass, timed(pass));
        fastestFloor = std::min(fastestFloor, timed([&] { floor.run(); }));
        fastestLoop = std::min(fastestLoop, timed([&] { loop.run(); }));
    }
    state.counters["ratio"] = fastestPass / fastestFloor;
    state.counters["loop_ratio"] = fastestPass / fastestLoop;
    state.counters["pass_ms"] = fastestPass * 1000;
    state.counters["floor_ms"] = fastestFloor * 1000;
    state.counters["loop_ms"] = fastestLoop * 1000;
}

} // namespace
