// The top-level report and the final flush. Only code that holds on every system stands here; the
// system's own message box, where there is one, comes from posix/report.inc or windows/report.inc.
#include "platform/report.h"

#include "platform/errors.h"
#include "platform/output.h"
#include "platform/text.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

int runProgram(const std::function<int()>& entry) {
    int status = 1;
    try {
        status = entry();
    } catch (const std::exception& error) {
        reportTopLevelError(error);
    } catch (...) {
        std::fputs("Unknown error: an exception that is no std::exception reached the top\n",
                   stderr);
    }
    return finishStandardOutput(status);
}

namespace {

std::atomic<ErrorPresenter> installedPresenter{nullptr};

// A NUL byte would end the text in the message box and confuse a terminal; it is shown as "\0".
std::string showNulBytes(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        if (c == '\0') {
            shown += "\\0";
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace

ErrorPresenter installErrorPresenter(ErrorPresenter presenter) {
    return installedPresenter.exchange(presenter);
}

void reportTopLevelError(const std::exception& error) {
    std::string text = showNulBytes(describeError(error));
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    if (ErrorPresenter present = installedPresenter.load()) {
        present(errorTypeName(error), text);
    }
}

int finishStandardOutput(int status) {
    if (int failure = flushStandardOutput(); failure != 0) {
        std::string reason;
        try {
            reason = systemErrorText(failure);
        } catch (const Error& error) {
            reason = error.message(); // the system has no text for the code
        }
        std::fprintf(stderr, "Failed to flush stdout: %s\n", reason.c_str());
        if (status == 0) {
            status = 1;
        }
    }
    return status;
}

} // namespace platform

#ifdef _WIN32
#include "windows/report.inc"
#else
#include "posix/report.inc"
#endif
