// Writing to the program's standard output, the one text stream that all of its output shares.
#pragma once

#include <initializer_list>
#include <string_view>

namespace platform {

// Writes the pieces one after another, bytes as they are (NUL bytes included), while holding the
// stream's lock, so no other thread's output comes between them. Nothing is flushed: the stream's
// buffering decides when the bytes reach the output. Raises OutputError when the write fails, and
// also when the stream has failed before, since a failed stream keeps failing; nothing is written
// then.
void writeStandardOutput(std::initializer_list<std::string_view> pieces);

} // namespace platform
