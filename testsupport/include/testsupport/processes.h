// Test support: whether a process has ended, read from /proc.
#pragma once

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace testsupport {

// Whether the process has ended: it is gone, or only waits to be collected by its parent.
inline bool processHasEnded(long process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos ||
        line.rfind(')') + 2 >= line.size()) {
        return true;
    }
    return line[line.rfind(')') + 2] == 'Z';
}

// Waits for the process to end; false when it has not ended after a time that only catches a
// hang (killing a process takes milliseconds).
inline bool processEnds(long process) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(30);
    while (!processHasEnded(process)) {
        if (Clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace testsupport
