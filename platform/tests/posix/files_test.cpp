// The failures of reading a file on Linux, with the system's texts, a FIFO and devices.
#include "platform/files.h"

#include "platform/errors.h"

#include "testsupport/expect_throw.h"
#include "testsupport/temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(ReadWholeFile, FailuresNameThePathAndTheReason) {
    testsupport::TemporaryFolder temporary;
    const fs::path& folder = temporary.path();
    struct Case {
        fs::path path;
        std::string reason;
    };
    // A FIFO without a writer would block in open, and devices have no size: neither is read.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    const Case cases[] = {
        {folder / "missing", "No such file or directory"},
        {folder, "Is a directory"},
        {folder / "missing" / "file", "No such file or directory"},
        {folder / "fifo", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"/dev/null", "not a regular file"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW_MSG(platform::readWholeFile(c.path.string()), platform::FileError,
                         c.path.string() + ": " + c.reason);
    }
}

} // namespace
