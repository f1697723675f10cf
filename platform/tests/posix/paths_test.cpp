// Paths on Linux: "/" alone separates folders.
#include "platform/paths.h"

#include <gtest/gtest.h>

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

} // namespace
