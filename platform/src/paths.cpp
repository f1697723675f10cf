// Paths and folders. Only code that holds on every system stands here; the separators, the
// program's path and the current directory come from posix/paths.inc or windows/paths.inc.
#include "platform/paths.h"

#include "platform/errors.h"
#include "platform/text.h"

namespace platform {

namespace {

// Supplied by the system's file: whether a folder is the name of a drive, whose root folder is
// written with a separator after it ("C:" of "C:\").
bool isDriveName(std::string_view folder);

} // namespace

std::string folderOf(std::string_view path) {
    std::size_t last = path.size();
    while (last > 0 && !isPathSeparator(path[last - 1])) {
        --last;
    }
    if (last == 0) {
        return std::string();
    }
    std::string_view folder = path.substr(0, last - 1);
    while (!folder.empty() && isPathSeparator(folder.back())) {
        folder.remove_suffix(1);
    }
    if (folder.empty() || isDriveName(folder)) {
        // A root folder keeps the separator that follows it.
        return std::string(path.substr(0, folder.size() + 1));
    }
    return std::string(folder);
}

} // namespace platform

#ifdef _WIN32
#include "windows/paths.inc"
#else
#include "posix/paths.inc"
#endif
