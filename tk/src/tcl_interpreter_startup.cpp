// Bare Tcl interpreters, without Tk.
#include "tk/interpreter_startup.h"

#include <string>

namespace tk {

void initialiseTcl() {
    // A function-local static is initialised only once per process, even with threads, so
    // Tcl_FindExecutable runs only on the first call.
    static const bool initialised = (Tcl_FindExecutable(nullptr), true);
    (void)initialised;
}

OwnedInterpreter createTclInterpreter(CommandSet commands) {
    initialiseTcl();
    OwnedInterpreter interp(Tcl_CreateInterp());
    // A failure to restrict the interpreter throws, rather than handing back a full command set.
    if (commands == CommandSet::safe && Tcl_MakeSafe(interp.get()) != TCL_OK) {
        throw platform::FatalError(std::string("cannot make the Tcl interpreter safe: ") +
                                   Tcl_GetStringResult(interp.get()));
    }
    return interp;
}

} // namespace tk
