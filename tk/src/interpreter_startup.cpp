#include "tk/interpreter_startup.h"

#include <tk.h>

#include <string>

namespace tk {

namespace {

// Tcl finds its encodings and its library relative to the program; done once, before the first
// interpreter.
void findExecutable() {
    static const bool found = (Tcl_FindExecutable(nullptr), true);
    (void)found;
}

std::string resultText(Tcl_Interp* interp) {
    return Tcl_GetStringResult(interp);
}

} // namespace

OwnedInterpreter createTclInterpreter(CommandSet commands) {
    findExecutable();
    OwnedInterpreter interp(Tcl_CreateInterp());
    if (commands == CommandSet::safe && Tcl_MakeSafe(interp.get()) != TCL_OK) {
        throw platform::FatalError("cannot make the Tcl interpreter safe: " +
                                   resultText(interp.get()));
    }
    return interp;
}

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
