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

#include <cstdio>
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

// What a line break written to standard output becomes: "\n", or "\r\n" on Windows, where
// standard output is a text-mode stream.
extern const std::string_view standardOutputLineBreak;

// Leads standard output into an open file while the object lives, and back where it went before
// at the end; the file must outlive it. Standard output keeps the mode it has at start (text mode
// on Windows). For tests and tools that look at what a piece of the program writes.
class StandardOutputRedirection {
  public:
    // Raises Error when standard output cannot be led there.
    explicit StandardOutputRedirection(std::FILE* file);
    ~StandardOutputRedirection();
    StandardOutputRedirection(const StandardOutputRedirection&) = delete;
    StandardOutputRedirection& operator=(const StandardOutputRedirection&) = delete;

    // Flushes standard output and sends it back where it went before; later calls do nothing.
    void restore();

  private:
    int saved_ = -1; // the C library's descriptor of the former standard output
};

} // namespace platform
