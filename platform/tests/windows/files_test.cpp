// The failures of reading a file on Windows, and its sharing: a file that another program holds
// open for writing is not read.
#include "platform/files.h"

#include "platform/errors.h"
#include "platform/text.h"

#include "testsupport/expect_throw.h"
#include "testsupport/temporary_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace fs = std::filesystem;

namespace {

TEST(ReadWholeFile, FailuresNameThePathAndTheReason) {
    testsupport::TemporaryFolder temporary;
    const fs::path& folder = temporary.path();
    const std::pair<fs::path, DWORD> cases[] = {
        {folder / "missing", ERROR_FILE_NOT_FOUND},
        {folder / "missing" / "file", ERROR_PATH_NOT_FOUND},
        {folder, ERROR_ACCESS_DENIED},
    };
    for (const auto& [path, code] : cases) {
        EXPECT_THROW_MSG(platform::readWholeFile(path.string()), platform::FileError,
                         path.string() + ": " + platform::systemErrorText(code));
    }
}

// Another program's handle, with the access and sharing it asks for, while the object lives.
class OpenElsewhere {
  public:
    OpenElsewhere(const fs::path& file, DWORD access, DWORD sharing)
        : handle_(CreateFileW(file.wstring().c_str(), access, sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OpenElsewhere() { CloseHandle(handle_); }
    OpenElsewhere(const OpenElsewhere&) = delete;
    OpenElsewhere& operator=(const OpenElsewhere&) = delete;
    bool open() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

TEST(ReadWholeFile, IsSharedForReadingOnly) {
    testsupport::TemporaryFolder folder;
    const fs::path file = folder.write("Kerrow.config", "<Launch/>");
    {
        OpenElsewhere reader(file, GENERIC_READ, FILE_SHARE_READ);
        ASSERT_TRUE(reader.open());
        EXPECT_EQ(platform::readWholeFile(file.string()), "<Launch/>");
    }
    {
        // The writer lets everybody in; the reader's share mode keeps it out.
        OpenElsewhere writer(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(writer.open());
        EXPECT_THROW_MSG(platform::readWholeFile(file.string()), platform::FileError,
                         file.string() + ": " + platform::systemErrorText(ERROR_SHARING_VIOLATION));
    }
    EXPECT_EQ(platform::readWholeFile(file.string()), "<Launch/>");
}

} // namespace
