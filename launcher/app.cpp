#include "app.h"

#include "runner.h"
#include "xml_reader.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstdio>

namespace kerrow {

namespace {

constexpr std::string_view configurationFile = "bin/Kerrow.config";

// The line is flushed at once: it comes before anything the commands write to the same output, and
// a write that fails is noticed here, before any command starts.
void writePathLine(const std::string& path) {
    if (std::fwrite(path.data(), 1, path.size(), stdout) != path.size() ||
        std::fputc('\n', stdout) == EOF || std::fflush(stdout) != 0) {
        throw platform::OutputError("Enforcement failed");
    }
}

} // namespace

std::string configurationPath(const std::string& executablePath) {
    std::string path = platform::folderOf(executablePath);
    if (!path.ends_with('/')) {
        path += '/';
    }
    path += configurationFile;
    return path;
}

EntryList readEntries(std::string_view configurationText) {
    EntryList entries;
    XmlReader document = XmlReader::document(configurationText);

    auto onAppStart = [&entries](XmlReader& appReader) {
        auto app = std::make_shared<App>();
        auto onCmdEnd = [app](const XmlElement& element) { app->cmd = element.text(); };
        auto onArgsEnd = [app](const XmlElement& element) { app->args = element.text(); };
        appReader.onEnd("Cmd", onCmdEnd);
        appReader.onEnd("Args", onArgsEnd);
        appReader.run();
        entries.push_back(app);
    };
    document.onStart("App", onAppStart);
    document.run();
    return entries;
}

int main() {
    const std::string path = configurationPath(platform::executablePath());
    writePathLine(path);
    const std::string configurationText = platform::readWholeFile(path);
    const EntryList entries = readEntries(configurationText);
    runEntries(entries);
    return 0;
}

} // namespace kerrow
