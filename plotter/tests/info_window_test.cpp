// The help window under X: what it traces, shows and binds, and the browser its links start.
#include "Info.h"

#include "testsupport/shared_interpreter.h"
#include "testsupport/tcl_list.h"
#include "testsupport/xdg_fixture.h"

#include "tkhelp/command_helper.h"

#include <gtest/gtest.h>

#include <tcl.h>
#include <tk.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using tavrelo::downloadPageAddress;
using tavrelo::helpPageAddress;
using tavrelo::homePageAddress;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

using testsupport::eval;
using testsupport::linesOf;

using testsupport::splitTclList;

// How many callback commands and widget variables the shared interpreter holds.
std::size_t callbackCommandCount() {
    return splitTclList(eval("info commands command-*")).size();
}
std::size_t widgetVariableCount() {
    return splitTclList(eval("info globals variable-*")).size();
}

// Closes a top-level window as a window manager's close button does: the WM_DELETE_WINDOW
// protocol message to its frame, handled by Tk's own default (it destroys the window).
void closeByWindowManager(const std::string& window) {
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
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (eval("winfo exists " + window) == "1" && std::chrono::steady_clock::now() < deadline) {
        if (!Tcl_DoOneEvent(TCL_DONT_WAIT)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

std::string helperCommandName(const std::string& uniqueText) {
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
    testsupport::XdgFolders xdg;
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
    fs::path installBrowser(const std::string& name) {
        std::string program = "web browsers/" + name + ".sh";
        fs::path records = writeRecordingBrowser(program, name);
        installDesktopEntry(name, "\"" + (xdg.root() / program).string() + "\"");
        return records;
    }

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
    static int zombieChildren() {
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

TEST_F(HelpWindow, TracesItsSixteenCommandsInOrder) {
    installBrowser("web");
    testing::internal::CaptureStdout();
    auto window = tavrelo::openInfoWindow();
    Lines traced = linesOf(testing::internal::GetCapturedStdout());

    std::string text = HelpWidgets(window->path()).text;
    Lines expected{
        text + " configure -background gray90 -foreground black -font {某个字体 12} -cursor arrow",
        text + " insert end \"" + std::string(helpPageAddress) + "\\n\" {TavreloHelp mylink}",
        text + " insert end \"" + std::string(homePageAddress) + "\\n\" {homePage mylink}",
        text + " insert end \"" + std::string(downloadPageAddress) + "\\n\" {downloadPage mylink}",
    };
    for (const char* tag : {"TavreloHelp", "homePage", "downloadPage"}) {
        std::string name(tag);
        expected.push_back(text + " tag configure " + name + " -foreground blue");
        for (const char* event : {"<Enter>", "<Leave>"}) {
            expected.push_back(text + " tag bind " + name + " " + event + " " +
                               helperCommandName(name + event + text));
        }
    }
    for (const char* tag : {"TavreloHelp", "homePage", "downloadPage"}) {
        std::string name(tag);
        expected.push_back(text + " tag bind " + name + " <ButtonPress> " +
                           helperCommandName(name + "<ButtonPress>" + text));
    }
    EXPECT_EQ(traced, expected);
}

TEST_F(HelpWindow, ShowsItsTextReadOnlyInAFixedSizeWindowThatOkCloses) {
    installBrowser("web");
    auto window = tavrelo::openInfoWindow();
    HelpWidgets widgets(window->path());
    const std::string& text = widgets.text;

    EXPECT_EQ(eval("wm title " + widgets.window), "帮助");
    EXPECT_EQ(eval("wm minsize " + widgets.window), "800 420");
    EXPECT_EQ(eval("wm maxsize " + widgets.window), "800 420");
    eval("update");
    EXPECT_EQ(eval("winfo width " + widgets.window) + "x" + eval("winfo height " + widgets.window),
              "800x420");

    EXPECT_EQ(linesOf(eval(text + " get 1.0 {end - 1 chars}")),
              (Lines{
                  "     ",
                  " Tavrelo. 1.2.0",
                  "",
                  "• 使用帮助:  " + std::string(helpPageAddress),
                  "     ",
                  "",
                  "• 作者:      Quobel Developer",
                  "• EMail:     me@quobel.example.org   dev@quobel.example.org",
                  "• Quobel Notes:  " + std::string(homePageAddress),
                  "• 下载地址:  " + std::string(downloadPageAddress),
                  "",
                  "版权所有 © 2014-2014 Quobel Developer",
                  "发布日期 2014-11-16 09:31:36",
                  "   ",
              }));

    // Each link tag holds its address with the line break; "mylink" holds all three.
    std::vector<std::string> allLinks;
    for (auto [tag, address] :
         {std::pair{"TavreloHelp", helpPageAddress}, std::pair{"homePage", homePageAddress},
          std::pair{"downloadPage", downloadPageAddress}}) {
        std::vector<std::string> range = splitTclList(eval(text + " tag ranges " + tag));
        ASSERT_EQ(range.size(), 2u) << tag;
        EXPECT_EQ(eval(text + " get " + range[0] + " " + range[1]), std::string(address) + "\n");
        EXPECT_EQ(eval(text + " tag cget " + tag + " -foreground"), "blue");
        allLinks.insert(allLinks.end(), range.begin(), range.end());
    }
    EXPECT_EQ(splitTclList(eval(text + " tag ranges mylink")), allLinks);
    EXPECT_EQ(eval(text + " tag names"), "sel TavreloHelp mylink homePage downloadPage");

    EXPECT_EQ(eval(text + " cget -background"), "gray90");
    EXPECT_EQ(eval(text + " cget -cursor"), "arrow");
    EXPECT_EQ(eval(text + " cget -height"), "15");
    EXPECT_EQ(eval(text + " cget -state"), "disabled");
    std::string before = eval(text + " get 1.0 end");
    eval(text + " insert 1.0 typed");
    EXPECT_EQ(eval(text + " get 1.0 end"), before);

    EXPECT_EQ(eval("set [" + widgets.okButton + " cget -textvariable]"), "确定");
    for (const std::string& widget : {widgets.frame, text, widgets.okButton}) {
        std::string packing = eval("pack info " + widget);
        EXPECT_NE(packing.find("-anchor center -expand 0 -fill none -ipadx 0 -ipady 0 -padx 10 "
                               "-pady 10 -side top"),
                  std::string::npos)
            << packing;
    }

    // The whole text and the OK button fit into the fixed size.
    eval("update");
    EXPECT_EQ(eval("winfo ismapped " + widgets.okButton), "1");
    EXPECT_EQ(eval("winfo height " + text), eval("winfo reqheight " + text));

    eval(widgets.okButton + " invoke");
    EXPECT_EQ(eval("winfo exists " + widgets.window), "0");
}

TEST_F(HelpWindow, APressOfAnyButtonOnALinkStartsTheBrowserWithItsPage) {
    fs::path records = installBrowser("web");
    auto window = tavrelo::openInfoWindow();
    std::string text = HelpWidgets(window->path()).text;

    pressOn(text, "2.3", 1); // plain text opens nothing
    pressOn(text, linkStart(text, "TavreloHelp"), 1);
    pressOn(text, linkStart(text, "homePage") + " + 5 chars", 2);
    pressOn(text, linkStart(text, "downloadPage"), 3);

    std::vector<Lines> starts = waitForStarts(records, 3);
    std::sort(starts.begin(), starts.end());
    std::vector<Lines> expected{{std::string(helpPageAddress)},
                                {std::string(homePageAddress)},
                                {std::string(downloadPageAddress)}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(starts, expected);

    // The browsers have ended; the plotter collects them without waiting for them.
    // Under a loaded machine (sanitizers, parallel tests) the collecting timer may be late, and
    // window events queue up before it: every pass handles all pending events.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (zombieChildren() > 0 && std::chrono::steady_clock::now() < deadline) {
        while (Tcl_DoOneEvent(TCL_DONT_WAIT)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(zombieChildren(), 0);
}

TEST_F(HelpWindow, TwoWindowsKeepTheirOwnLinksAlsoAfterTheOtherCloses) {
    fs::path olderRecords = installBrowser("older");
    auto older = HelpWidgets(tavrelo::openInfoWindow()->path());
    // The default browser changes: only windows opened from now on use the new one.
    fs::path newerRecords = installBrowser("newer");
    auto newer = HelpWidgets(tavrelo::openInfoWindow()->path());

    pointAt(older.text, linkStart(older.text, "homePage"));
    EXPECT_EQ(eval(older.text + " cget -cursor"), "hand2");
    EXPECT_EQ(eval(older.text + " tag cget homePage -underline"), "true");
    EXPECT_EQ(eval(newer.text + " cget -cursor"), "arrow");
    EXPECT_EQ(eval(newer.text + " tag cget homePage -underline"), "");

    pressOn(older.text, linkStart(older.text, "homePage"), 1);
    pressOn(newer.text, linkStart(newer.text, "downloadPage"), 1);
    EXPECT_EQ(waitForStarts(olderRecords, 1), (std::vector<Lines>{{std::string(homePageAddress)}}));
    EXPECT_EQ(waitForStarts(newerRecords, 1),
              (std::vector<Lines>{{std::string(downloadPageAddress)}}));

    eval(newer.okButton + " invoke");
    pointAt(older.text, "1.1");
    EXPECT_EQ(eval(older.text + " cget -cursor"), "arrow");
    pointAt(older.text, linkStart(older.text, "TavreloHelp"));
    EXPECT_EQ(eval(older.text + " cget -cursor"), "hand2");
    EXPECT_EQ(eval(older.text + " tag cget TavreloHelp -underline"), "true");
    pressOn(older.text, linkStart(older.text, "TavreloHelp"), 3);
    EXPECT_EQ(waitForStarts(olderRecords, 2).size(), 2u);
    EXPECT_EQ(startsSoFar(newerRecords), 1u);
}

TEST_F(HelpWindow, ClosingAWindowDeletesItsCommandsAndReleasesIt) {
    installBrowser("web");
    const std::size_t commandsBefore = callbackCommandCount();
    const std::size_t variablesBefore = widgetVariableCount();
    for (int round = 0; round < 200; ++round) {
        std::weak_ptr<tavrelo::infoWindow> window = tavrelo::openInfoWindow();
        HelpWidgets widgets(window.lock()->path());
        // Six hover commands, three press commands and the OK command.
        ASSERT_EQ(callbackCommandCount(), commandsBefore + 10) << round;
        if (round % 2 == 0) {
            eval(widgets.okButton + " invoke");
        } else {
            closeByWindowManager(widgets.window);
        }
        ASSERT_EQ(eval("winfo exists " + widgets.window), "0") << round;
        ASSERT_TRUE(window.expired()) << round;
    }
    EXPECT_EQ(callbackCommandCount(), commandsBefore);
    EXPECT_EQ(widgetVariableCount(), variablesBefore); // the OK button's caption
}

TEST_F(HelpWindow, WithoutABrowserTheHelpButtonReportsTheKeyAndLeavesTheWindowHalfBuilt) {
    auto helpButton = tk::make<tk::Button>(tk::RootWindow::shared(), "帮助");
    helpButton->setCommand(tavrelo::onHelp);
    eval("pack " + helpButton->path() + "; update");
    const std::size_t commandsBefore = callbackCommandCount();
    std::vector<std::string> windowsBefore = splitTclList(eval("winfo children ."));

    EXPECT_EQ(clickHelpButton(*helpButton),
              (std::vector<std::string>{"Error occurred in command callback. Failed to open "
                                        "requested key: \".html\" (2)\nElement: " +
                                        helpButton->path() + "\n"}));

    std::vector<std::string> windowsAfter = splitTclList(eval("winfo children ."));
    ASSERT_EQ(windowsAfter.size(), windowsBefore.size() + 1);
    HelpWidgets widgets(windowsAfter.back());
    EXPECT_EQ(eval("wm title " + widgets.window), "帮助");
    EXPECT_EQ(eval("wm maxsize " + widgets.window), "800 420");
    EXPECT_EQ(widgets.okButton, "");
    EXPECT_EQ(eval(widgets.text + " cget -state"), "normal");
    EXPECT_EQ(linesOf(eval(widgets.text + " get 1.0 end")).size(), 14u);
    EXPECT_EQ(eval(widgets.text + " tag cget homePage -foreground"), "blue");
    EXPECT_NE(eval(widgets.text + " tag bind homePage <Enter>"), "");
    EXPECT_EQ(eval(widgets.text + " tag bind homePage"), "<Leave> <Enter>");

    // Closed by the window manager, the half-built window takes its hover commands along.
    closeByWindowManager(widgets.window);
    EXPECT_EQ(eval("winfo exists " + widgets.window), "0");
    EXPECT_EQ(callbackCommandCount(), commandsBefore);
}

TEST_F(HelpWindow, ABrowserWhoseProgramHoldsAQuoteIsAMissingValueAndNothingStarts) {
    // The entry names the program a"b, its quote escaped inside the quoted program. Both a"b and
    // the program before the escaped quote ("a" and a backslash) record any start.
    fs::path quoted = writeRecordingBrowser("web browsers/a\"b", "quoted");
    fs::path cut = writeRecordingBrowser("web browsers/a\\", "cut");
    installDesktopEntry("quoted", "\"" + (xdg.root() / "web browsers").string() + "/a\\\"b\"");
    auto helpButton = tk::make<tk::Button>(tk::RootWindow::shared(), "帮助");
    helpButton->setCommand(tavrelo::onHelp);
    eval("pack " + helpButton->path() + "; update");

    EXPECT_EQ(clickHelpButton(*helpButton),
              (std::vector<std::string>{"Error occurred in command callback. Value cannot be "
                                        "opened: \"\" (2)\nElement: " +
                                        helpButton->path() + "\n"}));

    // The window stays half-built: its links have no press commands.
    HelpWidgets widgets(splitTclList(eval("winfo children .")).back());
    EXPECT_EQ(widgets.okButton, "");
    for (const char* tag : {"TavreloHelp", "homePage", "downloadPage"}) {
        EXPECT_EQ(eval(widgets.text + " tag bind " + tag), "<Leave> <Enter>") << tag;
        pressOn(widgets.text, linkStart(widgets.text, tag), 1);
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < until) {
        while (Tcl_DoOneEvent(TCL_DONT_WAIT)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(startsSoFar(quoted) + startsSoFar(cut), 0u);
    closeByWindowManager(widgets.window);
}

} // namespace
