// Worker processes: the channel both ways, deadlines, ends of every kind, what a worker inherits,
// and the memory limit.
#include "platform/worker.h"

#include "platform/errors.h"

#include "testsupport/expect_throw.h"
#include "testsupport/processes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::WorkerProcess;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Far enough away for anything that does not hang.
platform::Deadline generousDeadline() {
    return Clock::now() + 30s;
}

std::span<const std::byte> bytesOf(const std::string& text) {
    return std::as_bytes(std::span(text));
}

// Everything the worker writes until it closes its output, or until the deadline.
std::string receiveAll(WorkerProcess& worker, platform::Deadline deadline = generousDeadline()) {
    std::string text;
    std::byte buffer[4096];
    while (std::optional<std::size_t> received = worker.receive(buffer, deadline)) {
        if (*received == 0) {
            break;
        }
        text.append(reinterpret_cast<const char*>(buffer), *received);
    }
    return text;
}

TEST(WorkerProcess, CarriesBytesBothWays) {
    WorkerProcess worker(TEST_WORKER, {"echo"});
    std::string message("values\0and text", 15);
    for (int i = 0; i < 2000; ++i) {
        message += static_cast<char>(i);
    }
    ASSERT_TRUE(worker.send(bytesOf(message), generousDeadline()));
    std::string echoed;
    std::byte buffer[1000];
    while (echoed.size() < message.size()) {
        std::optional<std::size_t> received = worker.receive(buffer, generousDeadline());
        ASSERT_TRUE(received && *received > 0);
        echoed.append(reinterpret_cast<const char*>(buffer), *received);
    }
    EXPECT_EQ(echoed, message);
}

TEST(WorkerProcess, ReceivingGivesUpAtTheDeadline) {
    WorkerProcess worker(TEST_WORKER, {"wait"});
    std::byte buffer[16];
    EXPECT_EQ(worker.receive(buffer, Clock::now() + 50ms), std::nullopt);
    EXPECT_FALSE(worker.hasEnded());
    // A deadline that has passed reads what has come, without waiting.
    EXPECT_EQ(worker.receive(buffer, Clock::now() - 1s), std::nullopt);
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
        {"crashes", {"signal", std::to_string(SIGILL)}, "signalled"},
        {"aborts", {"signal", std::to_string(SIGABRT)}, "signalled"},
    };
    for (const Case& c : cases) {
        WorkerProcess worker(TEST_WORKER, c.arguments);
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
    WorkerProcess worker(TEST_WORKER, {"wait"});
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
        WorkerProcess worker(TEST_WORKER, {"wait"});
        id = worker.id();
    }
    EXPECT_TRUE(testsupport::processEnds(id));
}

// The test program leaves SIGPIPE at its default, which would end it here.
TEST(WorkerProcess, SendingToAWorkerThatHasGoneFails) {
    WorkerProcess worker(TEST_WORKER, {"end", "0"});
    EXPECT_EQ(receiveAll(worker), "ended");
    EXPECT_TRUE(testsupport::processEnds(worker.id()));
    EXPECT_FALSE(worker.send(bytesOf("anyone there?"), generousDeadline()));
}

TEST(WorkerProcess, SendingGivesUpAtTheDeadlineWhenTheWorkerReadsNothing) {
    WorkerProcess worker(TEST_WORKER, {"wait"});
    const std::string large(1 << 20, 'x'); // more than a pipe holds
    EXPECT_FALSE(worker.send(bytesOf(large), Clock::now() + 100ms));
}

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

    WorkerProcess worker(TEST_WORKER, {"report"});
    const std::string found = receiveAll(worker);
    sigaction(SIGPIPE, &saved, nullptr);
    setrlimit(RLIMIT_CORE, &savedCoreLimit);
    close(200);
    EXPECT_EQ(found, "descriptor 200: no\ncore dumps: 0\nSIGPIPE: default\n");
}

// A child of this test starts a worker that reads nothing, then ends in the given way without
// killing it: before the worker has made its channel, or once it has; the worker ends with it.
enum class When { beforeTheWorkerIsUp, onceTheWorkerIsUp };

void expectWorkerEndsWithItsStarter(When when, void (*endStarter)()) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t starter = fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) {
        close(ends[0]);
        auto* worker = new WorkerProcess( // never destroyed
            TEST_WORKER, {when == When::onceTheWorkerIsUp ? "up" : "late"});
        const platform::ProcessId id = worker->id();
        if (write(ends[1], &id, sizeof id) != sizeof id) {
            _exit(2);
        }
        if (when == When::onceTheWorkerIsUp) {
            std::byte up[2];
            std::size_t received = 0;
            while (received < sizeof up) {
                const std::optional<std::size_t> got =
                    worker->receive(std::span(up).subspan(received), generousDeadline());
                if (!got || *got == 0) {
                    _exit(3);
                }
                received += *got;
            }
        }
        endStarter();
    }
    close(ends[1]);
    platform::ProcessId worker = 0;
    ASSERT_EQ(read(ends[0], &worker, sizeof worker), static_cast<ssize_t>(sizeof worker));
    close(ends[0]);
    int status = -1;
    waitpid(starter, &status, 0);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
    EXPECT_TRUE(testsupport::processEnds(worker));
}

TEST(WorkerProcess, EndsWithItsStarter) {
    for (When when : {When::beforeTheWorkerIsUp, When::onceTheWorkerIsUp}) {
        expectWorkerEndsWithItsStarter(when, [] { _exit(0); });
        expectWorkerEndsWithItsStarter(when, [] { raise(SIGKILL); });
    }
}

TEST(WorkerStarter, StartsWorkersWithoutMakingTheCallerWait) {
    platform::WorkerStarter starter(TEST_WORKER, {"echo"});
    std::vector<std::future<WorkerProcess>> asked;
    for (int i = 0; i < 3; ++i) {
        asked.push_back(starter.start());
    }
    for (std::future<WorkerProcess>& future : asked) {
        WorkerProcess worker = future.get();
        ASSERT_TRUE(worker.send(bytesOf("ping"), generousDeadline()));
        std::byte buffer[4];
        std::size_t received = 0;
        while (received < sizeof buffer) {
            const std::optional<std::size_t> got =
                worker.receive(std::span(buffer).subspan(received), generousDeadline());
            ASSERT_TRUE(got && *got > 0);
            received += *got;
        }
        EXPECT_EQ(std::memcmp(buffer, "ping", 4), 0);
    }
}

TEST(WorkerStarter, AFailedStartComesWithTheWorker) {
    platform::WorkerStarter starter("/no/such/program", {});
    std::future<WorkerProcess> worker = starter.start();
    EXPECT_THROW_MSG(worker.get(), platform::ProcessError,
                     "Failed to start /no/such/program (No such file or directory)");
}

// Its workers were started from its thread: they end with it, also where this program keeps them.
TEST(WorkerStarter, ItsWorkersEndWithIt) {
    std::optional<platform::WorkerStarter> starter;
    starter.emplace(TEST_WORKER, std::vector<std::string>{"up"});
    WorkerProcess worker = starter->start().get();
    std::byte up[2];
    std::size_t received = 0;
    while (received < sizeof up) { // the worker has made its channel
        const std::optional<std::size_t> got =
            worker.receive(std::span(up).subspan(received), generousDeadline());
        ASSERT_TRUE(got && *got > 0);
        received += *got;
    }
    starter.reset();
    EXPECT_TRUE(testsupport::processEnds(worker.id()));
}

// In a child of this test, so that the limit binds the child alone.
TEST(WorkerProcess, MemoryGrowthIsLimited) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr std::size_t mebibyte = 1 << 20;
        platform::limitMemoryGrowth(64 * mebibyte);
        auto maps = [](std::size_t size) {
            void* memory =
                mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            return memory != MAP_FAILED;
        };
        _exit(maps(16 * mebibyte) && !maps(128 * mebibyte) ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
