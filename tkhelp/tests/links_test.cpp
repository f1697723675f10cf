// Hyperlink tags in a real text widget under X: traced commands, styling and the hover effect.
#include "tkhelp/links.h"

#include "tkhelp/command_helper.h"

#include "testsupport/shared_interpreter.h"
#include "testsupport/stdout_capture.h"
#include "tk/windows.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using quobel::tkhelp::addLinkTag;

using testsupport::eval;
using testsupport::linesOf;

// The traced command name of a tag binding made through the command helper.
std::string helperCommandName(const std::string& uniqueText) {
    // Follows the naming the command helper tests expect; it assumes an earlier addLinkTag has
    // made the helper in this thread.
    return "command-" + tk::crcName("command" + uniqueText + quobel::tkhelp::commandHelper->path());
}

class LinkTags : public ::testing::Test {
  protected:
    // Each test starts from an empty root window, so its widgets are the only ones shown.
    void SetUp() override { testsupport::emptyRootWindow(); }

    // A shown text widget holding "plain " then "first" tagged one, a blank, and "second" tagged
    // two, on its first line.
    std::shared_ptr<tk::Text> makeText(const std::string& one, const std::string& two) {
        auto text = tk::make<tk::Text>(tk::RootWindow::shared());
        eval("pack " + text->path());
        eval(text->path() + " insert end {plain } {} first " + one + " { } {} second " + two);
        eval("update");
        return text;
    }

    // Moves the pointer (as Tk sees it) over the character at the index of the text widget.
    static void pointAt(const tk::Text& text, const std::string& index) {
        // bbox gives left and top first; 2 pixels in from there lies inside the character.
        std::istringstream box(eval(text.path() + " bbox " + index));
        int x = 0, y = 0;
        box >> x >> y;
        eval("event generate " + text.path() + " <Motion> -x " + std::to_string(x + 2) + " -y " +
             std::to_string(y + 2));
    }

    static std::string cursorOf(const tk::Text& text) {
        return eval(text.path() + " cget -cursor");
    }
    // Before any hover the tag's -underline reads as empty, not "false".
    static std::string underlineOf(const tk::Text& text, const std::string& tag) {
        return eval(text.path() + " tag cget " + tag + " -underline");
    }
};

TEST_F(LinkTags, AddingTracesStylingAndBothBindings) {
    auto text = makeText("homePage", "downloadPage");
    std::string path = text->path();

    // Capture starts after makeText, so only addLinkTag's lines are compared.
    testing::internal::CaptureStdout();
    addLinkTag(text, "homePage");
    std::vector<std::string> traced = linesOf(testing::internal::GetCapturedStdout());

    std::string enter = helperCommandName("homePage<Enter>" + path);
    std::string leave = helperCommandName("homePage<Leave>" + path);
    // Order matters: the tag is configured first, then <Enter> and <Leave> are bound.
    EXPECT_EQ(traced, (std::vector<std::string>{
                          path + " tag configure homePage -foreground blue",
                          path + " tag bind homePage <Enter> " + enter,
                          path + " tag bind homePage <Leave> " + leave,
                      }));
    EXPECT_EQ(eval(path + " tag cget homePage -foreground"), "blue");
    EXPECT_EQ(eval(path + " tag bind homePage <Enter>"), enter);
    EXPECT_EQ(eval(path + " tag bind homePage <Leave>"), leave);
    // Configuring one tag leaves the other tag of the same widget uncoloured.
    EXPECT_EQ(eval(path + " tag cget downloadPage -foreground"), "");
}

TEST_F(LinkTags, HoverUnderlinesAndShowsTheHandUntilThePointerLeaves) {
    auto text = makeText("homePage", "downloadPage");
    std::string path = text->path();
    addLinkTag(text, "homePage");
    addLinkTag(text, "downloadPage");
    // Adding a link does not set the underline; only hovering does.
    EXPECT_EQ(underlineOf(*text, "homePage"), "");

    testing::internal::CaptureStdout();
    pointAt(*text, "1.7");
    EXPECT_EQ(cursorOf(*text), "hand2");
    EXPECT_EQ(underlineOf(*text, "homePage"), "true");

    // Straight from one link onto the other: leave the first, then enter the second.
    pointAt(*text, "1.13");
    EXPECT_EQ(cursorOf(*text), "hand2");
    EXPECT_EQ(underlineOf(*text, "homePage"), "false");
    EXPECT_EQ(underlineOf(*text, "downloadPage"), "true");

    pointAt(*text, "1.1");
    EXPECT_EQ(cursorOf(*text), "arrow");
    EXPECT_EQ(underlineOf(*text, "downloadPage"), "false");

    // Going from 1.7 straight to 1.13 traces the Leave of homePage before the Enter of
    // downloadPage, so the cursor goes to arrow and back to hand2.
    EXPECT_EQ(linesOf(testing::internal::GetCapturedStdout()),
              (std::vector<std::string>{
                  path + " configure -cursor hand2",
                  path + " tag configure homePage -underline true",
                  path + " configure -cursor arrow",
                  path + " tag configure homePage -underline false",
                  path + " configure -cursor hand2",
                  path + " tag configure downloadPage -underline true",
                  path + " configure -cursor arrow",
                  path + " tag configure downloadPage -underline false",
              }));
}

TEST_F(LinkTags, TheSameTagInTwoWidgetsActsOnEachWidgetAlsoAfterTheOtherIsGone) {
    auto older = makeText("homePage", "other");
    auto newer = makeText("homePage", "other");
    addLinkTag(older, "homePage");
    addLinkTag(newer, "homePage");
    // The widget's path is part of each unique text, so the two widgets get different <Enter>
    // commands.
    EXPECT_NE(eval(older->path() + " tag bind homePage <Enter>"),
              eval(newer->path() + " tag bind homePage <Enter>"));

    pointAt(*older, "1.7");
    EXPECT_EQ(cursorOf(*older), "hand2");
    // Hovering on the older widget leaves the newer widget's tag untouched.
    EXPECT_EQ(underlineOf(*newer, "homePage"), "");
    // Moving off the link restores the older widget before the newer is destroyed.
    pointAt(*older, "1.1");

    // Destroying the newer widget removes only its own commands; the older's bindings still work
    // below.
    newer->destroy();
    pointAt(*older, "1.7");
    EXPECT_EQ(cursorOf(*older), "hand2");
    EXPECT_EQ(underlineOf(*older, "homePage"), "true");
}

TEST_F(LinkTags, HoverOnAWidgetThatIsGoneChangesNothing) {
    auto text = makeText("homePage", "other");
    addLinkTag(text, "homePage");
    std::string enter = eval(text->path() + " tag bind homePage <Enter>");
    std::string leave = eval(text->path() + " tag bind homePage <Leave>");
    text->destroy();
    // The widget's link commands went with it ...
    EXPECT_EQ(eval("info commands " + enter) + eval("info commands " + leave), "");
    // ... and a callback still holding the widget issues its two commands in vain.
    testsupport::StdoutCapture capture;
    // The brace list builds a LinkTag from the stale widget, and {} gives default CallbackArgs.
    // The Tcl errors of both commands are dropped after they are traced.
    EXPECT_NO_THROW(quobel::tkhelp::onLinkEnter({text, "homePage"}, {}));
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   text->path() + " configure -cursor hand2",
                                   text->path() + " tag configure homePage -underline true",
                               }));
}

} // namespace
