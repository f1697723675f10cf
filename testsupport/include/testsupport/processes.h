// Test support: waiting for a process to end.
#pragma once

#include "platform/process.h"

#include <chrono>
#include <thread>

namespace testsupport {

// Waits for the process to end; false when it has not ended after a time that only catches a
// hang (killing a process takes milliseconds).
inline bool processEnds(long process) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(30);
    while (!platform::processHasEnded(process)) {
        if (Clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace testsupport
