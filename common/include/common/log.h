// Diagnostic lines on standard output.
#pragma once

#include <string_view>

namespace quobel::common {

// Writes "--" and the message, converted from UTF-8 to the locale's character set, as one line to
// standard output, without flushing. When the message is not valid UTF-8, or converting or writing
// the line fails, writes a report instead: a label, the raw line, a second label and the error's
// full text. Raises an error only when that report cannot be converted or written; fatal errors
// are never caught.
void log(std::string_view message);

} // namespace quobel::common
