#include "tk/interpreter.h"

#include <memory>

namespace tk {

namespace {

thread_local std::unique_ptr<Interpreter> threadInterpreter;

std::string resultText(Tcl_Interp* interp) {
    return Tcl_GetStringResult(interp);
}

// Tests ask a running program what it shows. Tk's send lets them where Tk has it; where it does
// not, Tcl's dde package serves the same purpose, under the server name that the environment
// variable TAVRELO_DDE_SERVER gives. Without the variable no server is offered.
void offerDdeServerWhenAsked(Tcl_Interp* interp) {
    Tcl_EvalEx(interp,
               "if {[info exists ::env(TAVRELO_DDE_SERVER)] && ![llength [info commands send]]\n"
               "        && ![catch {package require dde}]} {\n"
               "    dde servername -- $::env(TAVRELO_DDE_SERVER)\n"
               "}",
               -1, TCL_EVAL_GLOBAL);
    Tcl_ResetResult(interp);
}

} // namespace

Interpreter& Interpreter::shared() {
    if (!threadInterpreter) {
        OwnedInterpreter interp = createTkInterpreter(LibraryFallback::none);
        offerDdeServerWhenAsked(interp.get());
        threadInterpreter.reset(new Interpreter(interp.release()));
    }
    return *threadInterpreter;
}

Interpreter::~Interpreter() {
    // Deleting the interpreter deletes its commands, whose delete handlers release their records.
    Tcl_DeleteInterp(interp_);
}

std::string Interpreter::eval(std::string_view script) {
    std::string text(script);
    Tcl_EvalEx(interp_, text.c_str(), -1, 0);
    return resultText(interp_);
}

std::string Interpreter::eval(std::string_view format, std::initializer_list<Arg> args) {
    return eval(formatCommand(format, args));
}

void Interpreter::setVar(const std::string& name, const std::string& value) {
    Tcl_SetVar(interp_, name.c_str(), value.c_str(), TCL_GLOBAL_ONLY);
}

std::string Interpreter::getVar(const std::string& name) const {
    const char* value = Tcl_GetVar(interp_, name.c_str(), TCL_GLOBAL_ONLY);
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace tk
