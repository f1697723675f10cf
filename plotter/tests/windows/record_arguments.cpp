// A web browser for the help window tests: writes the arguments it was started with, one a line,
// into a new file in the folder "records-<its own name>" beside it, and ends.
#include "platform/paths.h"
#include "platform/unicode.h"

#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

int main() {
    const fs::path program = platform::executablePath();
    const fs::path records = program.parent_path() / ("records-" + program.stem().string());
    fs::create_directories(records);
    const fs::path file = records / std::to_string(GetCurrentProcessId());
    // The arguments as the system splits the command line, after the program's name.
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    {
        std::ofstream out(fs::path(file).concat(".part"), std::ios::binary);
        for (int i = 1; i < count; ++i) {
            const std::u16string argument(reinterpret_cast<const char16_t*>(arguments[i]));
            out << platform::encodeUtf8(argument).value_or("?") << '\n';
        }
    }
    LocalFree(arguments);
    // Whole or not at all: the test reads only files without ".part".
    fs::rename(fs::path(file).concat(".part"), file);
    return 0;
}
