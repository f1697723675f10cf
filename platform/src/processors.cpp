// How many processors this program may keep busy at once. Only code that holds on every system
// stands here; the system's answer comes from posix/processors.inc or
// windows/processors.inc.
#include "platform/processors.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

// The count for a CPU set of `inSet` processors and a quota worth `quota` processors of time.
std::size_t processorsWithin(std::size_t inSet, std::optional<double> quota) {
    std::size_t count = std::max<std::size_t>(inSet, 1);
    if (quota && *quota > 0) {
        count = std::min(count, static_cast<std::size_t>(std::ceil(*quota)));
    }
    return std::max<std::size_t>(count, 1);
}

} // namespace

} // namespace platform

#ifdef _WIN32
#include "windows/processors.inc"
#else
#include "posix/processors.inc"
#endif
