// Interpreters with Tk. Apart from the bare Tcl ones (tcl_interpreter_startup.cpp), so that a
// program that makes only those, the plotter's math worker, needs no Tk.
#include "tk/interpreter_startup.h"

#include <tk.h>

#include <string>

namespace tk {

namespace {

std::string resultText(Tcl_Interp* interp) {
    return Tcl_GetStringResult(interp);
}

} // namespace

OwnedInterpreter createTkInterpreter(LibraryFallback fallback) {
    OwnedInterpreter interp = createTclInterpreter(CommandSet::full);
    bool started = Tcl_Init(interp.get()) == TCL_OK;
    if (!started && fallback == LibraryFallback::buildLibrary) {
        // A fresh interpreter, since the failed start-up may have left anything behind.
        interp = createTclInterpreter(CommandSet::full);
        Tcl_SetVar(interp.get(), "tcl_library", TAVRELO_TCL_LIBRARY, TCL_GLOBAL_ONLY);
        started = Tcl_Init(interp.get()) == TCL_OK;
    }
    if (!started) {
        throw InterpreterError("Tcl interpreter could not be initialised. " +
                               resultText(interp.get()));
    }
    if (Tk_Init(interp.get()) != TCL_OK) {
        throw InterpreterError("Tk interpreter extension could not be initialised. " +
                               resultText(interp.get()));
    }
    return interp;
}

} // namespace tk
