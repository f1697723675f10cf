// Bare Tcl interpreters, without Tk.
#include "tk/interpreter_startup.h"

#include <string>

namespace tk {

namespace {

// Tcl finds its encodings and its library relative to the program; done once, before the first
// interpreter.
void findExecutable() {
    static const bool found = (Tcl_FindExecutable(nullptr), true);
    (void)found;
}

} // namespace

OwnedInterpreter createTclInterpreter(CommandSet commands) {
    findExecutable();
    OwnedInterpreter interp(Tcl_CreateInterp());
    if (commands == CommandSet::safe && Tcl_MakeSafe(interp.get()) != TCL_OK) {
        throw platform::FatalError(std::string("cannot make the Tcl interpreter safe: ") +
                                   Tcl_GetStringResult(interp.get()));
    }
    return interp;
}

} // namespace tk
