// How many processors this program may keep busy at once.
#pragma once

#include <cstddef>

namespace platform {

// The processors this process may run on (its CPU set), fewer where a CPU quota allows less time
// than they give (rounded up); at least 1. Not the machine's count: a program started with a
// smaller set or in a container with a quota gets that set or quota.
std::size_t usableProcessorCount();

} // namespace platform
