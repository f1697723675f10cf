#include "platform/output.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <cerrno>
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
            return errno != 0 ? errno : EIO;
        }
    }
    return 0;
}

} // namespace

void writeStandardOutput(std::initializer_list<std::string_view> pieces) {
    int failure = writeLocked(stdout, pieces);
    if (failure == failedBefore) {
        throw OutputError("Couldn't write to standard output: the stream failed earlier");
    }
    if (failure != 0) {
        throw OutputError("Couldn't write to standard output: " + systemErrorText(failure));
    }
}

} // namespace platform
