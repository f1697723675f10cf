// Default values of keys under the classes root. Only code that holds on every system stands here;
// the keys themselves come from posix/registry.inc or windows/registry.inc.
#include "platform/registry.h"

#include "platform/text.h"

namespace platform {

RegistryError::RegistryError(const std::string& message, int code, std::source_location where)
    : Error(message, where), code_(code) {}

} // namespace platform

#ifdef _WIN32
#include "windows/registry.inc"
#else
#include "posix/registry.inc"
#endif
