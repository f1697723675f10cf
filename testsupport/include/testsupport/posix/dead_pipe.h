// Test support: standard output led into a pipe whose reader has gone, as when the command that
// read a program's output ended early. For forked children (death tests): the redirection lasts.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace testsupport {

// Writes to standard output then raise SIGPIPE, or fail with EPIPE where the signal is ignored.
inline void leadStandardOutputIntoADeadPipe() {
    std::fflush(stdout);
    int ends[2];
    if (pipe(ends) != 0) {
        std::_Exit(3);
    }
    close(ends[0]);
    dup2(ends[1], STDOUT_FILENO);
    close(ends[1]);
}

} // namespace testsupport
