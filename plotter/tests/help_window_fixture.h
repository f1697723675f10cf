// The help window tests' fixture: help windows opened in the shared interpreter, a default browser
// that records its starts (default_browser.h, one of tests/posix/ and tests/windows/, chosen by the
// build), and the ways a user acts on the window.
#pragma once

#include "Info.h"

#include "testsupport/shared_interpreter.h"
#include "testsupport/tcl_list.h"

#include "tkhelp/command_helper.h"

#include <gtest/gtest.h>

// After GoogleTest: on X11 it brings Xlib, whose macros (None, Bool) GoogleTest's names would meet.
#include "default_browser.h"

#include <tcl.h>
#include <tk.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace help_window {

using tavrelo::downloadPageAddress;
using tavrelo::helpPageAddress;
using tavrelo::homePageAddress;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

using testsupport::eval;
using testsupport::linesOf;

using testsupport::splitTclList;

// How many callback commands and widget variables the shared interpreter holds.
inline std::size_t callbackCommandCount() {
    return splitTclList(eval("info commands command-*")).size();
}
inline std::size_t widgetVariableCount() {
    return splitTclList(eval("info globals variable-*")).size();
}

// Closes a top-level window as a window manager's close button does, and waits until it is gone.
inline void closeByWindowManager(const std::string& window) {
    sendCloseRequest(window);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (eval("winfo exists " + window) == "1" && std::chrono::steady_clock::now() < deadline) {
        if (!Tcl_DoOneEvent(TCL_DONT_WAIT)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

inline std::string helperCommandName(const std::string& uniqueText) {
    return "command-" + tk::crcName("command" + uniqueText + quobel::tkhelp::commandHelper->path());
}

// The widgets of a help window, found the way Tk sees them.
struct HelpWidgets {
    std::string window, frame, text, okButton;

    explicit HelpWidgets(const std::string& windowPath) : window(windowPath) {
        frame = eval("lindex [winfo children " + window + "] 0");
        for (const std::string& child : splitTclList(eval("winfo children " + frame))) {
            std::string widgetClass = eval("winfo class " + child);
            (widgetClass == "Text" ? text : okButton) = child;
        }
    }
};

// A default browser that records the arguments of each start in a file of its own.
class HelpWindow : public ::testing::Test {
  protected:
    help_window::TestBrowsers browsers;
    std::vector<std::string> rootChildrenBefore = splitTclList(eval("winfo children ."));

    // Windows and buttons that a test leaves in "." would change what later tests in the same
    // process see there.
    void TearDown() override {
        for (const std::string& child : splitTclList(eval("winfo children ."))) {
            if (std::find(rootChildrenBefore.begin(), rootChildrenBefore.end(), child) ==
                rootChildrenBefore.end()) {
                eval("destroy " + child);
            }
        }
    }

    // Installs a recording browser as the default for web pages. Returns the folder its records
    // go to.
    fs::path installBrowser(const std::string& name) { return browsers.install(name); }

    // Clicks a Help button of the main window's kind, as Tk's own button bindings handle it.
    // Returns the background errors reported meanwhile.
    static std::vector<std::string> clickHelpButton(const tk::Button& helpButton) {
        eval("set ::backgroundErrors {}; proc recordBackgroundError {message options} "
             "{lappend ::backgroundErrors $message}; interp bgerror {} recordBackgroundError");
        eval("event generate " + helpButton.path() + " <ButtonPress-1>");
        eval("event generate " + helpButton.path() + " <ButtonRelease-1>");
        eval("update");
        return splitTclList(eval("set ::backgroundErrors"));
    }

    // The argument lists the recording browser has been started with, once `count` have arrived.
    static std::vector<Lines> waitForStarts(const fs::path& records, std::size_t count) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<Lines> starts;
        while (std::chrono::steady_clock::now() < deadline) {
            while (Tcl_DoOneEvent(TCL_DONT_WAIT)) {
            }
            starts.clear();
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(records, error)) {
                if (entry.path().extension() != ".part") {
                    std::ifstream file(entry.path());
                    std::stringstream content;
                    content << file.rdbuf();
                    starts.push_back(linesOf(content.str()));
                }
            }
            if (starts.size() >= count) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return starts;
    }

    // Children of this process that have ended and not been collected.
    static int zombieChildren() { return help_window::unreapedChildren(); }

    static std::size_t startsSoFar(const fs::path& records) {
        std::error_code error;
        auto files = fs::directory_iterator(records, error);
        return error ? 0 : static_cast<std::size_t>(std::distance(files, fs::directory_iterator()));
    }

    // " -x X -y Y" inside the character at the index, once the text's layout is up to date.
    static std::string positionOf(const std::string& text, const std::string& index) {
        eval("update");
        std::istringstream box(eval(text + " bbox {" + index + "}"));
        int x = -1, y = -1;
        box >> x >> y;
        EXPECT_GE(x, 0) << "not shown: " << index;
        return " -x " + std::to_string(x + 2) + " -y " + std::to_string(y + 2);
    }
    // Moves the pointer onto the character at the index, as Tk sees it.
    static void pointAt(const std::string& text, const std::string& index) {
        eval("event generate " + text + " <Motion>" + positionOf(text, index));
    }
    static void pressOn(const std::string& text, const std::string& index, int button) {
        pointAt(text, index);
        std::string at = positionOf(text, index);
        std::string number = std::to_string(button);
        eval("event generate " + text + " <ButtonPress-" + number + ">" + at);
        // The release carries the button's state bit, as a real one does, so that Tk ends its
        // implicit grab.
        eval("event generate " + text + " <ButtonRelease-" + number + ">" + at + " -state " +
             std::to_string(128 << button));
    }
    static std::string linkStart(const std::string& text, const std::string& tag) {
        return eval(text + " index " + tag + ".first");
    }
};

} // namespace help_window
