#include "evaluator.h"

#include "curves.h"
#include "expression.h"
#include "result_number.h"

#include <gtest/gtest.h>

#include <tcl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavrelo {
namespace {

using Clock = FunctionEvaluator::Clock;
using namespace std::chrono_literals;

// Far enough away for any ordinary function.
Clock::time_point generousDeadline() {
    return Clock::now() + 60s;
}

// The values of the plain way: "myFunc <x>" evaluated as text in an interpreter of this thread,
// and its result read as text.
std::vector<double> valuesOfTextCalls(const std::string& expression) {
    MathInterpreter interp = createMathInterpreter();
    defineMathFunctions(interp.get());
    defineMyFunc(interp.get(), expression);
    std::vector<double> values;
    std::vector<double> positions(samplePositions().begin(), samplePositions().end());
    positions.push_back(labelPosition);
    for (double x : positions) {
        char command[64];
        std::snprintf(command, sizeof command, "myFunc %g", x);
        Tcl_EvalEx(interp.get(), command, -1, 0);
        const std::optional<double> value = parseResultNumber(Tcl_GetStringResult(interp.get()));
        values.push_back(value ? *value : NAN);
    }
    return values;
}

void expectSameValues(const FunctionValues& evaluated, const std::vector<double>& expected) {
    ASSERT_EQ(evaluated.samples.size(), sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i) {
        // Bit for bit, or both not a number.
        if (std::isnan(expected[i])) {
            ASSERT_TRUE(std::isnan(evaluated.samples[i])) << i;
        } else {
            ASSERT_EQ(evaluated.samples[i], expected[i]) << i;
        }
    }
    if (std::isnan(expected[sampleCount])) {
        EXPECT_TRUE(std::isnan(evaluated.atLabelPosition));
    } else {
        EXPECT_EQ(evaluated.atLabelPosition, expected[sampleCount]);
    }
}

TEST(FunctionEvaluator, GivesTheValuesOfTextCalls) {
    FunctionEvaluator evaluator;
    // Functions of x, then parts where x plays no part: constants, and parts that fail at every
    // call, evaluated once for all samples.
    for (const char* part :
         {"sin(x)", "-1/(x*x*x)", "x%3", "sqrt(x-3)", "powb(x,3,5)", "x*10**300*10**300", "2**70+x",
          "100", "7*6", "1/3", "10**400", "三角函数", "", "sqrt(-1)", "{x", "a", "\\061.5"}) {
        SCOPED_TRACE(part);
        expectSameValues(evaluator.evaluate(part, generousDeadline()),
                         valuesOfTextCalls(translateExpression(part)));
    }
}

TEST(FunctionEvaluator, CallsRandomFunctionsAtEverySample) {
    FunctionEvaluator evaluator;
    for (const char* part : {"rand()", "rand()+0*x", "ran\\144()"}) {
        const FunctionValues values = evaluator.evaluate(part, generousDeadline());
        ASSERT_EQ(values.samples.size(), sampleCount) << part;
        const std::set<double> distinct(values.samples.begin(), values.samples.end());
        EXPECT_GT(distinct.size(), sampleCount / 2) << part;
    }
}

TEST(FunctionEvaluator, EvaluatesNothingThatIsNotArithmeticOnly) {
    FunctionEvaluator evaluator;
    // In a plain interpreter this is 7 everywhere.
    const FunctionValues values = evaluator.evaluate("[{*}\"expr\\t7\"]", generousDeadline());
    EXPECT_TRUE(values.samples.empty());
    EXPECT_TRUE(std::isnan(values.atLabelPosition));
}

TEST(FunctionEvaluator, NothingOfOneFunctionLastsIntoTheNext) {
    // Seeding in one function would make the next one's rand() the second number of that seed,
    // were the interpreter shared.
    MathInterpreter reference = createMathInterpreter();
    Tcl_Eval(reference.get(), "expr {srand(7)}; expr {rand()}");
    const double secondOfSeed = std::stod(Tcl_GetStringResult(reference.get()));

    FunctionEvaluator evaluator;
    evaluator.evaluate("srand(7)", generousDeadline());
    const FunctionValues random = evaluator.evaluate("rand()", generousDeadline());
    ASSERT_FALSE(random.samples.empty());
    EXPECT_NE(random.samples[0], secondOfSeed);
}

std::size_t reachedCount(const FunctionValues& values) {
    return static_cast<std::size_t>(std::count_if(values.samples.begin(), values.samples.end(),
                                                  [](double value) { return !std::isnan(value); }));
}

TEST(FunctionEvaluator, HandsOutThePartsInTheirOrder) {
    // More parts than workers, so that later parts start while earlier ones are handed out.
    std::vector<std::string> parts;
    for (int i = 0; i < 12; ++i) {
        for (const char* part : {"sin(x)", "x*x-3", "[x]", "三角函数", "powb(x,3,5)+1"}) {
            parts.push_back(part + std::string("+") + std::to_string(i));
        }
    }
    FunctionEvaluator evaluator(3);
    evaluator.start(parts, generousDeadline());
    for (const std::string& part : parts) {
        SCOPED_TRACE(part);
        const FunctionValues values = evaluator.next();
        if (!isArithmeticOnly(translateExpression(part))) {
            EXPECT_TRUE(values.samples.empty());
            continue;
        }
        EXPECT_TRUE(values.complete);
        expectSameValues(values, valuesOfTextCalls(translateExpression(part)));
    }
    evaluator.stop();
}

TEST(FunctionEvaluator, StopsAtTheDeadlineAndStaysUsable) {
    FunctionEvaluator evaluator(2);
    // Each integer sample is one huge power that Tcl cannot interrupt (minutes each).
    const Clock::time_point start = Clock::now();
    const FunctionValues stuck = evaluator.evaluate("x**99999999", start + 300ms);
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_FALSE(stuck.complete);
    EXPECT_TRUE(std::isnan(stuck.samples.at(0))); // -20, the first call of all
    EXPECT_TRUE(std::isnan(stuck.atLabelPosition));

    // Fresh workers answer for the next function.
    const FunctionValues sine = evaluator.evaluate("sin(x)", generousDeadline());
    EXPECT_TRUE(sine.complete);
    EXPECT_EQ(reachedCount(sine), sampleCount);
    EXPECT_EQ(sine.atLabelPosition, std::sin(2.0));
}

TEST(FunctionEvaluator, KeepsWhatWasReachedBeforeTheDeadline) {
    FunctionEvaluator evaluator;
    // Slow but steady: a power of 340,000 digits at every sample, tens of milliseconds each, so
    // the whole range would take minutes. The deadline leaves room for the first samples on a
    // busy machine.
    const FunctionValues values = evaluator.evaluate("sin(x)+0*7**400000", Clock::now() + 5s);
    EXPECT_FALSE(values.complete);
    EXPECT_GT(reachedCount(values), 0u);
    EXPECT_LT(reachedCount(values), sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i) {
        if (!std::isnan(values.samples[i])) {
            char printed[32];
            std::snprintf(printed, sizeof printed, "%g", samplePositions()[i]);
            EXPECT_EQ(values.samples[i], std::sin(std::strtod(printed, nullptr))) << printed;
        }
    }
}

TEST(FunctionEvaluator, WaitsForAWorkerToEndWhileTwoPerWorkerAreStuck) {
    FunctionEvaluator evaluator(1);
    evaluator.evaluate("x**99999999", Clock::now() + 100ms);
    evaluator.evaluate("x**99999999", Clock::now() + 100ms);
    // Both workers run on until their power ends; another would hold one more core and its
    // memory.
    const Clock::time_point deadline = Clock::now() + 500ms;
    const FunctionValues sine = evaluator.evaluate("sin(x)", deadline);
    EXPECT_FALSE(sine.complete);
    EXPECT_EQ(reachedCount(sine), 0u);
    EXPECT_GE(Clock::now(), deadline);
}

TEST(FunctionEvaluator, ReusesWorkersThatEndTheirJobSoonAfterTheDeadline) {
    FunctionEvaluator evaluator(1);
    // Each sample is a power of 0.3 seconds; the one in progress at the deadline runs to its end.
    for (int i = 0; i < 3; ++i) {
        evaluator.evaluate("7**999999+x", Clock::now() + 100ms);
    }
    EXPECT_TRUE(evaluator.evaluate("sin(x)", generousDeadline()).complete);
}

} // namespace
} // namespace tavrelo
