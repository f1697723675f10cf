// Paths on Windows: "\" and "/" separate folders, and a drive's root folder keeps its separator.
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace {

// folderOf cuts at the last separator of either kind and drops the run of separators before it. It
// keeps one separator after a drive letter, or alone at the start, so a root stays a root. "1:" is
// no drive, so its separator goes, and "C:kerrow.exe" has no separator and gives an empty folder.
TEST(FolderOf, TakesBothSeparatorsAndKeepsDriveRoots) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Program Files\\Kerrow\\kerrow.exe", "C:\\Program Files\\Kerrow"},
        {"C:\\kerrow.exe", "C:\\"},
        {"C:/kerrow.exe", "C:/"},
        {"d:\\\\kerrow.exe", "d:\\"},
        {"C:\\tools\\\\/kerrow.exe", "C:\\tools"},
        {"C:/tools\\kerrow.exe", "C:/tools"},
        {"\\kerrow.exe", "\\"},
        {"\\\\server\\share\\kerrow.exe", "\\\\server\\share"},
        {"C:kerrow.exe", ""},
        {"1:\\kerrow.exe", "1:"},
    };
    for (const auto& [path, folder] : cases) {
        EXPECT_EQ(platform::folderOf(path), folder) << path;
    }
    EXPECT_EQ(platform::pathSeparator, '\\');
}

} // namespace
