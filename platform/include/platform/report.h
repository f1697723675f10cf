// The end of a program: the report of an error that reached the top, and the final flush.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace platform {

// Runs a program's entry function and returns the process's exit status: the entry's status, or 1
// after an error that left it (reported by reportTopLevelError). Standard output is flushed at the
// end in either case.
int runProgram(const std::function<int()>& entry);

// Writes the error's full text to standard error and shows it in a message box whose caption is
// the error's type name, where an X display can be opened. NUL bytes in the text are shown as
// "\0". Returns once the box is closed.
void reportTopLevelError(const std::exception& error);

// Shows a modal error message box; does nothing when no display can be opened. A text taller than
// the screen is cut to its start, with a line saying that the full report is on standard error.
void showErrorMessageBox(const std::string& caption, const std::string& text);

// Flushes standard output. When that fails, or an earlier write to it failed, writes
// "Failed to flush stdout: <reason>" to standard error and turns a status of 0 into 1. Returns the
// status.
int finishStandardOutput(int status);

} // namespace platform
