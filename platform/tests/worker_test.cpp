// Worker processes: the channel both ways, deadlines, ends of every kind, workers that end with
// their starter, and the memory limit.
#include "worker_test_support.h"

#include "platform/errors.h"

#include "testsupport/expect_throw.h"
#include "testsupport/processes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::WorkerProcess;
using namespace workertest;
using namespace std::chrono_literals;

TEST(WorkerProcess, CarriesBytesBothWays) {
    WorkerProcess worker(testWorker(), {"echo"});
    std::string message("values\0and text", 15);
    for (int i = 0; i < 2000; ++i) {
        message += static_cast<char>(i);
    }
    ASSERT_TRUE(worker.send(bytesOf(message), generousDeadline()));
    EXPECT_EQ(receiveExactly(worker, message.size()), message);
}

// Two bytes have come, and no more will: they come at once, not at the deadline.
TEST(WorkerProcess, ReceivesWhatHasComeWithoutWaitingForMore) {
    WorkerProcess worker(testWorker(), {"up"});
    const platform::Deadline deadline = generousDeadline();
    std::byte buffer[16];
    std::string received;
    while (received.size() < 2) {
        const std::optional<std::size_t> count = worker.receive(buffer, deadline);
        ASSERT_TRUE(count && *count > 0);
        received.append(reinterpret_cast<const char*>(buffer), *count);
    }
    EXPECT_EQ(received, "up");
    EXPECT_LT(Clock::now(), deadline);
}

TEST(WorkerProcess, ReceivingGivesUpAtTheDeadline) {
    WorkerProcess worker(testWorker(), {"wait"});
    std::byte buffer[16];
    EXPECT_EQ(worker.receive(buffer, Clock::now() + 50ms), std::nullopt);
    EXPECT_FALSE(worker.hasEnded());
    // A deadline that has passed reads what has come, without waiting (a wait would hang here);
    // the earliest one too.
    EXPECT_EQ(worker.receive(buffer, Clock::now() - 1s), std::nullopt);
    EXPECT_EQ(worker.receive(buffer, platform::Deadline::min()), std::nullopt);
    EXPECT_FALSE(worker.send(bytesOf(std::string(1 << 20, 'x')), platform::Deadline::min()));
}

TEST(WorkerProcess, AWorkerThatEndsClosesTheChannel) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string output;
    };
    const Case cases[] = {
        {"exits", {"end", "0"}, "ended"},
        {"fails", {"end", "3"}, "ended"},
        {"crashes", {"crash"}, "crashed"},
        {"aborts", {"abort"}, "aborted"},
    };
    for (const Case& c : cases) {
        WorkerProcess worker(testWorker(), c.arguments);
        EXPECT_EQ(receiveAll(worker), c.output) << c.name;
        EXPECT_TRUE(testsupport::processEnds(worker.id())) << c.name;
        const platform::Deadline giveUp = generousDeadline();
        while (!worker.hasEnded() && Clock::now() < giveUp) {
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(worker.hasEnded()) << c.name;
    }
}

TEST(WorkerProcess, KillingEndsItAtOnceAndClosesTheChannel) {
    WorkerProcess worker(testWorker(), {"wait"});
    const platform::ProcessId id = worker.id();
    worker.kill();
    EXPECT_TRUE(testsupport::processEnds(id));
    EXPECT_TRUE(worker.hasEnded());
    std::byte buffer[16];
    EXPECT_EQ(worker.receive(buffer, generousDeadline()), 0u);
    EXPECT_FALSE(worker.send(bytesOf("late"), generousDeadline()));
}

TEST(WorkerProcess, DestroyingItKillsIt) {
    platform::ProcessId id = 0;
    {
        WorkerProcess worker(testWorker(), {"wait"});
        id = worker.id();
    }
    EXPECT_TRUE(testsupport::processEnds(id));
}

// The test program leaves SIGPIPE at its default where there is one, which would end it here.
TEST(WorkerProcess, SendingToAWorkerThatHasGoneFails) {
    WorkerProcess worker(testWorker(), {"end", "0"});
    EXPECT_EQ(receiveAll(worker), "ended");
    EXPECT_TRUE(testsupport::processEnds(worker.id()));
    EXPECT_FALSE(worker.send(bytesOf("anyone there?"), generousDeadline()));
}

TEST(WorkerProcess, SendingGivesUpAtTheDeadlineWhenTheWorkerReadsNothing) {
    WorkerProcess worker(testWorker(), {"wait"});
    const std::string large(1 << 20, 'x'); // more than a pipe holds
    EXPECT_FALSE(worker.send(bytesOf(large), Clock::now() + 100ms));
}

// A worker starts a worker of its own that reads nothing, then ends in the given way without
// ending it: before that worker has made its channel, or once it has; that worker ends with it.
TEST(WorkerProcess, EndsWithItsStarter) {
    for (const char* when : {"late", "up"}) {
        for (const char* how : {"exit", "killed"}) {
            SCOPED_TRACE(std::string(when) + ", " + how);
            WorkerProcess starter(testWorker(),
                                  {"starter", when, how == std::string("exit") ? "exit" : "wait"});
            const std::string line = receiveLine(starter);
            ASSERT_FALSE(line.empty());
            const platform::ProcessId worker = std::stol(line);
            if (how == std::string("killed")) {
                starter.kill();
            }
            EXPECT_TRUE(testsupport::processEnds(starter.id()));
            EXPECT_TRUE(testsupport::processEnds(worker));
        }
    }
}

TEST(WorkerProcess, MemoryGrowthIsLimited) {
    if (const std::optional<std::string> reason = memoryLimitNotShownBecause()) {
        GTEST_SKIP() << *reason;
    }
    WorkerProcess worker(testWorker(), {"limit"});
    EXPECT_EQ(receiveAll(worker), "16 MiB: yes\n128 MiB: no\n");
}

TEST(WorkerStarter, StartsWorkersWithoutMakingTheCallerWait) {
    platform::WorkerStarter starter(testWorker(), {"echo"});
    std::vector<std::future<WorkerProcess>> asked;
    for (int i = 0; i < 3; ++i) {
        asked.push_back(starter.start());
    }
    for (std::future<WorkerProcess>& future : asked) {
        WorkerProcess worker = future.get();
        ASSERT_TRUE(worker.send(bytesOf("ping"), generousDeadline()));
        EXPECT_EQ(receiveExactly(worker, 4), "ping");
    }
}

TEST(WorkerStarter, WaitsUntilAWorkerSaysThatItIsReady) {
    platform::WorkerStarter starter(testWorker(), {"ready"}, 60s);
    WorkerProcess worker = starter.start().get();
    // The announcement was taken: what comes next is the worker's answer.
    ASSERT_TRUE(worker.send(bytesOf("ping"), generousDeadline()));
    EXPECT_EQ(receiveExactly(worker, 4), "ping");
}

// A worker that does not say that it is ready is killed, and its start fails.
TEST(WorkerStarter, AWorkerThatIsNotReadyFailsToStart) {
    struct Case {
        std::vector<std::string> arguments;
        std::chrono::milliseconds readyWithin;
        std::string why;
    };
    const Case cases[] = {
        {{"quit"}, 60s, "it ended before it was ready"},
        {{"up"}, 60s, "it did not say that it was ready"},
        {{"wait"}, 300ms, "not ready within 300 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        platform::WorkerStarter starter(testWorker(), c.arguments, c.readyWithin);
        std::future<WorkerProcess> worker = starter.start();
        EXPECT_THROW_MSG(worker.get(), platform::ProcessError,
                         "Failed to start " + testWorker() + " (" + c.why + ")");
    }
}

// Destroying the starter does not wait for a worker that is not ready yet; whether it was started
// already or not, its start fails.
TEST(WorkerStarter, StopsAwaitingAWorkerWhenDestroyed) {
    std::optional<platform::WorkerStarter> starter;
    starter.emplace(testWorker(), std::vector<std::string>{"wait"}, std::chrono::hours(1));
    std::future<WorkerProcess> worker = starter->start();
    std::this_thread::sleep_for(200ms);
    starter.reset();
    EXPECT_THROW_MSG(worker.get(), platform::ProcessError,
                     "Failed to start " + testWorker() + " (its starter stopped)");
}

// The same error as a start on this thread would raise (the system's texts are in the tests of
// each system).
TEST(WorkerStarter, AFailedStartComesWithTheWorker) {
    const std::optional<std::string> direct = testsupport::thrownMessage<platform::ProcessError>(
        [] { WorkerProcess("/no/such/program", {}); });
    ASSERT_TRUE(direct);
    platform::WorkerStarter starter("/no/such/program", {});
    std::future<WorkerProcess> worker = starter.start();
    EXPECT_THROW_MSG(worker.get(), platform::ProcessError, *direct);
}

} // namespace
