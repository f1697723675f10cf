// The system's texts on Windows: FormatMessageW's message without its closing line break, and the
// error of a code that the system has no message for.
#include "platform/text.h"

#include "platform/errors.h"

#include "testsupport/expect_throw.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(SystemErrorText, IsTheSystemsMessageWithoutItsLineBreak) {
    for (DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION}) {
        const std::string text = platform::systemErrorText(static_cast<int>(code));
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_NE(text.back(), '\n') << code;
        EXPECT_NE(text.back(), '\r') << code;
    }
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(platform::lastSystemErrorText(), platform::systemErrorText(ERROR_ACCESS_DENIED));
}

// The failure is named by the system's text for its own code: no message for the number.
TEST(SystemErrorText, ACodeWithoutAMessageIsAnError) {
    for (int code : {123456, 0x2000FFFF}) {
        EXPECT_THROW_MSG(platform::systemErrorText(code), platform::Error,
                         "failed getting error string for WinAPI error code: " +
                             platform::systemErrorText(ERROR_MR_MID_NOT_FOUND))
            << code;
    }
}

} // namespace
