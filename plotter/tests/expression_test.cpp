/*
 * Checks how typed parts become Tcl expression text and how that text behaves once defined as
 * myFunc in the math interpreter. The translation cases pin down each rule of translateExpression:
 * inserted multiplications, "$" before a lone x, dropped white space, and the "1*1.0/" form of
 * division. MathInterpreterTest runs scripts in a fresh interpreter per test, with the helper
 * functions defined, and reads back results or error texts. TypedCommandTest first shows a command
 * payload creating a file in a plain interpreter, then shows the same payloads creating nothing in
 * the math interpreter.
 */
#include "expression.h"

#include "common/utf.h"

#include "command_payload.h"
#include "printable.h"
#include "testsupport/temporary_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

namespace tavrelo {
namespace {

// One typed part and the exact expression text that translateExpression must return for it.
struct TranslationCase {
    std::string part;
    std::string expression;
};

// Names the case in test listings by its text.
void PrintTo(const TranslationCase& c, std::ostream* out) {
    *out << printable(c.part);
}

class TranslateExpressionTest : public testing::TestWithParam<TranslationCase> {};

TEST_P(TranslateExpressionTest, GivesTheExpressionText) {
    EXPECT_EQ(translateExpression(GetParam().part), GetParam().expression);
}

INSTANTIATE_TEST_SUITE_P(
    TypedFunctions, TranslateExpressionTest,
    testing::Values(
        TranslationCase{"sin(x)", "sin($x)"}, TranslationCase{"tg(x*x)", "tg($x*$x)"},
        TranslationCase{"x-2", "$x-2"}, TranslationCase{"2x", "2*$x"},
        TranslationCase{"2 x", "2*$x"}, TranslationCase{"x*x+5x+5", "$x*$x+5*$x+5"},
        TranslationCase{"x*x*x-3x*x+x", "$x*$x*$x-3*$x*$x+$x"}, TranslationCase{"1/x", "1*1.0/$x"},
        TranslationCase{"1/(2x)", "1*1.0/(2*$x)"}, TranslationCase{"1/2x", "1*1.0/2*$x"},
        TranslationCase{"pow(10-x*x,1/2)", "pow(10-$x*$x,1*1.0/2)"},
        TranslationCase{"-pow(10-2*x*x,1/2)", "-pow(10-2*$x*$x,1*1.0/2)"},
        TranslationCase{"powb(x,3,5)", "powb($x,3,5)"}, TranslationCase{"logb(3,x)", "logb(3,$x)"},
        TranslationCase{"log10(x)", "log10($x)"}, TranslationCase{"sin(x)+x", "sin($x)+$x"},
        TranslationCase{"0.5x*x-3x+3", "0.5*$x*$x-3*$x+3"},
        TranslationCase{"-1/(x*x*x)", "-1*1.0/($x*$x*$x)"}, TranslationCase{"exp(x)", "exp($x)"},
        TranslationCase{"max(x,1)", "max($x,1)"}, TranslationCase{"abs(x)", "abs($x)"},
        TranslationCase{"cotx(x)", "cotx($x)"}, TranslationCase{"ax", "a*$x"},
        TranslationCase{"e^x", "e^$x"}, TranslationCase{"x2", "$x2"}, TranslationCase{"xx", "xx"},
        TranslationCase{"2xx", "2*xx"}, TranslationCase{"a", "a"}, TranslationCase{"1e-5", "1*e-5"},
        TranslationCase{"", ""},
        // Parts as the presets hand them over, with the blank after each ";".
        TranslationCase{" sin(x)", "sin($x)"}, TranslationCase{"三角函数 ", "三角函数"},
        // Every kind of white space goes, the ones beyond ASCII included.
        TranslationCase{"2\t\n\v\f\r x", "2*$x"},
        TranslationCase{"2\u0085\u00a0\u1680\u2000\u2005\u200a\u2028\u2029\u202f\u205f\u3000x",
                        "2*$x"},
        // U+180E is no white space and U+200B no white space either.
        TranslationCase{"2\u180ex", "2\u180e$x"}, TranslationCase{"2\u200bx", "2\u200b$x"},
        // Any decimal digit counts, but only ASCII letters a to z, in lower case.
        TranslationCase{"\u0663x", "\u0663*$x"}, TranslationCase{"2X", "2X"},
        TranslationCase{"Ax", "A$x"}, TranslationCase{"\u00e9x", "\u00e9$x"},
        TranslationCase{"x\u00e9", "$x\u00e9"}, TranslationCase{"bxc", "bxc"},
        TranslationCase{"hx", "hx"}, TranslationCase{"(gx)", "(g*$x)"},
        // Look-behind sees the rule's input: two lone x in a row stay two words.
        TranslationCase{"x*x", "$x*$x"}, TranslationCase{"$x", "$$x"}));

// A truncated sequence and a sequence that is not valid UTF-8 must both throw, not pass through
// unchanged.
TEST(TranslateExpression, RejectsTextThatIsNotUtf8) {
    EXPECT_THROW(translateExpression("sin(\xc3)"), quobel::common::InvalidUtf8Error);
    EXPECT_THROW(translateExpression("\xed\xa0\x80x"), quobel::common::InvalidUtf8Error);
}

// Translating a different part between two identical calls must not change the second result, so
// no state lasts from one call to the next.
TEST(TranslateExpression, DependsOnNothingButThePart) {
    const std::string first = translateExpression("0.5x*x-3x+3");
    translateExpression("1/(2x)");
    EXPECT_EQ(translateExpression("0.5x*x-3x+3"), first);
}

// Each test gets its own interpreter from createMathInterpreter, with the helper functions added
// in SetUp.
class MathInterpreterTest : public testing::Test {
  protected:
    void SetUp() override { defineMathFunctions(interp.get()); }

    // The result text of a script, or "error: <message>".
    std::string eval(const std::string& script) {
        const int code = Tcl_EvalEx(interp.get(), script.c_str(), -1, TCL_EVAL_GLOBAL);
        const std::string result = Tcl_GetStringResult(interp.get());
        // The "error: " prefix lets callers tell a failure from a result with a starts-with test,
        // as value() does.
        return code == TCL_OK ? result : "error: " + result;
    }
    double value(const std::string& expression) {
        const std::string text = eval("expr {" + expression + "}");
        // A call to rfind at position 0 only matches at the start, so this fails the test when
        // evaluation reported an error.
        EXPECT_EQ(text.rfind("error", 0), std::string::npos) << expression << ": " << text;
        return std::stod(text);
    }

    MathInterpreter interp = createMathInterpreter();
};

// Rebuilds the whole proc from its argument list and body, then checks its length (195) and the
// exact body text, so any change to the root script shows up here.
TEST_F(MathInterpreterTest, RootScriptIsDefinedVerbatim) {
    const std::string script = "proc tcl::mathfunc::root {" +
                               eval("info args tcl::mathfunc::root") + "} {" +
                               eval("info body tcl::mathfunc::root") + "}";
    EXPECT_EQ(script.size(), 195u);
    EXPECT_EQ(eval("info body tcl::mathfunc::root"),
              "\n\tif {$x >= 0} {\n\t\treturn [expr pow($x, 1.0/$y)]\n\t} else {\n"
              "\t\tif { [expr $y%2] ==0 } {\n\t\t\treturn [expr nan]\n\t\t} else {\n"
              "\t\t\treturn [expr 0-pow(0-$x, 1.0/$y)]\n\t\t}\n\t}\n");
}

// root keeps the sign for odd degrees: root(-8, 3) is -2. powb(-2, 3, 5) works out as -(8^0.2).
// ctg and cotx must give identical result text for every x listed.
TEST_F(MathInterpreterTest, HelperFunctionsCompute) {
    EXPECT_DOUBLE_EQ(value("root(-8, 3)"), -2.0);
    EXPECT_DOUBLE_EQ(value("root(8, 3)"), 2.0);
    EXPECT_DOUBLE_EQ(value("logb(2, 8)"), 3.0);
    EXPECT_DOUBLE_EQ(value("logb(3, 81)"), 4.0);
    EXPECT_DOUBLE_EQ(value("tg(1)"), std::tan(1.0));
    EXPECT_LT(value("powb(-2, 3, 5)"), 0.0);
    EXPECT_DOUBLE_EQ(value("powb(-2, 3, 5)"), -std::pow(8.0, 0.2));
    EXPECT_DOUBLE_EQ(value("powb(2, 8, 3)"), std::pow(256.0, 1.0 / 3));
    for (const char* x : {"-3", "-0.5", "0.3", "1", "2.5", "17"}) {
        EXPECT_EQ(eval(std::string("expr {ctg(") + x + ")}"),
                  eval(std::string("expr {cotx(") + x + ")}"));
        EXPECT_DOUBLE_EQ(value(std::string("ctg(") + x + ")"), 1.0 / std::tan(std::stod(x)));
    }
}

// An even root of a negative number must fail with a domain error instead of returning a value.
TEST_F(MathInterpreterTest, HelperFunctionsFailOutsideTheirDomain) {
    EXPECT_EQ(eval("expr {root(-8, 2)}").rfind("error: domain error", 0), 0u);
    // The remainder operator refuses a floating-point y for negative x.
    EXPECT_EQ(eval("expr {root(-8, 3.0)}").rfind("error:", 0), 0u);
}

// The body uses unbraced expr, so Tcl substitutes $x before expr runs. "myFunc -20" becomes
// "10--20*-20", which is 10 - 400 = -390.
TEST_F(MathInterpreterTest, MyFuncSubstitutesTheArgumentBeforeExpr) {
    defineMyFunc(interp.get(), translateExpression("10-x*x"));
    EXPECT_EQ(eval("info body myFunc"), "return [expr 10-$x*$x ]");
    EXPECT_EQ(eval("myFunc -20"), "-390");
    defineMyFunc(interp.get(), translateExpression("1/2"));
    EXPECT_EQ(eval("myFunc 7"), "0.5");
}

// Each of these parts still defines myFunc with one argument x, but every call fails.
TEST_F(MathInterpreterTest, MyFuncThatCannotBeEvaluatedFailsOnEveryCall) {
    for (const char* part : {"", "a", "xx", "三角函数"}) {
        defineMyFunc(interp.get(), translateExpression(part));
        EXPECT_EQ(eval("info args myFunc"), "x") << part;
        EXPECT_EQ(eval("myFunc 1").rfind("error:", 0), 0u) << part;
    }
}

// Unbalanced braces make the definition fail, and the earlier sin(x) myFunc must be gone
// afterwards, not still callable.
TEST_F(MathInterpreterTest, FailedDefinitionLeavesNoEarlierMyFunc) {
    for (const char* part : {"sin(x){", "sin(x)}", "}{", "{x", "{{x}"}) {
        defineMyFunc(interp.get(), translateExpression("sin(x)"));
        ASSERT_EQ(eval("myFunc 0"), "0.0");
        defineMyFunc(interp.get(), translateExpression(part));
        EXPECT_EQ(eval("myFunc 0"), "error: invalid command name \"myFunc\"") << part;
    }
}

class TypedCommandTest : public testing::Test {
  protected:
    // Defines the typed text as myFunc and calls it as the sampling does.
    static void evaluateTyped(Tcl_Interp* interp, const std::string& typed) {
        defineMathFunctions(interp);
        defineMyFunc(interp, translateExpression(typed));
        Tcl_EvalEx(interp, "myFunc 1", -1, 0);
        Tcl_EvalEx(interp, "myFunc 2", -1, 0);
    }

    testsupport::TemporaryFolder temporary{"tavrelo-typed-"};
    // Written with "/", which Tcl reads on every system, while a "\" in a Tcl word escapes.
    std::filesystem::path folder = temporary.path().generic_string();
};

// Without this test, the negative test below would also pass if the payload did nothing at all.
TEST_F(TypedCommandTest, PayloadRunsInAnInterpreterWithTheFullCommandSet) {
    // Shows that the payload below is real: without the safe command set it creates the file.
    const std::filesystem::path file = folder / "created";
    Tcl_Interp* plain = Tcl_CreateInterp();
    evaluateTyped(plain, commandPayload("open " + file.generic_string() + " w"));
    Tcl_DeleteInterp(plain);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(TypedCommandTest, TypedTextCannotRunCommandsOrTouchFiles) {
    const std::string file = (folder / "created").generic_string();
    // One math interpreter is reused for every payload, so each later payload also runs after the
    // earlier ones have been defined and called there.
    MathInterpreter interp = createMathInterpreter();
    for (const std::string& typed :
         {"[exec touch " + file + "]", "[open " + file + " w]",
          commandPayload("exec touch " + file), commandPayload("open " + file + " w"),
          commandPayload("file mkdir " + file), commandPayload("source " + file)}) {
        evaluateTyped(interp.get(), typed);
        EXPECT_FALSE(std::filesystem::exists(file)) << typed;
    }
}

} // namespace
} // namespace tavrelo
