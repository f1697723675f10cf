// Test support on Windows: whether the tests run under Wine, which lacks a few of the system's
// facilities (tests of those are skipped there, with the reason).
#pragma once

#include <windows.h>

namespace testsupport {

// Wine's ntdll has a function of its own that Windows' lacks.
inline bool runsUnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Why a test of a worker's memory limit cannot show it here; nothing where it can.
inline const char* memoryLimitNotShownBecause() {
    return runsUnderWine()
               ? "Wine does not enforce a job's memory limit (JOB_OBJECT_LIMIT_PROCESS_MEMORY)"
               : nullptr;
}

} // namespace testsupport
