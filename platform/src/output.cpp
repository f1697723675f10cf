// Standard output's lines and their failures. Only code that holds on every system stands here;
// locking, writing and flushing the stream come from posix/output.inc or windows/output.inc.
#include "platform/output.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <atomic>
#include <source_location>

namespace platform {

namespace {

// Supplied by the system's file. The stream functions need the stream's lock; each returns 0 or
// the system's code for its failure.
void lockOutput();
void unlockOutput();
bool streamFailedLocked();
int writeLocked(std::string_view bytes);
int flushLocked();
// The system's code for a write that failed without saying why.
extern const int unknownWriteFailure;

// Holds standard output's lock for the life of the object.
class OutputLock {
  public:
    OutputLock() { lockOutput(); }
    ~OutputLock() { unlockOutput(); }
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;
};

constexpr int failedBefore = -1;

// The system's code of the first write to standard output that failed. The C library may drop the
// bytes of a failed write, and then the final flush has nothing left to fail on.
std::atomic<int> firstFailure{0};

// Writes the pieces and a line break. Returns 0 on success, failedBefore for a stream that was
// already failed, or the system's code.
int writeLineLocked(std::initializer_list<std::string_view> pieces) {
    if (streamFailedLocked()) {
        return failedBefore;
    }
    auto write = [](std::string_view bytes) {
        int failure = writeLocked(bytes);
        int none = 0;
        if (failure != 0) {
            firstFailure.compare_exchange_strong(none, failure);
        }
        return failure;
    };
    for (std::string_view piece : pieces) {
        if (int failure = write(piece); failure != 0) {
            return failure;
        }
    }
    return write("\n");
}

void raiseOutputError(int failure, std::source_location where = std::source_location::current()) {
    if (failure == failedBefore) {
        throw OutputError("Couldn't write to standard output: the stream failed earlier", where);
    }
    if (failure != 0) {
        throw OutputError("Couldn't write to standard output: " + systemErrorText(failure), where);
    }
}

} // namespace

void writeLine(std::initializer_list<std::string_view> pieces) {
    int failure = 0;
    {
        OutputLock lock;
        failure = writeLineLocked(pieces);
    }
    raiseOutputError(failure);
}

void writeLineAndFlush(std::initializer_list<std::string_view> pieces) {
    int failure = 0;
    {
        OutputLock lock;
        failure = writeLineLocked(pieces);
        if (failure == 0) {
            // Raised at once and not kept as the first failure: only writes are kept.
            failure = flushLocked();
        }
    }
    raiseOutputError(failure);
}

void writeLineDeferringFailure(std::string_view line) {
    OutputLock lock;
    writeLineLocked({line});
}

int flushStandardOutput() {
    OutputLock lock;
    if (int failure = flushLocked(); failure != 0) {
        return failure;
    }
    if (streamFailedLocked()) {
        int failure = firstFailure.load();
        return failure != 0 ? failure : unknownWriteFailure;
    }
    return 0;
}

} // namespace platform

#ifdef _WIN32
#include "windows/output.inc"
#else
#include "posix/output.inc"
#endif
