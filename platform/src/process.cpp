// Starting programs and waiting for them. Only code that holds on every system stands here; the
// processes themselves come from posix/process.inc or windows/process.inc.
#include "platform/process.h"

#include "platform/command_line.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/text.h"

#include <source_location>

namespace platform {

namespace {

// The failures' messages, each with the system's text for its code.
[[noreturn]] void raiseSpawnError(int code,
                                  std::source_location where = std::source_location::current()) {
    throw ProcessError("Failed to spawn new process (" + systemErrorText(code) + ")", where);
}

[[noreturn]] void raiseWaitError(int code,
                                 std::source_location where = std::source_location::current()) {
    throw ProcessError("Wait failed. (" + systemErrorText(code) + ")", where);
}

[[noreturn]] void raiseInheritError(const char* streamName, int code,
                                    std::source_location where = std::source_location::current()) {
    throw StreamError(std::string("Failed to make ") + streamName +
                          " stream inheritable by child process (" + systemErrorText(code) + ")",
                      where);
}

constexpr const char* interpreterVariable = "COMSPEC";

} // namespace

} // namespace platform

#ifdef _WIN32
#include "windows/process.inc"
#else
#include "posix/process.inc"
#endif
