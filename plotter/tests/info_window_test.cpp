// The help window: what it traces, shows and binds, and the browser its links start.
#include "help_window_fixture.h"

namespace {

using namespace help_window;

// Stdout is captured while the window is built, so every Tk command the window traces lands in
// traced. The expected list follows the order the window issues them: one configure of the text
// widget, then three inserts that each carry their link tag plus the shared "mylink" tag, then for
// each tag a foreground and its Enter and Leave bindings, and then the three ButtonPress bindings.
// That gives 1 + 3 + 3 × 3 + 3 = 16 lines.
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
            // The expected command name is derived from the tag, the event and the text widget's
            // path joined in that order, for example "homePage<Enter>" followed by the path, so
            // each binding gets a name of its own per widget.
            expected.push_back(text + " tag bind " + name + " " + event + " " +
                               helperCommandName(name + event + text));
        }
    }
    // The press bindings sit in a loop of their own because the window traces them after all hover
    // bindings, not tag by tag. Merging the two loops would reorder the expected lines and fail
    // the comparison.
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

    // Equal minimum and maximum sizes fix the window at 800 by 420. The update below lets the
    // window be mapped, so winfo reports its real size rather than the 1x1 of an unmapped window.
    EXPECT_EQ(eval("wm title " + widgets.window), "帮助");
    EXPECT_EQ(eval("wm minsize " + widgets.window), "800 420");
    EXPECT_EQ(eval("wm maxsize " + widgets.window), "800 420");
    eval("update");
    EXPECT_EQ(eval("winfo width " + widgets.window) + "x" + eval("winfo height " + widgets.window),
              "800x420");

    // "end - 1 chars" drops the newline Tk always keeps after the last character, so only the
    // inserted text is compared. linesOf splits it into the fourteen lines listed.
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
        // tag ranges returns a flat list of start and end indices, so exactly two elements means
        // the tag covers one contiguous run.
        std::vector<std::string> range = splitTclList(eval(text + " tag ranges " + tag));
        ASSERT_EQ(range.size(), 2u) << tag;
        EXPECT_EQ(eval(text + " get " + range[0] + " " + range[1]), std::string(address) + "\n");
        EXPECT_EQ(eval(text + " tag cget " + tag + " -foreground"), "blue");
        // The runs are gathered in insertion order, so mylink's ranges must equal their
        // concatenation: it spans the three links and nothing else.
        allLinks.insert(allLinks.end(), range.begin(), range.end());
    }
    EXPECT_EQ(splitTclList(eval(text + " tag ranges mylink")), allLinks);
    // Tags are listed by priority, which follows creation order. "sel" exists on every text
    // widget, and mylink is created by the first insert together with TavreloHelp, before
    // homePage.
    EXPECT_EQ(eval(text + " tag names"), "sel TavreloHelp mylink homePage downloadPage");

    EXPECT_EQ(eval(text + " cget -background"), "gray90");
    EXPECT_EQ(eval(text + " cget -cursor"), "arrow");
    EXPECT_EQ(eval(text + " cget -height"), "15");
    // In the disabled state Tk ignores insert even from scripts, so the inserted "typed" must
    // leave the contents unchanged. The window must therefore fill the widget before disabling it.
    EXPECT_EQ(eval(text + " cget -state"), "disabled");
    std::string before = eval(text + " get 1.0 end");
    eval(text + " insert 1.0 typed");
    EXPECT_EQ(eval(text + " get 1.0 end"), before);

    // The caption lives in the Tcl variable named by -textvariable, so reading that variable with
    // set checks the shown text.
    EXPECT_EQ(eval("set [" + widgets.okButton + " cget -textvariable]"), "确定");
    // pack info prints every option, including -in, which differs from widget to widget. Searching
    // for a fixed substring checks the same padding, anchor and side on the frame, the text and
    // the button alike.
    for (const std::string& widget : {widgets.frame, text, widgets.okButton}) {
        std::string packing = eval("pack info " + widget);
        EXPECT_NE(packing.find("-anchor center -expand 0 -fill none -ipadx 0 -ipady 0 -padx 10 "
                               "-pady 10 -side top"),
                  std::string::npos)
            << packing;
    }

    // The whole text and the OK button fit into the fixed size.
    eval("update");
    // A mapped button and a text at its requested height show that nothing is squeezed or pushed
    // out of the fixed 420 pixels.
    EXPECT_EQ(eval("winfo ismapped " + widgets.okButton), "1");
    EXPECT_EQ(eval("winfo height " + text), eval("winfo reqheight " + text));

    // invoke runs the OK command directly, as a click would; afterwards the top-level window must
    // be gone.
    eval(widgets.okButton + " invoke");
    EXPECT_EQ(eval("winfo exists " + widgets.window), "0");
}

// Presses with buttons 1, 2 and 3 on the three links must each start the installed browser with
// that link's address as its only argument. The expected list holds only those three addresses, so
// the press on plain text must add no start.
TEST_F(HelpWindow, APressOfAnyButtonOnALinkStartsTheBrowserWithItsPage) {
    fs::path records = installBrowser("web");
    auto window = tavrelo::openInfoWindow();
    std::string text = HelpWidgets(window->path()).text;

    pressOn(text, "2.3", 1); // plain text opens nothing
    pressOn(text, linkStart(text, "TavreloHelp"), 1);
    // The press lands five characters into the homePage run, so the whole tagged run reacts, not
    // just its first character.
    pressOn(text, linkStart(text, "homePage") + " + 5 chars", 2);
    pressOn(text, linkStart(text, "downloadPage"), 3);

    std::vector<Lines> starts = waitForStarts(records, 3);
    // Each browser runs as a process of its own and its record may arrive in any order, so both
    // lists are sorted before they are compared.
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
    // The loop polls until no ended child is left uncollected or fifteen seconds pass. The inner
    // loop drains every pending Tcl event without blocking, so the collecting timer gets its turn,
    // then sleeps 20 ms before the next pass.
    while (zombieChildren() > 0 && std::chrono::steady_clock::now() < deadline) {
        while (Tcl_DoOneEvent(TCL_DONT_WAIT)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(zombieChildren(), 0);
}

// Each window keeps the browser that was the default when it opened. Closing the newer window must
// leave the older one's hover and press bindings working.
TEST_F(HelpWindow, TwoWindowsKeepTheirOwnLinksAlsoAfterTheOtherCloses) {
    fs::path olderRecords = installBrowser("older");
    auto older = HelpWidgets(tavrelo::openInfoWindow()->path());
    // The default browser changes: only windows opened from now on use the new one.
    fs::path newerRecords = installBrowser("newer");
    auto newer = HelpWidgets(tavrelo::openInfoWindow()->path());

    pointAt(older.text, linkStart(older.text, "homePage"));
    // Hovering over a link sets the hand cursor and the underline only in that window; the other
    // window keeps the arrow and no underline, so the Enter handler acts on its own widget.
    EXPECT_EQ(eval(older.text + " cget -cursor"), "hand2");
    EXPECT_EQ(eval(older.text + " tag cget homePage -underline"), "true");
    EXPECT_EQ(eval(newer.text + " cget -cursor"), "arrow");
    // A tag option that was never set reads back as an empty string.
    EXPECT_EQ(eval(newer.text + " tag cget homePage -underline"), "");

    pressOn(older.text, linkStart(older.text, "homePage"), 1);
    pressOn(newer.text, linkStart(newer.text, "downloadPage"), 1);
    EXPECT_EQ(waitForStarts(olderRecords, 1), (std::vector<Lines>{{std::string(homePageAddress)}}));
    EXPECT_EQ(waitForStarts(newerRecords, 1),
              (std::vector<Lines>{{std::string(downloadPageAddress)}}));

    eval(newer.okButton + " invoke");
    // Pointing at "1.1", outside any link, fires Leave and brings back the arrow cursor.
    pointAt(older.text, "1.1");
    EXPECT_EQ(eval(older.text + " cget -cursor"), "arrow");
    pointAt(older.text, linkStart(older.text, "TavreloHelp"));
    EXPECT_EQ(eval(older.text + " cget -cursor"), "hand2");
    EXPECT_EQ(eval(older.text + " tag cget TavreloHelp -underline"), "true");
    pressOn(older.text, linkStart(older.text, "TavreloHelp"), 3);
    // A second record in the older folder and still one in the newer folder show that the press
    // used the older window's browser, even after the newer window closed.
    EXPECT_EQ(waitForStarts(olderRecords, 2).size(), 2u);
    EXPECT_EQ(startsSoFar(newerRecords), 1u);
}

TEST_F(HelpWindow, ClosingAWindowDeletesItsCommandsAndReleasesIt) {
    installBrowser("web");
    // The counts are taken before any window opens; matching them again after 200 rounds shows
    // that no command or variable is left behind per window.
    const std::size_t commandsBefore = callbackCommandCount();
    const std::size_t variablesBefore = widgetVariableCount();
    for (int round = 0; round < 200; ++round) {
        // Only a weak pointer is held here, so expired() below becomes true only once closing
        // drops the last owning reference.
        std::weak_ptr<tavrelo::infoWindow> window = tavrelo::openInfoWindow();
        HelpWidgets widgets(window.lock()->path());
        // Six hover commands, three press commands and the OK command.
        ASSERT_EQ(callbackCommandCount(), commandsBefore + 10) << round;
        // Even rounds close through the OK button and odd rounds through the window manager, so
        // both paths must release the commands and the window object.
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

// With no default browser, the lookup fails while the window is being built. The Help button's
// callback reports the key ".html" and the button's path, and the part of the window built so far
// stays on screen.
TEST_F(HelpWindow, WithoutABrowserTheHelpButtonReportsTheKeyAndLeavesTheWindowHalfBuilt) {
    browsers.removeDefault();
    auto helpButton = tk::make<tk::Button>(tk::RootWindow::shared(), "帮助");
    helpButton->setCommand(tavrelo::onHelp);
    eval("pack " + helpButton->path() + "; update");
    const std::size_t commandsBefore = callbackCommandCount();
    // The root's children are listed before the click, so the one extra child afterwards is the
    // help window.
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
    // An empty OK button path means the button was never made, and the text is still editable.
    // Building therefore stopped after the link tags and hover bindings but before the press
    // bindings, the disabling and the OK button.
    EXPECT_EQ(widgets.okButton, "");
    EXPECT_EQ(eval(widgets.text + " cget -state"), "normal");
    EXPECT_EQ(linesOf(eval(widgets.text + " get 1.0 end")).size(), 14u);
    EXPECT_EQ(eval(widgets.text + " tag cget homePage -foreground"), "blue");
    EXPECT_NE(eval(widgets.text + " tag bind homePage <Enter>"), "");
    // Only Enter and Leave are bound on homePage; the ButtonPress binding that the traced order
    // puts after them is missing.
    EXPECT_EQ(eval(widgets.text + " tag bind homePage"), "<Leave> <Enter>");

    // Closed by the window manager, the half-built window takes its hover commands along.
    closeByWindowManager(widgets.window);
    EXPECT_EQ(eval("winfo exists " + widgets.window), "0");
    // Back at the baseline: the hover commands made before the failure go away with the window,
    // even though no OK command was ever made.
    EXPECT_EQ(callbackCommandCount(), commandsBefore);
}

} // namespace
