// Reading whole files.
#pragma once

#include <string>

namespace platform {

// The whole content of a file, read with one call into a buffer of the file's exact size; the
// system is told that the file is read from front to back. A folder, a file that cannot be opened
// or that yields less than its size, and a failed close raise FileError "<path>: <system text>";
// anything else that is no regular file (a FIFO, a device, a socket) raises FileError
// "<path>: not a regular file" without blocking and before anything is read.
std::string readWholeFile(const std::string& path);

} // namespace platform
