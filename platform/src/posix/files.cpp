#include "platform/files.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <source_location>

namespace platform {

namespace {

[[noreturn]] void failWith(const std::string& path, const std::string& reason,
                           std::source_location where = std::source_location::current()) {
    throw FileError(path + ": " + reason, where);
}

[[noreturn]] void failWith(const std::string& path, int code,
                           std::source_location where = std::source_location::current()) {
    failWith(path, systemErrorText(code), where);
}

std::string readOpenFile(const std::string& path, int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        failWith(path, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        failWith(path, EISDIR);
    }
    // A FIFO or a device has no size to read: it would read as empty, or block.
    if (!S_ISREG(status.st_mode)) {
        failWith(path, "not a regular file");
    }
    posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    std::string content(static_cast<std::size_t>(status.st_size), '\0');
    ssize_t length = read(descriptor, content.data(), content.size());
    if (length < 0) {
        failWith(path, errno);
    }
    if (static_cast<std::size_t>(length) != content.size()) {
        // The file changed its size between the two calls; the system names no error for that.
        failWith(path, EIO);
    }
    return content;
}

} // namespace

std::string readWholeFile(const std::string& path) {
    // Opening never blocks (a FIFO without a writer would) and never makes a terminal ours; what
    // is not a regular file is refused before anything is read.
    int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        failWith(path, errno);
    }
    std::string content;
    try {
        content = readOpenFile(path, descriptor);
    } catch (...) {
        close(descriptor);
        throw;
    }
    if (close(descriptor) != 0) {
        failWith(path, errno);
    }
    return content;
}

} // namespace platform
