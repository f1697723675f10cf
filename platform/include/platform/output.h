// Writing to the program's standard output, the one text stream that all of its output shares.
//
// Every write is one line: the pieces one after another, bytes as they are (NUL bytes included),
// and a line break, written while holding the stream's lock so that no other thread's output comes
// between them. Nothing is flushed unless the form says so: the stream's buffering decides when
// the bytes reach the output. A failed write comes back in one of two forms:
// - checked (writeLine, writeLineAndFlush): raises OutputError at once;
// - deferred (writeLineDeferringFailure): raises nothing, and the final flush reports it
//   (finishStandardOutput in report.h: "Failed to flush stdout: <reason>", status 1).
// A failed stream keeps failing: later writes write nothing and fail too. The code of the first
// failed write is kept for the final flush, since the C library may drop the bytes of a failed
// write and leave the flush nothing to fail on.
#pragma once

#include <initializer_list>
#include <string_view>

namespace platform {

// Makes a write to a pipe whose reader has gone an ordinary failed write (EPIPE) instead of the end
// of the program by SIGPIPE. Called first in main; started processes get the signal back at its
// default (startProcess).
void ignoreBrokenPipeSignal();

// Writes the pieces and a line break. Raises OutputError
// "Couldn't write to standard output: <system text>", or "...: the stream failed earlier".
void writeLine(std::initializer_list<std::string_view> pieces);

// Writes the pieces and a line break, then flushes the stream, all under its lock. Raises
// OutputError like writeLine, also when the flush fails.
void writeLineAndFlush(std::initializer_list<std::string_view> pieces);

// Writes the line and a line break, and raises nothing: a failure is reported at the end.
void writeLineDeferringFailure(std::string_view line);

// Flushes standard output. Returns 0, or the system's code for the failure: the flush's own, or
// that of an earlier write whose bytes the stream dropped and so cannot fail again.
int flushStandardOutput();

} // namespace platform
