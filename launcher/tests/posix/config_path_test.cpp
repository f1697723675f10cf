// The configuration file's path on Linux: "bin/Kerrow.config", separated by "/".
#include "app.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigPathTest, LiesInTheBinFolderBelowTheExecutable) {
    EXPECT_EQ(kerrow::configurationPath("/opt/kerrow/kerrow"), "/opt/kerrow/bin/Kerrow.config");
    EXPECT_EQ(kerrow::configurationPath("/opt//kerrow"), "/opt/bin/Kerrow.config");
    EXPECT_EQ(kerrow::configurationPath("/kerrow"), "/bin/Kerrow.config");
}

} // namespace
