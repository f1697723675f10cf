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
    // A device has no content to read as a whole.
    EXPECT_THROW_MSG(platform::readWholeFile("NUL"), platform::FileError,
                     "NUL: not a regular file");
}

// Made sparse, so that the test writes nothing of its size; refused before anything is read.
TEST(ReadWholeFile, AFileOfTwoGibibytesOrMoreIsRefused) {
    testsupport::TemporaryFolder folder;
    for (long long size : {0x80000000LL, 0x100000010LL}) {
        const fs::path file = folder.path() / ("large-" + std::to_string(size));
        HANDLE handle = CreateFileW(file.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        DWORD returned = 0;
        DeviceIoControl(handle, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = size;
        ASSERT_TRUE(SetFilePointerEx(handle, end, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(handle));
        CloseHandle(handle);
        EXPECT_THROW_MSG(platform::readWholeFile(file.string()), platform::FileError,
                         file.string() + ": file too large (2 GiB or more)");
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

// While the file is read, no program can open it for writing (or truncate it): the reader holds
// it shared for reading only.
TEST(ReadWholeFile, NoWriterComesInWhileTheFileIsRead) {
    testsupport::TemporaryFolder folder;
    const fs::path file = folder.write("Kerrow.config", "<Launch/>");
    int attempts = 0;
    EXPECT_EQ(platform::readWholeFile(
                  file.string(),
                  [&] {
                      ++attempts;
                      OpenElsewhere writer(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
                      EXPECT_FALSE(writer.open());
                      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
                  }),
              "<Launch/>");
    EXPECT_EQ(attempts, 1);
}

} // namespace
