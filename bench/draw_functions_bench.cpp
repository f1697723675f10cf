// The whole Draw command on the initial text, canvas items included, against the floor of the
// same myFunc evaluations in a plain loop. Needs an X display (run under xvfb-run).
#include "app.h"
#include "evaluation_floor.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

tavrelo::Application* application() {
    static tavrelo::Application* app = [] {
        auto made = tk::Application::create<tavrelo::Application>();
        made->getFunctionBox()->setValue(initialText);
        return made.release(); // kept, as the program keeps its own
    }();
    return app;
}

// Each drawing traces one line to standard output; it goes to /dev/null while measuring.
class QuietStandardOutput {
  public:
    QuietStandardOutput() : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        close(devNull);
    }
    ~QuietStandardOutput() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }

  private:
    int saved_;
};

bool haveDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return false;
    }
    return true;
}

void drawFunctionsOverFloor(benchmark::State& state) {
    if (!haveDisplay(state)) {
        return;
    }
    tavrelo::Application* app = application();
    tavrelo::MathInterpreter floorInterp = tavrelo::createMathInterpreter();
    const FloorPass floor(floorInterp.get());
    QuietStandardOutput quiet;
    measureAgainstFloor(state, floor, [app] { app->drawFunctions({}); });
}
BENCHMARK(drawFunctionsOverFloor)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
