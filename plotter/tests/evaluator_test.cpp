#include "evaluator.h"

#include "curves.h"
#include "expression.h"
#include "result_number.h"
#include "worker_facts.h"

#include "platform/errors.h"
#include "platform/process.h"
#include "testsupport/expect_throw.h"
#include "testsupport/processes.h"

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
    // Functions of x (whole-number samples give integers, wide and big ones among them), then
    // parts where x plays no part: constants, and parts that fail at every call, evaluated once
    // for all samples.
    for (const char* part : {"sin(x)",
                             "-1/(x*x*x)",
                             "x%3",
                             "sqrt(x-3)",
                             "powb(x,3,5)",
                             "x*10**300*10**300",
                             "2**70+x",
                             "x**30",
                             "x*2**62",
                             "sin(x)\\",
                             "100",
                             "7*6",
                             "1/3",
                             "10**400",
                             "2**64",
                             "三角函数",
                             "",
                             "sqrt(-1)",
                             "{x",
                             "a",
                             "\\061.5"}) {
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
    EXPECT_EQ(evaluator.workerCounts().started, 3u); // no worker was lost or given up
}

bool allEnd(const std::vector<platform::ProcessId>& processes) {
    return std::all_of(processes.begin(), processes.end(), testsupport::processEnds);
}

TEST(FunctionEvaluator, KillsStuckWorkersAtTheDeadlineAndReplacesThem) {
    FunctionEvaluator evaluator(1);
    for (std::size_t drawing = 1; drawing <= 3; ++drawing) {
        const std::vector<platform::ProcessId> before = evaluator.workerProcesses();
        // Each integer sample is one huge power that Tcl cannot interrupt (minutes each).
        const FunctionValues stuck = evaluator.evaluate("x**99999999", Clock::now() + 100ms);
        EXPECT_FALSE(stuck.complete);
        EXPECT_TRUE(std::isnan(stuck.samples.at(0))); // -20, the first call of all
        EXPECT_TRUE(std::isnan(stuck.atLabelPosition));
        EXPECT_EQ(evaluator.workerCounts().givenUp, drawing);
        EXPECT_TRUE(allEnd(before)) << "the stuck worker runs on";
        EXPECT_NE(evaluator.workerProcesses(), before);
    }
    // The fresh worker answers for the next function.
    const FunctionValues sine = evaluator.evaluate("sin(x)", generousDeadline());
    EXPECT_TRUE(sine.complete);
    EXPECT_EQ(reachedCount(sine), sampleCount);
    EXPECT_EQ(sine.atLabelPosition, std::sin(2.0));
    EXPECT_EQ(evaluator.workerCounts().started, 4u);
    EXPECT_EQ(evaluator.workerCounts().lost, 0u);
}

TEST(FunctionEvaluator, KeepsWhatWasReachedBeforeTheDeadline) {
    FunctionEvaluator evaluator(1);
    // The first 100 samples, -20 to -19.01, are quick; at -19 a power begins that takes minutes.
    // The deadline leaves them time to come on a busy machine.
    const FunctionValues values =
        evaluator.evaluate("(x<-19)?sin(x):x**99999999", Clock::now() + 5s);
    EXPECT_FALSE(values.complete);
    EXPECT_EQ(reachedCount(values), 100u);
    for (std::size_t i = 0; i < 100; ++i) {
        char printed[32];
        std::snprintf(printed, sizeof printed, "%g", samplePositions()[i]);
        EXPECT_EQ(values.samples[i], std::sin(std::strtod(printed, nullptr))) << printed;
    }
    EXPECT_TRUE(std::isnan(values.atLabelPosition));
}

TEST(FunctionEvaluator, AWorkerKilledFromOutsideCostsOnlyItsPart) {
    FunctionEvaluator evaluator(1);
    const std::vector<std::string> parts = {"sin(x)", "x**99999999", "cos(x)"};
    evaluator.start(parts, generousDeadline());
    const FunctionValues sine = evaluator.next();
    EXPECT_EQ(reachedCount(sine), sampleCount);
    // The one worker has been handed the stuck part by now.
    const std::vector<platform::ProcessId> workers = evaluator.workerProcesses();
    ASSERT_EQ(workers.size(), 1u);
    platform::killProcess(workers[0]);

    const FunctionValues stuck = evaluator.next();
    EXPECT_TRUE(stuck.complete); // ended by the kill, not by the deadline
    EXPECT_EQ(reachedCount(stuck), 0u);
    const FunctionValues cosine = evaluator.next();
    EXPECT_TRUE(cosine.complete);
    expectSameValues(cosine, valuesOfTextCalls(translateExpression("cos(x)")));
    evaluator.stop();
    EXPECT_EQ(evaluator.workerCounts().lost, 1u);
    EXPECT_EQ(evaluator.workerCounts().givenUp, 0u);
}

TEST(FunctionEvaluator, AWorkerThatEndedWhileIdleIsReplacedBeforeItIsHandedAPart) {
    FunctionEvaluator evaluator(2);
    const std::vector<platform::ProcessId> workers = evaluator.workerProcesses();
    for (platform::ProcessId worker : workers) {
        platform::killProcess(worker);
    }
    ASSERT_TRUE(allEnd(workers));
    const FunctionValues sine = evaluator.evaluate("sin(x)", generousDeadline());
    EXPECT_TRUE(sine.complete);
    EXPECT_EQ(reachedCount(sine), sampleCount);
    EXPECT_EQ(evaluator.workerCounts().lost, 2u);
    EXPECT_EQ(evaluator.workerCounts().started, 4u);
}

// Each of these would take more memory than a worker may have: a huge integer shift, as a
// constant, at every whole-number sample, or as a sum of several. The worker that tries ends at
// once, long before the deadline, and only its part's values are missing.
TEST(FunctionEvaluator, AWorkerBeyondItsMemoryLimitCostsOnlyItsPart) {
    if (const char* reason = workerfacts::memoryLimitNotShownBecause()) {
        GTEST_SKIP() << reason;
    }
    FunctionEvaluator evaluator(2);
    std::string chain;
    for (int i = 0; i < 20; ++i) {
        chain += "(1<<2147483647)+";
    }
    for (const std::string& part :
         {std::string("1<<2147483647"), std::string("x<<2**31-1"), chain + "x"}) {
        SCOPED_TRACE(part);
        const std::size_t lostBefore = evaluator.workerCounts().lost;
        const FunctionValues values = evaluator.evaluate(part, generousDeadline());
        EXPECT_TRUE(values.complete); // not cut by the deadline
        EXPECT_GT(evaluator.workerCounts().lost, lostBefore);
        EXPECT_EQ(reachedCount(values), 0u);
        const FunctionValues sine = evaluator.evaluate("sin(x)", generousDeadline());
        EXPECT_EQ(reachedCount(sine), sampleCount);
    }
    EXPECT_EQ(evaluator.workerCounts().givenUp, 0u);
}

TEST(FunctionEvaluator, AMissingWorkerProgramIsAnError) {
    FunctionEvaluator evaluator(2, "/no/such/folder/tavrelo-math");
    EXPECT_THROW_MSG(evaluator.waitForWorkers(), platform::ProcessError,
                     "Failed to start /no/such/folder/tavrelo-math (" +
                         workerfacts::missingFolderText() + ")");
    // Asked again for every drawing.
    EXPECT_THROW(evaluator.evaluate("sin(x)", generousDeadline()), platform::ProcessError);
}

TEST(FunctionEvaluator, WorkersEndWithTheEvaluator) {
    std::vector<platform::ProcessId> workers;
    {
        FunctionEvaluator evaluator(2);
        const std::vector<std::string> parts = {"x**99999999"};
        evaluator.start(parts, generousDeadline());
        workers = evaluator.workerProcesses();
    }
    EXPECT_TRUE(allEnd(workers));
}

} // namespace
} // namespace tavrelo
