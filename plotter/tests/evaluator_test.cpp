#include "evaluator.h"

#include "curves.h"
#include "expression.h"

#include <gtest/gtest.h>

#include <tcl.h>

#include <chrono>
#include <cmath>
#include <string>

namespace tavrelo {
namespace {

using Clock = FunctionEvaluator::Clock;
using namespace std::chrono_literals;

// Far enough away for any ordinary function.
Clock::time_point generousDeadline() {
    return Clock::now() + 60s;
}

// The values that evaluating in this thread's own interpreter gives.
std::vector<double> valuesInThisThread(const std::string& expression) {
    MathInterpreter interp = createMathInterpreter();
    defineMathFunctions(interp.get());
    defineMyFunc(interp.get(), expression);
    std::vector<double> values;
    for (double x : samplePositions()) {
        values.push_back(evaluateMyFunc(interp.get(), x));
    }
    values.push_back(evaluateMyFunc(interp.get(), labelPosition));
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

TEST(FunctionEvaluator, GivesTheValuesOfEvaluatingInPlace) {
    FunctionEvaluator evaluator;
    for (const char* part : {"sin(x)", "-1/(x*x*x)", "x%3", "三角函数", "", "sqrt(x-3)", "{x"}) {
        SCOPED_TRACE(part);
        const std::string expression = translateExpression(part);
        expectSameValues(evaluator.evaluate(expression, generousDeadline()),
                         valuesInThisThread(expression));
    }
}

TEST(FunctionEvaluator, EvaluatesNothingThatIsNotArithmeticOnly) {
    FunctionEvaluator evaluator;
    // In a plain interpreter this is 7 everywhere.
    const FunctionValues values =
        evaluator.evaluate(translateExpression("[{*}\"expr\\t7\"]"), generousDeadline());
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

TEST(FunctionEvaluator, StopsAtTheDeadlineAndStaysUsable) {
    FunctionEvaluator evaluator;
    // Each integer sample is one huge power that Tcl cannot interrupt (minutes each).
    const Clock::time_point start = Clock::now();
    const FunctionValues stuck = evaluator.evaluate("$x**99999999", start + 300ms);
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_LT(stuck.samples.size(), sampleCount);
    EXPECT_TRUE(std::isnan(stuck.atLabelPosition));

    // A fresh worker answers for the next function.
    const FunctionValues sine = evaluator.evaluate("sin($x)", generousDeadline());
    EXPECT_EQ(sine.samples.size(), sampleCount);
    EXPECT_EQ(sine.atLabelPosition, std::sin(2.0));
}

TEST(FunctionEvaluator, KeepsWhatWasReachedBeforeTheDeadline) {
    FunctionEvaluator evaluator;
    // Slow but steady: a number of 16,900 digits at every sample, tenths of a second each, so the
    // whole range would take minutes. The deadline leaves room for the first samples on a busy
    // machine.
    const FunctionValues values = evaluator.evaluate("7**20000+$x", Clock::now() + 5s);
    EXPECT_GT(values.samples.size(), 0u);
    EXPECT_LT(values.samples.size(), sampleCount);
    for (double value : values.samples) {
        EXPECT_EQ(value, INFINITY); // a number far beyond the range of double
    }
}

TEST(FunctionEvaluator, WaitsForAWorkerToEndWhileFourAreStuck) {
    FunctionEvaluator evaluator;
    for (int i = 0; i < 4; ++i) {
        evaluator.evaluate("$x**99999999", Clock::now() + 100ms);
    }
    // The four workers run on until their power ends; another would hold one more core and its
    // memory.
    const Clock::time_point deadline = Clock::now() + 500ms;
    EXPECT_TRUE(evaluator.evaluate("sin($x)", deadline).samples.empty());
    EXPECT_GE(Clock::now(), deadline);
}

TEST(FunctionEvaluator, ReusesAWorkerThatEndsItsJobSoonAfterTheDeadline) {
    FunctionEvaluator evaluator;
    // Each sample is a power of 0.3 seconds; the one in progress at the deadline runs to its end.
    for (int i = 0; i < 3; ++i) {
        evaluator.evaluate("7**999999+$x", Clock::now() + 100ms);
    }
    EXPECT_EQ(evaluator.evaluate("sin($x)", generousDeadline()).samples.size(), sampleCount);
}

} // namespace
} // namespace tavrelo
