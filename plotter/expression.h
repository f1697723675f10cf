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

// Defines the global procedure myFunc {x} returning the expression. When Tcl rejects the
// definition, myFunc is removed, so that no earlier function answers in its place.
void defineMyFunc(Tcl_Interp* mathInterp, std::string_view expression);

} // namespace tavrelo
