// The command helper and the traced binding forms, which pass no event fields.
#include "testsupport/regex.h"
#include "testsupport/shared_interpreter.h"
#include "testsupport/tcl_eval.h"
#include "tkhelp/command_helper.h"

#include "testsupport/stdout_capture.h"
#include "tk/controls.h"
#include "tk/windows.h"

#include "platform/errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using quobel::tkhelp::bindTagTraced;
using quobel::tkhelp::bindTraced;
using quobel::tkhelp::commandHelper;
using quobel::tkhelp::createHelperCommand;
using testsupport::MatchesRegex;
using testsupport::StdoutCapture;
using tk::CallbackArgs;

using testsupport::evaluate;
using testsupport::Evaluation;

// ASSERT_TRUE returns only from this helper, so the calling loop goes on with the next event.
// Every field must keep its default, since a traced binding's command carries no %-fields for Tk
// to substitute.
void expectNoEventFields(const std::optional<CallbackArgs>& args, const std::string& event) {
    ASSERT_TRUE(args) << event << " did not reach the callback";
    EXPECT_EQ(args->button, 0) << event;
    EXPECT_EQ(args->keyCode, 0) << event;
    EXPECT_EQ(args->x, 0) << event;
    EXPECT_EQ(args->y, 0) << event;
    EXPECT_EQ(args->wheelDelta, 0) << event;
    EXPECT_EQ(args->keySym, "") << event;
    EXPECT_EQ(args->rootX, 0) << event;
    EXPECT_EQ(args->rootY, 0) << event;
    EXPECT_EQ(args->argument, "") << event;
}

// A frame in the root window, alone there and mapped, so that events can be generated on it.
std::shared_ptr<tk::Frame> shownFrame() {
    // The root window is emptied first, so this frame is its only child.
    testsupport::emptyRootWindow();
    auto frame = tk::make<tk::Frame>(tk::RootWindow::shared(), 0, "flat");
    frame->setWidth(200);
    frame->setHeight(100);
    frame->packSide("top");
    // The update lets Tk map and size the frame before any event is generated on it.
    evaluate("update");
    return frame;
}

// The helper is made once per thread, and earlier tests of this process may have made it in
// this one: a thread of its own sees the first use whatever ran before.
TEST(CommandHelper, MadeOnFirstUseAndNamedLikeAnElementWithoutParent) {
    // commandHelper is thread_local, so a fresh thread starts with it null even when earlier tests
    // on the main thread made one.
    std::thread([] {
        EXPECT_EQ(commandHelper, nullptr);
        std::string name = createHelperCommand([](CallbackArgs) {}, ".<Configure>");
        ASSERT_NE(commandHelper, nullptr);
        EXPECT_THAT(commandHelper->path(), MatchesRegex("\\.element-[0-9A-F]{8}"));
        // The expected name is the crc of "command", the unique text and the helper's path, after
        // "command-".
        EXPECT_EQ(name, "command-" + tk::crcName("command.<Configure>" + commandHelper->path()));
        // The helper has no window, so Tk knows no widget by its path.
        EXPECT_EQ(evaluate("winfo exists " + commandHelper->path()).result, "0");

        // A second registration must reuse the same helper object, not replace it.
        auto helper = commandHelper;
        createHelperCommand([](CallbackArgs) {}, "other");
        EXPECT_EQ(commandHelper, helper);
    }).join();
}

// A throwing callback turns into TCL_ERROR whose message names the helper, since the command
// belongs to the helper and not to a widget.
TEST(CommandHelper, CallbackErrorNamesTheHelpersPath) {
    // The call makes the helper if this thread has none, so commandHelper is non-null below.
    std::string name = createHelperCommand(
        [](CallbackArgs) { throw platform::ConversionError("bad value"); }, "failing");
    Evaluation evaluation = evaluate(name);
    EXPECT_EQ(evaluation.code, TCL_ERROR);
    EXPECT_EQ(evaluation.result, "Error occurred in command callback. bad value\nElement: " +
                                     commandHelper->path() + "\n");
    EXPECT_THAT(evaluation.result, MatchesRegex(".*\nElement: \\.element-[0-9A-F]{8}\n"));
}

TEST(BindTraced, TracesTheBindingAndDeliversNoEventFields) {
    auto frame = shownFrame();
    std::optional<CallbackArgs> received;
    std::string command;
    {
        StdoutCapture capture;
        bindTraced(*frame, "<ButtonPress-1>", [&received](CallbackArgs args) { received = args; });
        bindTraced(*frame, "<KeyPress>", [&received](CallbackArgs args) { received = args; });
        auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 2u);
        // The unique text is path + event, so the crc input is "command" + path +
        // "<ButtonPress-1>" + helper path.
        command = "command-" + tk::crcName("command" + frame->path() + "<ButtonPress-1>" +
                                           commandHelper->path());
        EXPECT_EQ(lines[0], "bind " + frame->path() + " <ButtonPress-1> " + command);
        EXPECT_THAT(lines[1],
                    MatchesRegex("bind " + frame->path() + " <KeyPress> command-[0-9A-F]{8}"));
    }
    // Tk stores exactly the command name as the binding, with no %-fields after it.
    EXPECT_EQ(evaluate("bind " + frame->path() + " <ButtonPress-1>").result, command);

    // Key events go to the window that has the keyboard focus.
    evaluate("focus -force " + frame->path());
    evaluate("update");
    // These events carry coordinates and a keysym, yet the callback must still see zeros and empty
    // texts.
    for (const std::string event :
         {"<ButtonPress-1> -x 15 -y 25 -rootx 300 -rooty 400", "<KeyPress> -keysym a"}) {
        // Reset before each event, so an event that never arrives fails the ASSERT instead of
        // passing on the previous value.
        received.reset();
        ASSERT_EQ(evaluate("event generate " + frame->path() + " " + event).code, TCL_OK);
        expectNoEventFields(received, event);
    }
}

// Same frame and event give the same unique text and command name. The trace lines match, and only
// the second callback runs: {2}, neither {1} nor {1, 2}.
TEST(BindTraced, SecondRegistrationWithTheSameTextTakesOverTheBinding) {
    auto frame = shownFrame();
    std::vector<int> calls;
    StdoutCapture capture;
    bindTraced(*frame, "<ButtonPress-1>", [&calls](CallbackArgs) { calls.push_back(1); });
    bindTraced(*frame, "<ButtonPress-1>", [&calls](CallbackArgs) { calls.push_back(2); });
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], lines[1]);

    evaluate("event generate " + frame->path() + " <ButtonPress-1> -x 5 -y 5");
    EXPECT_EQ(calls, std::vector<int>{2});
}

// A text widget with one tagged word at its start, shown and laid out (below those that the test
// made before it).
std::shared_ptr<tk::Text> textWithTag(const std::string& tag) {
    auto text = tk::make<tk::Text>(tk::RootWindow::shared());
    text->packSide("top");
    // "link" gets the tag; " and more text" is inserted without one.
    evaluate(text->path() + " insert end {link} " + tag + " { and more text}");
    // The update lays the widget out so that bbox can report the character's box.
    evaluate("update");
    return text;
}

// Moves the pointer onto the first character and presses the first button there.
void pressOnFirstCharacter(const tk::Text& text) {
    // bbox gives "x y width height" of the character. It is empty when the character is not
    // visible, and then sscanf fails the ASSERT below.
    std::string box = evaluate(text.path() + " bbox 1.0").result;
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_EQ(std::sscanf(box.c_str(), "%d %d %d %d", &x, &y, &width, &height), 4) << box;
    // Aims at the centre of the character: for a box "3 3 7 15" this gives -x 6 -y 10.
    std::string at =
        " -x " + std::to_string(x + width / 2) + " -y " + std::to_string(y + height / 2);
    // The Motion comes first, so Tk's current character is the tagged one when the press arrives.
    evaluate("event generate " + text.path() + " <Motion>" + at);
    ASSERT_EQ(evaluate("event generate " + text.path() + " <ButtonPress-1>" + at).code, TCL_OK);
}

TEST(BindTagTraced, TracesTheTagBindingAndDeliversNoEventFields) {
    testsupport::emptyRootWindow();
    auto text = textWithTag("homePage");
    std::optional<CallbackArgs> received;
    StdoutCapture capture;
    bindTagTraced(*text, "homePage", "<ButtonPress-1>",
                  [&received](CallbackArgs args) { received = args; });
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    // The path is escaped only when evaluated; the trace shows it raw, followed by the tag, the
    // event and a crc-named command.
    EXPECT_THAT(lines[0], MatchesRegex(text->path() +
                                       " tag bind homePage <ButtonPress-1> command-[0-9A-F]{8}"));

    pressOnFirstCharacter(*text);
    expectNoEventFields(received, "tag <ButtonPress-1>");
}

// The same tag and event on two widgets must yield two commands: the last words of the two trace
// lines differ, and each press reaches its own callback, in order {1, 2}.
TEST(BindTagTraced, TheSameTagOnTwoTextWidgetsKeepsTwoCallbacks) {
    testsupport::emptyRootWindow();
    auto first = textWithTag("homePage");
    auto second = textWithTag("homePage");
    std::vector<int> calls;
    StdoutCapture capture;
    bindTagTraced(*first, "homePage", "<ButtonPress-1>",
                  [&calls](CallbackArgs) { calls.push_back(1); });
    bindTagTraced(*second, "homePage", "<ButtonPress-1>",
                  [&calls](CallbackArgs) { calls.push_back(2); });
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].substr(lines[0].rfind(' ')), lines[1].substr(lines[1].rfind(' ')));

    pressOnFirstCharacter(*first);
    pressOnFirstCharacter(*second);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

} // namespace
