// Reading whole files. Only code that holds on every system stands here; the reading itself comes
// from posix/files.inc or windows/files.inc.
#include "platform/files.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <source_location>

namespace platform {

namespace {

// Why a file is not read, where the system has no error code that says it.
constexpr const char* notARegularFile = "not a regular file";
constexpr const char* fileTooLarge = "file too large (2 GiB or more)";
constexpr const char* heldOpenForWriting = "another program has the file open for writing";
constexpr const char* openedForWritingWhileRead =
    "another program opened the file for writing while it was read";
constexpr const char* changedWhileRead = "the file changed while it was read";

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
