// Paths and folders. Only code that holds on every system stands here; the program's path and the
// current directory come from posix/paths.inc.
#include "platform/paths.h"

#include "platform/errors.h"
#include "platform/text.h"

namespace platform {

std::string folderOf(std::string_view path) {
    std::size_t last = path.find_last_of('/');
    if (last == std::string_view::npos) {
        return std::string();
    }
    std::string_view folder = path.substr(0, last);
    while (!folder.empty() && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    return folder.empty() ? std::string("/") : std::string(folder);
}

} // namespace platform

#include "posix/paths.inc"
