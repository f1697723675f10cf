// Every Tcl interpreter of the programs is created here: the shared one, the error box's own and
// the plotter's private math interpreter. Tcl's start-up, and the fallback to the script library
// found when the program was built, stand in this one place.
#pragma once

#include "platform/errors.h"

#include <tcl.h>

#include <memory>
#include <optional>
#include <string>

namespace tk {

// Tcl or Tk could not be initialised.
class InterpreterError : public platform::Error {
  public:
    using platform::Error::Error;
};

struct InterpreterDeleter {
    void operator()(Tcl_Interp* interp) const noexcept { Tcl_DeleteInterp(interp); }
};
using OwnedInterpreter = std::unique_ptr<Tcl_Interp, InterpreterDeleter>;

enum class CommandSet {
    full, // every built-in command
    safe, // Tcl's safe set: no exec, open, file, socket, source, ...; expr, proc and if stay
};

// Where Tcl may look for its script library, when the program's folder holds none (below).
enum class LibraryFallback {
    none,         // Tcl's own search only, which starts with $TCL_LIBRARY
    buildLibrary, // and when that library is unusable, the one found when the program was built
                  // (a build that ships its libraries has none)
};

// The Tcl script library that ships in the program's folder, "lib/tcl8.6" there, when it holds
// init.tcl. Every Tk interpreter uses it in place of Tcl's own search, which would look one level
// up from the folder of Tcl's DLL and first at $TCL_LIBRARY: the program works wherever its
// folder is copied, and whatever other Tcl the machine has.
std::optional<std::string> scriptLibraryBesideProgram();

// Initialises Tcl's state for the whole process, once: Tcl then finds its encodings and its
// library relative to the program. Done before the first interpreter.
void initialiseTcl();

// A bare Tcl interpreter: built-in commands only, no script library, no Tk. Raises
// platform::FatalError "cannot make the Tcl interpreter safe: <Tcl's text>" when Tcl refuses the
// safe set.
OwnedInterpreter createTclInterpreter(CommandSet commands);

// An interpreter with Tcl's script library and Tk initialised. Raises InterpreterError
// "Tcl interpreter could not be initialised. <Tcl's text>" or
// "Tk interpreter extension could not be initialised. <Tk's text>" (no display, for instance).
OwnedInterpreter createTkInterpreter(LibraryFallback fallback);

} // namespace tk
