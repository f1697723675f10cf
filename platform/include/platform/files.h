// Reading whole files.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// The largest file that readWholeFile reads: a file of 2 GiB or more is refused.
inline constexpr std::size_t wholeFileLimit = 0x7FFFFFFF;

// Called by readWholeFile after each read that returned bytes, while it holds the file. Tests play
// another program here, one that writes, truncates or opens the file at the worst moment.
using BetweenReads = std::function<void()>;

// The whole content of a file, read until its end whatever size the file claims (a pseudo-file of
// the system claims 0 or 4096 bytes), with the system told that the file is read from front to
// back. Every failure raises FileError "<path>: <reason>":
// - anything that is neither a regular file nor a folder (a FIFO, a device, a socket, a terminal)
//   is "not a regular file", found without opening or blocking;
// - a folder, a file that cannot be opened or read, and a failed close give the system's text;
// - a file of wholeFileLimit bytes or more is "file too large (2 GiB or more)";
// - a file that another program holds open for writing is refused, as is one that another
//   program opens for writing or changes while it is read: no caller ever gets a file cut short by
//   a writer. Where the system can say who holds a file open for writing, that is asked; elsewhere
//   the file's size, times and identity are compared before and after the reading, which misses a
//   writer that is between two writes while the file is read.
std::string readWholeFile(const std::string& path, const BetweenReads& betweenReads = {});

} // namespace platform
