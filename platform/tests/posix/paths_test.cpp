// Paths on Linux: "/" alone separates folders.
#include "platform/paths.h"

#include "platform/process.h"

#include "testsupport/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(FolderOf, BackslashesAndDrivesAreNamesHere) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\\b", ""}, {"C:\\kerrow.exe", ""}, {"/opt/C:\\kerrow", "/opt"}, {"/C:/kerrow", "/C:"}};
    for (const auto& [path, folder] : cases) {
        EXPECT_EQ(platform::folderOf(path), folder) << path;
    }
    EXPECT_EQ(platform::pathSeparator, '/');
    EXPECT_FALSE(platform::isPathSeparator('\\'));
}

// A path longer than the first buffer, 260 bytes: the program, copied far below a temporary folder,
// runs the test of the program's path there, which finds the file at the path it is given. (Windows
// starts no program from a path longer than 260 units unless the program declares itself aware of
// long paths, so there the buffer never grows.)
TEST(ExecutablePath, LongerThanTheFirstBuffer) {
    testsupport::TemporaryFolder folder;
    fs::path deep = folder.path();
    while (deep.string().size() < 300) {
        deep /= std::string(40, 'd');
    }
    fs::create_directories(deep);
    const fs::path program = fs::path(platform::executablePath());
    const fs::path copy = deep / program.filename();
    fs::copy_file(program, copy);
    EXPECT_EQ(platform::waitForProcess(platform::startProcess(
                  {copy.string(), "--gtest_filter=ExecutablePath.NamesTheRunningProgramFile"})),
              0);
}

} // namespace
