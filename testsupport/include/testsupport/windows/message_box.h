// Test support on Windows: answers a message box of this thread as a user would, from a thread of
// its own, while the test's thread waits in the box.
#pragma once

#include "platform/unicode.h"

#include <windows.h>

#include <chrono>
#include <future>
#include <string>
#include <string_view>
#include <thread>

namespace testsupport {

struct AnsweredMessageBox {
    bool found = false;
    std::string text; // the message, as UTF-8
};

// The message box with the caption among the windows of the thread, or none.
inline HWND findMessageBox(DWORD thread, const std::u16string& caption) {
    struct Search {
        const std::u16string& caption;
        HWND found = nullptr;
    } search{caption};
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            // A message box is a dialog of the class "#32770".
            wchar_t text[256] = {};
            if (GetClassNameW(window, text, 256) == 0 || std::wstring_view(text) != L"#32770") {
                return TRUE;
            }
            const int length = GetWindowTextW(window, text, 256);
            if (std::u16string_view(reinterpret_cast<const char16_t*>(text), length) ==
                search.caption) {
                search.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits (up to a minute) for a message box with the caption that the calling thread shows, keeps
// its text and presses its OK button. Only that thread's windows are looked at: asking other
// programs' windows for their titles waits for those programs, which may be busy for minutes.
inline std::future<AnsweredMessageBox> answerMessageBox(const std::u16string& caption) {
    const DWORD thread = GetCurrentThreadId();
    return std::async(std::launch::async, [caption, thread] {
        AnsweredMessageBox answer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < deadline) {
            if (HWND box = findMessageBox(thread, caption)) {
                // The message is the dialog's control 0xFFFF.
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
