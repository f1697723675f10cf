// The end of a program: the report of an error that reached the top, and the final flush.
//
// The report always goes to standard error. A program that can show it to the user in a window
// installs a presenter for that (its main does, before anything can fail); this layer offers only
// the system's own message box, where the system has one.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace platform {

// Runs a program's entry function and returns the process's exit status: the entry's status, or 1
// after an error that left it (reported by reportTopLevelError). Standard output is flushed at the
// end in either case.
int runProgram(const std::function<int()>& entry);

// Shows a top-level error to the user, with the caption (the error's type name) and the report's
// text; returns once the user has seen it. One that cannot show anything returns at once.
using ErrorPresenter = void (*)(const std::string& caption, const std::string& text);

// The system's own error message box (Windows: MessageBoxW, looked up in "user32.dll" at the time
// of the report), showing the text with an error icon and the caption as its title; null on a
// system without one (Linux), whose programs show reports with their toolkit.
ErrorPresenter systemErrorPresenter();

// Makes the presenter the one that reportTopLevelError calls; null leaves standard error alone.
// Returns the presenter it replaces.
ErrorPresenter installErrorPresenter(ErrorPresenter presenter);

// Writes the error's full text to standard error, then hands the caption (the error's type name)
// and the text to the installed presenter, if any. NUL bytes in the text are shown as "\0".
// Returns once the presenter has returned.
void reportTopLevelError(const std::exception& error);

// Flushes standard output. When that fails, or an earlier write to it failed, writes
// "Failed to flush stdout: <reason>" to standard error and turns a status of 0 into 1. Returns the
// status.
int finishStandardOutput(int status);

} // namespace platform
