// The program's own path, folders of paths and the current directory.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Full path of the running program file. Raises platform::Error with the system's text on failure.
std::string executablePath();

// The part of a path in front of its last separator, with further separators at its end removed;
// the root folder keeps its separator ("/prog" gives "/").
std::string folderOf(std::string_view path);

// Makes a folder the current directory. Raises platform::FileError "<folder>: <system text>".
void setCurrentDirectory(const std::string& folder);

std::string currentDirectory();

} // namespace platform
