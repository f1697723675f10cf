// The default web browser of the help window tests on Linux: shell scripts that record their
// starts, installed as desktop entries in XDG folders of the test's own; windows closed as a window
// manager closes them, with an X client message; ended children read from /proc.
#pragma once

#include "testsupport/shared_interpreter.h"
#include "testsupport/xdg_fixture.h"

#include <tcl.h>
#include <tk.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace help_window {

namespace fs = std::filesystem;
using testsupport::eval;

class TestBrowsers {
  public:
    // Writes a browser that records the arguments of each start into a folder of its own, at the
    // path below the root. Returns the folder.
    fs::path writeRecordingBrowser(const std::string& relativePath, const std::string& name) {
        fs::path records = xdg.root() / ("records-" + name);
        xdg.write(
            relativePath,
            "#!/bin/sh\n"
            "mkdir -p '" +
                records.string() +
                "'\n"
                "file='" +
                records.string() +
                "'/$$\n"
                "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > \"$file.part\"\n"
                "mv \"$file.part\" \"$file\"\n");
        fs::permissions(xdg.root() / relativePath, fs::perms::owner_all);
        return records;
    }

    // Installs "<name>.desktop", whose Exec line spells its program as given, as the default
    // for web pages.
    void installDesktopEntry(const std::string& name, const std::string& execProgram) {
        xdg.writeDesktopEntry("share1", name + ".desktop", execProgram + " --new-window %u");
        xdg.write("config/mimeapps.list",
                  "[Default Applications]\ntext/html=" + name + ".desktop\n");
    }

    // Installs a recording browser as "<name>.desktop", below a folder with a blank in its name,
    // and makes it the default for web pages. Returns the folder its records go to.
    fs::path install(const std::string& name) {
        std::string program = "web browsers/" + name + ".sh";
        fs::path records = writeRecordingBrowser(program, name);
        // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict) on "\"" + text.
        installDesktopEntry(name,
                            std::string("\"").append((xdg.root() / program).string()).append("\""));
        return records;
    }

    // No default browser: the folders hold no association until a browser is installed.
    void removeDefault() {}

    testsupport::XdgFolders xdg;
};

// Asks to close a top-level window as a window manager does: the WM_DELETE_WINDOW protocol
// message to its frame, which Tk's own default handles (it destroys the window).
inline void sendCloseRequest(const std::string& window) {
    Display* display = Tk_Display(Tk_MainWindow(tk::Interpreter::shared().raw()));
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(eval("wm frame " + window), nullptr, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XSync(display, False);
}

// Children of this process that have ended and not been collected.
inline int unreapedChildren() {
    int zombies = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        char state = 0;
        long parent = 0;
        fields >> state >> parent;
        zombies += state == 'Z' && parent == getpid();
    }
    return zombies;
}

} // namespace help_window
