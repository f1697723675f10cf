#include "platform/report.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <cerrno>
#include <cstdio>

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

void reportTopLevelError(const std::exception& error) {
    std::string text = describeError(error);
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    showErrorMessageBox(errorTypeName(error), text);
}

int finishStandardOutput(int status) {
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "Failed to flush stdout: %s\n", systemErrorText(errno).c_str());
        if (status == 0) {
            status = 1;
        }
    }
    return status;
}

} // namespace platform
