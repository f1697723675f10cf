// What the tests of worker processes share: deadlines and reading what a worker writes.
#pragma once

#include "platform/paths.h"
#include "platform/worker.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>

namespace workertest {

using Clock = std::chrono::steady_clock;

// The test worker program (test_worker.cpp), built beside this test.
inline std::string testWorker() {
    return platform::folderOf(platform::executablePath()) + platform::pathSeparator +
           platform::programFileName("platform_test_worker");
}

// Far enough away for anything that does not hang.
inline platform::Deadline generousDeadline() {
    return Clock::now() + std::chrono::seconds(30);
}

inline std::span<const std::byte> bytesOf(const std::string& text) {
    return std::as_bytes(std::span(text));
}

// Everything the worker writes until it closes its output, or until the deadline.
inline std::string receiveAll(platform::WorkerProcess& worker,
                              platform::Deadline deadline = generousDeadline()) {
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

// What the worker writes up to and with the first line end; less when it ends first.
inline std::string receiveLine(platform::WorkerProcess& worker) {
    std::string text;
    std::byte byte[1];
    while (text.empty() || text.back() != '\n') {
        const std::optional<std::size_t> received = worker.receive(byte, generousDeadline());
        if (!received || *received == 0) {
            break;
        }
        text += static_cast<char>(byte[0]);
    }
    return text;
}

// Reads exactly `count` bytes: less when the worker ends first or the deadline passes.
inline std::string receiveExactly(platform::WorkerProcess& worker, std::size_t count) {
    std::string text;
    std::byte buffer[4096];
    while (text.size() < count) {
        const std::size_t wanted = std::min(sizeof buffer, count - text.size());
        const std::optional<std::size_t> received =
            worker.receive(std::span(buffer, wanted), generousDeadline());
        if (!received || *received == 0) {
            break;
        }
        text.append(reinterpret_cast<const char*>(buffer), *received);
    }
    return text;
}

// Whether this system shows a worker's memory limit (test_worker_system.h); the reason when not.
std::optional<std::string> memoryLimitNotShownBecause();

} // namespace workertest
