#include "platform/files.h"

#include "platform/errors.h"

#include "testsupport/expect_throw.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class ReadWholeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "files-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(ReadWholeFileTest, ReturnsEveryByte) {
    const std::string contents[] = {"", std::string("a\0b\r\n\xFF", 6), std::string(100000, 'x')};
    for (const std::string& content : contents) {
        fs::path file = folder_ / "file";
        std::ofstream(file, std::ios::binary) << content;
        EXPECT_EQ(platform::readWholeFile(file.string()), content);
    }
}

TEST_F(ReadWholeFileTest, FailuresNameThePathAndTheReason) {
    struct Case {
        fs::path path;
        std::string reason;
    };
    // A FIFO without a writer would block in open, and devices have no size: neither is read.
    ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    const Case cases[] = {
        {folder_ / "missing", "No such file or directory"},
        {folder_, "Is a directory"},
        {folder_ / "missing" / "file", "No such file or directory"},
        {folder_ / "fifo", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"/dev/null", "not a regular file"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW_MSG(platform::readWholeFile(c.path.string()), platform::FileError,
                         c.path.string() + ": " + c.reason);
    }
}

} // namespace
