// Command lines in the Windows form: arguments in double quotes, joined by blanks.
//
// The quoting and the splitting are exact inverses: splitCommandLine(joinCommandLine(a)) == a for
// every list of arguments, so a command line built here reaches the started program unchanged.
#pragma once

#include "platform/process.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Encloses the argument in double quotes, even when it holds no blank. Inside the quotes each
// double quote gets a backslash before it, and each backslash of a run that stands right before a
// double quote or before the closing quote is doubled; other backslashes stay single.
std::string quoteArgument(std::string_view argument);

// Every argument quoted, joined with one blank.
std::string joinCommandLine(const std::vector<std::string>& arguments);

// Splits a command line into arguments by the Windows rules: blanks and tabs outside quotes
// separate arguments; 2n backslashes before a double quote give n backslashes and the quote opens
// or closes a quoted part; 2n+1 backslashes before a double quote give n backslashes and a literal
// quote; inside a quoted part two double quotes give one literal quote; other backslashes are
// literal. The first argument follows the same rules as the others.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// Whether a started program may get a console window of its own (Windows opens one for a console
// program started from a windowed one) or runs without one.
enum class ConsoleWindow { allowed, none };

// Starts the program that a command line names, with the program's standard streams, environment
// and current directory. Windows hands the line over as it is; elsewhere it is split, and the
// first argument is the program, searched on the system's path when it holds no "/".
// Raises ProcessError "Failed to spawn new process (<system text>)".
ProcessId startCommandLine(std::string_view commandLine,
                           ConsoleWindow console = ConsoleWindow::allowed);

// Starts a command line like startCommandLine and keeps nothing of the process: it is never
// waited for (reapFinishedChildren collects it where the system needs that).
void startCommandLineDetached(std::string_view commandLine);

// The command line that runs a command through the command interpreter, which the environment
// variable "COMSPEC" names (read anew at each call). Windows: "<COMSPEC>" /C "<command>", nothing
// escaped, "cmd.exe" without the variable. Elsewhere: the interpreter, "-c" and the command as
// one argument, /bin/sh without the variable.
std::string interpreterCommandLine(std::string_view command);

} // namespace platform
