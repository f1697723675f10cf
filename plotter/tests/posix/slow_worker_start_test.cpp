// Workers that take seconds to start, as under Wine on a busy machine: the evaluator waits until
// they are ready, so that the time of the drawing that follows is all for its calls.
#include "evaluator.h"

#include "curves.h"

#include "testsupport/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace tavrelo {
namespace {

using namespace std::chrono_literals;

TEST(FunctionEvaluator, WaitsUntilSlowlyStartingWorkersAreReady) {
    testsupport::TemporaryFolder folder("tavrelo-slow-worker-");
    // Starts the real worker program after longer than a drawing's time.
    const std::filesystem::path slowWorker = folder.write(
        "slow-worker", "#!/bin/sh\nsleep 4\nexec '" + FunctionEvaluator::workerProgram() + "'\n");
    std::filesystem::permissions(slowWorker, std::filesystem::perms::owner_all);

    FunctionEvaluator evaluator(2, slowWorker.string());
    evaluator.waitForWorkers();
    const FunctionValues sine = evaluator.evaluate("sin(x)", FunctionEvaluator::Clock::now() + 3s);
    EXPECT_TRUE(sine.complete);
    EXPECT_EQ(std::count_if(sine.samples.begin(), sine.samples.end(),
                            [](double value) { return !std::isnan(value); }),
              static_cast<std::ptrdiff_t>(sampleCount));
}

} // namespace
} // namespace tavrelo
