/*
 * Builds each entry's command from cmd and args and runs the entries through the command
 * interpreter strictly in order, waiting for each process before starting the next.
 */
#include "runner.h"

#include "common/utf.h"
#include "platform/command_line.h"
#include "platform/process.h"

namespace kerrow {

std::string composeCommand(const App& app) {
    // Empty args adds no blank, while an empty cmd with args still gets the leading blank.
    return app.args.empty() ? app.cmd : app.cmd + " " + app.args;
}

void runEntries(const EntryList& entries) {
    for (const auto& app : entries) {
        const std::string commandLine = platform::interpreterCommandLine(composeCommand(*app));
        quobel::common::utf8ToUtf16(commandLine); // raises for text that is not valid UTF-8
        platform::makeStandardStreamsInheritable();
        platform::waitForProcess(
            platform::startCommandLine(commandLine, platform::ConsoleWindow::none));
    }
}

} // namespace kerrow
