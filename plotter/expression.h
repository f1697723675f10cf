// Turning one typed function into the Tcl procedure myFunc of the private math interpreter.
#pragma once

#include "tk/interpreter_startup.h"

#include <tcl.h>

#include <string>
#include <string_view>

namespace tavrelo {

using MathInterpreter = tk::OwnedInterpreter;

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
// \[ ...); and no variable but the sample: every "$" is the "$x" that the rewrite makes, and no
// escape delivers a "$". An escape that delivers "\" is refused too: a deeper substitution would
// read what it builds, with the sample's digits spliced in, as a new escape. A backslash at the
// end escapes the blank that follows the expression in myFunc, as Tcl reads it. An expression
// that fails this must not be evaluated.
bool isArithmeticOnly(std::string_view expression);

// Whether the value of myFunc may change from one call to the next, for an expression that is
// arithmetic only: it reads a variable (the sample $x among them) or calls a random function.
// Otherwise every call gives the same value or the same failure.
bool dependsOnSample(std::string_view expression);

// Whether an expression that is arithmetic only calls rand or srand, also when written with
// escapes: the only calls whose value depends on the calls made before them.
bool callsRandomFunctions(std::string_view expression);

// Defines the global procedure myFunc {x} returning the expression. When Tcl rejects the
// definition, myFunc is removed, so that no earlier function answers in its place.
void defineMyFunc(Tcl_Interp* mathInterp, std::string_view expression);

} // namespace tavrelo
