// Dates and times. ICU reads and prints them where it is at hand (posix/date_time.inc); Windows has
// no such library, and its file reads the one form the programs need by itself.
#include "platform/date_time.h"

#include "platform/errors.h"

namespace platform {

namespace {

[[noreturn]] void raiseBadDate(std::string_view text) {
    throw ConversionError("Not a date and time of the expected form: \"" + std::string(text) +
                          "\"");
}

} // namespace

} // namespace platform

#ifdef _WIN32
#include "windows/date_time.inc"
#else
#include "posix/date_time.inc"
#endif
