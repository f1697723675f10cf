/*
 * Splits a command line into arguments and starts the program they name.
 */
#include "platform/command_line.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <cerrno>

namespace platform {

ProcessId startCommandLine(std::string_view commandLine) {
    std::vector<std::string> arguments = splitCommandLine(commandLine);
    // A line that splits into nothing names no program: reported as EINVAL.
    if (arguments.empty()) {
        throw ProcessError("Failed to spawn new process (" + systemErrorText(EINVAL) + ")");
    }
    return startProcess(arguments);
}

} // namespace platform
