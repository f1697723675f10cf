// Element path names, callback command names and the command handler.
#include "testsupport/regex.h"
#include "testsupport/shared_interpreter.h"
#include "testsupport/tcl_eval.h"
#include "tk/controls.h"
#include "tk/element.h"
#include "tk/windows.h"

#include "platform/errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>

namespace {

using testsupport::MatchesRegex;
using tk::CallbackArgs;

using testsupport::evaluate;
using testsupport::Evaluation;

// Makes a bare Element with no Tk window. Without a parent its path hangs off the root, as
// .element- followed by eight hex digits.
std::shared_ptr<tk::Element> newElement(std::shared_ptr<tk::Element> parent = nullptr) {
    return tk::make<tk::Element>("element", std::move(parent));
}

// This is the exact Tcl result the command handler leaves when a callback throws: the thrown
// message, then the element's path.
std::string callbackError(const std::string& message, const std::string& path) {
    return "Error occurred in command callback. " + message + "\nElement: " + path + "\n";
}

// Expected names are eight upper-case hex digits, least significant byte first, and the empty text
// gives 00000000.
TEST(CrcName, LeastSignificantByteFirstInUpperCaseHex) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"abc", "C2412435"},
        {"The quick brown fox jumps over the lazy dog", "39A34F41"},
        {"", "00000000"},
        {"a3", "0F29EF82"}, // leading zero kept
    };
    for (const auto& [text, name] : cases) {
        EXPECT_EQ(tk::crcName(text), name) << "text: " << text;
    }
}

// Each child's path is its parent's path, a dot, and its own kind-and-hex name, and Tk agrees on
// the parent.
TEST(ElementPath, RootChildAndGrandchild) {
    auto root = tk::RootWindow::shared();
    EXPECT_EQ(root->path(), ".");

    auto window = tk::make<tk::Window>(root, "child", false);
    EXPECT_THAT(window->path(), MatchesRegex("\\.window-[0-9A-F]{8}"));
    EXPECT_EQ(evaluate("winfo exists " + window->path()).result, "1");

    auto frame = tk::make<tk::Frame>(window, 0, "flat");
    EXPECT_THAT(frame->path(), MatchesRegex("\\.window-[0-9A-F]{8}\\.frame-[0-9A-F]{8}"));
    EXPECT_EQ(frame->path().substr(0, window->path().size() + 1), window->path() + ".");
    EXPECT_EQ(evaluate("winfo parent " + frame->path()).result, window->path());

    EXPECT_THAT(newElement()->path(), MatchesRegex("\\.element-[0-9A-F]{8}"));
    // Two elements made alike still get distinct paths, so the hex part does not come from the
    // kind alone.
    EXPECT_NE(newElement()->path(), newElement()->path());
}

// A command name is command- followed by crcName of "command", the unique text and the path,
// joined with no separator. A different text or a different element therefore gives a different
// name.
TEST(CreateCommand, NameIsTheCrcOfCommandUniqueTextAndPath) {
    auto element = newElement();
    std::string name = element->createCommand([](CallbackArgs) {}, "<Enter>");
    EXPECT_THAT(name, MatchesRegex("command-[0-9A-F]{8}"));
    EXPECT_EQ(name, "command-" + tk::crcName("command<Enter>" + element->path()));
    EXPECT_EQ(evaluate("info commands " + name).result, name);

    EXPECT_NE(element->createCommand([](CallbackArgs) {}, ""), name);
    EXPECT_NE(newElement()->createCommand([](CallbackArgs) {}, "<Enter>"), name);
}

// The same element and text give the same name, so the command is replaced. The first callback's
// captures are released and only the second callback runs.
TEST(CreateCommand, SameElementAndTextReplacesTheCommandAndReleasesTheOldRecord) {
    auto element = newElement();
    auto firstToken = std::make_shared<int>(1);
    auto secondToken = std::make_shared<int>(2);
    int called = 0;

    std::string first =
        element->createCommand([firstToken, &called](CallbackArgs) { called = *firstToken; }, "x");
    // There are two owners: the local token and the copy captured in the stored callback.
    EXPECT_EQ(firstToken.use_count(), 2);
    std::string second = element->createCommand(
        [secondToken, &called](CallbackArgs) { called = *secondToken; }, "x");

    EXPECT_EQ(first, second);
    EXPECT_EQ(firstToken.use_count(), 1);
    EXPECT_EQ(secondToken.use_count(), 2);
    EXPECT_EQ(evaluate(second).code, TCL_OK);
    EXPECT_EQ(called, 2);
}

// Renaming a command to the empty name deletes it in Tcl, and its delete handler must then free
// the callback record.
TEST(CreateCommand, DeletingTheCommandReleasesItsRecord) {
    auto element = newElement();
    auto token = std::make_shared<int>(0);
    std::string name = element->createCommand([token](CallbackArgs) {}, "gone");
    ASSERT_EQ(token.use_count(), 2);
    evaluate("rename " + name + " {}");
    EXPECT_EQ(token.use_count(), 1);
}

TEST(CreateCommand, AWidgetsCommandsAndVariableGoWithItsWindow) {
    auto window = tk::make<tk::Window>(tk::RootWindow::shared(), "owner", false);
    auto button = tk::make<tk::Button>(window, "caption");
    auto token = std::make_shared<int>(0);
    button->setCommand([token](CallbackArgs) {});
    button->bind("<Enter>", [token](CallbackArgs) {});
    // An element without a Tk window keeps its command.
    auto windowless = newElement();
    std::string kept = windowless->createCommand([token](CallbackArgs) {}, "kept");
    windowless->deleteCommandWithWindow(kept);
    // There are four owners: the local token and the captures of the button command, the binding
    // and the windowless command.
    ASSERT_EQ(token.use_count(), 4);
    ASSERT_EQ(evaluate("info exists ::" + button->variableName()).result, "1");

    // Destroying the parent destroys the button too, as the window manager's close would.
    evaluate("destroy " + window->path());
    // Only the local token and the windowless command's capture remain, and the button's variable
    // must be gone.
    EXPECT_EQ(token.use_count(), 2);
    EXPECT_EQ(evaluate("info exists ::" + button->variableName()).result, "0");
    EXPECT_EQ(evaluate("info commands " + kept).result, kept);
}

// The handler's argument forms, observed through the copy the callback receives.
class CommandHandler : public ::testing::Test {
  protected:
    // Each test gets a new element and a command that copies the arguments it parses into
    // received.
    void SetUp() override {
        element = newElement();
        name = element->createCommand([this](CallbackArgs args) { received = args; }, "forms");
    }

    std::shared_ptr<tk::Element> element;
    std::string name;
    std::optional<CallbackArgs> received;
};

// The eight words after the name map in order to button, key code, x, y, wheel delta, key symbol,
// root x and root y. This matches a binding's %b %k %x %y %D %K %X %Y.
TEST_F(CommandHandler, NineWordsFillTheEventFields) {
    ASSERT_EQ(evaluate(name + " 3 38 -5 7 120 Return 1500 -20").code, TCL_OK);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->sender, element);
    EXPECT_EQ(received->uniqueText, "forms");
    EXPECT_EQ(received->button, 3);
    EXPECT_EQ(received->keyCode, 38);
    EXPECT_EQ(received->x, -5);
    EXPECT_EQ(received->y, 7);
    EXPECT_EQ(received->wheelDelta, 120);
    EXPECT_EQ(received->keySym, "Return");
    EXPECT_EQ(received->rootX, 1500);
    EXPECT_EQ(received->rootY, -20);
    EXPECT_EQ(received->argument, "");
}

TEST_F(CommandHandler, QuestionMarksGiveZeroAndEmpty) {
    ASSERT_EQ(evaluate(name + " ?? ?? ?? ?? ?? ?? ?? ??").code, TCL_OK);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->button, 0);
    EXPECT_EQ(received->keyCode, 0);
    EXPECT_EQ(received->x, 0);
    EXPECT_EQ(received->y, 0);
    EXPECT_EQ(received->wheelDelta, 0);
    EXPECT_EQ(received->keySym, "");
    EXPECT_EQ(received->rootX, 0);
    EXPECT_EQ(received->rootY, 0);
}

TEST_F(CommandHandler, TwoWordsFillOnlyTheArgument) {
    ASSERT_EQ(evaluate(name + " {7.5 x}").code, TCL_OK);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->argument, "7.5 x");
    EXPECT_EQ(received->button, 0);
    EXPECT_EQ(received->keySym, "");

    ASSERT_EQ(evaluate(name + " ??").code, TCL_OK);
    EXPECT_EQ(received->argument, "");
}

// Zero, three or nine words after the name leave every field at its default, yet the callback
// still runs with its unique text.
TEST_F(CommandHandler, OtherWordCountsFillNothing) {
    for (const char* words : {"", " 1 2 3", " 1 2 3 4 5 6 7 8 9"}) {
        received.reset();
        ASSERT_EQ(evaluate(name + words).code, TCL_OK) << words;
        ASSERT_TRUE(received);
        EXPECT_EQ(received->button, 0) << words;
        EXPECT_EQ(received->argument, "") << words;
        EXPECT_EQ(received->uniqueText, "forms");
    }
}

// Each case has a word that is not an int in a numeric slot: x, 8.5, an empty word, or
// 99999999999, which is beyond 32 bits. Parsing fails, the Tcl error names the element, and the
// callback never runs.
TEST_F(CommandHandler, NonIntegerWordIsACallbackErrorAndTheCallbackDoesNotRun) {
    for (const char* words : {" x 0 0 0 0 a 0 0", " 1 2 3 4 5 a 7 8.5", " 1 2 3 4 5 a 7 {}",
                              " 1 99999999999 3 4 5 a 7 8"}) {
        Evaluation evaluation = evaluate(name + words);
        EXPECT_EQ(evaluation.code, TCL_ERROR) << words;
        EXPECT_THAT(evaluation.result,
                    MatchesRegex("Error occurred in command callback\\. .+\nElement: " +
                                 element->path() + "\n"))
            << words;
    }
    EXPECT_FALSE(received);
}

// Standard and platform exceptions contribute their what() text, and any other thrown value
// becomes "unknown error".
TEST(CallbackError, EveryKindOfErrorBecomesTheCommandsTclError) {
    auto element = newElement();
    struct Case {
        std::function<void()> raise;
        std::string message;
    };
    const Case cases[] = {
        {[] { throw platform::Error("ordinary failure"); }, "ordinary failure"},
        {[] { throw platform::FatalError("internal check failed"); }, "internal check failed"},
        {[] { throw std::bad_alloc(); }, std::bad_alloc().what()},
        {[] { throw 42; }, "unknown error"},
    };
    for (const Case& c : cases) {
        // The unique text is the same each time, so each case replaces the previous command under
        // the same name.
        std::string name = element->createCommand([&c](CallbackArgs) { c.raise(); }, "failing");
        Evaluation evaluation = evaluate(name);
        EXPECT_EQ(evaluation.code, TCL_ERROR);
        EXPECT_EQ(evaluation.result, callbackError(c.message, element->path()));
    }
}

TEST(Widget, ButtonCommandGetsNoFieldsAndScaleCommandGetsItsValue) {
    auto root = tk::RootWindow::shared();
    std::optional<CallbackArgs> pressed;
    auto button = tk::make<tk::Button>(root, "press");
    button->setCommand([&pressed](CallbackArgs args) { pressed = args; });
    // setCommand uses an empty unique text, so the name comes from "command" and the path alone.
    EXPECT_EQ(evaluate(button->path() + " cget -command").result,
              "command-" + tk::crcName("command" + button->path()));
    evaluate(button->path() + " invoke");
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->sender, button);
    EXPECT_EQ(pressed->argument, "");

    std::optional<CallbackArgs> moved;
    auto scale = tk::make<tk::Scale>(root, "horizontal");
    scale->setFrom(10);
    scale->setTo(1);
    scale->setCommand([&moved](CallbackArgs args) { moved = args; });
    // Setting the scale runs its command with the value as the single argument word, and leaves
    // the event fields empty.
    evaluate(scale->path() + " set 7.5");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->argument, "7.5");
    EXPECT_EQ(moved->button, 0);
    EXPECT_EQ(moved->keySym, "");
    EXPECT_EQ(scale->value(), "7.5");
}

TEST(Widget, OwnBindingPassesTheEventFieldsOfAMousePress) {
    auto root = tk::RootWindow::shared();
    auto frame = tk::make<tk::Frame>(root, 0, "flat");
    frame->setWidth(100);
    frame->setHeight(100);
    frame->packSide("top");
    // update maps the frame, so that event generate can deliver the press to it.
    evaluate("update");

    std::optional<CallbackArgs> received;
    frame->bind("<ButtonPress-1>", [&received](CallbackArgs args) { received = args; });
    EXPECT_EQ(evaluate("bind " + frame->path() + " <ButtonPress-1>").result,
              "command-" + tk::crcName("command<ButtonPress-1>" + frame->path()) +
                  " %b %k %x %y %D %K %X %Y");

    // A press of button 1 at 12,34 fills button, x and y. Key code and key symbol, which Tk gives
    // only for key events, stay 0 and empty.
    ASSERT_EQ(evaluate("event generate " + frame->path() + " <ButtonPress-1> -x 12 -y 34").code,
              TCL_OK);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->button, 1);
    EXPECT_EQ(received->x, 12);
    EXPECT_EQ(received->y, 34);
    EXPECT_EQ(received->keyCode, 0);
    EXPECT_EQ(received->keySym, "");
    EXPECT_EQ(received->argument, "");
}

// Each widget has its own global variable holding the shown text. Non-ASCII text and Tcl's special
// characters must survive the trip unchanged.
TEST(Widget, VariablesHaveNamesOfTheirOwnAndHoldTheShownText) {
    auto root = tk::RootWindow::shared();
    auto button = tk::make<tk::Button>(root, "绘制");
    auto label = tk::make<tk::Label>(root, "a {b} \\c");
    auto scale = tk::make<tk::Scale>(root, "horizontal");
    for (const std::string& name :
         {button->variableName(), label->variableName(), scale->variableName()}) {
        EXPECT_THAT(name, MatchesRegex("variable-[0-9A-F]+"));
    }
    EXPECT_NE(button->variableName(), label->variableName());
    EXPECT_NE(label->variableName(), scale->variableName());

    EXPECT_EQ(evaluate(button->path() + " cget -textvariable").result, button->variableName());
    EXPECT_EQ(evaluate("set " + button->variableName()).result, "绘制");
    EXPECT_EQ(evaluate(label->path() + " cget -textvariable").result, label->variableName());
    EXPECT_EQ(label->value(), "a {b} \\c");
    EXPECT_EQ(evaluate(scale->path() + " cget -variable").result, scale->variableName());
    // An integral value reads back with no decimal part, as "5" rather than "5.0".
    scale->setValue(5);
    EXPECT_EQ(evaluate("set " + scale->variableName()).result, "5");
}

} // namespace
