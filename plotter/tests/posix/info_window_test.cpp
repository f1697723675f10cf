// The help window on Linux, where a desktop entry can name a program that the classes root
// stand-in cannot give.
#include "help_window_fixture.h"

namespace {

using namespace help_window;

TEST_F(HelpWindow, ABrowserWhoseProgramHoldsAQuoteIsAMissingValueAndNothingStarts) {
    // The entry names the program a"b, its quote escaped inside the quoted program. Both a"b and
    // the program before the escaped quote ("a" and a backslash) record any start.
    fs::path quoted = browsers.writeRecordingBrowser("web browsers/a\"b", "quoted");
    fs::path cut = browsers.writeRecordingBrowser("web browsers/a\\", "cut");
    // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict) on "\"" + text.
    const std::string folder = (browsers.xdg.root() / "web browsers").string();
    browsers.installDesktopEntry("quoted", std::string("\"").append(folder).append("/a\\\"b\""));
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
