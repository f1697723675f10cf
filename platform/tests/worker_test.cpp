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
    WorkerProcess worker("/bin/cat", {});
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
    WorkerProcess worker("/bin/sleep", {"300"});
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
        {"exits", {"-c", "printf done"}, "done"},
        {"fails", {"-c", "printf failed; exit 3"}, "failed"},
        {"crashes", {"-c", "printf crashed; kill -SEGV $$"}, "crashed"},
        {"aborts", {"-c", "printf aborted; kill -ABRT $$"}, "aborted"},
    };
    for (const Case& c : cases) {
        WorkerProcess worker("/bin/sh", c.arguments);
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
    WorkerProcess worker("/bin/sleep", {"300"});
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
        WorkerProcess worker("/bin/sleep", {"300"});
        id = worker.id();
    }
    EXPECT_TRUE(testsupport::processEnds(id));
}

// The test program leaves SIGPIPE at its default, which would end it here.
TEST(WorkerProcess, SendingToAWorkerThatHasGoneFails) {
    WorkerProcess worker("/bin/true", {});
    EXPECT_EQ(receiveAll(worker), "");
    EXPECT_TRUE(testsupport::processEnds(worker.id()));
    EXPECT_FALSE(worker.send(bytesOf("anyone there?"), generousDeadline()));
}

TEST(WorkerProcess, SendingGivesUpAtTheDeadlineWhenTheWorkerReadsNothing) {
    WorkerProcess worker("/bin/sleep", {"300"});
    const std::string large(1 << 20, 'x'); // more than a pipe holds
    EXPECT_FALSE(worker.send(bytesOf(large), Clock::now() + 100ms));
}

TEST(WorkerProcess, AFailedStartNamesTheProgramAndTheReason) {
    EXPECT_THROW_MSG(WorkerProcess("/no/such/program", {}), platform::ProcessError,
                     "Failed to start /no/such/program (No such file or directory)");
    EXPECT_THROW_MSG(WorkerProcess("/tmp", {}), platform::ProcessError,
                     "Failed to start /tmp (Permission denied)");
}

// What the worker finds in itself: the descriptors it has beyond its standard streams, its core
// dump limit, and whether SIGPIPE is ignored (bit 13 of the mask of ignored signals).
TEST(WorkerProcess, InheritsNoOtherDescriptorNoCoreDumpAndTheDefaultPipeSignal) {
    // A descriptor of this program that is not closed on exec.
    const int opened = open("/dev/null", O_RDONLY);
    ASSERT_GE(opened, 0);
    ASSERT_GE(dup2(opened, 200), 0);
    close(opened);
    // Core dumps allowed, and SIGPIPE ignored, as a program may have them.
    struct rlimit savedCoreLimit {};
    getrlimit(RLIMIT_CORE, &savedCoreLimit);
    struct rlimit coreLimit = savedCoreLimit;
    coreLimit.rlim_cur = std::min<rlim_t>(savedCoreLimit.rlim_max, 1 << 20);
    setrlimit(RLIMIT_CORE, &coreLimit);
    struct sigaction saved {};
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &saved);

    WorkerProcess worker("/bin/sh",
                         {"-c", "test -e /proc/$$/fd/200 && echo inherited; ulimit -c;"
                                "mask=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status);"
                                "echo $(( (0x$mask >> 12) & 1 ))"});
    const std::string found = receiveAll(worker);
    sigaction(SIGPIPE, &saved, nullptr);
    setrlimit(RLIMIT_CORE, &savedCoreLimit);
    close(200);
    EXPECT_EQ(found, "0\n0\n");
}

// A child of this test starts a worker that reads nothing, then ends in the given way; the worker
// ends with it.
void expectWorkerEndsWithItsStarter(void (*endStarter)()) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t starter = fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) {
        close(ends[0]);
        auto* worker = new WorkerProcess("/bin/sleep", {"300"}); // never destroyed
        const platform::ProcessId id = worker->id();
        if (write(ends[1], &id, sizeof id) != sizeof id) {
            _exit(2);
        }
        endStarter();
    }
    close(ends[1]);
    platform::ProcessId worker = 0;
    ASSERT_EQ(read(ends[0], &worker, sizeof worker), static_cast<ssize_t>(sizeof worker));
    close(ends[0]);
    waitpid(starter, nullptr, 0);
    EXPECT_TRUE(testsupport::processEnds(worker));
}

TEST(WorkerProcess, EndsWithItsStarter) {
    expectWorkerEndsWithItsStarter([] { _exit(0); });
    expectWorkerEndsWithItsStarter([] { raise(SIGKILL); });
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
