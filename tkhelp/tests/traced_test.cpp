// Traced evaluation: the line written as composed, the command evaluated with escaped arguments.
#include "tkhelp/traced.h"

#include "testsupport/stdout_capture.h"
#include "tk/interpreter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quobel::tkhelp::evalTraced;
using testsupport::StdoutCapture;

// Reads a global variable of the shared interpreter, where evalTraced evaluates.
std::string globalVar(const char* name) {
    return tk::Interpreter::shared().getVar(name);
}

TEST(EvalTraced, WritesTheArgumentUnchangedAndEvaluatesItEscaped) {
    // The shared interpreter is made before the capture begins.
    tk::Interpreter::shared();
    // Braces, a lone backslash, unbalanced braces, an escaped brace and multibyte text with an
    // ideographic space.
    const std::string arguments[] = {"plain", "a{b}c", "back\\slash", "}{", "\\{", "三角\u3000"};
    StdoutCapture capture;
    for (const std::string& argument : arguments) {
        // Unbraced, the escaped word reads back as the argument itself.
        evalTraced("set ::traced %s", argument);
        EXPECT_EQ(globalVar("::traced"), argument);
    }
    auto lines = capture.lines();
    // One trace line per call, each holding the argument unescaped.
    ASSERT_EQ(lines.size(), std::size(arguments));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], "set ::traced " + arguments[i]);
    }
}

TEST(EvalTraced, AWidgetPathWithBracesAndBackslash) {
    tk::Interpreter::shared();
    // Only the escaped argument lets Tk create and then find a widget with this literal path; the
    // trace shows it raw.
    const std::string path = ".odd{name}\\x";
    StdoutCapture capture;
    evalTraced("label %s -text hello", path);
    evalTraced("set ::class [winfo class %s]", path);
    EXPECT_EQ(globalVar("::class"), "Label");
    EXPECT_EQ(capture.text(),
              "label " + path + " -text hello\nset ::class [winfo class " + path + "]\n");
}

TEST(EvalTraced, TextJoinedIntoTheFormatIsUnchangedInLineAndCommand) {
    tk::Interpreter::shared();
    StdoutCapture capture;
    // The joined braces and backslash are not escaped, so Tcl reads the braced word as a literal.
    // The trace line equals the command.
    evalTraced(std::string("set ::joined {a\\b{c}}; set ::traced %s"), "{x}");
    EXPECT_EQ(globalVar("::joined"), "a\\b{c}");
    EXPECT_EQ(globalVar("::traced"), "{x}");
    EXPECT_EQ(capture.text(), "set ::joined {a\\b{c}}; set ::traced {x}\n");
}

TEST(EvalTraced, PercentSignsOfTheFormat) {
    tk::Interpreter::shared();
    StdoutCapture capture;
    // "%%" gives one "%" in both the trace line and the evaluated command.
    evalTraced("set ::traced {%s %%b}", ".w");
    EXPECT_EQ(globalVar("::traced"), ".w %b");
    EXPECT_EQ(capture.text(), "set ::traced {.w %b}\n");
}

TEST(EvalTraced, AFailingCommandProducesOnlyItsTraceLine) {
    tk::Interpreter::shared();
    StdoutCapture capture;
    // Neither the unknown widget nor an explicit error throws, and each still writes its trace
    // line, since tracing happens before evaluation.
    EXPECT_NO_THROW(evalTraced("%s configure -text gone", ".no-such-widget"));
    EXPECT_NO_THROW(evalTraced("error %s", "deliberate"));
    EXPECT_EQ(capture.text(), ".no-such-widget configure -text gone\nerror deliberate\n");
}

} // namespace
