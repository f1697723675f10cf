#include "app.h"

#include "runner.h"
#include "xml_reader.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/output.h"
#include "platform/paths.h"

namespace kerrow {

namespace {

constexpr std::string_view configurationFolder = "bin";
constexpr std::string_view configurationFile = "Kerrow.config";

// The line is flushed at once: it comes before anything the commands write to the same output, and
// a write that fails is noticed here, before any command starts.
void writePathLine(const std::string& path) {
    try {
        platform::writeLineAndFlush({path});
    } catch (const platform::OutputError&) {
        throw platform::OutputError("Enforcement failed"); // the launcher's own message for it
    }
}

} // namespace

// "bin\Kerrow.config" below the folder, written with the system's separator.
std::string configurationPath(const std::string& executablePath) {
    std::string path = platform::folderOf(executablePath);
    if (path.empty() || !platform::isPathSeparator(path.back())) {
        path += platform::pathSeparator;
    }
    path += configurationFolder;
    path += platform::pathSeparator;
    path += configurationFile;
    return path;
}

EntryList readEntries(std::string_view configurationText) {
    EntryList entries;
    XmlReader document = XmlReader::document(configurationText);

    // The handlers keep the raw text of the latest "Cmd" and "Args" element, a view of the
    // configuration text; each is decoded once, when the entry's element has been read. Decoding
    // at every end tag would make reading quadratic: "<Cmd>" followed by many "</Cmd>" tags gives
    // a text that grows with each one.
    auto onAppStart = [&entries](XmlReader& appReader) {
        auto app = std::make_shared<App>();
        std::string_view rawCmd;
        std::string_view rawArgs;
        auto onCmdEnd = [&rawCmd](const XmlElement& element) { rawCmd = element.rawText; };
        auto onArgsEnd = [&rawArgs](const XmlElement& element) { rawArgs = element.rawText; };
        appReader.onEnd("Cmd", onCmdEnd);
        appReader.onEnd("Args", onArgsEnd);
        appReader.run();
        app->cmd = decodeXmlText(rawCmd);
        app->args = decodeXmlText(rawArgs);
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
