// A worker program for the tests of worker processes. It makes its StarterChannel (a fifth of a
// second late when its first argument is "late"), then does what that argument says:
//   echo          writes back every byte it reads, until its input ends
//   wait          waits for ever without reading its input
//   up            writes "up", then waits as above
//   late          waits as above
//   report        writes what it inherited: "descriptor 200: <yes|no>", "core dumps: <limit>",
//                 "SIGPIPE: <default|ignored|handled>", a line each
//   end <status>  writes "ended" and exits with the status
//   signal <n>    writes "signalled" and raises the signal
#include "platform/worker.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace {

void writeText(platform::StarterChannel& starter, const std::string& text) {
    starter.write(std::as_bytes(std::span(text)));
}

std::string inherited() {
    struct rlimit core {};
    getrlimit(RLIMIT_CORE, &core);
    struct sigaction pipeAction {};
    sigaction(SIGPIPE, nullptr, &pipeAction);
    const char* pipe = pipeAction.sa_handler == SIG_DFL   ? "default"
                       : pipeAction.sa_handler == SIG_IGN ? "ignored"
                                                          : "handled";
    return std::string("descriptor 200: ") + (fcntl(200, F_GETFD) >= 0 ? "yes" : "no") +
           "\ncore dumps: " + std::to_string(core.rlim_cur) + "\nSIGPIPE: " + pipe + "\n";
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "late") {
        usleep(200'000);
    }
    platform::StarterChannel starter;
    if (what == "echo") {
        std::byte byte[1];
        while (starter.read(byte)) {
            starter.write(byte);
        }
    } else if (what == "wait" || what == "up" || what == "late") {
        if (what == "up") {
            writeText(starter, "up");
        }
        for (;;) {
            pause();
        }
    } else if (what == "report") {
        writeText(starter, inherited());
    } else if (what == "end" && argc > 2) {
        writeText(starter, "ended");
        return std::atoi(argv[2]);
    } else if (what == "signal" && argc > 2) {
        writeText(starter, "signalled");
        raise(std::atoi(argv[2]));
    }
    return 0;
}
