#include "platform/output.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

namespace platform {

namespace {

// Holds the lock of a stdio stream for the life of the object.
class StreamLock {
  public:
    explicit StreamLock(std::FILE* stream) : stream_(stream) { flockfile(stream_); }
    ~StreamLock() { funlockfile(stream_); }
    StreamLock(const StreamLock&) = delete;
    StreamLock& operator=(const StreamLock&) = delete;

  private:
    std::FILE* stream_;
};

constexpr int failedBefore = -1;

// The system's code of the first write to standard output that failed. The C library may drop the
// bytes of a failed write, and then the final flush has nothing left to fail on.
std::atomic<int> firstFailure{0};

int currentFailure() {
    return errno != 0 ? errno : EIO;
}

// Writes the pieces and a line break to a stream whose lock the caller holds. Returns 0 on
// success, failedBefore for a stream that was already failed, or the errno value.
int writeLineLocked(std::FILE* stream, std::initializer_list<std::string_view> pieces) {
    if (ferror_unlocked(stream)) {
        return failedBefore;
    }
    auto write = [stream](std::string_view bytes) {
        errno = 0;
        if (fwrite_unlocked(bytes.data(), 1, bytes.size(), stream) != bytes.size() ||
            ferror_unlocked(stream)) {
            int failure = currentFailure();
            int none = 0;
            firstFailure.compare_exchange_strong(none, failure);
            return failure;
        }
        return 0;
    };
    for (std::string_view piece : pieces) {
        if (int failure = write(piece); failure != 0) {
            return failure;
        }
    }
    return write("\n");
}

void raiseOutputError(int failure) {
    if (failure == failedBefore) {
        throw OutputError("Couldn't write to standard output: the stream failed earlier");
    }
    if (failure != 0) {
        throw OutputError("Couldn't write to standard output: " + systemErrorText(failure));
    }
}

} // namespace

void ignoreBrokenPipeSignal() {
    std::signal(SIGPIPE, SIG_IGN);
}

void writeLine(std::initializer_list<std::string_view> pieces) {
    int failure = 0;
    {
        StreamLock lock(stdout);
        failure = writeLineLocked(stdout, pieces);
    }
    raiseOutputError(failure);
}

void writeLineAndFlush(std::initializer_list<std::string_view> pieces) {
    int failure = 0;
    {
        StreamLock lock(stdout);
        failure = writeLineLocked(stdout, pieces);
        if (failure == 0) {
            errno = 0;
            if (fflush_unlocked(stdout) != 0) {
                failure = currentFailure();
            }
        }
    }
    raiseOutputError(failure);
}

void writeLineDeferringFailure(std::string_view line) {
    StreamLock lock(stdout);
    writeLineLocked(stdout, {line});
}

int flushStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0) {
        return currentFailure();
    }
    if (std::ferror(stdout)) {
        int failure = firstFailure.load();
        return failure != 0 ? failure : EIO;
    }
    return 0;
}

} // namespace platform
