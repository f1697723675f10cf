// Runs the launcher's entries through the command interpreter, one after the other.
#pragma once

#include "app.h"

#include <string>

namespace kerrow {

// The entry's command: cmd, then one blank and args when args is not empty.
std::string composeCommand(const App& app);

// Starts each entry's command through the command interpreter (platform::interpreterCommandLine)
// without a console window, and waits for it before the next; exit statuses are dropped. A command
// that is not valid UTF-8, or an interpreter that cannot be started or waited for, raises and ends
// the run there.
void runEntries(const EntryList& entries);

} // namespace kerrow
