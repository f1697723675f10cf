// Worker processes on Linux: failed starts, what a worker inherits, and workers that end with the
// thread that started them.
#include "worker_test_support.h"

#include "platform/errors.h"

#include "testsupport/expect_throw.h"
#include "testsupport/processes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

namespace workertest {

std::optional<std::string> memoryLimitNotShownBecause() {
    return std::nullopt;
}

} // namespace workertest

namespace {

using platform::WorkerProcess;
using namespace workertest;

TEST(WorkerProcess, AFailedStartNamesTheProgramAndTheReason) {
    EXPECT_THROW_MSG(WorkerProcess("/no/such/program", {}), platform::ProcessError,
                     "Failed to start /no/such/program (No such file or directory)");
    EXPECT_THROW_MSG(WorkerProcess("/tmp", {}), platform::ProcessError,
                     "Failed to start /tmp (Permission denied)");
}

// What the worker finds in itself, when this program has a descriptor that is not closed on exec,
// allows core dumps and ignores SIGPIPE, as a program may.
TEST(WorkerProcess, InheritsNoOtherDescriptorNoCoreDumpAndTheDefaultPipeSignal) {
    const int opened = open("/dev/null", O_RDONLY);
    ASSERT_GE(opened, 0);
    ASSERT_GE(dup2(opened, 200), 0);
    close(opened);
    struct rlimit savedCoreLimit {};
    getrlimit(RLIMIT_CORE, &savedCoreLimit);
    struct rlimit coreLimit = savedCoreLimit;
    coreLimit.rlim_cur = std::min<rlim_t>(savedCoreLimit.rlim_max, 1 << 20);
    setrlimit(RLIMIT_CORE, &coreLimit);
    struct sigaction saved {};
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &saved);

    WorkerProcess worker(testWorker(), {"report", "200"});
    const std::string found = receiveAll(worker);
    sigaction(SIGPIPE, &saved, nullptr);
    setrlimit(RLIMIT_CORE, &savedCoreLimit);
    close(200);
    EXPECT_EQ(found, "descriptor 200: no\ncore dumps: 0\nSIGPIPE: default\n");
}

// Its workers were started from its thread, and the kernel ends a worker when the thread that
// started it ends: they end with it, also where this program keeps them.
TEST(WorkerStarter, ItsWorkersEndWithIt) {
    std::optional<platform::WorkerStarter> starter;
    starter.emplace(testWorker(), std::vector<std::string>{"up"});
    WorkerProcess worker = starter->start().get();
    ASSERT_EQ(receiveExactly(worker, 2), "up"); // the worker has made its channel
    starter.reset();
    EXPECT_TRUE(testsupport::processEnds(worker.id()));
}

} // namespace
