// Test support on Windows: answers a message box of this process as a user would, from a thread of
// its own, while the test's thread waits in the box.
#pragma once

#include "platform/unicode.h"

#include <windows.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace testsupport {

struct AnsweredMessageBox {
    bool found = false;
    std::string text; // the message, as UTF-8
};

// Waits (up to a minute) for a message box of this process with the caption, keeps its text and
// presses its OK button.
inline std::future<AnsweredMessageBox> answerMessageBox(const std::u16string& caption) {
    return std::async(std::launch::async, [caption] {
        AnsweredMessageBox answer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < deadline) {
            // A message box is a dialog of the class "#32770"; its text is the control 0xFFFF.
            HWND box = FindWindowW(L"#32770", reinterpret_cast<const wchar_t*>(caption.c_str()));
            DWORD process = 0;
            if (box != nullptr && GetWindowThreadProcessId(box, &process) != 0 &&
                process == GetCurrentProcessId()) {
                wchar_t text[4096] = {};
                const UINT length = GetDlgItemTextW(box, 0xFFFF, text, 4096);
                answer.found = true;
                answer.text =
                    platform::encodeUtf8(
                        std::u16string_view(reinterpret_cast<const char16_t*>(text), length))
                        .value_or("(not UTF-16)");
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
                return answer;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return answer;
    });
}

} // namespace testsupport
