// The configuration file's path on Windows: "bin\Kerrow.config", with one separator after a
// drive's root.
#include "app.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigPathTest, LiesInTheBinFolderBelowTheExecutable) {
    // The folder keeps the executable's own separators and gets "bin\Kerrow.config" joined with a
    // backslash; a doubled separator before the file name leaves one, while a drive's root and the
    // leading pair of a share path stay as written.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Program Files\\Kerrow\\kerrow.exe", "C:\\Program Files\\Kerrow\\bin\\Kerrow.config"},
        {"C:\\kerrow.exe", "C:\\bin\\Kerrow.config"},
        {"C:/kerrow.exe", "C:/bin\\Kerrow.config"},
        {"C:\\tools\\\\kerrow.exe", "C:\\tools\\bin\\Kerrow.config"},
        {"C:/tools/kerrow.exe", "C:/tools\\bin\\Kerrow.config"},
        {"\\\\server\\share\\kerrow.exe", "\\\\server\\share\\bin\\Kerrow.config"},
    };
    for (const auto& [executable, configuration] : cases) {
        EXPECT_EQ(kerrow::configurationPath(executable), configuration) << executable;
    }
}

} // namespace
