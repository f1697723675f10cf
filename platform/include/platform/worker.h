// Worker processes: helper programs that a program starts ahead of need, hands work to over a
// channel of bytes, and may end at any moment; and the worker's own end of that channel.
#pragma once

#include "platform/process.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

using Deadline = std::chrono::steady_clock::time_point;

// A helper program started by this one. Its standard input reads what send() writes, its
// standard output is what receive() reads, and its standard error is this program's. It inherits
// no other handle of this program, leaves no core dump when it crashes, and ends when this
// program ends, however this program ends. Moving keeps the worker; destroying the object kills
// it.
//
// Start workers from a thread that lives as long as the program: on Linux the worker is told of
// its starter's end by a signal that the kernel sends when the starting thread ends (and also by
// the end of its input, which it must read).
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

// In the worker: reads exactly buffer.size() bytes from the program that started it. False when
// that program closed the channel before the first byte; raises StreamError when it closes the
// channel within the bytes, or when reading fails.
bool readFromStarter(std::span<std::byte> buffer);

// In the worker: writes all of the bytes to the program that started it. Raises StreamError when
// that fails (the starter has gone, for instance).
void writeToStarter(std::span<const std::byte> bytes);

// From now on this process can take at most `bytes` of memory more than it holds now: an
// allocation beyond that fails. Raises Error when the system refuses the limit.
void limitMemoryGrowth(std::size_t bytes);

} // namespace platform
