// A fixture that gives each test a plotter application of its own.
#pragma once

#include "app.h"

#include "testsupport/shared_interpreter.h"
#include "testsupport/stdout_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace plotter_tests {

// Tk's root window "." and the shared interpreter live as long as the test program, while every
// application builds its windows into that root and binds <Configure> on it. So that no test sees
// what an earlier one left, the root is emptied before each application is built and again when
// the test ends: its windows and bindings go (a binding left behind would call an application
// that no longer exists), and it is withdrawn, because a root window that has been shown keeps
// its size when no window manager answers the new application's request to maximise it.
class FreshApplication : public ::testing::Test {
  protected:
    void SetUp() override {
        resetRootWindow();
        testsupport::StdoutCapture capture;
        app = tk::Application::create<tavrelo::Application>();
        traced = capture.lines();
        // Where the window system knows the "zoomed" state (Windows), the window is maximised to
        // the screen at once; the tests see it at its least size, as X11 without a window manager
        // shows it, whatever the screen's size.
        stateAfterStartUp = eval("wm state .");
        if (stateAfterStartUp == "zoomed") {
            eval("wm state . normal");
        }
        // Shown as Tk shows the main window once the program's start-up is done.
        eval("wm deiconify .");
    }
    void TearDown() override { resetRootWindow(); }

    // Evaluates a script in the interpreter that the application's windows live in.
    static std::string eval(const std::string& script) { return testsupport::eval(script); }
    static void resetRootWindow() {
        eval("foreach window [winfo children .] {destroy $window}\n"
             "foreach event [bind .] {bind . $event {}}\n"
             "wm withdraw .\n"
             "catch {wm attributes . -zoomed 0}\n"
             "wm geometry . {}\n"
             "update");
    }

    std::unique_ptr<tavrelo::Application> app;
    // The lines that building the application wrote to standard output.
    std::vector<std::string> traced;
    // What "wm state ." gave once the application was built.
    std::string stateAfterStartUp;
};

} // namespace plotter_tests
