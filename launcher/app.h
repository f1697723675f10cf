// The launcher: one entry per "App" element of its configuration file, each run as a command of the
// command interpreter.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kerrow {

// One configured command.
class App {
  public:
    std::string cmd;  // decoded text of the last "Cmd" element inside the entry's element
    std::string args; // decoded text of the last "Args" element inside the entry's element
};

// The entries in document order.
using EntryList = std::vector<std::shared_ptr<App>>;

// The configuration file's path below the folder of the launcher's executable.
std::string configurationPath(const std::string& executablePath);

// Collects one entry per "App" element of the configuration text. Raises TagError and
// MalformedXmlError (xml_reader.h).
EntryList readEntries(std::string_view configurationText);

// The launcher's entry function: writes the configuration path to standard output, reads the file
// and runs every entry's command, one after the other. Returns 0; every failure is raised.
int main();

} // namespace kerrow
