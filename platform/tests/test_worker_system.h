// What the test worker does in its own way on each system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testworker {

// What the worker inherited from its starter, a line each; `argument` names what to look for.
std::string inheritedReport(std::string_view argument);

// Ends the process as a crash does, after the report of it has been written.
[[noreturn]] void crash();

// Whether this process can take `bytes` of memory more now: reserved and given back.
bool canTakeMemory(std::size_t bytes);

} // namespace testworker
