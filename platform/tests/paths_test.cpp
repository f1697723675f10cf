/*
 * Tests the path helpers. platform::executablePath must name the test binary itself.
 * platform::setCurrentDirectory and currentDirectory move and report the working directory, and a
 * folder that cannot be entered raises platform::FileError naming it. platform::folderOf keeps the
 * part of a path before its last separator.
 */
#include "platform/paths.h"

#include "platform/errors.h"

#include "testsupport/expect_throw.h"
#include "testsupport/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(ExecutablePath, NamesTheRunningProgramFile) {
    const fs::path path = platform::executablePath();
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
    // stem drops any extension, so the check holds with or without one.
    EXPECT_EQ(path.stem(), "platform_tests");
}

// Puts the current directory back when the test ends.
class CurrentDirectory : public testing::Test {
  protected:
    void TearDown() override { fs::current_path(saved_); }

  private:
    // Initialised when the fixture is built, before the test body changes directory, so TearDown
    // restores it even after a failed expectation.
    fs::path saved_ = fs::current_path();
};

TEST_F(CurrentDirectory, IsTheFolderSetLast) {
    testsupport::TemporaryFolder folder;
    platform::setCurrentDirectory(folder.path().string());
    // equivalent rather than ==, because the reported path may be spelled differently yet name the
    // same folder.
    EXPECT_TRUE(fs::equivalent(platform::currentDirectory(), folder.path()))
        << platform::currentDirectory();
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder.path()));
}

TEST_F(CurrentDirectory, AFolderThatCannotBeEnteredIsAFileErrorNamingIt) {
    testsupport::TemporaryFolder folder;
    const std::string missing = (folder.path() / "missing").string();
    // The message must be the path, then ": ", then some reason after it, without depending on the
    // system's wording.
    EXPECT_THROW_MSG(platform::setCurrentDirectory(missing), platform::FileError,
                     testing::AllOf(testing::StartsWith(missing + ": "),
                                    testing::SizeIs(testing::Gt(missing.size() + 2))));
    // The failed call must not leave the process inside the temporary folder.
    EXPECT_FALSE(fs::equivalent(fs::current_path(), folder.path()));
}

// Paths that every system reads the same way.
TEST(FolderOf, IsThePartBeforeTheLastSeparator) {
    // Repeated separators are dropped with the last part (/opt//kerrow gives /opt), the root stays
    // /, a bare name or empty path gives "", and a trailing separator counts as the last one, so
    // /opt/ gives /opt.
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/kerrow/kerrow", "/opt/kerrow"},
        {"/opt//kerrow", "/opt"},
        {"a/b", "a"},
        {"/kerrow", "/"},
        {"//kerrow", "/"},
        {"kerrow", ""},
        {"", ""},
        {"/opt/", "/opt"},
    };
    for (const auto& [path, folder] : cases) {
        EXPECT_EQ(platform::folderOf(path), folder) << path;
    }
}

} // namespace
