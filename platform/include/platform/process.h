// Starting programs and waiting for them.
#pragma once

#include <string>
#include <vector>

namespace platform {

// A started process, identified by the system's number for it.
using ProcessId = long;

// Makes the program's standard input, output and error inheritable by the processes it starts.
// A stream that cannot be looked at is passed on as it is; one that cannot be changed raises
// StreamError "Failed to make stdin stream inheritable by child process (<system text>)".
void makeStandardStreamsInheritable();

// Starts arguments[0] with the given arguments; a program name without a separator is searched
// on the system's path. The child inherits the environment, current directory and standard
// streams. Raises ProcessError "Failed to spawn new process (<system text>)".
ProcessId startProcess(const std::vector<std::string>& arguments);

// Blocks until the process has ended and returns its exit status.
// Raises ProcessError "Wait failed. (<system text>)", or ProcessError with the system's text alone
// when the status cannot be read.
int waitForProcess(ProcessId process);

// Whether the process has ended: it is gone, or has ended and only waits to be collected.
bool processHasEnded(ProcessId process);

// Ends the process at once, whatever it is doing, as the system ends a process from outside.
// Nothing happens when it has ended already.
void killProcess(ProcessId process);

// Collects every child process that has ended, without blocking, so that none stays a zombie.
void reapFinishedChildren();

} // namespace platform
