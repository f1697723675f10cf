// The default web browser of the help window tests on Windows: copies of record_arguments.exe,
// registered under HKEY_CLASSES_ROOT with reg.exe and made the default for ".html"; windows closed
// with WM_CLOSE, as the close button of their frame does.
//
// ".html" belongs to the whole registry (under Wine: the build's prefix), which the tests of every
// test process share: a named mutex lets one object at a time change it, and what it held is put
// back when the object goes.
#pragma once

#include "platform/paths.h"

#include "testsupport/shared_interpreter.h"
#include "testsupport/temporary_folder.h"
#include "testsupport/windows/registry_keys.h"

#include <tcl.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace help_window {

namespace fs = std::filesystem;
using testsupport::eval;

class TestBrowsers {
  public:
    TestBrowsers() : lock_(CreateMutexW(nullptr, FALSE, L"tavrelo-tests-classes-root-html")) {
        WaitForSingleObject(lock_, INFINITE);
        saved_ = testsupport::runReg({"export", "HKCR\\.html", savedFile().string(), "/y"}) == 0;
    }
    ~TestBrowsers() {
        testsupport::runReg({"delete", "HKCR\\.html", "/f"});
        if (saved_) {
            testsupport::runReg({"import", savedFile().string()});
        }
        ReleaseMutex(lock_);
        CloseHandle(lock_);
    }
    TestBrowsers(const TestBrowsers&) = delete;
    TestBrowsers& operator=(const TestBrowsers&) = delete;

    // Installs a recording browser "<name>.exe" below a folder with a blank in its name, as the
    // default for web pages. Returns the folder its records go to.
    fs::path install(const std::string& name) {
        const fs::path program = folder_.path() / "web browsers" / (name + ".exe");
        fs::create_directories(program.parent_path());
        fs::copy_file(fs::path(platform::executablePath()).parent_path() / "record_arguments.exe",
                      program, fs::copy_options::overwrite_existing);
        const std::string programId = keys_.name(name);
        // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict) on "\"" + text.
        keys_.setDefault(
            programId + "\\shell\\open\\command", "REG_SZ",
            std::string("\"").append(program.string()).append("\" --new-window \"%1\""));
        EXPECT_EQ(testsupport::runReg({"add", "HKCR\\.html", "/ve", "/d", programId, "/f"}), 0);
        return program.parent_path() / ("records-" + name);
    }

    // No default browser: the key ".html" is gone.
    void removeDefault() { testsupport::runReg({"delete", "HKCR\\.html", "/f"}); }

  private:
    fs::path savedFile() const { return folder_.path() / "html.reg"; }

    HANDLE lock_;
    testsupport::TemporaryFolder folder_{"browsers-"};
    testsupport::ClassesRootKeys keys_;
    bool saved_ = false;
};

// Asks to close a top-level window as the close button of its frame does: WM_CLOSE, which Tk
// handles as the window manager's WM_DELETE_WINDOW (it destroys the window).
inline void sendCloseRequest(const std::string& window) {
    HWND frame = reinterpret_cast<HWND>(std::stoull(eval("wm frame " + window), nullptr, 0));
    PostMessageW(frame, WM_CLOSE, 0, 0);
}

// Windows keeps nothing of an ended process that nobody holds a handle of, and the plotter closes
// a browser's handles when it has started it.
inline int unreapedChildren() {
    return 0;
}

} // namespace help_window
