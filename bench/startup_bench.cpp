// From starting the program to its window on the screen, the first picture drawn: the program
// maps its main window only after drawing the initial text. Needs an X display (run under
// xvfb-run); TAVRELO_PROGRAM may name another build of the program to compare.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string programPath() {
    const char* chosen = std::getenv("TAVRELO_PROGRAM");
    return chosen != nullptr ? chosen : TAVRELO_BIN_DIR "/tavrelo";
}

bool isTheMainWindow(Display* display, Window window) {
    char* name = nullptr;
    const bool found = XFetchName(display, window, &name) != 0 && name != nullptr &&
                       std::string(name) == "Tavrelo";
    XFree(name);
    return found;
}

// Starts the program and returns the time until its main window is mapped; ends it then.
double secondsToFirstPicture(Display* display, const std::string& program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    const Clock::time_point start = Clock::now();
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double seconds = std::numeric_limits<double>::quiet_NaN();
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && isTheMainWindow(display, event.xmap.window)) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return seconds;
}

void startupToFirstPicture(benchmark::State& state) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    const std::string program = programPath();
    double fastest = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const double seconds = secondsToFirstPicture(display, program);
        state.SetIterationTime(seconds);
        fastest = std::min(fastest, seconds);
    }
    state.counters["startup_ms"] = fastest * 1000;
    XCloseDisplay(display);
}
BENCHMARK(startupToFirstPicture)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
