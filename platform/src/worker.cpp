// Worker processes and their channels. Only code that holds on every system stands here; the
// processes themselves come from posix/worker.inc.
#include "platform/worker.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <source_location>

namespace platform {

namespace {

[[noreturn]] void raiseStartError(const std::string& program, int code,
                                  std::source_location where = std::source_location::current()) {
    throw ProcessError("Failed to start " + program + " (" + systemErrorText(code) + ")", where);
}

[[noreturn]] void raiseChannelError(const std::string& what, int code,
                                    std::source_location where = std::source_location::current()) {
    throw StreamError(what + " (" + systemErrorText(code) + ")", where);
}

[[noreturn]] void raiseLimitError(const std::string& what, int code,
                                  std::source_location where = std::source_location::current()) {
    throw Error(what + " (" + systemErrorText(code) + ")", where);
}

} // namespace

} // namespace platform

#include "posix/worker.inc"
