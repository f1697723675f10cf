#include "platform/text.h"

#include <cerrno>
#include <cstring>

namespace platform {

std::string systemErrorText(int code) {
    char buffer[256];
    // GNU strerror_r always yields a text, "Unknown error N" for codes it does not know.
    return std::string(strerror_r(code, buffer, sizeof buffer));
}

std::string lastSystemErrorText() {
    return systemErrorText(errno);
}

} // namespace platform
