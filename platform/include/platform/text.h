// Texts the system gives for its error codes.
#pragma once

#include <string>

namespace platform {

// The system's message for an error code (an errno value here), without a closing line break.
std::string systemErrorText(int code);

// The system's message for the last error of the calling thread.
std::string lastSystemErrorText();

} // namespace platform
