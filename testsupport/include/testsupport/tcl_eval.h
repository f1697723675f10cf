// Test support: a script's result code and text, for tests that look at failures too.
#pragma once

#include <tcl.h>

#include <string>

namespace testsupport {

struct Evaluation {
    int code;
    std::string result;
};

inline Evaluation evaluate(Tcl_Interp* interp, const std::string& script) {
    int code = Tcl_Eval(interp, script.c_str());
    return {code, Tcl_GetStringResult(interp)};
}

} // namespace testsupport
