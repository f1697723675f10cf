/*
 * Queries and sets the process's paths: its executable, its current directory, and a path's
 * folder; system failures throw with the text for errno.
 */
#include "platform/paths.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

std::string executablePath() {
    std::vector<char> buffer(260);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            throw Error(lastSystemErrorText());
        }
        // readlink adds no NUL and truncates silently, so a result that fills the buffer may be
        // cut off; the buffer doubles until the link fits with room to spare.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string folderOf(std::string_view path) {
    std::size_t last = path.find_last_of('/');
    if (last == std::string_view::npos) {
        return std::string();
    }
    // Trailing slashes go too: "a//b" gives "a", "/x" gives "/", and "x" gives an empty string.
    std::string_view folder = path.substr(0, last);
    while (!folder.empty() && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    return folder.empty() ? std::string("/") : std::string(folder);
}

void setCurrentDirectory(const std::string& folder) {
    if (chdir(folder.c_str()) != 0) {
        throw FileError(folder + ": " + lastSystemErrorText());
    }
}

std::string currentDirectory() {
    std::vector<char> buffer(260);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            throw Error(lastSystemErrorText());
        }
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}

} // namespace platform
