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

// Returns 0 on success, failedBefore for a stream that was already failed, or the errno value.
int writeLocked(std::FILE* stream, std::initializer_list<std::string_view> pieces) {
    StreamLock lock(stream);
    if (ferror_unlocked(stream)) {
        return failedBefore;
    }
    for (std::string_view piece : pieces) {
        errno = 0;
        if (fwrite_unlocked(piece.data(), 1, piece.size(), stream) != piece.size() ||
            ferror_unlocked(stream)) {
            int failure = errno != 0 ? errno : EIO;
            int none = 0;
            firstFailure.compare_exchange_strong(none, failure);
            return failure;
        }
    }
    return 0;
}

} // namespace

void ignoreBrokenPipeSignal() {
    std::signal(SIGPIPE, SIG_IGN);
}

void writeStandardOutput(std::initializer_list<std::string_view> pieces) {
    int failure = writeLocked(stdout, pieces);
    if (failure == failedBefore) {
        throw OutputError("Couldn't write to standard output: the stream failed earlier");
    }
    if (failure != 0) {
        throw OutputError("Couldn't write to standard output: " + systemErrorText(failure));
    }
}

void writeStandardOutputUnchecked(std::string_view bytes) {
    writeLocked(stdout, {bytes});
}

int flushStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0) {
        return errno != 0 ? errno : EIO;
    }
    if (std::ferror(stdout)) {
        int failure = firstFailure.load();
        return failure != 0 ? failure : EIO;
    }
    return 0;
}

} // namespace platform
