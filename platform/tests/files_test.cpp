/*
 * Checks that platform::readWholeFile returns the exact bytes written to a file in a temporary
 * folder.
 */
#include "platform/files.h"

#include "platform/errors.h"

#include "testsupport/expect_throw.h"
#include "testsupport/temporary_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadWholeFile, ReturnsEveryByte) {
    testsupport::TemporaryFolder folder;
    // The explicit length 7 keeps the embedded NUL, where the constructor from a char pointer
    // alone would stop at it.
    const std::string contents[] = {"", std::string("a\0b\r\n\xFF\x1A", 7),
                                    std::string(100000, 'x')};
    for (const std::string& content : contents) {
        EXPECT_EQ(platform::readWholeFile(folder.write("file", content).string()), content);
    }
}

} // namespace
