#include "expression.h"

#include <array>

namespace tavrelo {

namespace {

// Real y-th root; for negative x only an odd y gives a value.
constexpr std::string_view rootScript = "proc tcl::mathfunc::root {x y} {\n"
                                        "\tif {$x >= 0} {\n"
                                        "\t\treturn [expr pow($x, 1.0/$y)]\n"
                                        "\t} else {\n"
                                        "\t\tif { [expr $y%2] ==0 } {\n"
                                        "\t\t\treturn [expr nan]\n"
                                        "\t\t} else {\n"
                                        "\t\t\treturn [expr 0-pow(0-$x, 1.0/$y)]\n"
                                        "\t\t}\n"
                                        "\t}\n"
                                        "}";

constexpr std::array<std::string_view, 6> mathFunctionScripts = {
    rootScript,
    "proc tcl::mathfunc::tg {x} { return [expr tan($x) ] }",
    "proc tcl::mathfunc::ctg {x} { return [expr 1.0/tan($x) ] }",
    "proc tcl::mathfunc::cotx {x} { return [expr 1.0/tan($x) ] }",
    "proc tcl::mathfunc::powb {x y z} { return [expr root( pow($x,$y), $z) ] }",
    "proc tcl::mathfunc::logb {x y} { return [expr log($y)/log($x) ] }",
};

// What the backslash escape at text[at] delivers, by Tcl's own reading of escapes, and how many
// bytes it spans. A std::string ends with a NUL, which Tcl's reading needs.
struct Escape {
    std::string delivered;
    std::size_t length;
};

Escape readEscape(const std::string& text, std::size_t at) {
    char buffer[8]; // Tcl writes one character
    int read = 0;
    const int length = Tcl_UtfBackslash(text.c_str() + at, &read, buffer);
    return {std::string(buffer, static_cast<std::size_t>(length)), static_cast<std::size_t>(read)};
}

// Whether the "$" at text[at] reads the sample x and nothing else: "$x" where no character follows
// that Tcl would read as more of a variable's name (a letter, digit or "_"; "::" of a namespace;
// "(" of an array element; a character beyond ASCII, which Tcl judges by its low byte). Any other
// "$" reads another variable, or builds a name for a deeper substitution to read.
bool readsTheSample(const std::string& text, std::size_t at) {
    if (at + 2 >= text.size() || text[at + 1] != 'x') {
        return false;
    }
    const unsigned char next = static_cast<unsigned char>(text[at + 2]);
    const bool letterOrDigit = (next >= '0' && next <= '9') || (next >= 'a' && next <= 'z') ||
                               (next >= 'A' && next <= 'Z');
    const bool moreOfAName = letterOrDigit || next == '_' || next == '(' || next >= 0x80 ||
                             (next == ':' && at + 3 < text.size() && text[at + 3] == ':');
    return !moreOfAName;
}

} // namespace

MathInterpreter createMathInterpreter() {
    return tk::createTclInterpreter(tk::CommandSet::safe);
}

void defineMathFunctions(Tcl_Interp* mathInterp) {
    for (std::string_view script : mathFunctionScripts) {
        // Fixed texts that Tcl always accepts; the views end at the NUL of their literals.
        Tcl_EvalEx(mathInterp, script.data(), -1, TCL_EVAL_GLOBAL);
    }
}

bool isArithmeticOnly(std::string_view expression) {
    // Tcl reads the expression followed by the blank that myFunc's body has after it
    // (defineMyFunc): a backslash at the end escapes that blank.
    const std::string text = std::string(expression) + ' ';
    for (std::size_t i = 0; i < expression.size();) {
        switch (text[i]) {
        case '[':
        case ']':
            return false;
        case '$':
            if (!readsTheSample(text, i)) {
                return false;
            }
            i += 2;
            break;
        case '\\': {
            const Escape escape = readEscape(text, i);
            if (escape.delivered.size() == 1 &&
                std::string_view("[]\\$").find(escape.delivered[0]) != std::string_view::npos) {
                return false;
            }
            i += escape.length;
            break;
        }
        default:
            ++i;
        }
    }
    return true;
}

bool dependsOnSample(std::string_view expression) {
    return expression.find('$') != std::string_view::npos || callsRandomFunctions(expression);
}

bool callsRandomFunctions(std::string_view expression) {
    // An arithmetic-only text has no escape that delivers "\\", so one round of substitution shows
    // every name that any depth of Tcl's reading will see.
    const std::string text(expression);
    std::string substituted;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\\') {
            const Escape escape = readEscape(text, i);
            substituted += escape.delivered;
            i += escape.length;
        } else {
            substituted += text[i++];
        }
    }
    return substituted.find("rand") != std::string::npos; // srand too
}

void defineMyFunc(Tcl_Interp* mathInterp, std::string_view expression) {
    std::string script = "proc myFunc {x} {return [expr ";
    script += expression;
    script += " ]}";
    if (Tcl_EvalEx(mathInterp, script.c_str(), -1, TCL_EVAL_GLOBAL) != TCL_OK) {
        // Unpaired braces: the earlier myFunc must not answer for this part.
        Tcl_DeleteCommand(mathInterp, "::myFunc");
    }
}

} // namespace tavrelo
