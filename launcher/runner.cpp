#include "runner.h"

#include "common/utf.h"
#include "platform/process.h"

#include <cstdlib>

namespace kerrow {

namespace {

constexpr const char* interpreterVariable = "COMSPEC";
constexpr const char* defaultInterpreter = "/bin/sh";

} // namespace

std::string composeCommand(const App& app) {
    return app.args.empty() ? app.cmd : app.cmd + " " + app.args;
}

std::vector<std::string> interpreterArguments(const std::string& command) {
    const char* interpreter = std::getenv(interpreterVariable);
    return {interpreter != nullptr ? interpreter : defaultInterpreter, "-c", command};
}

void runEntries(const EntryList& entries) {
    for (const auto& app : entries) {
        std::vector<std::string> arguments = interpreterArguments(composeCommand(*app));
        for (const std::string& argument : arguments) {
            quobel::common::utf8ToUtf16(argument); // raises for text that is not valid UTF-8
        }
        platform::makeStandardStreamsInheritable();
        platform::waitForProcess(platform::startProcess(arguments));
    }
}

} // namespace kerrow
