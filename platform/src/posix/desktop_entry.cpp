#include "desktop_entry.h"

#include "platform/command_line.h"
#include "xdg_dirs.h"

namespace platform::xdg {

namespace {

// A field code's replacement: "%1" for the document, "%" for "%%", nothing for the others.
std::string_view fieldCodeReplacement(char code) {
    switch (code) {
    case 'f':
    case 'F':
    case 'u':
    case 'U':
        return "%1";
    case '%':
        return "%";
    default:
        return "";
    }
}

std::string withFieldCodesReplaced(std::string_view argument) {
    std::string replaced;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if (argument[i] == '%' && i + 1 < argument.size()) {
            replaced += fieldCodeReplacement(argument[++i]);
        } else {
            replaced += argument[i];
        }
    }
    return replaced;
}

bool needsQuotes(std::string_view argument) {
    return argument.empty() || argument.find_first_of(" \t\"") != std::string_view::npos;
}

// Whether the program reads back unchanged from "<program>" both as the text between the first two
// double quotes (how the open command's program is taken) and by the Windows splitting rules: it
// holds no double quote and does not end in a backslash, which would escape the closing quote.
bool programFitsBetweenQuotes(std::string_view program) {
    return program.find('"') == std::string_view::npos && !program.ends_with('\\');
}

} // namespace

std::vector<std::string> applicationFolders() {
    std::vector<std::string> folders{dataHome() + "/applications"};
    for (const std::string& dir : dataDirs()) {
        folders.push_back(dir + "/applications");
    }
    return folders;
}

std::optional<KeyFile> DesktopEntries::find(std::string_view id) {
    if (id.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> file = files_.find(id);
    if (!file) {
        return std::nullopt;
    }
    // The first folder that holds the id decides, also when it hides the entry.
    KeyFile entry = KeyFile::load(*file);
    if (!entry.hasGroup(desktopEntryGroup) ||
        entry.stringValue(desktopEntryGroup, "Hidden") == "true") {
        return std::nullopt;
    }
    return entry;
}

std::vector<std::string> splitExec(std::string_view exec) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    for (;;) {
        while (i < exec.size() && (exec[i] == ' ' || exec[i] == '\t')) {
            ++i;
        }
        if (i == exec.size()) {
            return arguments;
        }
        std::string argument;
        bool quoted = false;
        for (; i < exec.size() && (quoted || (exec[i] != ' ' && exec[i] != '\t')); ++i) {
            char c = exec[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (quoted && c == '\\' && i + 1 < exec.size() &&
                       std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
                argument += exec[++i];
            } else {
                argument += c;
            }
        }
        arguments.push_back(std::move(argument));
    }
}

std::string openCommandFromExec(std::string_view exec) {
    std::vector<std::string> arguments = splitExec(exec);
    if (arguments.empty() || !programFitsBetweenQuotes(arguments.front())) {
        return std::string();
    }
    std::string command = quoteArgument(arguments.front());
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string argument = withFieldCodesReplaced(arguments[i]);
        if (argument.empty() && !arguments[i].empty()) {
            continue; // an argument that was only a dropped field code
        }
        bool document = argument == "%1";
        command += ' ';
        command += document || needsQuotes(argument) ? quoteArgument(argument) : argument;
    }
    return command;
}

} // namespace platform::xdg
