// Worker processes: helper programs that a program starts ahead of need, hands work to over a
// channel of bytes, and may end at any moment; and the worker's own end of that channel.
#pragma once

#include "platform/process.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace platform {

using Deadline = std::chrono::steady_clock::time_point;

// A helper program started by this one. Its standard input reads what send() writes, its
// standard output is what receive() reads, and its standard error is this program's. It inherits
// no other handle of this program. A worker program makes its StarterChannel first thing: from
// then on it ends when this program ends, however this program ends, and leaves no core dump when
// it crashes. Moving keeps the worker; destroying the object kills it.
//
// On Linux a worker also ends when the thread that started it ends: the kernel tells the worker of
// its starter's end when that thread ends (and the end of its input tells it too, once it reads
// it). Start workers from a thread that lives as long as they are wanted, as WorkerStarter does.
// On Windows a worker lives until its object is destroyed or this program ends.
class WorkerProcess {
  public:
    // Raises ProcessError "Failed to start <program> (<system text>)" when it cannot be started.
    WorkerProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~WorkerProcess();
    WorkerProcess(WorkerProcess&& other) noexcept;
    WorkerProcess& operator=(WorkerProcess&& other) noexcept;
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    ProcessId id() const;

    // Writes all of the bytes to the worker's input. False when the worker has gone, or when the
    // deadline passes before it has read them (what it read of them then is unknown).
    bool send(std::span<const std::byte> bytes, Deadline deadline);

    // Reads what the worker has written, at most buffer.size() bytes, waiting until the deadline
    // for the first of them: the count read; 0 when the worker has closed its output (it ended);
    // nothing when the deadline passed first.
    std::optional<std::size_t> receive(std::span<std::byte> buffer, Deadline deadline);

    // Whether the worker has ended, by itself or killed. Does not wait.
    bool hasEnded();

    // Ends the worker at once, whatever it is doing, and closes the channel. Its remains are
    // collected without waiting for them.
    void kill();

  private:
    // The system's handles of the worker and of this program's ends of the channel.
    struct State;
    std::unique_ptr<State> state_;
};

// Starts workers of one program on a thread of its own, so that the caller does not wait for a
// start. The thread lives as long as the starter, and on Linux a worker ends at the latest when the
// thread that started it ends (see above): every worker it started ends, at the latest, when the
// starter is destroyed.
//
// With `readyWithin`, a worker counts as started only once it has said that it is ready
// (StarterChannel::announceReady): where starting a process is slow (Wine takes seconds), the
// caller can tell the worker's start-up from the work it hands it. A worker that ends before, or
// is not ready within that time, is killed and its start fails.
class WorkerStarter {
  public:
    // Raises std::system_error when no thread can be started.
    WorkerStarter(std::string program, std::vector<std::string> arguments,
                  std::optional<std::chrono::milliseconds> readyWithin = std::nullopt);
    ~WorkerStarter();
    WorkerStarter(const WorkerStarter&) = delete;
    WorkerStarter& operator=(const WorkerStarter&) = delete;

    // Asks for a worker: the future gives it once it has started (and said that it is ready,
    // when the starter waits for that), or the ProcessError of its start.
    std::future<WorkerProcess> start();

  private:
    void run();
    // Waits until the worker has said that it is ready; raises ProcessError when it ends first,
    // says something else, or takes too long.
    void awaitReady(WorkerProcess& worker);
    bool stopping();

    const std::string program_;
    const std::vector<std::string> arguments_;
    const std::optional<std::chrono::milliseconds> readyWithin_;
    std::mutex mutex_;
    std::condition_variable requested_;
    std::deque<std::promise<WorkerProcess>> requests_;
    bool stopping_ = false;
    std::thread thread_; // last, so that it starts once the rest is ready
};

// The worker's end of the channel to the program that started it, made first thing in the
// worker's main: its standard input and output.
class StarterChannel {
  public:
    // Ties this process to its starter: it ends when the starter ends, even in the middle of a
    // computation, and a crash leaves no core dump.
    StarterChannel();
    StarterChannel(const StarterChannel&) = delete;
    StarterChannel& operator=(const StarterChannel&) = delete;

    // Reads exactly buffer.size() bytes. False when the starter closed the channel before the
    // first byte; raises StreamError when it closes the channel within the bytes, or when reading
    // fails.
    bool read(std::span<std::byte> buffer);

    // Writes all of the bytes. Raises StreamError when that fails (the starter has gone, say).
    void write(std::span<const std::byte> bytes);

    // Tells a starter that waits for it (WorkerStarter's `readyWithin`) that this worker is ready
    // for work: once, before anything else is written.
    void announceReady();
};

// From now on this process can take at most `bytes` of memory more than it holds now: an
// allocation beyond that fails. Raises Error when the system refuses the limit.
void limitMemoryGrowth(std::size_t bytes);

} // namespace platform
