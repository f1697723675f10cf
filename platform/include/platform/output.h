// Writing to the program's standard output, the one text stream that all of its output shares.
#pragma once

#include <initializer_list>
#include <string_view>

namespace platform {

// Makes a write to a pipe whose reader has gone an ordinary failed write (EPIPE) instead of the end
// of the program by SIGPIPE. Called first in main; started processes get the signal back at its
// default (startProcess).
void ignoreBrokenPipeSignal();

// Writes the pieces one after another, bytes as they are (NUL bytes included), while holding the
// stream's lock, so no other thread's output comes between them. Nothing is flushed: the stream's
// buffering decides when the bytes reach the output. Raises OutputError when the write fails, and
// also when the stream has failed before, since a failed stream keeps failing; nothing is written
// then.
void writeStandardOutput(std::initializer_list<std::string_view> pieces);

// Writes the bytes like writeStandardOutput, but raises nothing: a failed write leaves the stream
// failed, and flushStandardOutput reports it at the end.
void writeStandardOutputUnchecked(std::string_view bytes);

// Flushes standard output. Returns 0, or the system's code for the failure: the flush's own, or
// that of an earlier write whose bytes the stream dropped and so cannot fail again.
int flushStandardOutput();

} // namespace platform
