// The test worker's own ways on Windows.
#include "test_worker_system.h"

#include <windows.h>

#include <cstdint>

namespace testworker {

// `argument` is the value of an event's handle in the starter, in decimal. The worker sets the
// event through it, which only succeeds when it inherited the handle (it may hold another object
// of its own under that value): the starter sees whether its event was set.
std::string inheritedReport(std::string_view argument) {
    const auto handle =
        reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::stoull(std::string(argument))));
    return SetEvent(handle) ? "set\n" : "not set\n";
}

// An access violation that nothing handles.
void crash() {
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    ExitProcess(1);
}

// Committed memory is what the job's limit counts.
bool canTakeMemory(std::size_t bytes) {
    void* memory = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (memory == nullptr) {
        return false;
    }
    VirtualFree(memory, 0, MEM_RELEASE);
    return true;
}

} // namespace testworker
