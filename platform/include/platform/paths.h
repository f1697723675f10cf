// The program's own path, folders of paths and the current directory.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The separator that the system writes between the folders of a path: "/", or "\" on Windows.
extern const char pathSeparator;

// Whether the character separates folders in a path: "/", and on Windows "\" as well.
bool isPathSeparator(char c);

// The file name of the program called `name`: the name itself, or on Windows "<name>.exe".
std::string programFileName(std::string_view name);

// Full path of the running program file. Raises platform::Error with the system's text on failure.
std::string executablePath();

// The part of a path in front of its last separator, with further separators at its end removed;
// a root folder keeps its separator ("/prog" gives "/", and on Windows "C:\prog.exe" gives "C:\").
// A path without a separator has no folder: the result is empty.
std::string folderOf(std::string_view path);

// Makes a folder the current directory. Raises platform::FileError "<folder>: <system text>".
void setCurrentDirectory(const std::string& folder);

std::string currentDirectory();

} // namespace platform
