// Turning one typed function into the Tcl procedure myFunc of the private math interpreter.
#pragma once

#include <tcl.h>

#include <memory>
#include <string>
#include <string_view>

namespace tavrelo {

struct MathInterpreterDeleter {
    void operator()(Tcl_Interp* interp) const noexcept { Tcl_DeleteInterp(interp); }
};
using MathInterpreter = std::unique_ptr<Tcl_Interp, MathInterpreterDeleter>;

// A fresh interpreter with Tcl's safe command set only: typed functions reach expr, proc and the
// math functions, but cannot run programs, open files or sockets. Raises platform::FatalError when
// Tcl refuses to make it safe.
MathInterpreter createMathInterpreter();

// Defines the helper math functions root, tg, ctg, cotx, powb and logb in tcl::mathfunc.
void defineMathFunctions(Tcl_Interp* mathInterp);

// Rewrites a typed function into a Tcl expr expression in the variable x: white space removed,
// implicit products written out, every division done in floating point, a lone x made $x.
// Raises quobel::common::InvalidUtf8Error for text that is not valid UTF-8.
std::string translateExpression(std::string_view part);

// Whether Tcl can read the expression as arithmetic only, at every depth of substitution that it
// passes ({*} lists, quoted strings in expr, the helpers' own unbraced expr): no "[" or "]",
// which would run a command, and no backslash escape that delivers one (\133, \x5b, \u005b,
// \[ ...). An escape that delivers "\" or "$", or a "$" right before an escape, is refused too:
// a deeper substitution would read what they build, with the sample's digits spliced in, as a
// new escape or a variable name. An expression that fails this must not be evaluated.
bool isArithmeticOnly(std::string_view expression);

// Defines the global procedure myFunc {x} returning the expression. When Tcl rejects the
// definition, myFunc is removed, so that no earlier function answers in its place.
void defineMyFunc(Tcl_Interp* mathInterp, std::string_view expression);

} // namespace tavrelo
