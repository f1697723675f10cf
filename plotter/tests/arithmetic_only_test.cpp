// Typed text that Tcl could read as more than arithmetic, in every spelling, and what runs for
// the text that passes.
#include "curves.h"
#include "expression.h"
#include "function_text.h"

#include "printable.h"

#include <gtest/gtest.h>

#include <tcl.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace tavrelo {
namespace {

struct ExpressionCase {
    std::string expression;
    bool arithmeticOnly;
};

void PrintTo(const ExpressionCase& c, std::ostream* out) {
    *out << printable(c.expression);
}

class IsArithmeticOnlyTest : public testing::TestWithParam<ExpressionCase> {};

TEST_P(IsArithmeticOnlyTest, DecidesOnWhatTclWouldRead) {
    EXPECT_EQ(isArithmeticOnly(GetParam().expression), GetParam().arithmeticOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, IsArithmeticOnlyTest,
    testing::Values(
        // Ordinary functions, and oddities that fail without running anything.
        ExpressionCase{"sin($x)+$x", true}, ExpressionCase{"", true},
        ExpressionCase{"三角函数", true}, ExpressionCase{"{$x", true}, ExpressionCase{"$x}", true},
        ExpressionCase{"{*}\"expr\\t7\"", true}, ExpressionCase{"\\061+$x", true},
        ExpressionCase{"$x\\061", true}, ExpressionCase{"\"a\\\"b\"", true},
        ExpressionCase{"\\u4e00", true},
        // Brackets as they stand.
        ExpressionCase{"[", false}, ExpressionCase{"]", false},
        ExpressionCase{"[{*}\"expr\\t7\"]", false}, ExpressionCase{"$x]", false},
        // Escapes that deliver a bracket, in every form Tcl reads.
        ExpressionCase{"\\133", false}, ExpressionCase{"\\135", false},
        ExpressionCase{"\\x5b", false}, ExpressionCase{"\\x5D", false},
        ExpressionCase{"\\u005b", false}, ExpressionCase{"\\u005D", false},
        ExpressionCase{"\\U0000005b", false}, ExpressionCase{"\\[", false},
        ExpressionCase{"\\]", false}, ExpressionCase{"{*}\"\\133exit\\135\"", false},
        ExpressionCase{"{\\133}", false},
        // Escapes that deliver a backslash build further escapes one substitution deeper.
        ExpressionCase{"\\\\", false}, ExpressionCase{"\\134", false},
        ExpressionCase{"\\x5c", false}, ExpressionCase{"\\u005c", false},
        ExpressionCase{"\\U0000005c", false}, ExpressionCase{"{*}\"\\\\133\"", false},
        // A delivered "$", or a "$" before an escape, names a variable one substitution deeper.
        ExpressionCase{"\\$", false}, ExpressionCase{"\\044", false},
        ExpressionCase{"\\x24", false}, ExpressionCase{"\\u0024", false},
        ExpressionCase{"$\\x65rror\\x49nfo", false}, ExpressionCase{"$\\170", false},
        // A backslash at the end escapes the blank after the expression in myFunc.
        ExpressionCase{"$x\\", true}, ExpressionCase{"1\\", true},
        // The sample, followed by what ends its name.
        ExpressionCase{"($x>0)?$x:-$x", true}, ExpressionCase{"$x:$x", true},
        ExpressionCase{"$x\\072\\072a", true}, ExpressionCase{"{$x}", true},
        // Any other variable, however its name is spelled.
        ExpressionCase{"$a", false}, ExpressionCase{"$", false}, ExpressionCase{"$x2", false},
        ExpressionCase{"$x_", false}, ExpressionCase{"$x(1)", false},
        ExpressionCase{"$x::a", false}, ExpressionCase{"$x\u0161", false},
        ExpressionCase{"$$x", false}, ExpressionCase{"${x}", false}, ExpressionCase{"$::x", false},
        ExpressionCase{"$:\\072:x", false}, ExpressionCase{"{$tcl_version}", false},
        ExpressionCase{"\"$tcl_version\"", false}));

TEST(DependsOnSample, WhenAVariableOrARandomFunctionMayBeRead) {
    for (const char* expression : {"$x", "sin($x)+1", "$tcl_version", "rand()", "srand(1)",
                                   "r\\141nd()", "{rand}", "\"$x\""}) {
        EXPECT_TRUE(dependsOnSample(expression)) << expression;
    }
    for (const char* expression :
         {"", "100", "7*6", "三角函数", "sqrt(-1)", "sin(1)", "\\x31+2", "{*}\"expr\\t7\""}) {
        EXPECT_FALSE(dependsOnSample(expression)) << expression;
    }
}

// A Tcl interpreter with the full command set, which records the name of every command it runs.
class RecordingInterpreter {
  public:
    RecordingInterpreter() : interp_(Tcl_CreateInterp()) {
        Tcl_CreateObjTrace(interp_, 0, 0, record, &commands_, nullptr);
    }
    ~RecordingInterpreter() { Tcl_DeleteInterp(interp_); }
    RecordingInterpreter(const RecordingInterpreter&) = delete;
    RecordingInterpreter& operator=(const RecordingInterpreter&) = delete;

    Tcl_Interp* get() const { return interp_; }

    // The names of the commands run since the last call.
    std::set<std::string> takeCommands() { return std::exchange(commands_, {}); }

    bool globalExists(const char* name) {
        return Tcl_GetVar(interp_, name, TCL_GLOBAL_ONLY) != nullptr;
    }

  private:
    static int record(ClientData data, Tcl_Interp*, int, const char*, Tcl_Command, int,
                      Tcl_Obj* const objv[]) {
        static_cast<std::set<std::string>*>(data)->insert(Tcl_GetString(objv[0]));
        return TCL_OK;
    }

    Tcl_Interp* interp_;
    std::set<std::string> commands_;
};

// The expression of the first part of a typed text, as drawing makes it.
std::string expressionOf(const std::string& typed) {
    return translateExpression(functionTextParts(typed).at(0));
}

// Defines myFunc as drawing does and calls it at the first sample positions, at 13 and at 2.
void callAsDrawingDoes(Tcl_Interp* interp, const std::string& expression) {
    defineMathFunctions(interp);
    defineMyFunc(interp, expression);
    const MyFuncCalls calls;
    // -20, -19.99, -0.5, 13 and 2.
    for (std::size_t i :
         {std::size_t{0}, std::size_t{1}, std::size_t{1950}, std::size_t{3300}, sampleCount}) {
        calls.value(interp, i);
    }
}

struct TypedCase {
    std::string name;
    std::string typed;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << printable(c.typed);
}

class RefusedTextTest : public testing::TestWithParam<TypedCase> {};

// Each text runs "set ::pwned 1" when nothing refuses it, even where every bracket is an escape;
// the check refuses them all.
TEST_P(RefusedTextTest, RunsACommandUnlessRefused) {
    const std::string expression = expressionOf(GetParam().typed);
    EXPECT_FALSE(isArithmeticOnly(expression)) << expression;

    RecordingInterpreter interp;
    callAsDrawingDoes(interp.get(), expression);
    EXPECT_TRUE(interp.globalExists("pwned")) << expression;
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, RefusedTextTest,
    testing::Values(TypedCase{"Literal", "[{*}\"set\\t::pwned\\t1\"]"},
                    TypedCase{"FullWidth", "［{*}\"set\\t::pwned\\t1\"］"},
                    TypedCase{"OctalInAList", "{*}\"\\133\\tset\\t::pwned\\t1\\135\""},
                    TypedCase{"EscapedInAList", "{*}\"\\[set\\t::pwned\\t1\\]\""},
                    TypedCase{"TwoSubstitutionsDeep",
                              "{*}\"\\\\133\\\\tset\\\\t::pwned\\\\t1\\\\135\""},
                    TypedCase{"QuotedInExpr", "tg(\"\\133\\tset\\t::pwned\\t1\\135\")"},
                    // The helper root reads its argument with an unbraced expr. Its "\" comes from
                    // "\\", and the sample 13 supplies the digits of "\133" and "\135".
                    TypedCase{"SampleDigitsCompleteAnEscape",
                              "root(1,\\\"\\\\x\\063\\nset\\t::pwned\\t1\\\\x\\065\\\")"}),
    [](const testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

struct VariableCase {
    std::string name;
    std::string typed;
    std::string variable; // the variable that the text reads when nothing refuses it
};

void PrintTo(const VariableCase& c, std::ostream* out) {
    *out << printable(c.typed);
}

// Counts the reads of a variable of an interpreter while it lives.
class ReadCounter {
  public:
    ReadCounter(Tcl_Interp* interp, const std::string& variable)
        : interp_(interp), variable_(variable) {
        Tcl_TraceVar2(interp_, variable_.c_str(), nullptr, TCL_GLOBAL_ONLY | TCL_TRACE_READS, count,
                      &reads_);
    }
    ~ReadCounter() {
        Tcl_UntraceVar2(interp_, variable_.c_str(), nullptr, TCL_GLOBAL_ONLY | TCL_TRACE_READS,
                        count, &reads_);
    }
    ReadCounter(const ReadCounter&) = delete;
    ReadCounter& operator=(const ReadCounter&) = delete;

    int reads() const { return reads_; }

  private:
    static char* count(ClientData data, Tcl_Interp*, const char*, const char*, int) {
        ++*static_cast<int*>(data);
        return nullptr;
    }

    Tcl_Interp* interp_;
    std::string variable_;
    int reads_ = 0;
};

class VariableTextTest : public testing::TestWithParam<VariableCase> {};

// Each text reads a global variable when nothing refuses it (a plain name in myFunc is a local
// one, which does not exist), so that its value could depend on what ran before (errorInfo) or on
// the program (tcl_version); the check refuses them all, whatever spelling builds the name.
TEST_P(VariableTextTest, ReadsAnotherVariableUnlessRefused) {
    const std::string expression = expressionOf(GetParam().typed);
    EXPECT_FALSE(isArithmeticOnly(expression)) << expression;

    RecordingInterpreter interp;
    Tcl_Eval(interp.get(), "set ::secret 4242; namespace eval ::x {variable secret 4242}");
    const ReadCounter counter(interp.get(), GetParam().variable);
    callAsDrawingDoes(interp.get(), expression);
    EXPECT_GT(counter.reads(), 0) << expression;
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, VariableTextTest,
    testing::Values(
        VariableCase{"Global", "$::secret", "::secret"},
        VariableCase{"BesideTheSample", "x+$::secret", "::secret"},
        VariableCase{"Braced", "${::secret}", "::secret"},
        VariableCase{"ExtraColons", "$:::secret", "::secret"},
        VariableCase{"ColonFromAnEscape", "$:\\072:secret", "::secret"},
        VariableCase{"ColonsFromEscapes", "$\\:\\:secret", "::secret"},
        VariableCase{"DollarFromAnEscape", "\"\\$::secret\"", "::secret"},
        VariableCase{"ReadByExprInBraces", "{$::secret}", "::secret"},
        VariableCase{"ReadByExprInQuotes", "\"$::secret\"", "::secret"},
        VariableCase{"ReadByAHelper", "tg(\"$::secret\")", "::secret"},
        VariableCase{"NamespaceOfTheSample", "x::secret", "::x::secret"},
        // Its value depends on the call before it, and so on how the calls were shared out.
        VariableCase{"ErrorInfo",
                     "(x<0)?sqrt(-1):(\"$:\\072:error\\111\\156\\146\\157\">\"domain\")",
                     "::errorInfo"}),
    [](const testing::TestParamInfo<VariableCase>& info) { return info.param.name; });

bool isArithmeticCommand(const std::string& name) {
    static const std::set<std::string> arithmetic = {"myFunc", "return", "expr", "if"};
    return arithmetic.contains(name) || name.starts_with("tcl::mathfunc::") ||
           name.starts_with("::tcl::mathfunc::");
}

class AcceptedTextTest : public testing::TestWithParam<TypedCase> {};

// Text that passes the check, however odd, makes the definition run proc alone, and the calls
// run arithmetic alone, even in an interpreter that has every command.
TEST_P(AcceptedTextTest, RunsArithmeticOnly) {
    const std::string expression = expressionOf(GetParam().typed);
    ASSERT_TRUE(isArithmeticOnly(expression)) << expression;

    RecordingInterpreter interp;
    defineMathFunctions(interp.get());
    ASSERT_TRUE(interp.takeCommands().contains("proc")); // the recording works
    defineMyFunc(interp.get(), expression);
    for (const std::string& command : interp.takeCommands()) {
        EXPECT_EQ(command, "proc") << expression;
    }
    callAsDrawingDoes(interp.get(), expression);
    for (const std::string& command : interp.takeCommands()) {
        EXPECT_TRUE(isArithmeticCommand(command) || command == "proc")
            << command << " ran for " << expression;
    }
}

INSTANTIATE_TEST_SUITE_P(
    OddTexts, AcceptedTextTest,
    testing::Values(
        TypedCase{"ExpandedWords", "{*}\"expr\\t7\""}, TypedCase{"ExpandedBraces", "{*}{x}"},
        // Braces that end the body of the definition early, or leave it open.
        TypedCase{"CloseBrace", "x}"}, TypedCase{"CloseBraceFirst", "}{*}x"},
        TypedCase{"CloseThenOpen", "x}{*}{x"}, TypedCase{"OpenBrace", "{x"},
        TypedCase{"EscapedBraces", "\\}x\\{"}, TypedCase{"EmptyBraces", "{}}"},
        TypedCase{"QuotedEscape", "\"\\061\"+x"}, TypedCase{"QuotedHelperArgument", "tg(\"x\")"},
        TypedCase{"TrailingBackslash", "sin(x)\\"}, TypedCase{"Ternary", "(x>0)?x:-x"},
        TypedCase{"EscapedColonsAfterTheSample", "x\\072\\072secret"},
        TypedCase{"DeepParentheses", std::string(40000, '(') + "x" + std::string(40000, ')')},
        TypedCase{"DeepBraces", std::string(40000, '{') + "x" + std::string(40000, '}')},
        TypedCase{"Helpers", "powb(x,3,5)+logb(3,x)+ctg(x)+cotx(x)"}),
    [](const testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

} // namespace
} // namespace tavrelo
