// Reading whole files. Only code that holds on every system stands here; the reading itself comes
// from posix/files.inc or windows/files.inc.
#include "platform/files.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <source_location>

namespace platform {

namespace {

// Every failure names the file: "<path>: <reason>".
[[noreturn]] void failWith(const std::string& path, const std::string& reason,
                           std::source_location where = std::source_location::current()) {
    throw FileError(path + ": " + reason, where);
}

[[noreturn]] void failWith(const std::string& path, int code,
                           std::source_location where = std::source_location::current()) {
    failWith(path, systemErrorText(code), where);
}

} // namespace

} // namespace platform

#ifdef _WIN32
#include "windows/files.inc"
#else
#include "posix/files.inc"
#endif
